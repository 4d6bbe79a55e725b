#include "engine/render/TrailRenderer.h"

#include <cmath>

#include "engine/render/EffectView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    if (!EffectView::Open()) {
        points_.clear();
        EffectView::ParkLateUpdate(*this);  // back when a view opens
        return;
    }
    Record(Time::time());
}

void TrailRenderer::Record(double now) {
    if (emitting) {
        // The last point is the head and follows the object; it is left behind for good once
        // the object is minVertexDistance away from the point before it.
        Vector3 p = transform().position();
        if (points_.empty()) {
            points_.push_back({p, now});
            points_.push_back({p, now});
        } else if (points_.size() < 2 ||
                   glm::distance(points_[points_.size() - 2].position, p) >= minVertexDistance) {
            // A lone head (the points behind it aged out) gets a point to trail from again.
            points_.back() = {p, now};
            points_.push_back({p, now});
        } else {
            points_.back() = {p, now};
        }
    }
    if (std::isfinite(time)) {
        std::erase_if(points_, [&](const Point& q) { return now - q.time > time; });
    }
}

GameObject* TrailRenderer::Detach(std::string name) {
    Scene* s = scene();
    if (!s || points_.size() < 2) return nullptr;
    GameObject& kept = s->CreateObject(std::move(name));
    auto& copy = kept.AddComponent<TrailRenderer>();
    copy.time = std::numeric_limits<float>::infinity();
    copy.minVertexDistance = minVertexDistance;
    copy.startWidth = startWidth;
    copy.endWidth = endWidth;
    copy.startColor = startColor;
    copy.endColor = endColor;
    copy.alignment = alignment;
    copy.emitting = false;
    copy.points_ = std::move(points_);
    points_.clear();
    return &kept;
}

}  // namespace engine
