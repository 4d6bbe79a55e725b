// What happens to every race car through the world around it: contacts with the road and what
// lies on it, the endless pickups, pushes, the boost, the death timer and the finish slide. What
// a death or the finish line means is the driver's.
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collision.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/SoundControl.h"
#include "game/racing/car/CarMotion.h"
#include "game/racing/car/Pickups.h"
#include "game/racing/hub/GameController.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "game/track/road/TrackMarkers.h"

namespace game {

// ---- Contacts ------------------------------------------------------------------------------

void CarMotion::Land() {
    curMoveDir = transform().forward();
    SetState(stateTargetAngle == 180 ? CarState::DriftLeft : CarState::DriftRight);
    PlayTrail();
    CarBoxReachGround();
}

// Contacts are counted because the car can touch several objects at once. Crossing from one road
// piece to the next takes roadNum 1, 2, 1 when the new piece is met before the old one is left, so
// Land runs only for the contact that ends a flight.
void CarMotion::CountContact() {
    IsOnRoadFly = true;
    if (roadNum <= 0) Land();
    roadNum += 1;
    // Every new contact zeroes the body's velocity, which also takes away the launch speed
    // OnCollisionExit gave it.
    if (engine::Rigidbody* body = rigid.get()) body->setVelocity({0, 0, 0});
    dieWaitTime = kContactGrace;
}

void CarMotion::OnCollisionEnter(const engine::Collision& collision) {
    // Counted before the null check, so that the decrement in OnCollisionExit has its match even
    // when the other object is gone.
    CountContact();
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    const float y = transform().position().y;
    const bool touched = collision.contactCount() > 0;
    // Finishing comes before both death checks: Finish sets isFinish, so a car that crosses the
    // line in this contact can no longer die from it.
    if (other->GetComponent<EndPoint>() && y >= -kFinishTolerance) Finish();
    if (other->GetComponent<Hinder>() && curMoveSpeed > traits_.hinderSpeed && touched) {
        GetHit(collision.GetContact(0).point, traits_.hinderPush, true);
    }
    if (PushedBy(*other) && touched) GetHit(collision.GetContact(0).point, kCarPush, false);
    if (other->GetComponent<PlaneEnd>()) {
        // The kill plane ends this contact's handling: a death may have revived the car at once
        // (the free revive of the first AI races), and the height read above belongs to the
        // car that fell, not to the one back on the road.
        if (!isDie && !isFinish) Die();
        return;
    }
    if (isDie || isFinish) return;
    if (traits_.lowContactKills && y < kLowestContactHeight) Die();
}

void CarMotion::OnCollisionExit(const engine::Collision& /*collision*/) {
    roadNum -= 1;
    if (roadNum > 0) return;
    // An exit that arrives after the count was reset would leave -1. The next contact would then
    // raise it only to 0, and a second one would land the car again.
    roadNum = 0;
    turnTweener.Kill();
    if (carState != CarState::Die && !isFinish) {
        SetState(CarState::Fly);
        StopDriftTrail();
        lastLeavePos = transform().position();
    }
    // Only the kept heading is levelled. The launch below follows the transform's own forward, so
    // a nose tilted up by a ramp still gives upward speed.
    curMoveDir.y = 0;
    if (engine::Rigidbody* body = rigid.get()) {
        body->setVelocity(transform().forward() * (curMoveSpeed + traits_.takeOffBonus));
    }
    // With canPlayDriftTail off, PlayDriftTrail draws no marks in the air; Land turns it on again
    // through PlayTrail.
    StopTrail();
}

void CarMotion::PickUp(engine::GameObject& object) {
    SoundControl* sound = SoundControl::Instance();
    GameData* profile = GameData::Instance();
    EndLessMapCreater* endless = EndLessMapCreater::Instance();
    // The car's two colliders may both enter a pickup in one step: it counts once.
    CoinInScene* coin = object.GetComponent<CoinInScene>();
    if (coin && !coin->eaten()) {
        if (sound) sound->PlaySound("CoinGet", 1);
        coin->Eat();
        // A coin is worth kCoinPickupSeconds times the profile's coinSpeed, so its value follows
        // that rate, while a diamond below adds a flat 1.
        if (endless && profile)
            endless->getCoin +=
                engine::Decimal(EndLessMapCreater::kCoinPickupSeconds) * profile->coinSpeed;
    }
    DiamondInScene* diamond = object.GetComponent<DiamondInScene>();
    if (diamond && !diamond->eaten()) {
        if (sound) sound->PlaySound("DiamondGet", 1);
        diamond->Eat();
        if (endless) endless->getDiamond += engine::Decimal(1);
    }
    if (profile) {
        GameController::EventDispatcher().DispatchEvent(events::kUpdateCoin, profile->coinNum);
    }
}

engine::Vector3 CarMotion::PushAway(const engine::Vector3& hitPoint, float strength) const {
    const engine::Vector3 away = transform().position() - hitPoint;
    const float length = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
    // The offset is scaled to the given strength whatever the distance: (3, 0, 4) has length 5, so
    // strength 2 gives (1.2, 0, 1.6). When the points all but coincide there is no direction to
    // divide out, and the push is zero.
    return length > 1e-6f ? away / length * strength : engine::Vector3(0);
}

void CarMotion::Shove(const engine::Vector3& offset, bool reduce) {
    hitOffset = offset;
    engine::Ref<CarMotion> self(this);
    // The push starts at full size and fades to zero in one second, fastest at first: with OutQuad
    // a quarter of it is left after half the time.
    engine::Tween::Value(hitOffset, engine::Vector3(0), 1,
                         [self](const engine::Vector3& v) {
                             if (CarMotion* car = self.get()) car->hitOffset = v;
                         })
        .SetEase(engine::Ease::OutQuad)
        .SetLink(*this);
    if (reduce) curMoveSpeed = traits_.speedAfterHit;
}

// ---- Boost ---------------------------------------------------------------------------------

void CarMotion::RestartBoost() {
    // A boost during a boost starts the wait afresh; two routines side by side would let the older
    // one lower roadMaxSpeed in the middle of the newer boost.
    StopCoroutine(kBoostRoutine);
    StartCoroutine(std::string(kBoostRoutine), EndDriftAddSpeed());
}

engine::Routine CarMotion::EndDriftAddSpeed() {
    if (SoundControl* sound = SoundControl::Instance())
        sound->PlaySoundGO(gameObject(), "SpeedUp2", 1);
    BoostEffects();
    // The fall-back tween of an earlier boost may still be running, and would pull roadMaxSpeed
    // down while this boost holds it up.
    if (reduceSpeed) {
        engine::Log::Info("stop add speed");
        reduceSpeed.Kill();
        reduceSpeed = engine::Tween();
    }
    // Worked out from driftEndSpeed, not from the current limit, so repeated boosts don't add up.
    // With driftEndSpeed 20 the limit is 30 for two seconds, then falls back to 20 over another
    // half second.
    roadMaxSpeed = driftEndSpeed + driftEndSpeed * 0.5f;
    boostRaised_ = true;
    CarBoxAddSpeed();
    co_await engine::wait::Seconds(0.5);
    if (engine::GameObject* box = carBox.get()) {
        engine::Tween::LocalMove(box->transform(), {0, 0, 0}, 1);
    }
    co_await engine::wait::Seconds(1.5);
    engine::Ref<CarMotion> self(this);
    // The flag drops when the fall begins, while roadMaxSpeed is still above driftEndSpeed.
    boostRaised_ = false;
    reduceSpeed = engine::Tween::To([self] { return self ? self->roadMaxSpeed : 0.0f; },
                                    [self](float v) {
                                        if (CarMotion* car = self.get()) car->roadMaxSpeed = v;
                                    },
                                    driftEndSpeed, 0.5f)
                      .SetEase(engine::Ease::Linear)
                      .SetLink(*this);
}

// ---- Death ---------------------------------------------------------------------------------

bool CarMotion::JudgeDie(float dt) {
    if (RoadBelow()) {
        dieWaitTime = kRoadGrace;
        if (carState == CarState::Move) IsOnRoadFly = true;
        return false;
    }
    // Time runs only while no road is below; any step that finds road refills the timer, so
    // separate short gaps don't add up to a death.
    dieWaitTime -= dt;
    return dieWaitTime <= 0;
}

void CarMotion::CheckDie(float dt) {
    if (isDie || isFinish) return;
    if (JudgeDie(dt)) {
        Die();
        // Die may have revived the car already, so the stall check must not go on in the same
        // step.
        return;
    }
    CheckStall(dt);
}

void CarMotion::Wreck() {
    SetState(CarState::Die);
    isStart = false;
    isDie = true;
    engine::Log::Info("失败，死亡");
    for (auto& tr : trails) {
        if (!tr) continue;
        tr->time = 0;
        tr->setEnabled(false);
    }
    // The object is switched off last, once the state is set and the trails are emptied.
    gameObject().SetActive(false);
}

// ---- Finish --------------------------------------------------------------------------------

void CarMotion::Finish() {
    // Several contacts can report the finish; only the first gets through. The flags are set
    // before Finished runs, so it sees a car that has already stopped driving.
    if (isFinish) return;
    isStart = false;
    isFinish = true;
    isCanMove = false;
    carState = CarState::Finish;
    Finished();
}

engine::Vector3 CarMotion::FinishDirection() const {
    return finishAngle != 180 ? engine::Vector3(1, 0, 0) : engine::Vector3(0, 0, -1);
}

void CarMotion::TurnAround(bool linked) {
    engine::Transform& t = transform();
    const engine::Vector3 angles = t.eulerAngles();
    // The car ends up facing against finishAngle: 90 turns it to a yaw of 270. OutBack swings a
    // little past that and settles.
    engine::Tween turn = engine::Tween::Rotate(t, {angles.x, finishAngle + 180, angles.z}, 0.5f)
                             .SetEase(engine::Ease::OutBack);
    if (linked) turn.SetLink(*this);
}

void CarMotion::SlideTo(const engine::Vector3& end, bool linked,
                        const std::function<void()>& stood) {
    CarBoxGetBack(false);
    engine::Ref<CarMotion> self(this);
    engine::Tween slide = engine::Tween::Move(transform(), end, 1);
    if (linked) slide.SetLink(*this);
    slide.OnComplete([self, stood] {
        CarMotion* car = self.get();
        if (!car) return;
        if (engine::Rigidbody* body = car->rigid.get()) body->setVelocity({0, 0, 0});
        car->StopWheels();
        for (auto& tr : car->trails) {
            if (tr) tr->time = 0;
        }
        // Called last, when the body, wheels and trails are at rest, so the callback may start the
        // next step from a standing car. It may be empty.
        if (stood) stood();
    });
}

}  // namespace game
