#pragma once

#include "engine/scene/Component.h"

namespace game {

// Markers that road pieces carry; the cars read them on contact.

// An obstacle on the road.
class Hinder : public engine::Component {};

// The kill plane below the track.
class PlaneEnd : public engine::Component {};

// The finish marker of a level road (a solid collider the car touches), or an endless segment
// end (a trigger the car passes once).
class EndPoint : public engine::Component {
  public:
    bool isGet = false;
};

// A tutorial trigger of the first two levels.
class GuideTrigger : public engine::Component {
  public:
    virtual void CheckGuide() {}
};

}  // namespace game
