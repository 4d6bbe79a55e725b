/*
 * Chooses a road for a block and lays it out as plain data, without creating scene objects.
 * ChooseRoad picks among the block's roads whose last piece runs along -z; PlanUnit then moves a
 * cursor through a road's groups and pieces, along +x for dir 0 and -z otherwise, and records
 * objects, turns, at most one pickup and the end point. Random draws and the change to world space
 * come in as functions, so the caller decides both.
 */
#include "game/track/endless/EndlessPlan.h"

#include <algorithm>
#include <cmath>

#include "game/core/data/Table.h"
#include "game/track/road/RoadPlan.h"

namespace game::endless {
namespace {

using engine::Vector3;

bool IsPlain(int resId) {
    return resId == 1 || resId == 8;
}

// Compared with world x, while kPickupFromCursor below is compared with the cursor inside a group.
constexpr float kPickupBeyondX = 20;
constexpr float kPickupFromCursor = 31;
constexpr int kPickupDraw = 2;  // a digit of 2 or less lays a pickup

}  // namespace

int BlockOf(int unitIndex) {
    return std::clamp(unitIndex, 0, kLastBlock);
}

// Reaches 148 at pass 291 and goes on rising; BlockOf holds the block at the cap.
int AppendedIndex(int pass) {
    return 3 + (pass - 1) / 2;
}

bool EndsAlongMinusZ(const roadData& road) {
    const std::vector<gridgroupData*> groups = road::ResolveGroups(road);
    if (groups.empty()) return false;
    const std::vector<gridData*>& pieces = groups.back()->m_grids;
    return !pieces.empty() && pieces.back()->dir == 1;
}

std::vector<int> QualifyingRoads(int block) {
    std::vector<int> ids;
    for (int r = kBlockRoads * block + 1; r <= kBlockRoads * block + kBlockRoads; ++r) {
        const roadData* row = Table<roadData>::Find(r);
        if (row && EndsAlongMinusZ(*row)) ids.push_back(r);
    }
    return ids;
}

int ChooseRoad(int block, const std::function<int(int n)>& pick) {
    const std::vector<int> ids = QualifyingRoads(block);
    if (ids.empty()) return kFallbackRoad;
    const int n = static_cast<int>(ids.size());
    return ids[static_cast<size_t>(std::clamp(pick(n), 0, n - 1))];
}

int64_t MostPickups(double metres) {
    // A pickup lies beyond kPickupFromCursor along x in its group, so its unit is that long at
    // least, whatever the table holds; a road without length lays none.
    double shortest = -1;
    for (const auto& row : Table<roadData>::values) {
        double length = 0;
        for (const gridgroupData* group : road::ResolveGroups(*row)) {
            for (const gridData* piece : group->m_grids)
                length += std::max(piece->length, 0);
        }
        if (length > 0 && (shortest < 0 || length < shortest)) shortest = length;
    }
    const double unit = std::max<double>(shortest, kPickupFromCursor);
    // Written this way round so that NaN also ends here.
    if (!(metres > 0)) return 2;
    // The cap keeps the cast to int64_t in range. With 310 metres and a shortest road of 20, a
    // unit counts as 31 and the result is 10 + 2 = 12.
    const double units = std::floor(std::min(metres, 1e15) / unit);
    return static_cast<int64_t>(units) + 2;
}

bool NeedsJoint(int resId) {
    switch (resId) {
        case 2:
        case 4:
        case 5:
        case 6:
        case 7:
        case 9:
        case 11:
        case 12:
        case 13:
        case 14:
            return true;
        default:
            return false;
    }
}

UnitPlan PlanUnit(const std::vector<gridgroupData*>& groups, const Vector3& start,
                  const UnitDraws& draws) {
    UnitPlan plan;
    float gx = start.x, gz = start.z;  // group origin
    float p = 0;                       // width of the last piece
    // -1 stands for no piece yet: the unit's first piece then counts as a change of direction for
    // a joint but not as a turn.
    int d = -1;                        // direction of the last piece of the unit
    auto lay = [&](const Vector3& local) {
        if (plan.hasPickup) return;
        plan.hasPickup = true;
        plan.pickup = local;
    };
    auto beyond = [&](const Vector3& local) {
        const Vector3 world = draws.toWorld ? draws.toWorld(local) : local;
        return world.x > kPickupBeyondX;
    };
    // Without a digit source the 9 is above kPickupDraw, so no pickup is laid.
    auto digit = [&] { return draws.digit ? draws.digit() : 9; };

    for (size_t g = 0; g < groups.size(); ++g) {
        const gridgroupData& group = *groups[g];
        const Vector3 origin(gx, 0, gz);
        plan.groups.push_back({group.id, origin});
        float x = 0, z = 0;
        bool plain = true;
        for (const gridData* piece : group.m_grids) {
            const auto w = static_cast<float>(piece->width);
            const auto length = static_cast<float>(piece->length);
            if (d != -1 && piece->dir != d)
                plan.turns.push_back({origin + Vector3(x + w / 2, 0, z - w / 2), piece->dir == 1});
            if (plan.firstDir == -1) {
                plan.firstDir = piece->dir;
                plan.firstWidth = w;
            }
            // The joint fills a w by w square at the cursor and pushes the piece on by w: at (40,
            // 0, 0) with width 12 and dir 1, the piece starts at (40, 0, -12).
            if (NeedsJoint(piece->resId) && piece->dir != d) {
                UnitObject joint;
                joint.templateName = kJoint;
                joint.pieceId = piece->id;
                joint.group = g;
                joint.localPosition = Vector3(x, 0, z);
                joint.localScale = Vector3(w / kJointSize, 1, w / kJointSize);
                plan.objects.push_back(joint);
                if (piece->dir == 0) {
                    x += w;
                } else {
                    z -= w;
                }
            }
            UnitObject placed;
            placed.piece = piece;
            placed.pieceId = piece->id;
            placed.group = g;
            placed.localPosition = Vector3(x, 0, z);
            const gridresData* res = piece->m_gridresData;
            if (res) placed.templateName = res->name;
            // Guards the divisions below; an unsized piece keeps its default scale but still moves
            // the cursor.
            const bool sized = res && res->length > 0 && res->width > 0;
            const float nativeLength = sized ? static_cast<float>(res->length) : 1;
            const float nativeWidth = sized ? static_cast<float>(res->width) : 1;
            if (piece->dir == 0) {
                x += length;
                if (sized) placed.localScale = Vector3(length / nativeLength, 1, w / nativeWidth);
            } else {
                z -= length;
                if (sized) placed.localScale = Vector3(w / nativeWidth, 1, length / nativeLength);
            }
            plan.objects.push_back(placed);
            d = piece->dir;
            p = w;
            plain = plain && IsPlain(piece->resId);
            if (IsPlain(piece->resId) && piece->dir == 0 && x >= kPickupFromCursor) {
                // Drawn even when a pickup is already laid, so an earlier pickup does not change
                // the number of draws here.
                const bool draw = digit() <= kPickupDraw;
                const Vector3 at = origin + placed.localPosition + Vector3(w / 2, 0, -w / 2);
                if (draw && !plan.hasPickup && beyond(at)) lay(at);
            }
        }
        const bool firstAlongX = !group.m_grids.empty() && group.m_grids.front()->dir == 0;
        if (plain && firstAlongX && x >= kPickupFromCursor) {
            // An all-plain group gets a second chance at its own start. With p = 12 and an origin
            // at world x 0, the point's x is 6, not beyond 20, so none is laid.
            const Vector3 at = origin + Vector3(p / 2, 0, -p / 2);
            if (beyond(at) && digit() <= kPickupDraw && !plan.hasPickup) lay(at);
        }
        gx += x;
        gz += z;
    }

    // A road without groups ends at its start, with direction -1 and width 0 passed to
    // PlaceEndMarker.
    plan.end = Vector3(gx, 0, gz);
    plan.lastDir = d;
    plan.lastWidth = p;
    const road::EndMarker marker = road::PlaceEndMarker(d, p);
    plan.endMarkerLocalScale = marker.localScale;
    plan.endMarkerLocalPosition = marker.localPosition;
    return plan;
}

}  // namespace game::endless
