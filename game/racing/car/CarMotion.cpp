// The drift model every race car drives with: engine steps, motion states and the yaw turn, and
// the motion of the physics step.
#include "game/racing/car/CarMotion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/core/services/SoundControl.h"
#include "game/core/util/MyExtension.h"

namespace game {
namespace {

constexpr float kPi = 3.1415927f;
// A left drift turns the car to -Z and a right drift to +X; the end tests in EndDrift and the
// 0..90 range in RotateCurDir rely on these same two headings.
const engine::Vector3 kTowardsMinusZ{0, 0, -1};
const engine::Vector3 kTowardsPlusX{1, 0, 0};

float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}

}  // namespace

float CarMotion::Yaw() const {
    return transform().eulerAngles().y;
}

// The ray starts a unit above `p`, so a car sunk slightly into the road still finds the surface.
// It reaches 499 units below `p`.
bool CarMotion::RoadRay(const engine::Vector3& p, engine::RaycastHit& hit) {
    return engine::Physics::Raycast({p.x, p.y + kRayLift, p.z}, {0, -1, 0}, hit, kRayLength,
                                    engine::LayerMask::GetMask({"Road"}));
}

bool CarMotion::RoadBelow() const {
    const engine::Vector3 p = transform().position();
    // The position must match bit for bit; a car moved since the snap gets a fresh ray.
    if (roadSeen_.known && std::memcmp(&roadSeen_.at, &p, sizeof p) == 0) return roadSeen_.found;
    engine::RaycastHit hit;
    return RoadRay(p, hit);
}

void CarMotion::Awake() {
    rigid = gameObject().GetComponent<engine::Rigidbody>();
    IsOnRoadFly = IsDriftOnRoadFace;
}

void CarMotion::Start() {
    curMoveDir = transform().forward();
    if (engine::Rigidbody* body = rigid.get()) {
        body->setConstraints(engine::RigidbodyConstraints::FreezeRotationY);
        body->setCenterOfMass({0, 0.3f, 0.25f});
    }
    // Without this the Move state would swing a car placed at another yaw towards the default
    // heading of 90.
    stateTargetAngle = Yaw();
}

void CarMotion::OnDisable() {
    // A count left over would hide the first contact after the car is enabled again, and Land runs
    // only for a contact that begins from none.
    roadNum = 0;
}

void CarMotion::AskHeading(float heading) {
    stateTargetAngle = heading;
    // Turns the yaw into RotateCurDir's angle, where 0 is -Z and 90 is +X: yaw 180 gives 0, yaw 90
    // gives 90.
    angleTarget = 180 - Yaw();
    PlaySmokePS(false);
    // The state is read here, so a drift has to be entered through SetState before this call for
    // its sound to play.
    if (carState == CarState::DriftLeft || carState == CarState::DriftRight) {
        if (SoundControl* sound = SoundControl::Instance())
            sound->PlaySoundGO(gameObject(), "Drift01", 1);
    }
}

// ---- States and the yaw turn ---------------------------------------------------------------

void CarMotion::SetState(CarState carstate) {
    if (carstate == CarState::Finish || carstate == carState) return;
    // A drift broken off, by a take-off for instance, must not leave its yaw tween turning the car
    // in the new state.
    if ((carState == CarState::DriftLeft || carState == CarState::DriftRight) &&
        turnTweener.IsActive()) {
        turnTweener.Kill();
    }
    carState = carstate;
    switch (carstate) {
        case CarState::Invalid:
            curMoveSpeed = 0;
            break;
        case CarState::DriftLeft:
            StartCarTurn(transform().forward(), kTowardsMinusZ);
            break;
        case CarState::DriftRight:
            StartCarTurn(transform().forward(), kTowardsPlusX);
            break;
        case CarState::Fly:
            curMoveDir.y = 0;
            break;
        case CarState::Die:
            isCanMove = false;
            break;
        default:
            break;
    }
}

void CarMotion::StartCarTurn(const engine::Vector3& /*fromDir*/, const engine::Vector3& targetDir) {
    turnTweener.Kill();
    const float from = Yaw();
    const float to = MyExtension::ForwardToAngle(targetDir).y;
    if (to == from) return;
    engine::Ref<CarMotion> self(this);
    // The tween runs through the plain numbers without wrapping at 360, and OutBack swings a
    // little past `to` before settling. The Ref lets the callback notice a destroyed car, and a
    // finished car is left to its finish slide.
    turnTweener = engine::Tween::Value(from, to, turnTime,
                                       [self](float yaw) {
                                           CarMotion* car = self.get();
                                           if (!car || car->carState == CarState::Finish) return;
                                           engine::Transform& t = car->transform();
                                           t.setEulerAngles({t.eulerAngles().x, yaw, 0});
                                       })
                      .SetEase(engine::Ease::OutBack, 1.7f)
                      .SetLink(*this);
}

// ---- The physics step ------------------------------------------------------------------------

void CarMotion::FixedUpdate() {
    if (isStart) CarDrift(engine::Time::fixedDeltaTime());
}

void CarMotion::StateStep(float dt) {
    switch (carState) {
        case CarState::Move:
            CarMoveState(dt);
            break;
        case CarState::DriftLeft:
        case CarState::DriftRight:
            CarDriftState(dt);
            break;
        case CarState::Fly:
            CarFlyState(dt);
            break;
        default:
            break;
    }
}

// The order matters: the state's step sets the direction, the speed step moves along it, and the
// snap then corrects the height at the new place. The tilt limits only rotate, so the death check
// can still use the snap's answer.
void CarMotion::CarDrift(float dt) {
    StateStep(dt);
    UpdateSpeed(dt);
    DriftOnRoadFace();
    SureRotation();
    CheckDie(dt);
    roadSeen_.known = false;  // good for this step's death check only
}

void CarMotion::CarMoveState(float dt) {
    engine::Transform& t = transform();
    // Read before the straightening below, so this step's yaw correction steers the car from the
    // next step on.
    curMoveDir = t.forward();
    engine::Vector3 angles = t.eulerAngles();
    if (angles.y != stateTargetAngle) {
        // With a step of 0.02 s this is 0.4 degrees; a smaller remainder lands exactly on the
        // target, so the car does not jitter around it.
        const float step = kStraightenRate * dt;
        const float delta = stateTargetAngle - angles.y;
        angles.y =
            std::abs(delta) <= step ? stateTargetAngle : angles.y + std::copysign(step, delta);
        t.setEulerAngles(angles);
    }
    if (curMoveSpeed < roadMaxSpeed) curMoveSpeed += roadMaxSpeed / kAccelerationTime * dt;
    // This also brings the speed down at once when the top speed itself has dropped.
    if (curMoveSpeed > roadMaxSpeed) curMoveSpeed = roadMaxSpeed;
}

engine::Vector3 CarMotion::RotateByY2(const engine::Vector3& dir, float rad) {
    return RotateByY2(dir, std::cos(static_cast<double>(rad)), std::sin(static_cast<double>(rad)));
}

engine::Vector3 CarMotion::RotateByY2(const engine::Vector3& dir, double c, double n) {
    engine::Vector3 out = dir;
    // With `dir` +X and an angle of 0.1, z becomes -0.0998 and x 0.985 rather than the 0.995 of a
    // pure rotation, so the length can change slightly. A positive angle turns +X towards -Z, as a
    // left drift needs.
    out.z = static_cast<float>(dir.z * c - dir.x * n);
    out.x = static_cast<float>(dir.x * c + out.z * n);
    return out;
}

void CarMotion::CarDriftState(float dt) {
    // At zero speed the division below would be 0 / 0 and spoil the direction with NaN.
    if (curMoveSpeed == 0) {
        carState = CarState::Move;
        return;
    }
    const float s = carState == CarState::DriftLeft ? 1.0f : -1.0f;
    // The speed cancels out, so the turn rate depends on carContrl alone: at 0.5, a step of 0.02 s
    // turns 0.04 rad. carContrl starts at 0 and must be tuned before a drift.
    const float rad = curMoveSpeed * dt * s / (curMoveSpeed * carContrl);
    if (IsDirftModelRot) {
        RotateCurDir(dt);
        return;
    }
    curMoveDir = RotateByY2(curMoveDir, rad);
    EndDrift();
}

void CarMotion::EndDrift() {
    const bool ended = carState == CarState::DriftLeft ? curMoveDir.x <= 0 : curMoveDir.z >= 0;
    if (!ended) return;
    // Assigned directly, not through SetState, which would kill the body's yaw tween before it has
    // settled.
    carState = CarState::Move;
    CarBoxGetBack(false);
}

// At the default 150 degrees per second the full quarter turn takes 0.6 s. The angle is pinned at
// 0 or 90, so the direction ends exactly along the new leg.
void CarMotion::RotateCurDir(float dt) {
    if (carState == CarState::DriftLeft) {
        angleTarget -= rotateSpeed * dt;
        if (angleTarget <= 0) {
            angleTarget = 0;
            carState = CarState::Move;
        }
    } else {
        angleTarget += rotateSpeed * dt;
        if (angleTarget >= 90) {
            angleTarget = 90;
            carState = CarState::Move;
        }
    }
    const double rad = angleTarget * 3.141592653589793 / 180.0;
    curMoveDir.x = static_cast<float>(std::sin(rad));
    curMoveDir.z = static_cast<float>(-std::cos(rad));
}

void CarMotion::CarFlyState(float dt) {
    engine::Transform& t = transform();
    flyAngle = MyExtension::ClampAngle180(t.eulerAngles());
    const float p = flyAngle.x;
    if (p < 0) {
        // Degrees per second, growing with the nose-up angle: 50 at -30, while the 16.7 worked out
        // at -10 is raised to 30.
        const float rate = Clamp(p / 60 * -100, 30, 450);
        const float lowered = Clamp(p + rate * dt, -60, 25);
        const engine::Vector3 now = t.eulerAngles();
        t.setEulerAngles({lowered, now.y, now.z});
    }
    flyAngle.z = 0;
    if (IsDriftOnRoadFace) {
        const float pitch = Clamp(flyAngle.x, -60, 5);
        t.setEulerAngles({pitch, t.eulerAngles().y, 0});
    }
}

void CarMotion::UpdateSpeed(float dt) {
    if (!isCanMove || carState == CarState::Fly || carState == CarState::Finish) return;
    const float pitch = transform().eulerAngles().x;
    // A steep pitch would multiply the step many times over; the divisor is bounded.
    const float k = std::max(std::cos(pitch * kPi / 180), kMinPitchCosine);
    // The car is moved by Translate, so velocity left from physics would add to the step.
    if (engine::Rigidbody* body = rigid.get()) body->setVelocity({0, 0, 0});
    if (traits_.sinksOffRoad && !IsOnRoad) curMoveDir.y = -0.2f;
    // The push is scaled by the speed too, so hitOffset does not move a standing car.
    transform().Translate((curMoveDir + hitOffset) * curMoveSpeed * dt / k, true);
}

void CarMotion::DriftOnRoadFace() {
    if (!isCanMove || !IsDriftOnRoadFace || !IsOnRoadFly) return;
    engine::Transform& t = transform();
    const engine::Vector3 p = t.position();
    engine::RaycastHit hit;
    if (RoadRay(p, hit)) {
        t.setPosition({p.x, hit.point.y, p.z});
        IsOnRoad = true;
    } else {
        IsOnRoad = false;
        // One miss stops the snapping until IsOnRoadFly is set again, so a car past the road's
        // edge is not pulled onto road far below.
        IsOnRoadFly = false;
    }
    // What RoadBelow would answer where the car now stands. After a miss it would cast this
    // very ray again. After a hit its ray runs down the same vertical line from a unit above
    // the point found: the face found crosses that line there too, well within the ray's
    // length, and the ray starts outside its box (above the face it enters by).
    roadSeen_ = {true, IsOnRoad, t.position()};
}

void CarMotion::SureRotation() {
    engine::Transform& t = transform();
    const engine::Vector3 a = MyExtension::ClampAngle180(t.eulerAngles());
    // ClampAngle180 has no lower bound; angles come in 0..360, so -180..180 results.
    const float p = a.x, r = a.z;
    // Only the excess is turned back: a pitch of 50 gives -10, and a roll of -60 gives 15. Within
    // the limits nothing is written.
    const float dx = p > 40 ? 40 - p : (p < -85 ? -85 - p : 0);
    const float dz = r > 45 ? 45 - r : (r < -45 ? -45 - r : 0);
    if (dx != 0 || dz != 0) t.Rotate({dx, 0, dz});
}

}  // namespace game
