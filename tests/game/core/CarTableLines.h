#pragma once

#include <map>
#include <string>

namespace game::testing {

// Lines of the car table (CheDataAsset.txt) for tests of its parse.

// A car line of 37 cells; `cells` replaces cells by position.
inline std::string CarLine(int id, std::map<int, std::string> cells = {}) {
    std::string line;
    for (int i = 0; i < 37; ++i) {
        std::string cell = "1";
        if (i == 0) cell = std::to_string(id);
        if (i == 1) cell = "car" + std::to_string(id);
        if (i == 35) cell = "85%";
        if (cells.count(i)) cell = cells[i];
        line += (i ? "\t" : "") + cell;
    }
    return line;
}

// The header line of a car table, skipped by its parse.
inline constexpr const char* kCarTableHeader =
    "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 "
    "34 35 36 37\n";

}  // namespace game::testing
