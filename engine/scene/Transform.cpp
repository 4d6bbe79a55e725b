/*
 * Works out world poses on demand by walking up the parents, and moves objects about the tree.
 * World position and rotation setters convert their value to the parent's space and store it
 * through the local setters, which also set the change marks. SetParent takes the object from its
 * old holder, hands it to the new one, restores the pose if asked, and only then switches it on or
 * off and tells its components.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Matrix4 Transform::localToWorldMatrix() const {
    // The scale applies to a point first, then the rotation, then the translation: with scale 2,
    // no rotation and position (5, 0, 0), the point (1, 0, 0) becomes (7, 0, 0).
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vector3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(const Quaternion& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is turned by the world rotation but not scaled, so its length is in world
    // units even under a scaled parent.
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion q = math::Euler(eulerDegrees);
    if (worldSpace) {
        setRotation(q * rotation());
    } else {
        setLocalRotation(localRotation_ * q);
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 dir = worldPoint - position();
    if (glm::length(dir) > 1e-6f) setRotation(math::LookRotation(dir, up));
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& s = parent_->children_;
        return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    if (Scene* scene = owner_.scene()) {
        auto roots = scene->roots();
        return static_cast<int>(std::find(roots.begin(), roots.end(), &owner_) - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    MarkVisible();  // the drawing order of siblings
    if (!parent_) {
        if (Scene* scene = owner_.scene()) {
            auto& r = scene->roots_;
            auto it = std::find_if(r.begin(), r.end(), [&](auto& p) { return p.get() == &owner_; });
            if (it == r.end()) return;
            auto self = std::move(*it);
            r.erase(it);
            // Clamped after the removal, so that the largest index means the end: of four roots
            // three are left, and SetAsLastSibling's 1 << 30 becomes 3.
            index = std::clamp(index, 0, static_cast<int>(r.size()));
            r.insert(r.begin() + index, std::move(self));
            scene->RenumberRoots();
        }
        return;
    }
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    parent_->MarkLayoutTouched();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->owner_.name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never enters the loop and gives null, not this transform.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself; SetParent relies on that to
    // refuse an object as its own parent.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

void Transform::ClearLayoutMarks() {
    if (!layoutBelow_) return;  // nothing is marked below an unmarked transform
    layoutMoved_ = layoutReplaced_ = layoutBelow_ = false;
    for (Transform* child : children_)
        child->ClearLayoutMarks();
}

void Transform::MarkJoined() {
    ++hierarchyVersion_;
    MarkVisible();
    layoutReplaced_ = true;
    layoutBelow_ = true;
    // Starts at the parent because this transform is already marked: starting here would stop at
    // once and leave the new ancestors unmarked.
    MarkBelowFrom(parent_);
    poseChanged_ = true;
    poseBelow_ = true;
    MarkPoseBelowFrom(parent_);
}

void Transform::AddPoseWatch() {
    ++watchesHere_;
    // A transform newly watched may hold marks its ancestors lost: the path is marked again.
    bool marked = false;
    for (Transform* t = this; t; t = t->parent_) {
        ++t->watchesBelow_;
        // Uses what was found lower down, before this transform's own marks are read: if only the
        // watched one is marked, its parent and everything above get the flag.
        if (marked) t->poseBelow_ = true;
        marked = marked || t->poseChanged_ || t->poseBelow_;
    }
}

void Transform::RemovePoseWatch() {
    --watchesHere_;
    for (Transform* t = this; t; t = t->parent_)
        --t->watchesBelow_;
}

void Transform::CountWatchesAbove(int sign) {
    if (watchesBelow_ == 0) return;
    // The whole subtree's count moves at once: with 3 watches here and below, each ancestor gains
    // or loses 3. It needs parent_ still set, so DetachFromParent calls it before clearing that.
    for (Transform* t = parent_; t; t = t->parent_)
        t->watchesBelow_ += sign * watchesBelow_;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    ++hierarchyVersion_;
    // Marked while the old parent is still linked, so that leaving a canvas counts as a canvas
    // change.
    MarkVisible();
    CountWatchesAbove(-1);
    parent_->MarkLayoutTouched();
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    parent_ = nullptr;
    ++hierarchyVersion_;  // a root now: what was worked out from its old parents is gone
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("cannot parent '" + owner_.name() + "' under its own descendant");
        return;
    }
    Scene* scene = owner_.scene();
    if (parent && parent->owner_.scene() != scene) {
        Log::Error("cannot parent '" + owner_.name() + "' across scenes");
        return;
    }
    // Such a root is held by neither a parent nor a scene, so there is nobody to take its
    // ownership from.
    if (!scene && !parent_) {
        Log::Error("cannot re-parent '" + owner_.name() + "': it is the root of a detached tree");
        return;
    }
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();

    std::unique_ptr<GameObject> self =
        parent_ ? parent_->owner_.ReleaseChild(owner_) : scene->ReleaseRoot(owner_);
    if (parent) {
        parent->owner_.AdoptChild(std::move(self));
    } else {
        scene->AppendRoot(std::move(self));
        MarkJoined();
    }
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vector3 ps = parent ? parent->lossyScale() : Vector3(1);
        // A world scale of 6 under a parent scale of 2 gives 3; a parent axis of 0 gives 0 instead
        // of a division by zero.
        setLocalScale(Vector3(ps.x != 0 ? worldScale.x / ps.x : 0,
                              ps.y != 0 ? worldScale.y / ps.y : 0,
                              ps.z != 0 ? worldScale.z / ps.z : 0));
    }
    if (scene) {
        bool nowActive = owner_.activeInHierarchy();
        if (nowActive && !wasActive) scene->Activate(owner_);
        if (!nowActive && wasActive) scene->Deactivate(owner_);
        if (nowActive) NotifyParentChanged(owner_);
    }
}

// Calls the object's own components first, then goes down to the children. A handler may destroy,
// disable or move objects, so both lists are copied into Refs beforehand and each entry is checked
// again just before its turn.
void Transform::NotifyParentChanged(GameObject& object) {
    Ref<GameObject> self(&object);
    std::vector<Ref<Component>> components;
    for (auto& c : object.components())
        components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled())
            Scene::Guard(*c, "OnTransformParentChanged", [c] { c->OnTransformParentChanged(); });
        // self is tested first, as a handler may have destroyed the object; below an inactive one
        // nothing is told.
        if (!self || !object.activeInHierarchy()) return;
    }
    std::vector<Ref<GameObject>> children;
    for (Transform* t : object.transform().children())
        children.emplace_back(&t->gameObject());
    for (auto& ref : children) {
        if (!self) return;
        if (GameObject* g = ref.get();
            g && g->activeInHierarchy() && g->transform().parent() == &object.transform())
            NotifyParentChanged(*g);
    }
}

}  // namespace engine
