#pragma once

#include <limits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class GameObject;

// A ribbon through the recent positions of its object (newest last; the newest is the object's
// own position, the others lie at least minVertexDistance apart). Points older than `time`
// seconds of game time fall off; width and colour blend from the newest point (start) to the
// oldest (end). `Detach` leaves the current ribbon in the scene on an object of its own, where
// it stays, while this trail starts afresh (skid marks left on the road). LateUpdate records
// only while an effect view is open (EffectView); without one the trail holds no points.
class TrailRenderer : public Component {
  public:
    enum class Alignment { View, Flat };  // facing the camera, or lying in the XZ plane

    struct Point {
        Vector3 position;
        double time;  // game time it was recorded
    };

    float time = 1;
    float minVertexDistance = 0.1f;
    float startWidth = 1, endWidth = 0;
    Color startColor = {}, endColor = {1, 1, 1, 0};
    bool emitting = true;
    Alignment alignment = Alignment::View;

    void Clear() { points_.clear(); }
    const std::vector<Point>& points() const { return points_; }
    // Takes the current ribbon into a new root object named `name` whose trail never fades and
    // records no more points. Null when there is no scene or no ribbon yet.
    GameObject* Detach(std::string name = "Trail");

    // Width and colour at a point of the ribbon (0 = newest, 1 = oldest).
    float WidthAt(float t) const { return startWidth + (endWidth - startWidth) * t; }
    Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

    // Records the object's position and drops old points (LateUpdate, or a test, at game time
    // `now`).
    void Record(double now);
    void LateUpdate() override;

  private:
    std::vector<Point> points_;
};

}  // namespace engine
