/*
 * Turns an image's settings into geometry: a triangle fan for partial fills, an aspect-corrected
 * rectangle, and up to nine slices. Radial fills pick a hub and an angle range, and Sweep walks
 * the unit square's outline between the two angles, using Exit for the end points. Slices builds
 * on DrawRect, so preserved proportions also apply to sliced pieces. Nothing is cached; each call
 * computes from the current fields.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::setFillAmount(float amount) {
    // NaN would pass through clamp unchanged, so it is caught first; infinities become 0 as well.
    VisibleChanges::Assign(fillAmount_,
                           std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f);
}

namespace {

// Where a ray from `hub` at `degrees` leaves the unit square.
Vector2 Exit(Vector2 hub, float degrees) {
    float rad = glm::radians(degrees);
    Vector2 d(std::cos(rad), std::sin(rad));
    float t = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this axis never meets its edges, and dividing by a near-zero component
        // would blow up. From the centre at 90 degrees only y counts, giving (0.5, 1).
        if (std::fabs(d[axis]) < 1e-7f) continue;
        float edge = d[axis] > 0 ? 1.0f : 0.0f;
        float tt = (edge - hub[axis]) / d[axis];
        if (tt >= 0) t = std::min(t, tt);
    }
    Vector2 p = hub + d * (std::isfinite(t) ? t : 0.0f);
    return glm::clamp(p, Vector2(0, 0), Vector2(1, 1));
}

// A sweep about `hub` from `start` degrees by `sweep` (negative: clockwise).
std::vector<Vector2> Sweep(Vector2 hub, float start, float sweep) {
    std::vector<Vector2> fan{hub, Exit(hub, start)};
    // The square's corners the sweep passes, in its order.
    const Vector2 corners[] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    std::vector<std::pair<float, Vector2>> passed;
    for (Vector2 c : corners) {
        Vector2 d = c - hub;
        // A hub lying on this corner has no direction to it.
        if (glm::length(d) < 1e-6f) continue;
        float a = glm::degrees(std::atan2(d.y, d.x));
        // The corner's angle, measured along the sweep from its start.
        float along = sweep < 0 ? start - a : a - start;
        // fmod keeps the sign of its input, so a second pass brings -90 to 270.
        along = std::fmod(std::fmod(along, 360.0f) + 360.0f, 360.0f);
        // Corners at either end are left out because Exit already supplies those points. A
        // clockwise half turn from 270 degrees about the centre passes (0,0) at 45 and (0,1) at
        // 135, then ends at (0.5,1).
        if (along > 1e-4f && along < std::fabs(sweep) - 1e-4f) passed.push_back({along, c});
    }
    std::sort(passed.begin(), passed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& p : passed)
        fan.push_back(p.second);
    fan.push_back(Exit(hub, start + sweep));
    return fan;
}

}  // namespace

std::vector<Vector2> Image::FillFan() const {
    const std::vector<Vector2> whole{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    if (type_ != Type::Filled) return whole;
    float f = fillAmount_;
    if (f <= 0) return {};
    int o = fillOrigin_;
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            // With the Right origin and a fill of 0.25 the strip runs from 0.75 to 1.
            float lo = o == Right ? 1 - f : 0, hi = o == Right ? 1 : f;
            return {{lo, 0}, {lo, 1}, {hi, 1}, {hi, 0}};
        }
        case FillMethod::Vertical: {
            float lo = o == Top ? 1 - f : 0, hi = o == Top ? 1 : f;
            return {{0, lo}, {0, hi}, {1, hi}, {1, lo}};
        }
        default:
            break;
    }
    if (f >= 1) return whole;
    // Hub, and the angle range (low, high) the radial fill covers; clockwise starts high.
    Vector2 hub;
    float low, span;
    if (fillMethod_ == FillMethod::Radial90) {
        static const Vector2 hubs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // from the lower left
        static const float lows[] = {0, -90, 180, 90};
        // The mask keeps any origin value inside the four-entry tables.
        hub = hubs[o & 3];
        low = lows[o & 3];
        span = 90;
    } else if (fillMethod_ == FillMethod::Radial180) {
        static const Vector2 hubs[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom first
        static const float lows[] = {0, -90, -180, 90};
        hub = hubs[o & 3];
        low = lows[o & 3];
        span = 180;
    } else {
        static const float starts[] = {270, 0, 90, 180};  // bottom, right, top, left
        hub = {0.5f, 0.5f};
        low = starts[o & 3];
        span = 360;
        return Sweep(hub, low, fillClockwise_ ? -f * span : f * span);
    }
    // Radial90 from the lower left at 0.5, clockwise, starts at 90 degrees and turns to 45: the
    // triangle (0,0), (0,1), (1,1).
    return fillClockwise_ ? Sweep(hub, low + span, -f * span) : Sweep(hub, low, f * span);
}

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (!preserveAspect_ || !sprite_ || sprite_->width <= 0 || sprite_->height <= 0 ||
        r.width <= 0 || r.height <= 0)
        return r;
    float aspect = static_cast<float>(sprite_->width) / sprite_->height;
    Vector2 pivot = rt->pivot();
    Rect out = r;
    // The rectangle is wider than the sprite, so height decides. A square sprite in 200 by 100
    // becomes 100 wide, and a pivot x of 0.5 shifts it right by 50.
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x += (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / aspect;
        out.y += (r.height - out.height) * pivot.y;
    }
    return out;
}

std::vector<Image::Slice> Image::Slices() const {
    Rect r = DrawRect();
    if (!sprite_ || sprite_->width <= 0 || sprite_->height <= 0) return {{r, {0, 0, 1, 1}}};
    Vector2 size = sprite_->size();
    // Used as x left, y bottom, z right, w top; negative borders count as 0.
    Vector4 b = glm::max(sprite_->border, Vector4(0));
    // Border widths in rectangle units, shrunk together if they do not fit.
    float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
    float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
    // Borders of 20 and 20 in a width of 30 scale by 0.75 to 15 each, leaving no middle. The
    // texture cuts below stay unscaled, so the whole border art is squeezed, not cropped.
    float xs[4] = {r.xMin(), r.xMin() + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
    float us[4] = {0, b.x / size.x, 1 - b.z / size.x, 1};
    float vs[4] = {0, b.y / size.y, 1 - b.w / size.y, 1};
    std::vector<Slice> out;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Rect pos = Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
            // Skips collapsed pieces; a sprite without borders yields just the middle one.
            if (pos.width <= 0 || pos.height <= 0) continue;
            out.push_back({pos, Rect::MinMax({us[i], vs[j]}, {us[i + 1], vs[j + 1]})});
        }
    }
    return out;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    if (RectTransform* rt = rectTransform()) rt->setSizeDelta(sprite_->size());
}

}  // namespace engine
