#pragma once

#include <functional>

#include "game/core/data/CarItem.h"
#include "game/platform/services/SeamMembers.h"

namespace engine {
class GameObject;
}

// What the merge economy needs of the race hub, which comes after it: a record of functions
// declared here, wired once by the scene builder (game/SeamWiring.cpp); tests set members to
// doubles. Each member has one wrapper after the record, whose comment says what it answers
// while the member is unset (as a scene without a race hub would). Track building comes before
// the economy: the economy needs no record of it.
namespace game::economy {

// What the merge grid, the purchase rules and the main screen need of the race hub.
struct RaceHubSeam {
    // Whether the race hub is in the scene.
    std::function<bool()> present;
    // Whether this is the review build (no ad buttons, the bonus car sold for coins).
    std::function<bool()> reviewBuild;
    // Whether the x2 (x5) income boost runs now.
    std::function<bool()> x2BoostRuns;
    std::function<bool()> x5BoostRuns;
    // Gives the x2 income boost 150 s more (stored at once) and recomputes the multiplier.
    std::function<void()> grantX2Boost;
    // Gives the x5 income boost 60 s more (stored at once) and recomputes the multiplier.
    std::function<void()> grantX5Boost;
    // Whether the merge tutorial is done, and its end (the hub's isGuide becomes 1).
    std::function<bool()> mergeGuideDone;
    std::function<void()> endMergeGuide;
    // Shows the merge tutorial's overlay (the main screen shown while the tutorial runs).
    std::function<void()> showMergeGuide;
    // Makes the car the race car's model; unless `onlyGameCar`, also the chosen car and the
    // garage preview.
    std::function<void(const CarItem& car, bool onlyGameCar)> updateCarPreview;
    // The chosen race car.
    std::function<CarItem()> chosenCar;
    // Level races left with the try car (0: none), and the try car.
    std::function<int()> tryRacesLeft;
    std::function<CarItem()> tryCar;
    // Records the car a try-car offer offers.
    std::function<void(const CarItem& car)> setTryCar;
    // The offer is taken: `races` level races with the try car, and the count of lost races
    // in a row starts again.
    std::function<void(int races)> takeTryCar;
    // Whether a level race is under way whose result has not counted yet (it will use a try).
    std::function<bool()> levelRaceUnfinished;
    // Free gift cars the hub still owes to the grid, and their new count.
    std::function<int()> freeCarCount;
    std::function<void(int count)> setFreeCarCount;
    // Owes the grid `count` more free cars that drop as gift boxes of `boxType` (stored at once).
    std::function<void(int count, int boxType)> addFreeCar;
    // The ad-button rule: shows `adObj` and answers false when a rewarded ad may be offered,
    // else hides it and answers true.
    std::function<bool(engine::GameObject& adObj)> adObjActive;
    // The main screen's three race starts, one call each: the race's car made the race car (in
    // a level race the try car while races with it are left, else the chosen car), the mode's
    // road builder switched on, the race mode set and the road built (an endless run: streamed);
    // true when a road the race can be driven on was built, and the main screen then hands
    // over to the race HUD.
    std::function<bool()> startLevelRace;
    std::function<bool()> startAiRace;
    std::function<bool()> startEndlessRun;
};
RaceHubSeam& RaceHub();
// Every member by name with whether it is set.
platform::SeamMembers Members(const RaceHubSeam& seam);

// Unset: false, no hub.
bool HubPresent();
// Unset: false, the normal build.
bool ReviewBuild();
// Unset: false, no boost runs.
bool X2BoostRuns();
// Unset: false, no boost runs.
bool X5BoostRuns();
// Unset: no boost is granted (a warning says so).
void GrantX2Boost();
// Unset: no boost is granted (a warning says so).
void GrantX5Boost();
// Unset: true, the tutorial done.
bool MergeGuideDone();
// Unset: nothing happens.
void EndMergeGuide();
// Unset: no overlay.
void ShowMergeGuide();
// Unset: no preview.
void UpdateCarPreview(const CarItem& car, bool onlyGameCar);
// Unset: an empty car row.
CarItem ChosenCar();
// Unset: 0, no try car.
int TryRacesLeft();
// Unset: an empty car row.
CarItem TryCar();
// Unset: nothing is recorded.
void SetTryCar(const CarItem& car);
// Unset: nothing is taken.
void TakeTryCar(int races);
// Unset: false, no race under way.
bool LevelRaceUnfinished();
// Unset: 0, no car owed.
int FreeCarCount();
// Unset: the count is kept nowhere.
void SetFreeCarCount(int count);
// Unset: no car is owed (a warning says so).
void AddFreeCar(int count, int boxType);
// Unset: `adObj` hidden, and true.
bool AdObjActive(engine::GameObject& adObj);
// Unset: false, no race starts.
bool StartLevelRace();
// Unset: false, no race starts.
bool StartAiRace();
// Unset: false, no run starts.
bool StartEndlessRun();

}  // namespace game::economy
