#pragma once

#include "engine/scene/Component.h"

namespace game {

// Marks a road object for the cars' contact handlers; the markers themselves do nothing.

// The finish marker of a level road (a solid collider the car drives onto) or, in the endless
// road, a segment end (a trigger).
class EndPoint : public engine::Component {
  public:
    // The segment end has been passed.
    bool isGet = false;
    // A segment end entered by the player's car ("CarParent") streams the endless road on,
    // once.
    void OnTriggerEnter(engine::Collider& other) override;
};

// An obstacle on the road.
class Hinder : public engine::Component {};

// The kill plane below the track.
class PlaneEnd : public engine::Component {};

}  // namespace game
