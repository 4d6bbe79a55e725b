#pragma once

#include <string>
#include <vector>

namespace game::road {

// Checks the links of the loaded road tables: road -> group, group -> piece, piece ->
// template row, road -> colour scheme. Every id that names no row is written to the log as a
// warning (the builders skip such links) and returned.
std::vector<std::string> ReportMissingRoadLinks();

}  // namespace game::road
