/*
 * Moves a content rectangle behind a view by drag, wheel, inertia and spring-back. Handlers and
 * LateUpdate work out a wanted position, measure both rectangles in the space of the content's
 * parent, correct the position by the overshoot and hand it to SetContentPosition, which keeps
 * locked axes still and tells listeners. While a drag lasts, LateUpdate only estimates the
 * velocity; once it ends, that velocity drives the glide. The last position set is remembered, so
 * a move made elsewhere can be told apart and stops the glide.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The corners of `r` in the local space of `space` (both on one canvas, turning in-plane only).
bool RectIn(RectTransform& r, RectTransform& space, Rect& out) {
    Matrix4 to = r.transform().localToWorldMatrix();
    Matrix4 from = space.transform().localToWorldMatrix();
    float a = from[0][0], b = from[0][1], c = from[1][0], d = from[1][1];
    float det = a * d - b * c;
    // A space scaled to nothing has no inverse, so there is no answer to give.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    Rect local = r.rect();
    Vector2 pts[4] = {
        local.min(), {local.xMin(), local.yMax()}, local.max(), {local.xMax(), local.yMin()}};
    for (Vector2& p : pts) {
        Vector4 w = to * Vector4(p, 0, 1);
        float x = w.x - from[3][0], y = w.y - from[3][1];
        p = {(d * x - c * y) / det, (a * y - b * x) / det};
    }
    // If the two are turned against each other, this is the box around the turned corners, larger
    // than the rectangle itself.
    out = Rect::Bounds(std::begin(pts), std::end(pts));
    return true;
}

// How far content may really go past the edge for a given pull, with the pull's sign. It grows
// ever more slowly towards the view size: a pull of 100 in a view of 550 gives 50.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Moves current towards target like a damped spring, taking about smoothTime. The velocity is read
// and written back, so the caller must carry it from one step to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step passed the target from either side: it lands exactly there, and the
    // velocity becomes zero.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = (result - target) / std::max(dt, 1e-6f);
    }
    return result;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::ComputeBounds(Bounds& b) {
    RectTransform* content = content_.get();
    RectTransform* view = viewport();
    RectTransform* space = content ? content->parentRect() : nullptr;
    if (!content || !view || !space) return false;
    // Takes in a pending write to the Transform before the matrices are read.
    content->Sync();
    if (!RectIn(*view, *space, b.view) || !RectIn(*content, *space, b.content)) return false;
    // Content smaller than the view counts as filling it around its pivot.
    Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // A view 300 high with content 100 high and the pivot at the top leaves 200, all added
        // below, so short content rests at the top.
        float excess = b.view.size()[axis] - b.content.size()[axis];
        if (excess <= 0) continue;
        Vector2 lo = b.content.min(), hi = b.content.max();
        lo[axis] -= excess * pivot[axis];
        hi[axis] += excess * (1 - pivot[axis]);
        b.content = Rect::MinMax(lo, hi);
    }
    return true;
}

// The correction that makes content, once moved by delta, cover the view again; zero on locked
// axes. With the view from 0 to 100 and content from 10 to 210 it is -10. ComputeBounds has made
// the content at least as large as the view, so a gap can open at one end only.
Vector2 ScrollRect::Offset(const Bounds& b, Vector2 delta) const {
    Vector2 offset{0, 0};
    if (movement_ == MovementType::Unrestricted) return offset;
    Vector2 lo = b.content.min() + delta, hi = b.content.max() + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal_ : !vertical_) continue;
        if (lo[axis] > b.view.min()[axis]) {
            offset[axis] = b.view.min()[axis] - lo[axis];
        } else if (hi[axis] < b.view.max()[axis]) {
            offset[axis] = b.view.max()[axis] - hi[axis];
        }
    }
    return offset;
}

// Measured in the parent's space, which stays put while the content moves, so a drag does not feed
// back into itself.
bool ScrollRect::PointerInContentSpace(Vector2 screen, Vector2& local) const {
    RectTransform* content = content_.get();
    RectTransform* space = content ? content->parentRect() : nullptr;
    return space && space->ScreenToLocal(screen, local);
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* content = content_.get();
    if (!content) return;
    Vector2 now = content->anchoredPosition();
    if (!horizontal_) p.x = now.x;
    if (!vertical_) p.y = now.y;
    // Noted even when nothing moves, so LateUpdate does not take this position for someone else's.
    lastSet_ = p;
    haveLast_ = true;
    if (p == now) return;
    content->setAnchoredPosition(p);
    onValueChanged_.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* content = content_.get();
    if (!content || !isActiveAndEnabled()) return;
    // Dragging starts only once both start points are known, as OnDrag measures from them.
    if (!PointerInContentSpace(e.position, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* content = content_.get();
    Vector2 local;
    if (!dragging_ || !content || !PointerInContentSpace(e.position, local)) return;
    // Worked out from the start of the drag and not from the last event, so errors do not add up.
    Vector2 position = contentStart_ + (local - pointerStart_);
    Bounds b;
    if (ComputeBounds(b)) {
        Vector2 offset = Offset(b, position - content->anchoredPosition());
        position += offset;
        if (movement_ == MovementType::Elastic) {
            for (int axis = 0; axis < 2; ++axis) {
                // The offset has put the content back at the edge; this gives part of the pull
                // back. Pulled 100 too far in a view of 550, it ends 50 past the edge.
                if (offset[axis] != 0)
                    position[axis] -= RubberDelta(offset[axis], b.view.size()[axis]);
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* content = content_.get();
    if (!content || !isActiveAndEnabled() || dragging_) return;
    const Vector2 wheel = e.scrollDelta;
    // Content up shows what lies below; content left shows what lies to the right. A strip that
    // moves one way only takes the wheel's larger turn.
    Vector2 move{-wheel.x, -wheel.y};
    if (vertical_ && !horizontal_) {
        // A wheel of (3, -1) moves a vertical strip by 3, taken from the sideways turn.
        move = {0, std::fabs(wheel.x) > std::fabs(wheel.y) ? wheel.x : -wheel.y};
    } else if (horizontal_ && !vertical_) {
        move = {std::fabs(wheel.y) > std::fabs(wheel.x) ? wheel.y : -wheel.x, 0};
    }
    Vector2 position = content->anchoredPosition() + move * scrollSensitivity_;
    Bounds b;
    if (movement_ != MovementType::Unrestricted && ComputeBounds(b))
        position += Offset(b, position - content->anchoredPosition());
    // Without this an earlier glide would carry on after the wheel step.
    velocity_ = {0, 0};
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.get();
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 position = content->anchoredPosition();
    // Someone else moved the content since our last step: their move wins.
    if (!dragging_ && haveLast_ && position != lastSet_) velocity_ = {0, 0};
    Bounds b;
    bool bounded = ComputeBounds(b);
    Vector2 offset = bounded ? Offset(b, {0, 0}) : Vector2(0, 0);

    if (!dragging_ && dt > 0 && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
        for (int axis = 0; axis < 2; ++axis) {
            if (movement_ == MovementType::Elastic && offset[axis] != 0) {
                float v = velocity_[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], v, elasticity_, dt);
                // Slow remainders are cut to zero, so the motion comes to an end.
                if (std::fabs(v) < 1) v = 0;
                velocity_[axis] = v;
            } else if (inertia_) {
                // The factor is the share of speed left after one second, whatever the frame rate:
                // at 0.25, a speed of 100 falls to 50 in half a second and to 25 in a whole one.
                velocity_[axis] *= std::pow(deceleration_, dt);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        // The bounds were measured before this step, so the move is passed as a delta from the
        // position the content still has.
        if (movement_ == MovementType::Clamped && bounded)
            position += Offset(b, position - content->anchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        Vector2 now = content->anchoredPosition();
        Vector2 v = (now - prevPosition_) / dt;
        // Blends in the newest speed to smooth out jitter: a 0.02 s frame takes a fifth of the
        // difference, and frames of 0.1 s or more take all of it.
        velocity_ += (v - velocity_) * std::min(1.0f, dt * 10);
    }
    // Read back from the content, because locked axes or a listener may have left it somewhere
    // other than the computed position.
    prevPosition_ = content->anchoredPosition();
    lastSet_ = prevPosition_;
    haveLast_ = true;
}

Vector2 ScrollRect::normalizedPosition() {
    Bounds b;
    if (!ComputeBounds(b)) return {0, 0};
    Vector2 n{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        float room = b.content.size()[axis] - b.view.size()[axis];
        if (room <= 0) continue;
        // 0 shows the left or bottom end, 1 the right or top. Content from -150 to 250 behind a
        // view from 0 to 100 has 300 of room and gives 0.5.
        n[axis] = (b.view.min()[axis] - b.content.min()[axis]) / room;
    }
    return n;
}

void ScrollRect::setNormalizedPosition(Vector2 n) {
    RectTransform* content = content_.get();
    Bounds b;
    if (!content || !ComputeBounds(b)) return;
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float room = b.content.size()[axis] - b.view.size()[axis];
        if (room <= 0) continue;
        // The reverse of normalizedPosition: 0.5 with 300 of room puts the content's low edge 150
        // below the view's. Values outside 0 to 1 are not clamped here.
        float wantMin = b.view.min()[axis] - n[axis] * room;
        position[axis] += wantMin - b.content.min()[axis];
    }
    velocity_ = {0, 0};
    SetContentPosition(position);
}

}  // namespace engine
