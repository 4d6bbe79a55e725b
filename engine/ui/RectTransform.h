#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class RectMask;

// The rectangle of a UI object, laid out in its parent's rectangle. Every UI object carries one
// beside its Transform; the Transform keeps the scale, the rotation and the sibling order.
//
// The anchors (fractions of the parent rectangle) and the pivot (a fraction of this rectangle)
// place the object: its pivot sits at the anchors' reference point plus `anchoredPosition`,
// and its size is `sizeDelta` plus the anchors' span of the parent's size.
//
// The Transform's local position is kept equal to that placement. Code that writes the
// Transform directly (local or world position, re-parenting that keeps the world pose) moves the
// anchored position with it; re-parenting that keeps the local pose keeps the anchored position.
class RectTransform : public Component {
  public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    void setPivot(Vector2 v);
    void setSizeDelta(Vector2 v);
    // Fills the parent: anchors 0..1, no size delta, centred.
    void SetStretch();

    Vector2 anchoredPosition();
    void setAnchoredPosition(Vector2 p);
    void setAnchoredX(float x) { setAnchoredPosition({x, anchoredPosition().y}); }
    void setAnchoredY(float y) { setAnchoredPosition({anchoredPosition().x, y}); }

    // The rectangle in this object's local space (the pivot at the origin), unscaled.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The four corners (lower-left, upper-left, upper-right, lower-right) in canvas units,
    // with every scale and rotation on the way applied.
    std::array<Vector2, 4> WorldCorners();
    // The bounds of the corners, in canvas units.
    Rect WorldRect();

    // A screen point (pixels, origin at the lower left) in this rectangle's local space; false
    // when the rectangle is scaled to nothing.
    bool ScreenToLocal(Vector2 screen, Vector2& local);
    bool ContainsScreenPoint(Vector2 screen);

    // The canvas above (or on) this object, if any.
    Canvas* canvas() const;
    RectTransform* parentRect() const;

    // Brings the Transform's local position and the anchored position into agreement. Layout
    // reads call it; code rarely needs to.
    void Sync();
    // Syncs this object and every UI object below it. Only what changed since the last walk
    // is visited (the Transform's change marks): the others would come out as they are.
    void SyncTree();

    static RectTransform* Of(const GameObject& object) {
        return object.GetComponent<RectTransform>();
    }

    // The UI components on this object, found once and kept until its components change: the
    // canvas walks read them for every object of every frame. An object carries one graphic.
    struct Parts {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        LayoutGroup* layout = nullptr;
    };
    Parts parts() const;
    // rect() for a parent of the given size, for walks that already know it.
    Rect RectInParentOfSize(Vector2 parentSize) const;

  private:
    Vector2 AnchorReference() const;  // in the parent's local space
    // Where this rectangle's anchored position is measured from inside a parent of `parentRect`.
    Vector2 AnchorReferenceIn(const Rect& parentRect) const;
    void SyncAt(Vector2 anchorReference);
    void SyncBelow(const Rect& myRect);
    void SyncChangedBelow(const Rect& myRect);
    void SyncTreeFully();
    void SyncAncestors();
    template <typename Fn>
    void ChangeGeometry(Fn&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchored_{0, 0};
    Vector3 lastLocal_{0, 0, 0};
    bool synced_ = false;

    mutable Ref<RectTransform> parentCache_;
    mutable const Transform* parentCacheFor_ = nullptr;
    // rect() as last computed, kept while no rectangle's geometry and no parent chain changed
    // (the versions it was computed at): layout reads ask for it many times a frame, and each
    // asks every rectangle above.
    mutable Rect rectCache_;
    mutable uint64_t rectGeometryVersion_ = 0;
    mutable uint64_t rectHierarchyVersion_ = 0;
    // Moves on with every change of any rectangle's anchors, pivot or size.
    inline static uint64_t geometryVersion_ = 1;
    struct PartRefs {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        LayoutGroup* layout = nullptr;
        bool hasGraphic = false, hasGroup = false, hasMask = false, hasLayout = false;
        bool found = false;
        uint32_t componentsVersion = 0;  // of the object, when they were found
    };
    mutable PartRefs parts_;
};

}  // namespace engine
