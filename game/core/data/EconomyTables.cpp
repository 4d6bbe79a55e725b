/*
 * Describes the economy tables' row types as lists that pair a column name with a pointer to the
 * member it belongs to. Each Columns call returns a reference to one list per type, shared by all
 * callers. The mission rows can also write themselves to the log.
 */
#include "game/core/data/EconomyTables.h"

#include "engine/base/Log.h"

namespace game {

const std::vector<TableColumn<FreeCarsLevelUpData>>& FreeCarsLevelUpData::Columns() {
    using R = FreeCarsLevelUpData;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost no allocation.
    static const std::vector<TableColumn<R>> columns = {
        {"minus_level", &R::minus_level},
        {"freelevelup_chance", &R::freelevelup_chance},
        {"plus_level", &R::plus_level}};
    return columns;
}

const std::vector<TableColumn<itemData>>& itemData::Columns() {
    using R = itemData;
    // The names are plain strings, separate from the members beside them: renaming a member leaves
    // the column name as it was, and a new member has no column until it is added here.
    static const std::vector<TableColumn<R>> columns = {
        {"id", &R::id},       {"name", &R::name}, {"level", &R::level},
        {"desc", &R::desc},   {"type", &R::type}, {"value", &R::value},
        {"price", &R::price}, {"icon", &R::icon}, {"active", &R::active}};
    return columns;
}

const std::vector<TableColumn<missionsData>>& missionsData::Columns() {
    using R = missionsData;
    static const std::vector<TableColumn<R>> columns = {
        {"ID", &R::ID},
        {"task_id", &R::task_id},
        {"task_type", &R::task_type},
        {"task_subtype", &R::task_subtype},
        {"task_logic", &R::task_logic},
        {"task_name", &R::task_name},
        {"task_desc", &R::task_desc},
        {"accept_level", &R::accept_level},
        {"complete_condition", &R::complete_condition},
        {"comm_award", &R::comm_award},
        {"mission_icon", &R::mission_icon},
        {"task_name_eng", &R::task_name_eng},
        {"task_desc_eng", &R::task_desc_eng}};
    return columns;
}

void missionsData::DebugInfo() const {
    const std::string sep = "-";
    // Follows the order of Columns. The first operand is a std::string, which makes the whole
    // chain string concatenation. Dashes inside the texts are not marked, so the line is for
    // reading and cannot be split back reliably.
    engine::Log::Info(std::to_string(ID) + sep + std::to_string(task_id) + sep +
                      std::to_string(task_type) + sep + std::to_string(task_subtype) + sep +
                      std::to_string(task_logic) + sep + task_name + sep + task_desc + sep +
                      accept_level + sep + complete_condition + sep + comm_award + sep +
                      mission_icon + sep + task_name_eng + sep + task_desc_eng);
}

const std::vector<TableColumn<offlinerewardData>>& offlinerewardData::Columns() {
    using R = offlinerewardData;
    static const std::vector<TableColumn<R>> columns = {{"min_time", &R::min_time},
                                                        {"max_time", &R::max_time},
                                                        {"revenue_multiple", &R::revenue_multiple}};
    return columns;
}

}  // namespace game
