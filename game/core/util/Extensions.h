#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace game {

// Searches and setters over a scene object's hierarchy. Child order is the transform's order;
// name tests are exact and case-sensitive, "like" tests are substring tests.
struct Extensions {
    template <class T>
    static T& GetOrAddComponent(engine::GameObject& go) {
        return go.GetOrAddComponent<T>();
    }

    // Below `root` (or `gameObject` when root is none): the child or "/"-path of that name;
    // otherwise the same search below each child in turn. So every node's direct children are
    // tested before the search descends; the start node itself is never tested.
    static engine::GameObject* FindChild(engine::GameObject& gameObject, std::string_view name,
                                         engine::GameObject* root = nullptr);

    // Local position zero, rotation none, scale one.
    static void ClearPRS(engine::Transform& t);
    // Moves `t` under `parent` keeping its world placement, then clears it when asked.
    static void AttachTo(engine::Transform& t, engine::Transform& parent, bool clearPRS);

    // Depth-first, node before children.
    static engine::Transform* FindTag(engine::Transform& trans, std::string_view tag);
    static engine::Transform* FindRecursively(engine::Transform& root, std::string_view name);
    static engine::Transform* FindRecursivelyLike(engine::Transform& root, std::string_view name);
    // The direct children whose names contain `name`, in order.
    static std::vector<engine::Transform*> FindChildsLike(engine::Transform& root,
                                                          std::string_view name);
    // With isPath, the path lookup below root; otherwise the depth-first search by name.
    static engine::GameObject* FindRecursively(engine::GameObject& root, std::string_view name,
                                               bool isPath);

    // With ignorEffect, a node tagged "Effect" or carrying a particle system keeps its layer
    // together with its subtree.
    static void SetLayerRecursively(engine::GameObject& go, int layer, bool ignorEffect);
    // Every node gets `tag` unless `exclude` is set and the node carries it; children are
    // visited either way.
    static void SetTagRecusively(engine::GameObject& go, std::string_view tag,
                                 std::string_view exclude);

    // Hides or shows an image through its alpha (0 for `val`, else 1), keeping its colour.
    static void Grey(engine::Image& img, bool val);
};

}  // namespace game
