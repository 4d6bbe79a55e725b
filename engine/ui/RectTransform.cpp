#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/scene/VisibleChanges.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    if (!p) return nullptr;
    if (p == parentCacheFor_) {
        if (RectTransform* cached = parentCache_.get()) return cached;
    }
    RectTransform* found = p->gameObject().GetComponent<RectTransform>();
    parentCache_ = Ref<RectTransform>(found);
    parentCacheFor_ = found ? p : nullptr;
    return found;
}

RectTransform::Parts RectTransform::parts() const {
    PartRefs& c = parts_;
    const GameObject& owner = gameObject();
    const auto& components = owner.components();
    // A component added or destroyed since: look again.
    if (!c.found || c.componentsVersion != owner.componentsVersion()) {
        c = PartRefs();
        c.found = true;
        c.componentsVersion = owner.componentsVersion();
        for (auto& comp : components) {
            Component* raw = comp.get();
            if (!c.hasGraphic) {
                if (auto* g = dynamic_cast<Graphic*>(raw)) {
                    c.graphic = g;
                    c.hasGraphic = true;
                    continue;
                }
            }
            if (!c.hasGroup) {
                if (auto* g = dynamic_cast<CanvasGroup*>(raw)) {
                    c.group = g;
                    c.hasGroup = true;
                    continue;
                }
            }
            if (!c.hasMask) {
                if (auto* m = dynamic_cast<RectMask*>(raw)) {
                    c.mask = m;
                    c.hasMask = true;
                    continue;
                }
            }
            if (!c.hasLayout) {
                if (auto* l = dynamic_cast<LayoutGroup*>(raw)) {
                    c.layout = l;
                    c.hasLayout = true;
                }
            }
        }
    }
    return {c.graphic, c.group, c.mask, c.layout};
}

Rect RectTransform::rect() const {
    if (rectGeometryVersion_ == geometryVersion_ &&
        rectHierarchyVersion_ == Transform::hierarchyVersion())
        return rectCache_;
    RectTransform* parent = parentRect();
    rectCache_ = RectInParentOfSize(parent ? parent->size() : Vector2(0, 0));
    rectGeometryVersion_ = geometryVersion_;
    rectHierarchyVersion_ = Transform::hierarchyVersion();
    return rectCache_;
}

Rect RectTransform::RectInParentOfSize(Vector2 parentSize) const {
    Vector2 size = sizeDelta_ + (anchorMax_ - anchorMin_) * parentSize;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = parentRect();
    return parent ? AnchorReferenceIn(parent->rect()) : Vector2{0, 0};
}

void RectTransform::Sync() {
    SyncAt(AnchorReference());
}

void RectTransform::SyncAt(Vector2 ref) {
    Transform& t = transform();
    Vector3 local = t.localPosition();
    // A local position nobody here wrote is an outside move, relative to the current parent.
    // Before the first sync, a position the object already had counts as one too.
    bool outside = synced_ ? local != lastLocal_ : (local.x != 0 || local.y != 0);
    if (outside) anchored_ = Vector2(local) - ref;
    Vector3 want(ref + anchored_, local.z);
    if (want != local) t.setLocalPosition(want);
    lastLocal_ = want;
    synced_ = true;
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& parentRect) const {
    Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRect.min() + anchor * parentRect.size();
}

// Each rectangle is worked out once and handed to its children.
void RectTransform::SyncBelow(const Rect& mine) {
    for (Transform* child : transform().children()) {
        auto* rt = child->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;  // a plain object ends the rectangle chain
        rt->SyncAt(rt->AnchorReferenceIn(mine));
        rt->SyncBelow(rt->RectInParentOfSize(mine.size()));
    }
}

// The objects below whose placement can differ from a sync's: moved ones (a write of the local
// position to take in) and re-placed ones (a new parent or a rectangle joining or leaving the
// chain, which changes what everything below them is placed in). A geometry change syncs its
// subtree at once (ChangeGeometry), so nothing else moves a rectangle between walks.
void RectTransform::SyncChangedBelow(const Rect& mine) {
    for (Transform* child : transform().children()) {
        if (!child->layoutChangedBelow()) continue;
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) {
            Vector2 ref = rt->AnchorReferenceIn(mine);
            Rect childRect = rt->RectInParentOfSize(mine.size());
            if (child->layoutReplaced()) {
                rt->SyncAt(ref);
                rt->SyncBelow(childRect);
            } else {
                if (child->layoutMoved()) rt->SyncAt(ref);
                rt->SyncChangedBelow(childRect);
            }
        }
        // Below a plain object the rectangle chain ends: nothing there is synced.
        child->ClearLayoutMarks();
    }
}

void RectTransform::SyncTree() {
    Sync();
    Transform& t = transform();
    if (t.layoutReplaced()) {
        SyncTreeFully();
        return;
    }
    SyncChangedBelow(rect());
    t.ClearLayoutMarks();
}

void RectTransform::SyncTreeFully() {
    Sync();
    SyncBelow(rect());
    transform().ClearLayoutMarks();
}

void RectTransform::SyncAncestors() {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->parentRect())
        chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->Sync();
}

// Children are placed relative to this rectangle: settle their pending outside moves against the
// old geometry, change it, then place them again.
template <typename Fn>
void RectTransform::ChangeGeometry(Fn&& change) {
    VisibleChanges::Mark();
    SyncTree();
    change();
    ++geometryVersion_;
    SyncTreeFully();
    transform().MarkLayoutTouched();  // layouts above may depend on this rectangle
}

void RectTransform::setAnchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    ChangeGeometry([&] { anchorMin_ = v; });
}
void RectTransform::setAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    ChangeGeometry([&] { anchorMax_ = v; });
}
void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    ChangeGeometry([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::setPivot(Vector2 v) {
    if (v == pivot_) return;
    ChangeGeometry([&] { pivot_ = v; });
}
void RectTransform::setSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    ChangeGeometry([&] { sizeDelta_ = v; });
}
void RectTransform::SetStretch() {
    ChangeGeometry([&] {
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
        pivot_ = {0.5f, 0.5f};
        sizeDelta_ = {0, 0};
        anchored_ = {0, 0};
        lastLocal_ = transform().localPosition();
    });
}

Vector2 RectTransform::anchoredPosition() {
    Sync();
    return anchored_;
}

void RectTransform::setAnchoredPosition(Vector2 p) {
    // Placing this rectangle changes nothing above it: one reference point serves both syncs.
    const Vector2 ref = AnchorReference();
    SyncAt(ref);
    if (p == anchored_) return;
    VisibleChanges::Mark();
    anchored_ = p;
    lastLocal_ = transform().localPosition();  // the stored value wins over the Transform's
    SyncAt(ref);
}

Canvas* RectTransform::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

std::array<Vector2, 4> RectTransform::WorldCorners() {
    SyncAncestors();
    Rect r = rect();
    Matrix4 m = transform().localToWorldMatrix();
    Canvas* c = canvas();
    float toCanvas = c ? 1.0f / c->scaleFactor() : 1.0f;
    auto corner = [&](float x, float y) {
        Vector4 w = m * Vector4(x, y, 0, 1);
        return Vector2(w.x, w.y) * toCanvas;
    };
    return {corner(r.xMin(), r.yMin()), corner(r.xMin(), r.yMax()), corner(r.xMax(), r.yMax()),
            corner(r.xMax(), r.yMin())};
}

Rect RectTransform::WorldRect() {
    auto c = WorldCorners();
    return Rect::Bounds(c.begin(), c.end());
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) {
    SyncAncestors();
    // The canvas maps screen pixels one to one onto world units; UI turns only in its plane.
    Matrix4 m = transform().localToWorldMatrix();
    float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    float det = a * d - b * c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    float x = screen.x - m[3][0], y = screen.y - m[3][1];
    local = Vector2((d * x - c * y) / det, (a * y - b * x) / det);
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) {
    Vector2 local;
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

}  // namespace engine
