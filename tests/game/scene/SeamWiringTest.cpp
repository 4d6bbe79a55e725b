#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/services/Seams.h"
#include "game/economy/services/Seams.h"
#include "game/platform/services/Seams.h"
#include "game/track/services/Seams.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game::platform::SeamMembers;

// The members a list leaves unset, and whether it names every member of its record once.
template <class Record>
std::string Unwired(const Record& record) {
    SeamMembers members = Members(record);
    std::set<std::string_view> names;
    std::string unset;
    for (const auto& m : members) {
        if (!names.insert(m.name).second) unset += " (listed twice: " + std::string(m.name) + ")";
        if (!m.set) unset += " " + std::string(m.name);
    }
    if (!game::platform::ListsEveryMember<Record>(members)) unset += " (the list misses members)";
    return unset;
}

// Every member of every seam record is wired once the car game's scene is built as the
// executable builds it, from records that start empty: a wire lost in the scene builder fails
// here instead of leaving a feature quietly doing nothing.
TEST(SeamWiring, TheCarGameWiresEveryMemberOfEveryRecord) {
    game::platform::Core() = {};
    game::core::Economy() = {};
    game::core::RaceHub() = {};
    game::economy::RaceHub() = {};
    game::track::Race() = {};
    game::track::AiRace() = {};
    game::track::Endless() = {};
    game::track::Hud() = {};

    game_test::GameWorld world;
    game::GameSceneOptions options;
    options.quit = [] {};
    options.openUrl = [](const std::string&) {};
    ASSERT_TRUE(world.Start(options));

    EXPECT_EQ(Unwired(game::platform::Core()), "");
    EXPECT_EQ(Unwired(game::core::Economy()), "");
    EXPECT_EQ(Unwired(game::core::RaceHub()), "");
    EXPECT_EQ(Unwired(game::economy::RaceHub()), "");
    EXPECT_EQ(Unwired(game::track::Race()), "");
    EXPECT_EQ(Unwired(game::track::AiRace()), "");
    EXPECT_EQ(Unwired(game::track::Endless()), "");
    EXPECT_EQ(Unwired(game::track::Hud()), "");
}

}  // namespace
