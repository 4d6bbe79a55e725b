#include "engine/render/TrailRenderer.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    Record(Time::time());
}

void TrailRenderer::Record(double now) {
    if (emitting) {
        Vector3 p = transform().position();
        if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance) {
            points_.push_back({p, now});
        } else {
            // Keep the head on the object without adding a point for every tiny move.
            points_.back().position = p;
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
