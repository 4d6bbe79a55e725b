#include <gtest/gtest.h>

#include <string>

#include "game/core/services/Seams.h"
#include "game/platform/services/Seams.h"
#include "tests/game/cake/CakeWorld.h"

namespace game::cake {
namespace {

// The members of a record that are set, in the record's order.
std::string Wired(const platform::SeamMembers& members) {
    std::string set;
    for (const auto& m : members)
        if (m.set) set += (set.empty() ? "" : " ") + std::string(m.name);
    return set;
}

// The mini-game wires only the platform's save and quit (the back key flushes its keys and ends
// the program). The rest stays unset on purpose: it has no timer service, event bus, data
// folder reader or UI sounds of the car game's (its own sound manager plays its sounds, its own
// loader reads its data), opens no links, and nothing of it reaches the merge economy or the
// race hub, whose records stay empty.
TEST(CakeSeams, WiresTheSaveAndTheQuitAndLeavesTheRestUnset) {
    platform::Core() = {};
    core::Economy() = {};
    core::RaceHub() = {};
    CakeWorld world;

    EXPECT_TRUE(platform::ListsEveryMember<platform::CoreSeam>(Members(platform::Core())));
    EXPECT_EQ(Wired(Members(platform::Core())), "quit saveProfile");
    EXPECT_EQ(Wired(Members(core::Economy())), "");
    EXPECT_EQ(Wired(Members(core::RaceHub())), "");
}

}  // namespace
}  // namespace game::cake
