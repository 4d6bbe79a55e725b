// Feeds arbitrary texts to the table readers: the tab-separated authoring text of the data
// tables and the blank-separated car and player-level tables. The first byte picks the reader.
// A crash, a hang or an escaping exception is a finding; so is a loaded row of the car table
// whose level does not match its position.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/QuietLog.h"
#include "game/core/data/CarTableText.h"
#include "game/core/data/EconomyTables.h"
#include "game/core/data/RoadTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceLogOnce();
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: {
            game::offlinerewardDataObj asset;
            asset.Load(text, "fuzz.tsv");
            break;
        }
        case 1: {
            game::roadDataObj asset;
            asset.Load(text, "fuzz.tsv");
            break;
        }
        case 2: {
            if (auto cars = game::ParseCarTable(text, "fuzz.txt")) {
                for (size_t i = 0; i < cars->size(); ++i)
                    if ((*cars)[i].ID != static_cast<int>(i) + 1) std::abort();
            }
            break;
        }
        default:
            game::ParseLevelTable(text, "fuzz.txt");
            break;
    }
    return 0;
}
