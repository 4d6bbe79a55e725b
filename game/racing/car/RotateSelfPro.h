#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

// A dial that spins about its own Z axis by `speed` degrees every physics step, with a needle
// (`zhizhen`) that flicks whenever the dial turns into another 60-degree sector. AddSpeed winds
// the spin up; StopSpeed asks it to stop: once the dial's Z angle comes within 5 degrees of the
// given angle less 260, the spin falls by 4 per second of physics time to 0, and the callback
// runs once.
class RotateSelfPro : public engine::Component {
  public:
    static constexpr float kEnableSpeed = 0.02f;
    static constexpr float kWindUpSeconds = 1;
    // The stop angle is the given one less this (then into 0..360).
    static constexpr float kStopOffset = 260;
    static constexpr float kStopWindow = 5;
    static constexpr float kStopDeceleration = 4;
    static constexpr float kSector = 60;
    // The needle's flick: to this Z angle and back, each half this long.
    static constexpr float kFlickAngle = -15;
    static constexpr float kFlickHalf = 0.2f;

    // Degrees per physics step now, the spin AddSpeed winds up to (a scene value), and the
    // deceleration while stopping (per second).
    float speed = kEnableSpeed;
    float targetSpeed = 2;
    float reducespeed = 0;
    // Scene value: the needle.
    engine::Ref<engine::GameObject> zhizhen;
    // A stop waits for the dial to reach `degree`; `start` keeps the dial's angles when it
    // began, `action` runs once the dial has stopped.
    bool startStop = false;
    engine::Vector3 start{0};
    std::function<void()> action;
    float degree = 0;
    // The sector of the last needle flick (-1 before the first), and the flick running.
    int lastZhizhen = -1;
    engine::Sequence sequence;

    // The needle upright, the spin slow again.
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

    // Winds the spin up to targetSpeed over 1 s (in-cubic).
    void AddSpeed();
    // Stops the dial once its Z angle lies within 5 degrees of `_degree` - 260 (taken into
    // 0..360 when negative); `_action` runs when it has stopped.
    void StopSpeed(float _degree, std::function<void()> _action);

    // The angle at which a stop asked for at `_degree` begins.
    static float StopAngle(float _degree);
    // The needle's sector of a dial angle (0..360).
    static int Sector(float z);
};

}  // namespace game
