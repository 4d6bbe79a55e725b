#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"

namespace game {
class MapCreater;
}  // namespace game

namespace game::track {

// What the set-up of a race against AI cars needs of the racing side: the opponents (their
// driver is a racing component) and the player's car in that race mode. The scene builder wires
// these once; unset members do nothing, so a world without them races no opponent.
struct OpponentLinks {
    struct Spec {
        int index = 0;
        int carLevel = 1;
        std::string name;
        MapCreater* map = nullptr;
    };
    // A new opponent with its model, name and label, not yet readied; null when it cannot be
    // made (no template or model).
    std::function<engine::GameObject*(const Spec&)> create;
    // Readies an opponent placed at its start: its respawn origin, skill letter and the road's
    // last heading; registers it with the HUD.
    std::function<void(engine::GameObject&, const engine::Vector3& origin, char16_t letter,
                       float finishAngle)>
        ready;
    std::function<void(engine::GameObject&)> start;
    // Where it last left the road, and where it started.
    std::function<engine::Vector3(engine::GameObject&)> leavePoint;
    std::function<engine::Vector3(engine::GameObject&)> originPoint;
    // Resets an opponent put back on the road.
    std::function<void(engine::GameObject&)> revive;
    // Race end: stops its turn and clears its skid marks, before it is destroyed.
    std::function<void(engine::GameObject&)> clear;
    // Whether it has finished (a finished opponent stays where it stopped).
    std::function<bool(engine::GameObject&)> finished;

    // The hub's ranking of a new race: the next place 1, no finisher, no result showing; and
    // the opponents' names.
    std::function<void()> resetRanking;
    std::function<void(const std::vector<std::string>& names)> setNames;

    // The player's car on its root, for a race against AI cars.
    std::function<void(engine::GameObject& carRoot)> readyPlayer;
    std::function<float(engine::GameObject& carRoot)> finishAngle;
    std::function<void(engine::GameObject& carRoot, const engine::Vector3& origin)> setPlayerOrigin;
    std::function<void(const engine::Vector3& start, const engine::Vector3& finish,
                       engine::GameObject& carRoot)>
        initProgress;
};
OpponentLinks& Opponents();

}  // namespace game::track
