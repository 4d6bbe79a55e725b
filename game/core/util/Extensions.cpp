/*
 * Walks the transform tree to find nodes or to change them in bulk, and resets or re-parents
 * single transforms. The searches by tag, name and name fragment share one depth-first walk and
 * differ only in the test they pass to it, while FindChild has its own order built on the
 * transform's path lookup. Searches for a single node return a pointer to the live scene node, or
 * null when nothing matches, so callers must check before use.
 */
#include "game/core/util/Extensions.h"

#include <functional>

#include "engine/render/ParticleSystem.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

// Stops at the first match in pre-order: a match deep under the first child wins over the second
// child itself.
Transform* FindDepthFirst(Transform& node, const std::function<bool(const Transform&)>& test) {
    if (test(node)) return &node;
    for (Transform* child : node.children()) {
        if (Transform* hit = FindDepthFirst(*child, test)) return hit;
    }
    return nullptr;
}

}  // namespace

// `gameObject` matters only while `root` is null; the recursion passes each child as `root`. One
// child's whole subtree is finished before the next child's is entered, so B/D/X is found before
// C/X.
GameObject* Extensions::FindChild(GameObject& gameObject, std::string_view name, GameObject* root) {
    GameObject& start = root != nullptr ? *root : gameObject;
    if (Transform* hit = start.transform().Find(name)) return &hit->gameObject();
    for (Transform* child : start.transform().children()) {
        if (GameObject* hit = FindChild(gameObject, name, &child->gameObject())) return hit;
    }
    return nullptr;
}

void Extensions::ClearPRS(Transform& t) {
    t.setLocalPosition({0, 0, 0});
    t.setLocalRotation({1, 0, 0, 0});
    t.setLocalScale({1, 1, 1});
}

void Extensions::AttachTo(Transform& t, Transform& parent, bool clearPRS) {
    t.SetParent(&parent, true);
    // Clearing has to follow SetParent, which rewrites the local values to keep the world
    // placement; done earlier, the reset would be lost.
    if (clearPRS) ClearPRS(t);
}

Transform* Extensions::FindTag(Transform& trans, std::string_view tag) {
    return FindDepthFirst(trans,
                          [tag](const Transform& t) { return t.gameObject().CompareTag(tag); });
}

Transform* Extensions::FindRecursively(Transform& root, std::string_view name) {
    return FindDepthFirst(root,
                          [name](const Transform& t) { return t.gameObject().name() == name; });
}

Transform* Extensions::FindRecursivelyLike(Transform& root, std::string_view name) {
    return FindDepthFirst(root, [name](const Transform& t) {
        // An empty `name` is contained in every string, so the search then returns `root` itself.
        return t.gameObject().name().find(name) != std::string::npos;
    });
}

std::vector<Transform*> Extensions::FindChildsLike(Transform& root, std::string_view name) {
    std::vector<Transform*> found;
    for (Transform* child : root.children()) {
        if (child->gameObject().name().find(name) != std::string::npos) found.push_back(child);
    }
    return found;
}

GameObject* Extensions::FindRecursively(GameObject& root, std::string_view name, bool isPath) {
    // The two modes differ at the start node: the search by name can return `root` itself, the
    // path lookup only something below it.
    Transform* hit = isPath ? root.transform().Find(name) : FindRecursively(root.transform(), name);
    return hit != nullptr ? &hit->gameObject() : nullptr;
}

void Extensions::SetLayerRecursively(GameObject& go, int layer, bool ignorEffect) {
    // Returning before both setLayer and the loop is what leaves the whole subtree on its layer,
    // not just this node.
    if (ignorEffect && (go.CompareTag("Effect") || go.GetComponent<engine::ParticleSystem>()))
        return;
    go.setLayer(layer);
    for (Transform* child : go.transform().children())
        SetLayerRecursively(child->gameObject(), layer, ignorEffect);
}

void Extensions::SetTagRecusively(GameObject& go, std::string_view tag, std::string_view exclude) {
    if (exclude.empty() || !go.CompareTag(exclude)) go.setTag(std::string(tag));
    for (Transform* child : go.transform().children())
        SetTagRecusively(child->gameObject(), tag, exclude);
}

void Extensions::Grey(engine::Image& img, bool val) {
    // Showing sets full opacity; a partial alpha from before the hiding is not restored.
    img.setAlpha(val ? 0.0f : 1.0f);
}

}  // namespace game
