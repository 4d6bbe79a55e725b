/*
 * Fills the process-wide row stores one after another and gathers their messages into one list. A
 * table that reports problems does not stop the later ones, so one run shows them all;
 * LoadAllOrThrow raises its exception only after that.
 */
#include "game/core/data/TableLoader.h"

#include "game/core/data/EconomyTables.h"
#include "game/core/data/RoadTables.h"

namespace game {

std::vector<std::string> TableLoader::LoadAll() {
    std::vector<std::string> problems;
    auto add = [&problems](std::vector<std::string> more) {
        for (std::string& problem : more)
            problems.push_back(std::move(problem));
    };
    add(LoadTable<ADCarsData, ADCarsDataObj>());
    add(LoadTable<FreeCarsData, FreeCarsDataObj>());
    add(LoadTable<FreeCarsLevelUpData, FreeCarsLevelUpDataObj>());
    add(LoadTable<gridData, gridDataObj>());
    add(LoadTable<gridgroupData, gridgroupDataObj>());
    add(LoadTable<gridresData, gridresDataObj>());
    add(LoadTable<itemData, itemDataObj>());
    add(LoadTable<missionsData, missionsDataObj>());
    add(LoadTable<offlinerewardData, offlinerewardDataObj>());
    add(LoadTable<scenecolorData, scenecolorDataObj>());
    add(LoadTable<roadData, roadDataObj>());
    // Stored before returning, so LastProblems still has the full list when LoadAllOrThrow throws
    // with just the first message.
    lastProblems_ = problems;
    return problems;
}

void TableLoader::LoadAllOrThrow() {
    const std::vector<std::string> problems = LoadAll();
    if (!problems.empty()) throw TableLoadError(problems.front());
}

}  // namespace game
