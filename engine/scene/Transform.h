#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/VisibleChanges.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent. Every GameObject has
// exactly one; the hierarchy (parent, children, sibling order) lives here.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local pose.
    const Vector3& localPosition() const { return localPosition_; }
    // A write of the value already there changes nothing and leaves the marks below alone.
    void setLocalPosition(const Vector3& p) {
        if (SameBits(p, localPosition_)) return;
        localPosition_ = p;
        MarkMoved();
        MarkPose();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q) {
        const Quaternion n = glm::normalize(q);
        if (SameBits(n, localRotation_)) return;
        localRotation_ = n;
        MarkPose();
    }
    const Vector3& localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s) {
        if (SameBits(s, localScale_)) return;
        localScale_ = s;
        MarkPose();
    }
    // Euler reads of the rotation last read give the angles then worked out.
    Vector3 localEulerAngles() const { return EulerOf(localRotation_); }
    void setLocalEulerAngles(const Vector3& e) {
        const Quaternion q = math::Euler(e);
        if (SameBits(q, localRotation_)) return;
        localRotation_ = q;
        MarkPose();
    }

    // World pose.
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return EulerOf(rotation()); }
    void setEulerAngles(const Vector3& e) { setRotation(math::Euler(e)); }
    Vector3 lossyScale() const;
    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;

    Vector3 forward() const { return rotation() * math::kForward; }
    Vector3 right() const { return rotation() * math::kRight; }
    Vector3 up() const { return rotation() * math::kUp; }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const {
        return glm::inverse(rotation()) * d;
    }
    void Translate(const Vector3& delta, bool worldSpace = false);
    // Rotates by Euler degrees about the local axes (or the world axes).
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldPoint, const Vector3& up = math::kUp);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Moves this object under `parent` (null: the scene root). With `worldPositionStays` the
    // world pose is kept, otherwise the local one. The object goes last among its new siblings.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A child by name, or by a "/"-separated path of names; inactive children included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    // Change marks for the UI layout walk, which keeps rectangles placed from local positions
    // and the hierarchy, so that it visits only what changed since it last cleared them. A
    // write of the local position marks the transform as moved; a new parent or a change of
    // its object's components marks it as re-placed (what lies below depends on it); both
    // mark it and every ancestor as changed below. A new transform starts fully marked. So a
    // canvas whose root is not marked has nothing to lay out.
    bool layoutMoved() const { return layoutMoved_; }
    bool layoutReplaced() const { return layoutReplaced_; }
    bool layoutChangedBelow() const { return layoutBelow_; }
    void ClearLayoutMoved() { layoutMoved_ = false; }
    // Clears the marks of this transform and of everything below it.
    void ClearLayoutMarks();
    void MarkLayoutReplaced() {
        ++hierarchyVersion_;
        layoutReplaced_ = true;
        MarkBelowFrom(this);
    }
    // Moves on whenever any transform of the process joins or leaves a parent, its object's
    // components change, or a canvas root is set: what is computed from the chain of parents and
    // their components (a rectangle's size) and stamped with this version still holds while it has
    // not moved.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }
    // Marks this transform and its ancestors as changed below without moving or re-placing it,
    // so that the next walk knows the tree changed: its object was switched on or off, its
    // children or their order changed, its rectangle changed size.
    void MarkLayoutTouched() { MarkBelowFrom(this); }

    // A visible change here (VisibleChanges): a canvas's when the transform is in a canvas's
    // tree, else the world's. The root of a canvas's tree is set so by its Canvas.
    void MarkVisible() const {
        // Whose the change is depends only on the root, found again after any change of parent.
        if (rootSeen_ != hierarchyVersion_) {
            const Transform* t = this;
            while (t->parent_)
                t = t->parent_;
            inCanvas_ = t->canvasRoot_;
            rootSeen_ = hierarchyVersion_;
        }
        if (inCanvas_) {
            VisibleChanges::Mark();
        } else {
            VisibleChanges::MarkWorld();
        }
    }
    void setCanvasRoot(bool on) {
        canvasRoot_ = on;
        ++hierarchyVersion_;  // the transforms below it belong to a canvas now, or no longer
    }

    // The same kind of marks for the physics world, which keeps static colliders where their
    // objects are: any write of the local pose (position, rotation, scale) or a new parent
    // marks the transform, and every ancestor as changed below.
    bool poseChanged() const { return poseChanged_; }
    bool poseChangedBelow() const { return poseBelow_; }
    // Clears this transform's marks; only once nothing watched below it is marked any more.
    void ClearPoseMarks() { poseChanged_ = poseBelow_ = false; }
    // Watches on the pose: the physics world watches the transforms of its static colliders.
    // Each transform counts the watches on it and below it, through every change of parent, so
    // that the walk over changed poses goes only where something is watched. Below a transform
    // that nobody watches, marks may stay set (the walk never clears them there): a mark is
    // then kept up the path only as far as the first marked ancestor, and a new watch marks the
    // rest of its path when anything on it is marked.
    void AddPoseWatch();
    void RemovePoseWatch();
    int poseWatchesHere() const { return watchesHere_; }
    int poseWatchesBelow() const { return watchesBelow_; }  // here included

  private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    // OnTransformParentChanged on the active and enabled components at and below `object`.
    static void NotifyParentChanged(GameObject& object);
    // Equal to the bit (so that -0 replaces 0, as any other new value would).
    template <typename T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    // math::ToEuler of `q`, kept for the rotation it was last worked out from: a pure function
    // of the rotation's bits, read many times a step between changes of the rotation.
    Vector3 EulerOf(const Quaternion& q) const {
        if (!eulerKnown_ || !SameBits(q, eulerOf_)) {
            eulerOf_ = q;
            euler_ = math::ToEuler(q);
            eulerKnown_ = true;
        }
        return euler_;
    }
    void MarkMoved() {
        if (layoutMoved_) return;  // marked already, and so are the ancestors
        layoutMoved_ = true;
        MarkBelowFrom(this);
    }
    // Marks `t` and its ancestors up to the first one already marked: a marked transform's
    // ancestors are always marked too.
    static void MarkBelowFrom(Transform* t) {
        for (; t && !t->layoutBelow_; t = t->parent_)
            t->layoutBelow_ = true;
    }
    // Every write of the pose that changed it: what is drawn may have moved.
    void MarkPose() {
        MarkVisible();
        if (poseChanged_) return;
        poseChanged_ = true;
        MarkPoseBelowFrom(this);
    }
    static void MarkPoseBelowFrom(Transform* t) {
        for (; t && !t->poseBelow_; t = t->parent_)
            t->poseBelow_ = true;
    }
    // After this transform joined a parent: the new ancestors learn of what is marked here.
    void MarkJoined();
    // The watches here and below count for every ancestor (`sign` 1), or no longer (-1).
    void CountWatchesAbove(int sign);

    GameObject& owner_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool layoutMoved_ = true;
    bool layoutReplaced_ = true;
    bool layoutBelow_ = true;
    bool poseChanged_ = true;
    bool poseBelow_ = true;
    bool canvasRoot_ = false;
    int watchesHere_ = 0;
    int watchesBelow_ = 0;
    // MarkVisible's answer, good while hierarchyVersion_ is still rootSeen_.
    mutable bool inCanvas_ = false;
    mutable uint64_t rootSeen_ = 0;
    // EulerOf's last answer, good for the rotation eulerOf_ when eulerKnown_.
    mutable bool eulerKnown_ = false;
    mutable Quaternion eulerOf_{1, 0, 0, 0};
    mutable Vector3 euler_{0, 0, 0};
    inline static uint64_t hierarchyVersion_ = 1;
};

}  // namespace engine
