// The race against AI cars half of MapCreater: the road of the current level race with a field
// of opponents, their start, their respawn, the crown over the leader, and the field's end.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "game/core/panels/NameCreater.h"
#include "game/core/profile/GameData.h"
#include "game/core/util/MyExtension.h"
#include "game/core/util/UtilTools.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/track/race/AiField.h"
#include "game/track/race/RaceSetup.h"
#include "game/track/road/MapCreater.h"
#include "game/track/services/Seams.h"

namespace game {

namespace {

// Layer on which cars of a race against AI cars would pass through each other.
constexpr int kPassThroughLayer = 13;
// Each flash is one wait hidden and one shown, so the player blinks for 3 * 2 * 0.3 = 1.8 s and an
// opponent for 1.2 s.
constexpr int kFlashes = 3;
constexpr double kPlayerFlash = 0.3, kOpponentFlash = 0.2;

}  // namespace

// The road has to be built first, because the start and finish points are read from the placed
// road objects.
void MapCreater::MultiPlayStarGame() {
    BuildRaceRoad(true);
    track::ResetRanking();
    if (HasPlayableRoad()) ReadyMultiRace();
}

// Readies the player's car before the opponents are made: CreateAICar reads the car's position as
// the grid's start and asks the car for the finish angle that SetRaceValues is given here.
// PlaceCarAtStart also sets startPos, which the progress display needs.
void MapCreater::ReadyMultiRace() {
    GameData* profile = GameData::Instance();
    engine::GameObject* car = carRoot.get();
    if (!car) return;
    const race_setup::RacePoints points = PlaceCarAtStart(*car);
    car->setLayer(0);
    track::ReadyPlayer(*car);
    const int weatherRace = profile ? profile->currentMultLevelID : 1;
    normalModelWeatherType = track::Weather(weatherRace);

    finishPos = points.finish;
    const float angle = points.finishAngle;
    track::SetRaceValues(*car, 2, angle);
    UtilTools::SetLayer(*car, 0);
    track::InitAiRaceProgress(startPos, finishPos, *car);
    track::SetPlayerOrigin(*car, car->transform().position());
    // Without corners the width is 0, which OpponentCount raises to its minimum of 2 (still 1 at
    // level 1).
    CreateAICar(roadCornerList.empty() ? 0 : roadCornerList.front().roadWidth);
}

// Fills the grid in one of two ways. Below the lane level an opponent is placed and readied as
// soon as it is made; from that level on the loop only collects slots, and all cars, the player's
// included, are dealt one afterwards. The old field is cleared before the null check, so it goes
// even when no new one can be made.
void MapCreater::CreateAICar(float roadwidth) {
    GameData* profile = GameData::Instance();
    engine::GameObject* car = carRoot.get();
    ClearAiRace();
    carpoints.clear();
    if (!profile || !car) return;

    // This has to precede the letter draw, which reads the difficulty back from the profile.
    // Difficulty 3 with a streak of 2 becomes 4, so the letters come from the fourth row.
    profile->setMultLevelDifficulty(
        ai_field::NextDifficulty(profile->multleveldifficulty, profile->multLevelFinishTimes));
    QvAdManager::Event("multi_play", std::to_string(profile->multleveldifficulty), "");

    const engine::Vector3 start = car->transform().position();
    carpoints.push_back(start);
    const int level = profile->currentLevelID;
    // At most 10, so the draw below never asks for more letters than the ten a row holds.
    const int n = ai_field::OpponentCount(roadwidth, level);
    const std::u16string_view table = ai_field::LettersOf(profile->multleveldifficulty);
    const std::vector<char16_t> drawn =
        MyExtension::GetRandomList(std::vector<char16_t>(table.begin(), table.end()), n, *random);
    selectMultiDifDic.assign(drawn.begin(), drawn.end());
    std::vector<std::string> names = NameCreater::GetName(n, n / 2);
    // A short name list leaves opponents without a name on their label and in the ranking:
    // generated names fill the gap.
    if (static_cast<int>(names.size()) < n) {
        const int missing = n - static_cast<int>(names.size());
        for (std::string& name : NameCreater::GetName(missing, missing))
            names.push_back(std::move(name));
    }
    track::SetOpponentNames(names);
    const auto [lowCar, highCar] = ai_field::CarLevelRange(profile->maxCarLevel);
    const float angle = track::PlayerFinishAngle(*car);
    const bool lanes = level >= ai_field::kLaneLayoutLevel;
    std::vector<char16_t> letters;  // of the opponents made, in order

    for (int i = 0; i < n; ++i) {
        track::OpponentSpec spec;
        spec.index = i;
        // CarLevelRange includes its upper end while Range leaves its own out, hence the + 1.
        spec.carLevel = random->Range(lowCar, highCar + 1);
        spec.name = static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)] : "";
        spec.map = this;
        engine::GameObject* ai = track::CreateOpponent(spec);
        // A failed opponent adds nothing to aiCarList, multiCars, letters or carpoints, so these
        // stay in step; its place along x simply stays empty.
        if (!ai) continue;
        aiCarList.emplace_back(ai);
        multiCars.emplace_back(ai);
        if (lanes) {
            // The z of 0 only holds the place until the lanes are worked out after the loop.
            carpoints.push_back(
                {start.x + ai_field::kSlotSpacing * static_cast<float>(i + 1), start.y, 0});
        } else {
            ai->transform().setPosition(ai_field::TwoRowSlot(start, i));
        }
        const char16_t letter = level >= ai_field::kLettersFromLevel &&
                                        static_cast<size_t>(i) < selectMultiDifDic.size()
                                    ? selectMultiDifDic[static_cast<size_t>(i)]
                                    : u'D';
        letters.push_back(letter);
        // With lanes the opponent has no final position yet, so readying it here would record the
        // wrong respawn origin.
        if (!lanes) track::ReadyOpponent(*ai, ai->transform().position(), letter, angle);
    }
    // The player goes last: the indices of multiCars then match those of letters for the
    // opponents, and Update's tie rule depends on this place.
    multiCars.emplace_back(car);

    if (lanes) {
        // Entry 0, the player's original start, gets a lane too. There are as many slots as cars:
        // one per opponent made plus this one.
        for (size_t k = 0; k < carpoints.size(); ++k)
            carpoints[k].z = ai_field::LaneZ(static_cast<int>(k), roadwidth);
        const std::vector<size_t> order = ai_field::DealOrder(carpoints.size(), *random);
        // Car c takes slot order[c], so the player may start behind or ahead of any opponent. With
        // three slots and the order 2, 0, 1, the first car stands 14 units past the start along x.
        for (size_t c = 0; c < multiCars.size() && c < order.size(); ++c) {
            engine::GameObject* o = multiCars[c].get();
            if (!o) continue;
            const engine::Vector3 slot = carpoints[order[c]];
            o->transform().setPosition(slot);
            // Each car's origin is its dealt slot, so an early death comes back onto the road
            // rather than where the opponent was made.
            if (o == car) {
                track::SetPlayerOrigin(*o, slot);
            } else if (c < letters.size()) {
                track::ReadyOpponent(*o, slot, letters[c], angle);
            }
        }
    }
    engine::Physics::IgnoreLayerCollision(kPassThroughLayer, kPassThroughLayer, true);
}

// Starts the whole field in one call. A revived car is started singly instead, at the end of its
// flash routine.
void MapCreater::MultiSureStart() {
    for (auto& ai : aiCarList) {
        if (engine::GameObject* o = ai.get()) track::StartOpponent(*o);
    }
    SureCarStart();
}

// Puts the player back and lets the car drive only after it has flashed; unlike ContinueGame there
// is no countdown, since the opponents race on.
void MapCreater::MultiContinueGame() {
    engine::GameObject* car = carRoot.get();
    if (!car) return;
    const engine::Vector3 leave = track::LeavePoint(*car);
    const size_t index = race_setup::FindRevivePoint(safePoints, leave);
    // Index 0 also stands for "none": an AI race then goes back to the car's origin.
    const engine::Vector3 origin = track::OriginPoint(*car);
    PutCarBack(*car, index == 0 || safePoints.empty() ? origin : safePoints[index]);
    // A second revive during the flashing would otherwise leave two routines switching the same
    // car on and off, and the older one would start it early.
    StopCoroutine("MultiCarFlash");
    StartCoroutine("MultiCarFlash", MultiCarFlash());
}

// The car is looked up again after each wait because it may be gone by then. The last step of a
// flash shows it, so it is visible when it starts.
engine::Routine MapCreater::MultiCarFlash() {
    for (int i = 0; i < kFlashes; ++i) {
        if (engine::GameObject* car = carRoot.get()) car->SetActive(false);
        co_await engine::wait::Seconds(kPlayerFlash);
        if (engine::GameObject* car = carRoot.get()) car->SetActive(true);
        co_await engine::wait::Seconds(kPlayerFlash);
    }
    SureCarStart();
}

// The opponent's counterpart of MultiContinueGame. Its routine is started without a name, as
// several opponents can flash at the same time.
void MapCreater::MultiAIContinue(engine::GameObject& aiCar) {
    const engine::Vector3 leave = track::LeavePoint(aiCar);
    const size_t index = race_setup::FindRevivePoint(safePoints, leave);
    const engine::Vector3 origin = track::OriginPoint(aiCar);
    aiCar.transform().setPosition(index == 0 || safePoints.empty() ? origin : safePoints[index]);
    aiCar.SetActive(true);
    track::ReviveOpponent(aiCar);
    StartCoroutine(MultiAICarFlash(engine::Ref<engine::GameObject>(&aiCar)));
}

// Takes the Ref by value so the routine keeps its own copy across the waits. ClearAiRace stops
// only the player's flash by name; this routine ends by itself once its opponent is destroyed,
// which is why it checks after each wait.
engine::Routine MapCreater::MultiAICarFlash(engine::Ref<engine::GameObject> aiCar) {
    for (int i = 0; i < kFlashes; ++i) {
        if (!aiCar) co_return;
        aiCar->SetActive(false);
        co_await engine::wait::Seconds(kOpponentFlash);
        if (!aiCar) co_return;
        aiCar->SetActive(true);
        co_await engine::wait::Seconds(kOpponentFlash);
    }
    if (!aiCar) co_return;
    track::StartOpponent(*aiCar);
}

// Keeps the crown above the car nearest the finish, worked out afresh on each call. The crown is
// moved, not attached to the car, so a change of leader needs no reparenting.
void MapCreater::Update() {
    engine::GameObject* crown = crownObj.get();
    if (!crown) return;
    if (!isCrown || multiCars.empty()) {
        if (crown->activeSelf()) crown->SetActive(false);
        return;
    }
    float best = std::numeric_limits<float>::max();
    engine::GameObject* leader = nullptr;
    for (size_t i = 0; i < multiCars.size(); ++i) {
        engine::GameObject* car = multiCars[i].get();
        if (!car) continue;
        const engine::Vector3 p = car->transform().position();
        // Distance is summed along x and z, in keeping with a road whose legs run along those
        // axes: 40 short in x and 30 in z counts as 70.
        const float d = std::abs(p.x - finishPos.x) + std::abs(p.z - finishPos.z);
        // A tie goes to the later car: the player, listed last, wins it.
        if (d <= best) {
            best = d;
            leader = car;
            crownParentIndex = static_cast<int>(i);
        }
    }
    if (!leader) return;
    if (!crown->activeSelf()) crown->SetActive(true);
    crown->transform().setPosition(leader->transform().position() + engine::Vector3(0, 2, 0));
}

// Ends the race's field and can be called repeatedly, since the lists are empty after the first
// time. CreateAICar runs it before a new field, OnExit on leaving.
void MapCreater::ClearAiRace() {
    isCrown = false;
    StopCoroutine("MultiCarFlash");
    if (engine::GameObject* crown = crownObj.get()) {
        // Done before the opponents are destroyed, so the crown cannot go down with one as its
        // child.
        crown->transform().SetParent(transform().parent(), true);
        crown->SetActive(false);
    }
    // This list also holds the player's car, so it is only emptied; the destroying below goes
    // through aiCarList, which holds opponents alone.
    multiCars.clear();
    engine::Scene* s = scene();
    for (auto& ai : aiCarList) {
        engine::GameObject* o = ai.get();
        if (!o) continue;
        track::ClearOpponent(*o);
        if (s) s->Destroy(*o);
    }
    aiCarList.clear();
}

}  // namespace game
