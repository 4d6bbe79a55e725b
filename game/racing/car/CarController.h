#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/core/data/GameModel.h"
#include "game/racing/car/CarMotion.h"

namespace game {

class CarChallengeControl;
class GameCameraFllow;
class roadData;

// The player's race car: the component on the car root (named so that it contains
// "CarParent"). The car drives forward by itself on a road of legs along +X and -Z; the one
// button held turns it towards -Z, released back towards +X. The body swings to the new heading
// at once while the direction of travel follows at a rate that depends on the car (a drift).
//
// The motion, contacts, death timer, finish slide and look are every car's (CarMotion). The
// player's own: the button, read every frame; the set-up of the three race modes; the start
// boost, the crown and the marker over the car; the revive offers and the hub's route of a
// death (CarControllerContacts.cpp); the tutorial triggers and the finish camera.
class CarController : public CarMotion {
  public:
    static constexpr float kTakeOffBonus = 2.05f;
    static constexpr float kStartBoostWindow = 0.5f;
    static constexpr float kFinishSlide = 7;

    CarController();

    // Scene values.
    engine::Ref<CarChallengeControl> carChallenge;
    engine::Ref<engine::GameObject> heartTrans;

    engine::Ref<GameCameraFllow> gameCamFollow;
    // Revive offers left in this race.
    int continueTimes = 2;
    bool isready = false;
    bool canSuperStart = false;

    // Engine steps.
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Race set-up: readies the car, placed at the start, for a level race (normal) or a race
    // against AI cars (Multiplayer).
    void GameReady(GameModel gamemodel);
    // Readies the car for the endless challenge; `roaddata` is the first unit's road row.
    void InfiniteGameReady(const roadData& roaddata);
    // The car starts driving (end of the countdown, end of a revive).
    void CarStart();
    // Resets the car that race set-up has put back on the road at a revive point.
    void ContinueGame();

    // The button's two edges, as the input step handles them; false when the car did not take
    // it (before the start, after the end).
    bool OnPress();
    bool OnRelease();

    // The car dies: it stops and leaves the scene (the HUD's quit button calls it too).
    void GameOver();
    // At once, with the strength given; an obstacle's push drops the car to speed 2.
    void GetHit(const engine::Vector3& hitPoint, float hitSpeed, bool reduce) override;

  protected:
    // A death: GameOver, then the hub's route (revive offer, tutorial or result).
    void Die() override;
    // Only the opponents' cars push the player's.
    bool PushedBy(const engine::GameObject& other) const override;
    void Finished() override;
    void BoostEffects() override;

    void InitHeadLights(bool revive);
    void Resurrection();
    void FinishAnim();
};

}  // namespace game
