#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "game/core/data/RoadTables.h"
#include "game/platform/services/SeamMembers.h"

namespace game {
class MapCreater;
}  // namespace game

// What track building needs of racing, which comes after it: the player's car on its root, the
// opponents' drivers, the race camera, the HUD, the weather control and the first-race tutorial.
// Records of functions declared here, wired once by the scene builder (game/SeamWiring.cpp);
// tests set members to doubles. Each member has one wrapper after its record, whose comment
// says what it answers while the member is unset (as a world without racing would).
namespace game::track {

// What race set-up needs of the racing side in every race mode: the car, the camera, the HUD
// and the weather.
struct RaceSeam {
    // Readies the car on `carRoot`, placed at the start, for a level race.
    std::function<void(engine::GameObject& carRoot)> readyCar;
    // The race's revive offers and the heading of the road's last leg (90 or 180).
    std::function<void(engine::GameObject& carRoot, int offers, float finishAngle)> setRaceValues;
    // Where the car on `carRoot` (the player's or an opponent's) last left the road.
    std::function<engine::Vector3(engine::GameObject& carRoot)> leavePoint;
    // Resets the car that set-up has put back on the road, its body set straight again.
    std::function<void(engine::GameObject& carRoot)> reviveCar;
    // The car starts driving.
    std::function<void(engine::GameObject& carRoot)> startCar;
    // The race camera jumps behind the car.
    std::function<void()> initCamera;
    // The HUD gets the start and finish points and the car of a level race.
    std::function<void(const engine::Vector3& start, const engine::Vector3& finish,
                       engine::GameObject& carRoot)>
        initProgress;
    // The HUD's start countdown again; at its end it starts the car.
    std::function<void()> startCountdown;
    // The weather number of a level race (1 is night).
    std::function<int(int level)> weather;
    // Race lights to night at once.
    std::function<void()> nightLights;
};
RaceSeam& Race();
// Every member by name with whether it is set.
platform::SeamMembers Members(const RaceSeam& seam);

// Unset: nothing happens.
void ReadyCar(engine::GameObject& carRoot);
// Unset: nothing happens.
void SetRaceValues(engine::GameObject& carRoot, int offers, float finishAngle);
// Unset: the origin (0, 0, 0).
engine::Vector3 LeavePoint(engine::GameObject& carRoot);
// Unset: nothing happens.
void ReviveCar(engine::GameObject& carRoot);
// Unset: nothing happens.
void StartCar(engine::GameObject& carRoot);
// Unset: nothing happens.
void InitCamera();
// Unset: nothing happens.
void InitProgress(const engine::Vector3& start, const engine::Vector3& finish,
                  engine::GameObject& carRoot);
// Unset: nothing happens.
void StartCountdown();
// Unset: 0, clear weather.
int Weather(int level);
// Unset: nothing happens.
void NightLights();

// An opponent to be made for a race against AI cars.
struct OpponentSpec {
    int index = 0;
    int carLevel = 1;
    std::string name;
    MapCreater* map = nullptr;
};

// What the set-up of a race against AI cars needs of the racing side: the opponents (their
// driver is a racing component), the hub's ranking and the player's car in that race mode.
struct AiRaceSeam {
    // A new opponent with its model, name and label, not yet readied; null when it cannot be
    // made (no template or model).
    std::function<engine::GameObject*(const OpponentSpec& spec)> createOpponent;
    // Readies an opponent placed at its start: its respawn origin, skill letter and the road's
    // last heading; registers it with the HUD.
    std::function<void(engine::GameObject& opponent, const engine::Vector3& origin, char16_t letter,
                       float finishAngle)>
        readyOpponent;
    std::function<void(engine::GameObject& opponent)> startOpponent;
    // Where the car on `carRoot` (the player's or an opponent's) started.
    std::function<engine::Vector3(engine::GameObject& carRoot)> originPoint;
    // Resets an opponent put back on the road.
    std::function<void(engine::GameObject& opponent)> reviveOpponent;
    // Race end: stops its turn and clears its skid marks, before it is destroyed.
    std::function<void(engine::GameObject& opponent)> clearOpponent;
    // The hub's ranking of a new race: the next place 1, no finisher, no result showing; and
    // the opponents' names.
    std::function<void()> resetRanking;
    std::function<void(const std::vector<std::string>& names)> setOpponentNames;
    // The player's car on its root, for a race against AI cars: readied, its last heading, its
    // respawn origin, and the HUD's start and finish points.
    std::function<void(engine::GameObject& carRoot)> readyPlayer;
    std::function<float(engine::GameObject& carRoot)> playerFinishAngle;
    std::function<void(engine::GameObject& carRoot, const engine::Vector3& origin)> setPlayerOrigin;
    std::function<void(const engine::Vector3& start, const engine::Vector3& finish,
                       engine::GameObject& carRoot)>
        initAiRaceProgress;
};
AiRaceSeam& AiRace();
// Every member by name with whether it is set.
platform::SeamMembers Members(const AiRaceSeam& seam);

// Unset: null, no opponent.
engine::GameObject* CreateOpponent(const OpponentSpec& spec);
// Unset: nothing happens.
void ReadyOpponent(engine::GameObject& opponent, const engine::Vector3& origin, char16_t letter,
                   float finishAngle);
// Unset: nothing happens.
void StartOpponent(engine::GameObject& opponent);
// Unset: where the car is now.
engine::Vector3 OriginPoint(engine::GameObject& carRoot);
// Unset: nothing happens.
void ReviveOpponent(engine::GameObject& opponent);
// Unset: nothing happens.
void ClearOpponent(engine::GameObject& opponent);
// Unset: nothing happens.
void ResetRanking();
// Unset: the names are kept nowhere.
void SetOpponentNames(const std::vector<std::string>& names);
// Unset: nothing happens.
void ReadyPlayer(engine::GameObject& carRoot);
// Unset: 90, the road's last leg heading along x.
float PlayerFinishAngle(engine::GameObject& carRoot);
// Unset: nothing happens.
void SetPlayerOrigin(engine::GameObject& carRoot, const engine::Vector3& origin);
// Unset: nothing happens.
void InitAiRaceProgress(const engine::Vector3& start, const engine::Vector3& finish,
                        engine::GameObject& carRoot);

// What the endless road streamer needs of racing: the player's car, the HUD and the weather.
// The camera and the car's start are race set-up's own (Race()).
struct EndlessSeam {
    // Readies the car on `carRoot` for an endless run on the road row of the first unit.
    std::function<void(engine::GameObject& carRoot, const roadData& firstRoad)> readyEndlessCar;
    // The HUD shows the distance driven from `start` by the car on `carRoot`.
    std::function<void(const engine::Vector3& start, engine::GameObject& carRoot)>
        initEndlessProgress;
    // The car's top speed from now on.
    std::function<void(engine::GameObject& carRoot, float topSpeed)> setTopSpeed;
    // Weather number 1 to 4 (night, rain, snow, wind), applied at once.
    std::function<void(int weather)> changeWeather;
    // Clear weather: normal, every weather object off.
    std::function<void()> clearWeather;
};
EndlessSeam& Endless();
// Every member by name with whether it is set.
platform::SeamMembers Members(const EndlessSeam& seam);

// Unset: nothing happens.
void ReadyEndlessCar(engine::GameObject& carRoot, const roadData& firstRoad);
// Unset: nothing happens.
void InitEndlessProgress(const engine::Vector3& start, engine::GameObject& carRoot);
// Unset: nothing happens.
void SetTopSpeed(engine::GameObject& carRoot, float topSpeed);
// Unset: nothing happens.
void ChangeWeather(int weather);
// Unset: nothing happens.
void ClearWeather();

// What the road's markers need of the race HUD and the first-race tutorial.
struct HudSeam {
    // Removes the opponents' markers from the race HUD's progress bar.
    std::function<void()> clearHudMarkers;
    // A hint trigger on the road was entered: switch the hint to holding (going right) or to
    // releasing (going left), on the race HUD (level 2) or on the first-race tutorial (level 1).
    std::function<void(bool changeRight, bool onRaceHud)> changeGuide;
};
HudSeam& Hud();
// Every member by name with whether it is set.
platform::SeamMembers Members(const HudSeam& seam);

// Unset: nothing happens.
void ClearHudMarkers();
// Unset: nothing happens.
void ChangeGuide(bool changeRight, bool onRaceHud);

}  // namespace game::track
