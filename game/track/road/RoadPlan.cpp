/*
 * Works out a level road as plain data, without touching the scene. ResolveGroups turns a road row
 * into its piece groups, and PlanLevelRoad walks their pieces with a cursor that moves along +x
 * for direction 0 and along -z otherwise. On the way it records pieces, corner blocks, turn
 * points, revive points and speed strips. Object positions are relative to their group, while
 * corners, revive points and strips are relative to the road's origin.
 */
#include "game/track/road/RoadPlan.h"

#include "game/core/data/Table.h"

namespace game::road {
namespace {

using engine::Vector3;

RoadCorner Corner(const Vector3& inside, const Vector3& outside, float width, bool isTurn) {
    RoadCorner corner;
    corner.insidePoint = inside;
    corner.outsidePoint = outside;
    corner.roadWidth = width;
    // A start along +x with width 6 has its outside point 6 below the inside one in z and gets 1;
    // a start along -z has both at the same z and gets 0.
    corner.turnCornerType = outside.z < inside.z ? 1 : 0;
    corner.isSlope = isTurn;
    corner.isAddSpeedPot = true;
    return corner;
}

}  // namespace

// Slots count from 1, and a slot holding 0 or an id without a row is passed over, so the result
// can be shorter than kBlocks or empty. An id used in two slots appears twice, as the same
// pointer. The groups stay the table's own.
std::vector<gridgroupData*> ResolveGroups(const roadData& road) {
    std::vector<gridgroupData*> groups;
    for (int n = 1; n <= roadData::kBlocks; ++n) {
        const int id = road.Block(n);
        if (id == 0) continue;
        gridgroupData* group = Table<gridgroupData>::Find(id);
        if (!group) continue;
        group->InitGrids();
        groups.push_back(group);
    }
    return groups;
}

// The cursor x, z starts at zero in each group, while gx, gz carry the group origins. The previous
// width and direction run on across groups, so a turn between the last piece of one group and the
// first of the next also gets its corner block.
RoadPlan PlanLevelRoad(const std::vector<gridgroupData*>& groups, int level, WallResults results) {
    RoadPlan plan;
    for (const gridgroupData* group : groups)
        plan.pieceCount += static_cast<int>(group->m_grids.size());
    const int half = plan.pieceCount / 2;
    // Every piece and at most one corner block before each.
    plan.objects.reserve(2 * static_cast<size_t>(plan.pieceCount));
    plan.corners.reserve(static_cast<size_t>(plan.pieceCount));

    float gx = 0, gz = 0;  // group origin
    float p = 0;           // width of the previous piece
    int k = 0;             // pieces so far, the current one included
    bool alternate = true;
    int lastDir = -1;

    for (size_t g = 0; g < groups.size(); ++g) {
        const gridgroupData& group = *groups[g];
        const Vector3 origin(gx, 0, gz);
        plan.groups.push_back({group.id, origin});
        float x = 0, z = 0;
        bool straight = true;
        int firstDir = -1;

        for (const gridData* piece : group.m_grids) {
            const float w = PieceWidth(piece->width, level);
            ++k;
            // The first piece of the road has no direction before it, so it gets no block; its
            // entry in the corner list is made further down.
            if (lastDir != -1 && piece->dir != lastDir) {
                PlannedObject block;
                block.templateName = piece->dir == 0 ? kCornerOntoX : kCornerOntoZ;
                block.group = g;
                block.localPosition = Vector3(x, 0, z);
                block.walls = WallsForCorner(level, k, half, results, alternate);
                // Taken before the cursor moves past the block, because the corner points below
                // are measured from the block's own position.
                const Vector3 c = origin + block.localPosition;
                // Turning onto +x, the old width p sizes the block in x and the new width w in z.
                // The two points lie w apart in z: with w 6 they are at -1 and -7 from the block,
                // which makes the turn type 1.
                if (piece->dir == 0) {
                    block.localScale = Vector3(p / kBlockSize, 1, w / kBlockSize);
                    x = x + p + 4 * (p / kBlockSize);
                    z = z - 2 * (w / kBlockSize);
                    plan.corners.push_back(
                        Corner(c + Vector3(p, 0, -w / 6), c + Vector3(0, 0, -7 * w / 6), w, true));
                } else {
                    // Turning onto -z, the widths swap axes and the points lie w apart in x: with
                    // w 6 they are at 2 and 8. The inside point is p lower in z, so the turn type
                    // is 0.
                    z = z - p;
                    block.localScale = Vector3(w / kBlockSize, 1, p / kBlockSize);
                    x = x + 4 * (w / kBlockSize);
                    z = z - 2 * (p / kBlockSize);
                    plan.corners.push_back(
                        Corner(c + Vector3(w / 3, 0, -p), c + Vector3(4 * w / 3, 0, 0), w, true));
                }
                plan.objects.push_back(block);
                const std::string turn = std::to_string(group.id) + "-" + std::to_string(piece->id);
                plan.cornerLines.push_back(turn + turn);
                lastDir = piece->dir;
            }

            PlannedObject placed;
            placed.piece = piece;
            placed.group = g;
            placed.localPosition = Vector3(x, 0, z);
            const gridresData* res = piece->m_gridresData;
            if (res) {
                placed.templateName = res->name;
            } else {
                plan.problems.push_back("piece " + std::to_string(piece->id) +
                                        " has no template row for resId " +
                                        std::to_string(piece->resId));
            }
            if (firstDir == -1) firstDir = piece->dir;
            straight = straight && IsPlainStraight(piece->resId);

            const Vector3 at = origin + placed.localPosition;
            const auto length = static_cast<float>(piece->length);
            // Without a template row the piece keeps its own scale: an empty stand-in that
            // still moves the cursor, so the road after it stays where it belongs.
            const bool sized = res && res->length > 0 && res->width > 0;
            const float nativeLength = sized ? static_cast<float>(res->length) : 0;
            const float nativeWidth = sized ? static_cast<float>(res->width) : 0;
            if (piece->dir == 0) {
                x = x + length;
                // Scales are relative to the template's native size: a piece of length 20 on a
                // template of length 10 is stretched by 2 along the run, and the height stays 1.
                if (sized) placed.localScale = Vector3(length / nativeLength, 1, w / nativeWidth);
            } else {
                z = z - length;
                if (sized) placed.localScale = Vector3(w / nativeWidth, 1, length / nativeLength);
            }
            // Only the first piece gets here with -1, and it adds the start entry, so the corner
            // list opens with the start and not with a turn.
            if (lastDir == -1) {
                const Vector3 outside =
                    at + (piece->dir == 1 ? Vector3(w, 0, 0) : Vector3(0, 0, -w));
                plan.corners.push_back(Corner(at, outside, w, false));
            }
            lastDir = piece->dir;
            plan.objects.push_back(placed);
            p = w;
            // x has already moved past the piece, so its far end is tested while the point sits
            // near its start. A piece of length 20 and width 6 starting at x 15 ends at 35 and
            // gets a point at x 18, z -3 of the group.
            if (IsPlainStraight(piece->resId) && piece->dir == 0 && x > 30)
                plan.safePoints.push_back(at + Vector3(w / 2, 0, -w / 2));
        }

        // Groups made only of plain straights. A group without pieces also counts as straight, but
        // its x and z are still 0, so it passes none of the length tests.
        if (straight) {
            if (x > 30 && firstDir == 0)
                plan.safePoints.push_back(origin + Vector3(p / 2, 0, -p / 2));
            const bool longRun = firstDir == 0 ? x > 40 : z < -40;
            // Groups whose origin is still at z 0 get no strip. With p 6 the strip lies at (19, 0,
            // -5) from the origin on a run along +x and at (5, 0, -13) on one along -z.
            if (origin.z != 0 && longRun) {
                if (firstDir == 0) {
                    plan.speedStrips.push_back({true, origin + Vector3(p / 2 + 16, 0, -2 - p / 2)});
                } else {
                    plan.speedStrips.push_back(
                        {false, origin + Vector3(p / 2 + 2, 0, -10 - p / 2)});
                }
            }
        }
        // The next group starts where this one's cursor stopped.
        gx += x;
        gz += z;
    }

    plan.end = Vector3(gx, 0, gz);
    plan.lastDir = lastDir;
    plan.lastWidth = p;
    const EndMarker finish = PlaceEndMarker(lastDir, p);
    plan.finishLocalScale = finish.localScale;
    plan.finishLocalPosition = finish.localPosition;
    return plan;
}

// The position is relative to the road's end and shifts the marker sideways: with a last width of
// 8 it is 6 along +z after a run on +x, and 6 along -x otherwise. A road without pieces has width
// 0, which gives a scale of 0 in x and z.
EndMarker PlaceEndMarker(int lastDir, float lastWidth) {
    const float s = 2.5f * lastWidth / kBlockSize;
    EndMarker marker;
    marker.localScale = Vector3(s, 1, s);
    marker.localPosition =
        lastDir == 0 ? Vector3(0, 0, 0.75f * lastWidth) : Vector3(-0.75f * lastWidth, 0, 0);
    return marker;
}

}  // namespace game::road
