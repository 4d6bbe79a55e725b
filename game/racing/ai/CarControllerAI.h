#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/racing/car/CarLamps.h"
#include "game/racing/car/CarMotion.h"
#include "game/track/road/RoadCorner.h"

namespace game {

// An opponent car of a race against AI cars, on the root of an opponent (the car model is its
// first child). It drives every car's motion model (CarMotion) and reads no input: before every
// corner of the road it decides where to begin its drift, a safe distance ahead of the corner
// scattered by an error whose size its skill letter sets, and draws that point again at every
// physics step of the approach. It dies as the player's car does but is put back on the road at
// once by race set-up (MapCreater::MultiAIContinue) and restarts by itself; at the finish it
// takes the next place of the race.
//
// What sets it apart from the player's car: the level handicap on its speed, its start boost
// with its own boost smoke, a push that lands a moment after the hit, no sinking while its road
// ray misses, no death by a contact too low but one by stalling, its name label, a body return
// that spares a landing bounce, a boost pose that squares the body over 1 s, plain white smoke
// puffs, and a finish slide of random length that puts its name in the ranking. Its lamps
// (CarLamps) are switched by nothing in the game.
class CarControllerAI : public CarMotion, public CarLamps {
  public:
    // Seconds of the delay before a push-back takes effect.
    static constexpr float kHitDelay = 0.02f;
    static constexpr float kHinderSpeed = 10;
    static constexpr float kHinderSpeedAfterHit = 4;
    // The level races from which the handicap ends and the start boosts begin.
    static constexpr int kHandicapUntilLevel = 14;
    static constexpr int kStartBoostFromLevel = 14;
    static constexpr std::string_view kNameLabel = "NameTxt";
    // An opponent that gains less than this along the road within the contact grace (wedged
    // against a wall or sunk into the road, with road still below it) is taken off the road.
    static constexpr float kStallDistance = 1;
    static constexpr float kStallGrace = kContactGrace;
    // Two respawns closer than this count as the same place; put back there this many times in
    // a row, the opponent drives the ideal line.
    static constexpr float kSameRespawn = 1;
    static constexpr int kRespawnsBeforeIdealLine = 3;

    CarControllerAI();

    std::string aiName;
    // Where race set-up last put the opponent back on the road.
    engine::Vector3 continuePos{0};
    // The road's corners: record 0 is the start, 1 the first turn.
    std::vector<RoadCorner> roadCornerList;
    int roadCornerIndex = 0;
    RoadCorner roadCorner;
    float AISpeed = 0;
    char16_t AILevel = u'D';
    float AIYValue = 0;
    float saftDriftDis = 0, halfSaftDirftDis = 0;
    engine::Ref<engine::GameObject> textMeshTrans;
    bool AiSuperStart = false;
    std::vector<engine::Ref<engine::ParticleSystem>> carPreSmokes;
    // The draws of the drift decision and the start boost; the process-wide source by default.
    engine::Random* random = &engine::Random::Shared();

    // The threshold on the squared draw for a skill letter; `current` for any other letter.
    static float SkillValue(char16_t letter, float current);
    // The safe-distance factor of a car level: 0.56 for car 1 down to 0.28 for car 50.
    static float SafeFactor(int carId);
    // The top speed an opponent of row speed `speed` gets at level race `level`.
    static float HandicappedSpeed(float speed, int level);
    // The drift error for a squared draw `q` (0 to 100): within half the safe distance `half`
    // while q <= `y`, beyond it (up to the whole distance) above.
    static float DriftError(float q, float y, float half);
    // How far along the road a position lies: a road runs only along +x and -z, so this grows
    // with every step a car drives on it.
    static float RoadProgress(const engine::Vector3& p) { return p.x - p.z; }

    // The label faces the camera.
    void Update() override;
    // The motion step, then the corner ahead.
    void FixedUpdate() override;
    // A speed strip restarts the boost.
    void OnTriggerEnter(engine::Collider& other) override;

    // Creates or renames the label above the car.
    void ChangePeople();
    // Readies the opponent, placed at its start slot with its row, name and letter set.
    void GameReady();
    void CarStart();
    // Resets the opponent that race set-up has put back on the road. Put back at the same place
    // a third time in a row, it drives the ideal line, without the drift error, up to the place
    // where it left the road: the error of a boosted approach (a speed strip before the corner)
    // would send it off there again and again.
    void ContinueGame();
    void StopCarTurn();
    // Destroys the opponent's skid marks left on the road.
    void ClearDriftTrail();

    // The coordinate of the current corner's drift point: x for a corner approached along +x
    // (`driftDir` 0), z for one approached along -z (1). Draws two random numbers (also on the
    // ideal line, which leaves the error out).
    float CalDriftAI(int driftDir);
    // A corner taken: the drift towards -z, and towards +x.
    void TurnRightAI();
    void TurnLeftAI();
    using CarMotion::SetState;
    // SetState, and the body lean of a drift that a corner (not a landing) began.
    void SetState(CarState carstate, bool iscollider);
    // Push-back, after a short delay; a second hit within it replaces the first.
    void GetHit(const engine::Vector3& hitPoint, float hitSpeed, bool reduce) override;
    void PlayAddSpeedEffect();
    // A white puff of tyre smoke; the start speed stays as the model has it.
    void PlaySmokePS();

  protected:
    // Dies at once and is put back on the road by race set-up.
    void Die() override;
    // Every other car pushes an opponent: the player's and the other opponents'.
    bool PushedBy(const engine::GameObject& other) const override;
    void Finished() override;
    // Landing kills the running yaw turn first.
    void Land() override;
    // An opponent that makes no headway for too long is taken off the road.
    void CheckStall(float dt) override;

  private:
    void FollowCorners();
    void TakeCorner(bool towardsMinusZ);
    // One tick of the stall timer: true when the opponent has made no headway for too long.
    bool Stalled(float dt);
    void FinishAnim();
    void StartBoost();
    void PreviewSmokeInit();
    engine::Routine StopAddSpeedEffect();
    void SetCorner(int index);

    // The road progress at the last headway and the seconds since.
    float stallMark_ = 0;
    float stallTime_ = 0;
    // Where race set-up last put the opponent back and how many times in a row it came back
    // there; whether it drives the ideal line, and up to where along the road (the place where
    // it last left the road).
    engine::Vector3 lastRespawn_{0};
    int respawnsThere_ = 0;
    bool idealLine_ = false;
    float idealUntil_ = 0;
};

}  // namespace game
