/*
 * Checks the table of stored keys against what the game writes. Two tests let the profile alone,
 * or a short run, save into an in-memory store, then look up each key found there with
 * FindProfileKey, so a key written but not listed fails by name. The other two look at the table
 * itself: no key repeats, and a lookup gives the expected owner or nothing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/services/TimerManager.h"
#include "tests/game/scene/profile/ProfileWorld.h"

namespace game {
namespace {

TEST(ProfileKeys, EveryKeyIsListedOnce) {
    std::set<std::string_view> seen;
    for (const ProfileKeyEntry& entry : ProfileKeyOwners())
        EXPECT_TRUE(seen.insert(entry.key).second) << "listed twice: " << entry.key;
}

// A whole save of the profile alone, with its two sound switches, writes only keys listed as
// the profile's own.
TEST(ProfileKeys, TheProfilesOwnWritesAreListedAsItsOwn) {
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    engine::PlayerPrefs::Bind(store.get());
    {
        // Unloading comes before the store is unbound, so anything written while the scene goes
        // down still lands in this store and is checked too.
        engine::Scene scene;
        scene.MakeCurrent();
        GameData& profile = scene.CreateObject("Scripts").AddComponent<GameData>();
        profile.SaveData();
        GameData::setSoundOpen(0);
        GameData::setMusicOpen(0);
        scene.Unload();
    }
    TimerManager::ClearTimer();
    engine::PlayerPrefs::Bind(nullptr);
    // An empty store would pass the loop below without checking a single key.
    ASSERT_FALSE(store->Keys().empty());
    for (const std::string& key : store->Keys()) {
        const ProfileKeyEntry* entry = FindProfileKey(key);
        ASSERT_NE(entry, nullptr) << "not listed: " << key;
        EXPECT_EQ(entry->owner, ProfileKeyOwner::Profile) << key;
    }
}

// A run with the profile, the race hub and the grid, ended by the last save at quit, leaves
// only listed keys.
TEST(ProfileKeys, EveryKeyARunWritesIsListed) {
    testing::ProfileWorld world;
    world.AddProfile();
    world.AddHub();
    world.AddGrid();
    // At the default step of 0.1 seconds these frames come to 2 seconds.
    world.Frames(20);
    GameData::Instance()->OnApplicationQuit();
    ASSERT_FALSE(world.store->Keys().empty());
    for (const std::string& key : world.store->Keys())
        EXPECT_NE(FindProfileKey(key), nullptr) << "not listed: " << key;
}

TEST(ProfileKeys, StoredKeysFindTheirOwner) {
    struct Case {
        const char* key;
        // Null stands for a key that must not be found; the constants below give the other cases
        // something to point to.
        const ProfileKeyOwner* owner;
    };
    static constexpr ProfileKeyOwner profile = ProfileKeyOwner::Profile;
    static constexpr ProfileKeyOwner purchase = ProfileKeyOwner::CarPurchase;
    static constexpr ProfileKeyOwner tasks = ProfileKeyOwner::Tasks;
    static constexpr ProfileKeyOwner cake = ProfileKeyOwner::Cake;
    static constexpr ProfileKeyOwner settings = ProfileKeyOwner::Settings;
    static constexpr ProfileKeyOwner platform = ProfileKeyOwner::Platform;
    static constexpr ProfileKeyOwner racing = ProfileKeyOwner::Racing;
    static constexpr ProfileKeyOwner offline = ProfileKeyOwner::OfflineIncome;
    // CarBuyCount is found only with its number, a ".damaged" name belongs to the owner of the key
    // before it, and case counts: hasRate and HasRate have different owners.
    const Case cases[] = {
        {"PendingResultReward", &racing},
        {"OfflineRewardOwed", &offline},
        {"Zorvan_UserData.damaged", &profile},
        {"Zorvan_Coin", &profile},
        {"CarBuyCount17", &purchase},
        {"CarBuyCount", nullptr},
        {"missionData3", &tasks},
        {"missionDataSingle", &tasks},
        {"Strawberry cakeisUnlocked", &cake},
        {"hasRate", &settings},
        {"HasRate", &platform},
        {"zorvan_coin", nullptr},
    };
    for (const Case& c : cases) {
        const ProfileKeyEntry* entry = FindProfileKey(c.key);
        if (!c.owner) {
            EXPECT_EQ(entry, nullptr) << c.key;
        } else {
            ASSERT_NE(entry, nullptr) << c.key;
            EXPECT_EQ(entry->owner, *c.owner) << c.key;
        }
    }
}

}  // namespace
}  // namespace game
