/*
 * Checks the table of stored profile keys from two sides: walking its entries for duplicates and
 * fixed totals, then looking up sample keys by name. A key added to the table or moved to another
 * owner can therefore require new totals here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/ProfileKeys.h"

namespace game {
namespace {

TEST(ProfileKeys, EveryKeyHasOneOwner) {
    std::set<std::string_view> seen;
    int own = 0, grid = 0;
    for (const ProfileKeyEntry& entry : ProfileKeyOwners()) {
        // The set compares text, not addresses, so a second entry with equal text makes insert
        // return false even under another owner.
        EXPECT_TRUE(seen.insert(entry.key).second) << "listed twice: " << entry.key;
        if (entry.owner == ProfileKeyOwner::Profile) ++own;
        if (entry.owner == ProfileKeyOwner::MergeGrid) ++grid;
    }
    EXPECT_EQ(own, 15);
    // The 67 keys of the game and the desktop's own: the grid's boxes, owed cars and charges.
    EXPECT_EQ(grid, 3);
    EXPECT_EQ(ProfileKeyOwners().size(), 67u + 3u);
}

TEST(ProfileKeys, StoredKeysFindTheirOwner) {
    struct Case {
        const char* key;
        // Null marks a key the lookup must not find.
        const ProfileKeyOwner* owner;
    };
    static constexpr ProfileKeyOwner profile = ProfileKeyOwner::Profile;
    static constexpr ProfileKeyOwner purchase = ProfileKeyOwner::CarPurchase;
    static constexpr ProfileKeyOwner tasks = ProfileKeyOwner::Tasks;
    static constexpr ProfileKeyOwner cake = ProfileKeyOwner::Cake;
    static constexpr ProfileKeyOwner settings = ProfileKeyOwner::Settings;
    static constexpr ProfileKeyOwner platform = ProfileKeyOwner::Platform;
    // Near misses count: CarBuyCount without its number has no owner, and hasRate and HasRate
    // differ only in case yet belong to different owners.
    const Case cases[] = {
        {"Zorvan_Coin", &profile},     {"CarBuyCount17", &purchase},
        {"CarBuyCount", nullptr},      {"missionData3", &tasks},
        {"missionDataSingle", &tasks}, {"Strawberry cakeisUnlocked", &cake},
        {"hasRate", &settings},        {"HasRate", &platform},
        {"zorvan_coin", nullptr},
    };
    for (const Case& c : cases) {
        const ProfileKeyEntry* entry = FindProfileKey(c.key);
        if (!c.owner) {
            EXPECT_EQ(entry, nullptr) << c.key;
        } else {
            // Stops the test here, since the next line dereferences entry.
            ASSERT_NE(entry, nullptr) << c.key;
            EXPECT_EQ(entry->owner, *c.owner) << c.key;
        }
    }
}

}  // namespace
}  // namespace game
