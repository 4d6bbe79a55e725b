// A car table that lacks a car level the profile holds is a broken shipped table: the game
// refuses to start before anything is saved, rather than store the grid without the car.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/SourceData.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/game/scene/GameWorld.h"

namespace {

namespace fs = std::filesystem;
using game_test::GameWorld;

// The shipped data with a car table of its header and first `rows` rows.
void CopyDataWithCarRows(const fs::path& to, int rows) {
    fs::copy(engine::SourceDataDir(), to, fs::copy_options::recursive);
    std::ifstream in(fs::path(engine::SourceDataDir()) / "CheDataAsset.txt");
    std::string kept, line;
    for (int i = 0; i <= rows && std::getline(in, line); ++i)
        kept += line + "\n";
    std::ofstream(to / "CheDataAsset.txt", std::ios::trunc) << kept;
}

// Every key of the store with its value, whatever its kind.
std::map<std::string, std::string> Everything(const fs::path& folder) {
    std::map<std::string, std::string> all;
    engine::LogCapture quiet;  // the reads of other kinds
    auto store = engine::KeyValueStore::Open(folder);
    for (const std::string& key : store->Keys()) {
        const float f = store->GetFloat(key, NAN);
        all[key] = std::to_string(store->GetInt(key, INT_MIN)) + "|" + std::to_string(f) + "|" +
                   store->GetString(key, "<none>");
    }
    return all;
}

TEST(ShortCarTable, AStoredCarLevelTheTableLacksStopsTheStartAndNothingIsSaved) {
    struct Case {
        const char* name;
        const char* planeInfo;
        int maxCarLevel;
    } cases[] = {
        {"a level-4 car on the grid", "4-1-0-0", 3},
        {"a highest car of level 4", "1-1-0-0", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TempFolder data;
        CopyDataWithCarRows(data.Path() / "data", 3);
        GameWorld w;
        w.tutorialDone = false;  // the store as it is, nothing added
        {
            auto store = engine::KeyValueStore::Open(w.profileFolder());
            store->SetInt("FirstStart", 1);
            store->SetString("planeInfo", c.planeInfo);
            store->SetInt("maxCarLevel", c.maxCarLevel);
            store->SetString("Zorvan_Coin", "5000");
        }
        const std::map<std::string, std::string> before = Everything(w.profileFolder());

        engine::LogCapture log;
        game::GameSceneOptions o;
        o.dataDir = data.Path() / "data";
        EXPECT_FALSE(w.Start(o));
        EXPECT_TRUE(log.Contains("holds a car of level 4 but the car table has 3 rows"));
        EXPECT_TRUE(log.Contains("The game cannot start"));
        w.Close();
        EXPECT_EQ(Everything(w.profileFolder()), before);
    }
}

}  // namespace
