#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"
#include "game/core/data/RoadTables.h"
#include "game/track/road/RoadCorner.h"
#include "game/track/road/RoadRules.h"

namespace game::road {

// Template names the level road needs beside the piece templates of the tables.
inline constexpr const char* kCornerOntoZ = "Connect";    // a turn from +x onto -z
inline constexpr const char* kCornerOntoX = "Connect_r";  // a turn from -z onto +x
inline constexpr const char* kFinishMarker = "EndPoint";
// Corner blocks and the finish marker are drawn 12 by 12 units and scaled to the road.
inline constexpr float kBlockSize = 12;

// One object of the road, in placing order.
struct PlannedObject {
    // The piece, or null for a corner block.
    const gridData* piece = nullptr;
    // The template to instantiate: the piece's template name (held by its table row), or a
    // corner block's.
    std::string_view templateName;
    size_t group = 0;                  // index into RoadPlan::groups
    engine::Vector3 localPosition{0};  // under the group object
    engine::Vector3 localScale{1};
    CornerWalls walls;  // corner blocks only
};

struct PlannedGroup {
    int id = 0;
    engine::Vector3 origin{0};  // in the builder's frame
};

struct PlannedSpeedStrip {
    bool alongX = true;  // the strip for runs along +x, else the one for runs along -z
    engine::Vector3 position{0};
};

// Everything the level road builder places for one road, in the builder's frame: where the
// groups, pieces and corner blocks go, the corner records, revive points, speed strips and
// the finish marker. Working it out apart from the scene keeps the cursor arithmetic testable
// and lets the scene builder lay out guide triggers along a road before it is built.
struct RoadPlan {
    std::vector<PlannedGroup> groups;
    std::vector<PlannedObject> objects;
    std::vector<RoadCorner> corners;
    std::vector<engine::Vector3> safePoints;
    std::vector<PlannedSpeedStrip> speedStrips;
    // The "End" object at the road's end cursor, and the finish marker under it.
    engine::Vector3 end{0};
    engine::Vector3 finishLocalPosition{0};
    engine::Vector3 finishLocalScale{0, 1, 0};
    int lastDir = -1;     // direction of the last piece; -1 for a road without pieces
    float lastWidth = 0;  // road width of the last piece
    int pieceCount = 0;
    // One line per turn: group id, "-", piece id, written twice.
    std::vector<std::string> cornerLines;
    // Pieces that cannot be drawn: no template row for their resId.
    std::vector<std::string> problems;
};

// The marker under a road's end (the finish or a segment end): 2.5 road widths square, placed
// so that it covers the road's end whichever way its last run goes.
struct EndMarker {
    engine::Vector3 localPosition{0};
    engine::Vector3 localScale{0, 1, 0};
};
EndMarker PlaceEndMarker(int lastDir, float lastWidth);

// Plans the road of the resolved groups at level race `level`, with the corner walls
// chosen from `results`.
RoadPlan PlanLevelRoad(const std::vector<gridgroupData*>& groups, int level, WallResults results);

// The road's groups in driving order: positions 1 to 30 of the row, skipping 0 and ids that
// name no group; each found group's pieces are resolved again.
std::vector<gridgroupData*> ResolveGroups(const roadData& road);

}  // namespace game::road
