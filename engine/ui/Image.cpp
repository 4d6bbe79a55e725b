#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

namespace {

// Where a ray from `hub` at `degrees` leaves the unit square.
Vector2 Exit(Vector2 hub, float degrees) {
    float rad = glm::radians(degrees);
    Vector2 d(std::cos(rad), std::sin(rad));
    float t = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 2; ++axis) {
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
        if (glm::length(d) < 1e-6f) continue;
        float a = glm::degrees(std::atan2(d.y, d.x));
        // The corner's angle, measured along the sweep from its start.
        float along = sweep < 0 ? start - a : a - start;
        along = std::fmod(std::fmod(along, 360.0f) + 360.0f, 360.0f);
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
    return fillClockwise_ ? Sweep(hub, low + span, -f * span) : Sweep(hub, low, f * span);
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    if (RectTransform* rt = rectTransform()) rt->setSizeDelta(sprite_->size());
}

}  // namespace engine
