#pragma once

#include <functional>

#include "game/core/data/CarItem.h"
#include "game/core/data/GameModel.h"

namespace engine {
class GameObject;
}

// What the merge economy needs of the subsystems that come after it: the race hub and the road
// builders. Each need is a member of a record declared here; the scene builder (game/GameScene)
// wires the records once, tests set members to doubles. An unset member answers as a scene
// without that subsystem would: the wrappers below say how.
namespace game::economy {

// What the merge grid, the purchase rules and the main screen need of the race hub.
struct RaceHubServices {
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
    // The race mode of the next race.
    std::function<void(GameModel mode)> setGameModel;
    // Free gift cars the hub still owes to the grid, and their new count.
    std::function<int()> freeCarCount;
    std::function<void(int count)> setFreeCarCount;
    // Owes the grid `count` more free cars that drop as gift boxes of `boxType` (stored at once).
    std::function<void(int count, int boxType)> addFreeCar;
    // The ad-button rule: shows `adObj` and answers false when a rewarded ad may be offered,
    // else hides it and answers true.
    std::function<bool(engine::GameObject& adObj)> adObjActive;
};
RaceHubServices& RaceHub();

// What the main screen needs of track building when it starts a race.
struct TrackServices {
    // Switches the level road builder on (`levelRoad`) or the endless road streamer.
    std::function<void(bool levelRoad)> useRoadBuilder;
    // Builds the current race level's road for a level race, or for a race against AI cars;
    // true when a road the race can be driven on was built.
    std::function<bool()> buildLevelRoad;
    std::function<bool()> buildMultiplayerRoad;
    // Starts an endless run (true when its road was streamed), or clears the streamed road.
    std::function<bool()> startEndlessRun;
    std::function<void()> clearEndlessRoad;
};
TrackServices& Track();

// The calls through the records. Unset: no hub, the normal build, no boosts, the tutorial done,
// no preview, no chosen or try car, and no road built (the builds answer false).
bool HubPresent();
bool ReviewBuild();
bool X2BoostRuns();
bool X5BoostRuns();
// Unset: no boost is granted (a log line says so).
void GrantX2Boost();
void GrantX5Boost();
bool MergeGuideDone();
void EndMergeGuide();
void ShowMergeGuide();
void UpdateCarPreview(const CarItem& car, bool onlyGameCar);
CarItem ChosenCar();
int TryRacesLeft();
CarItem TryCar();
// Unset: nothing is recorded or taken; no race is under way.
void SetTryCar(const CarItem& car);
void TakeTryCar(int races);
bool LevelRaceUnfinished();
void SetGameModel(GameModel mode);
// Unset: no car owed (and a new count kept nowhere); every ad button hidden.
int FreeCarCount();
void SetFreeCarCount(int count);
// Unset: no car is owed (a log line says so).
void AddFreeCar(int count, int boxType);
bool AdObjActive(engine::GameObject& adObj);
void UseRoadBuilder(bool levelRoad);
bool BuildLevelRoad();
bool BuildMultiplayerRoad();
bool StartEndlessRun();
void ClearEndlessRoad();

}  // namespace game::economy
