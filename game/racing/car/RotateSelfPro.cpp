/*
 * Turns the dial and drives its needle from the physics step. AddSpeed changes `speed` through a
 * tween, while StopSpeed only records a request; FixedUpdate notices the dial reaching the angle,
 * brakes, runs the callback and then applies the turn.
 */
#include "game/racing/car/RotateSelfPro.h"

#include <cmath>

#include "engine/time/Time.h"

namespace game {

float RotateSelfPro::StopAngle(float _degree) {
    // 300 gives 40; 100 gives -160 and so 200.
    float d = _degree - kStopOffset;
    if (d < 0) d += 360;
    return d;
}

int RotateSelfPro::Sector(float z) {
    // Sectors are centred on multiples of 60: 29 falls in sector 0 and 30 in sector 1.
    return static_cast<int>(std::floor((z + kSector / 2) / kSector));
}

void RotateSelfPro::OnEnable() {
    if (engine::GameObject* needle = zhizhen.get()) needle->transform().setEulerAngles({0, 0, 0});
    speed = kEnableSpeed;
}

void RotateSelfPro::Start() {
    // No dial angle gives -1, so the first step flicks the needle.
    lastZhizhen = -1;
}

void RotateSelfPro::AddSpeed() {
    engine::Ref<RotateSelfPro> self(this);
    engine::Tween::To([self] { return self ? self->speed : 0.0f; },
                      [self](float v) {
                          if (self) self->speed = v;
                      },
                      targetSpeed, kWindUpSeconds)
        .SetEase(engine::Ease::InCubic)
        .SetLink(*this);
}

void RotateSelfPro::StopSpeed(float _degree, std::function<void()> _action) {
    startStop = true;
    action = std::move(_action);
    degree = StopAngle(_degree);
}

void RotateSelfPro::FixedUpdate() {
    engine::Transform& t = transform();
    const float z = t.eulerAngles().z;
    // At 2 degrees a step the dial cannot jump over this window.
    if (startStop && z > degree - kStopWindow && z < degree + kStopWindow) {
        start = t.eulerAngles();
        reducespeed = kStopDeceleration;
        startStop = false;
    }
    speed -= reducespeed * engine::Time::fixedDeltaTime();
    // A non-zero `reducespeed` marks a stop under way; clearing it keeps the callback from running
    // again on later steps at rest.
    if (speed <= 0 && reducespeed != 0) {
        reducespeed = 0;
        speed = 0;
        // A copy: the callback may ask for the next stop, replacing `action`.
        if (std::function<void()> done = action) done();
    }
    t.Rotate({0, 0, speed});
    const int sector = Sector(t.eulerAngles().z);
    if (sector == lastZhizhen) return;
    lastZhizhen = sector;
    engine::GameObject* needle = zhizhen.get();
    if (!needle) return;
    // The old flick ends first, so two never turn the needle at once.
    sequence.Kill();
    engine::Transform& n = needle->transform();
    sequence = engine::Sequence::Create();
    sequence.Append(engine::Tween::Rotate(n, {0, 0, kFlickAngle}, kFlickHalf))
        .Append(engine::Tween::Rotate(n, {0, 0, 0}, kFlickHalf))
        .SetLink(*this);
}

}  // namespace game
