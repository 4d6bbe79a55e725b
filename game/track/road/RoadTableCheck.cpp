/*
 * Looks up the ids held by road, group and piece rows in the tables they point to, one whole table
 * at a time, so a broken link shows up even in a group or piece that no road uses. The tables must
 * be loaded first.
 */
#include "game/track/road/RoadTableCheck.h"

#include "engine/base/Log.h"
#include "game/core/data/RoadTables.h"
#include "game/core/data/Table.h"

namespace game::road {

std::vector<std::string> ReportMissingRoadLinks() {
    std::vector<std::string> found;
    auto report = [&](std::string line) {
        // Logged before the move, which may leave `line` empty.
        engine::Log::Warning(line);
        found.push_back(std::move(line));
    };
    for (const auto& road : Table<roadData>::values) {
        for (int n = 1; n <= roadData::kBlocks; ++n) {
            const int id = road->Block(n);
            // 0 marks an empty slot and is passed over; an id repeated in two slots is reported
            // for each.
            if (id != 0 && !Table<gridgroupData>::Find(id))
                report("road " + std::to_string(road->ID) + " block" + std::to_string(n) +
                       " names the missing group " + std::to_string(id));
        }
        // No exception for 0 here: a colour scheme of 0 needs a row too.
        if (!Table<scenecolorData>::Find(road->sceneColor))
            report("road " + std::to_string(road->ID) + " names the missing colour scheme " +
                   std::to_string(road->sceneColor));
    }
    for (const auto& group : Table<gridgroupData>::values) {
        for (int n = 1; n <= gridgroupData::kBlocks; ++n) {
            const int id = group->Block(n);
            if (id != 0 && !Table<gridData>::Find(id))
                report("group " + std::to_string(group->id) + " block" + std::to_string(n) +
                       " names the missing piece " + std::to_string(id));
        }
    }
    for (const auto& piece : Table<gridData>::values) {
        if (!Table<gridresData>::Find(piece->resId))
            report("piece " + std::to_string(piece->id) + " names the missing template row " +
                   std::to_string(piece->resId));
    }
    return found;
}

}  // namespace game::road
