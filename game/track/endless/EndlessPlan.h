#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"
#include "game/core/data/RoadTables.h"

namespace game::endless {

// Template names the endless road needs beside the piece templates.
inline constexpr const char* kJoint = "lu01";
inline constexpr const char* kSegmentEnd = "StepEndPoint";
// The joint block is drawn 12 by 12 units and scaled to the road.
inline constexpr float kJointSize = 12;

// Units draw their road from a block of 20 road ids that moves up the table with the unit's
// index: block b holds the ids 20b + 1 to 20b + 20; the last block is 148 (ids 2961 to 2980).
inline constexpr int kBlockRoads = 20;
inline constexpr int kLastBlock = 148;
// The road of a block in which no road ends along -z.
inline constexpr int kFallbackRoad = 53;

// The block of the unit with index `unitIndex`.
int BlockOf(int unitIndex);
// The index of the unit appended at pass `pass` (1, 2, ...) of a run that started with the
// units 0, 1 and 2: 3 + (pass - 1) / 2, so the block rises every second unit.
int AppendedIndex(int pass);
// Whether the road's last group ends with a piece running along -z: only such a road lets the
// next unit start with a run along +x.
bool EndsAlongMinusZ(const roadData& road);
// The candidate road ids of `block` that end along -z, in id order.
std::vector<int> QualifyingRoads(int block);
// A road id for a unit of `block`: `pick(n)` chooses an index below n among the qualifying
// ids; the fallback road when none qualifies.
int ChooseRoad(int block, const std::function<int(int n)>& pick);

// The most pickups a run can have picked up within `metres` of road (the race's distance, x and
// z run together): a unit lays at most one, and only a unit of at least the table's shortest
// road (its joints only add to it) and of a group at least 31 m along x; the car starts on the
// first unit. So every pickup but the first two costs a whole such unit of road.
int64_t MostPickups(double metres);

// Whether a piece of template `resId` that changes the direction gets a joint block before it.
bool NeedsJoint(int resId);

struct UnitObject {
    const gridData* piece = nullptr;  // null for a joint block
    int pieceId = 0;                  // the piece, or the piece a joint block comes before
    std::string_view templateName;    // the piece's template, or kJoint
    size_t group = 0;                 // index into UnitPlan::groups
    engine::Vector3 localPosition{0};
    engine::Vector3 localScale{1};
};

struct UnitGroup {
    int id = 0;
    engine::Vector3 origin{0};  // in the streamer's frame
};

// A change of direction on the unit's road, where the car has to drift: the point lies on the
// centre lines of both the run before and the run after it.
struct UnitTurn {
    engine::Vector3 point{0};
    bool ontoMinusZ = true;  // the run after it goes along -z (else along +x)
};

// Everything one endless unit places, in the streamer's frame.
struct UnitPlan {
    std::vector<UnitGroup> groups;
    std::vector<UnitObject> objects;
    // The single pickup's position, when one was drawn.
    bool hasPickup = false;
    engine::Vector3 pickup{0};
    // Where the next unit begins; the end marker's holder lies here.
    engine::Vector3 end{0};
    engine::Vector3 endMarkerLocalPosition{0};
    engine::Vector3 endMarkerLocalScale{1};
    int firstDir = -1, lastDir = -1;  // -1 without pieces
    float firstWidth = 0, lastWidth = 0;
    std::vector<UnitTurn> turns;  // inside the unit, in driving order
};

// What a plan draws at random: a number from 0 to 9 at every place a pickup may lie (2 or
// less lays one), and how the streamer's frame maps to the world (a pickup lies only beyond
// world x 20).
struct UnitDraws {
    std::function<int()> digit;
    std::function<engine::Vector3(const engine::Vector3&)> toWorld;
};

// Plans the unit of the resolved groups starting at `start`: whole-number cursor arithmetic
// from the tables' own widths, a joint block before a turning piece that needs one, at most
// one pickup and the end marker at the road's end.
UnitPlan PlanUnit(const std::vector<gridgroupData*>& groups, const engine::Vector3& start,
                  const UnitDraws& draws);

}  // namespace game::endless
