// The mini-game's level and banked stars as stored: a value beyond what play reaches is bounded,
// one that does not read is the default, and either is kept aside before a won level writes over
// it; the sums of a won level never overflow.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/cake/CakeLevel.h"
#include "game/cake/GameManager.h"
#include "tests/game/cake/CakeWorld.h"
#include "tests/support/StoredValue.h"

namespace game::cake {
namespace {

using zorvan_test::StoredValue;

TEST(CakeProgress, StoredLevelAndStarsAreBoundedOrKeptAsideAndAWinNeverOverflows) {
    constexpr int kTop = GameManager::kMaxLevel;
    constexpr int kMost = GameManager::kMaxStars;
    struct Case {
        const char* key;
        StoredValue stored;
        int level;  // read
        int stars;
        bool kept = true;  // aside, as it was stored
    } cases[] = {
        {"Level", INT_MAX, kTop, 0},  {"Level", kTop + 1, kTop, 0}, {"Level", kTop, kTop, 0, false},
        {"Level", 0, 1, 0},           {"Level", -3, 1, 0},          {"Level", "x", 1, 0},
        {"Level", "", 1, 0},          {"Level", 2.5f, 1, 0},        {"Level", " 7 ", 7, 0, false},
        {"Stars", INT_MAX, 1, kMost}, {"Stars", -1, 1, 0},          {"Stars", "x", 1, 0},
        {"Stars", 2.5f, 1, 0},        {"Stars", 4.0f, 1, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + zorvan_test::Describe(c.stored));
        std::string stored;
        CakeWorld world([&] {
            zorvan_test::Put(engine::PlayerPrefs::Store(), c.key, c.stored);
            stored = engine::PlayerPrefs::Store().ValueText(c.key);
        });
        GameManager& manager = *GameManager::Instance();
        EXPECT_EQ(manager.Level(), c.level);
        EXPECT_EQ(manager.Star(), c.stars);
        // The level set-up draws the level played.
        EXPECT_EQ(world.scene.FindObjectOfType<LevelGenerator>(true)->level, c.level);
        const std::string kept = std::string(c.key) + ".damaged";
        EXPECT_EQ(engine::PlayerPrefs::GetString(kept, "<none>"), c.kept ? stored : "<none>");

        manager.GameOver(0.95f);  // three stars: the level moves on and banks them
        world.Frames(1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Level"), std::min(c.level + 1, kTop));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Stars"), std::min(c.stars + 3, kMost));
        EXPECT_EQ(engine::PlayerPrefs::GetString(kept, "<none>"), c.kept ? stored : "<none>");
    }
}

}  // namespace
}  // namespace game::cake
