#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_;
    if (RectTransform* parent = parentRect()) size += (anchorMax_ - anchorMin_) * parent->size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = parentRect();
    if (!parent) return {0, 0};
    Rect pr = parent->rect();
    Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.min() + anchor * pr.size();
}

void RectTransform::Sync() {
    Transform& t = transform();
    Vector3 local = t.localPosition();
    Vector2 ref = AnchorReference();
    // A local position nobody here wrote is an outside move, relative to the current parent.
    if (synced_ && local != lastLocal_) anchored_ = Vector2(local) - ref;
    Vector3 want(ref + anchored_, local.z);
    if (want != local) t.setLocalPosition(want);
    lastLocal_ = want;
    synced_ = true;
}

namespace {
void SyncBelow(Transform& t) {
    for (Transform* child : t.children()) {
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) rt->Sync();
        SyncBelow(*child);
    }
}
}  // namespace

void RectTransform::SyncTree() {
    Sync();
    SyncBelow(transform());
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
    SyncTree();
    change();
    SyncTree();
}

void RectTransform::setAnchorMin(Vector2 v) {
    ChangeGeometry([&] { anchorMin_ = v; });
}
void RectTransform::setAnchorMax(Vector2 v) {
    ChangeGeometry([&] { anchorMax_ = v; });
}
void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    ChangeGeometry([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::setPivot(Vector2 v) {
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
    Sync();
    anchored_ = p;
    synced_ = false;  // the stored value wins over the Transform's
    Sync();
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
