#pragma once

#include <array>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace game {

// The follow-camera rig of one race (a template, made anew by the race camera at every start
// and revive): it moves the camera it is given to a place behind, above and to the left of the
// car, looking down at the car and a little ahead of it so the next corner is in view, and eases
// after the car as it drives. Held, it leaves the camera where it is (the finish shot).
class CameraFollowRig : public engine::Component {
  public:
    static constexpr std::string_view kTemplate = "Cameras/FollowRig";
    // Where the camera sits relative to the car: back along -x, up, and out along +z.
    static constexpr float kBack = 15, kHeight = 19, kSide = 9;
    // Share of the way to its place the camera covers per second.
    static constexpr float kFollowRate = 6;

    // The car followed and the camera moved.
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> view;
    bool hold = false;

    // Takes over `camera`, following `car`: the camera jumps to its place at once.
    void Follow(engine::GameObject& car, engine::GameObject& camera);
    void LateUpdate() override;

    // Registers the rig's template.
    static void RegisterTemplate();

  private:
    // Moves the camera `share` of the way to its place; 1 jumps there. Nothing while the car is
    // off the road (inactive).
    void Place(float share);
    // The camera's turn to look along `dir`, by the exact bits of `dir`. The way from the camera
    // to its aim point is the same offset at every frame, apart from rounding at the size of
    // the coordinates, so a few ways looked along recur for a whole race.
    const engine::Quaternion& TurnAlong(const engine::Vector3& dir);
    struct Turn {
        engine::Vector3 dir;
        engine::Quaternion rotation;
    };
    std::array<Turn, 8> turns_{};
    size_t nextTurn_ = 0, knownTurns_ = 0;  // the oldest turn is replaced first
};

}  // namespace game
