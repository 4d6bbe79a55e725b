// Every key the game stores (the profile's list of keys, game/core/profile/ProfileKeys.h), each
// holding a value of every kind and the damaged values of the profile's tables, at the start of a
// returning player's run: the run goes on, and a value the game finds damaged (it says so in the
// log) pays nothing beyond a new player's run and is left in place or kept under its key +
// ".damaged". A value the game reads without a word is a sound reading of its record, which the
// game may pay and replace.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Decimal.h"
#include "engine/base/Log.h"
#include "engine/base/SourceData.h"
#include "engine/store/KeyValueStore.h"
#include "game/cake/CakeSet.h"
#include "game/cake/GameManager.h"
#include "game/core/data/TextAssets.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "tests/game/cake/CakeWorld.h"
#include "tests/game/scene/GameWorld.h"
#include "tests/support/Profiles.h"
#include "tests/support/StoredValue.h"

namespace game {
void PrintTo(const ProfileKeyEntry& entry, std::ostream* os) {
    *os << entry.key;
}
}  // namespace game

namespace {

using game::ProfileKeyEntry;
using game::ProfileKeyMatch;
using zorvan_test::StoredValue;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Of each kind, and the damaged values of the profile's tables.
const StoredValue kValues[] = {"x", "", "-5", 5, -1, INT_MAX, 2.5f, 3.0f, kNaN, kInf};

// What a run left: what it paid, what it said, and the key's value and copy as stored at the end.
struct Outcome {
    double coins = 0;  // gained in the run from the total as loaded (the cake's stars)
    engine::Decimal diamonds;
    int highestCar = 0;
    size_t warnings = 0;  // warnings and errors
    std::string value;    // as text; "<none>" for a missing key
    std::string kept;     // under key + ".damaged"
    std::vector<std::string> unlisted;
};

std::string TextOf(const engine::KeyValueStore& store, const std::string& key) {
    return store.HasKey(key) ? store.ValueText(key) : "<none>";
}

void Finish(const engine::KeyValueStore& store, const std::string& key, Outcome& out) {
    out.value = TextOf(store, key);
    out.kept = TextOf(store, key + std::string(game::profile_keys::kDamagedSuffix));
    for (const std::string& stored : store.Keys())
        if (!game::FindProfileKey(stored)) out.unlisted.push_back(stored);
}

size_t Warnings(const engine::LogCapture& log) {
    return log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error);
}

// A returning player's run of the car game past its start's checks (the sign-in, the offline
// income, the owed rewards), with `key` holding `value` (no key: none).
Outcome CarRun(const std::string& key, const StoredValue* value) {
    game_test::GameWorld w;
    EXPECT_TRUE(zorvan_test::PrepareReturningPlayerWith(w.profileFolder(), [&](auto& store) {
        if (value) zorvan_test::Put(store, key, *value);
    }));
    Outcome out;
    engine::LogCapture log;
    if (!w.Start()) {
        ADD_FAILURE() << "the game did not start";
        return out;
    }
    game::GameData& profile = *game::GameData::Instance();
    const double coins = game::profile_text::ParseCoin(profile.coinData).value_or(0);
    const engine::Decimal diamonds = game::profile_text::ParseUserRecord(profile.UserData).diamonds;
    w.Run(1.5);
    profile.SaveData();
    out.coins = profile.coinNum - coins;
    out.diamonds = profile.diamondsNum - diamonds;
    for (int level : game::profile_text::ParseSlotRecord(profile.planeInfo))
        out.highestCar = std::max(out.highestCar, level);
    out.highestCar = std::max(out.highestCar, profile.maxCarLevel);
    w.Close();
    out.warnings = Warnings(log);
    auto store = engine::KeyValueStore::Open(w.profileFolder());
    if (store) Finish(*store, key, out);
    return out;
}

// The cake-icing mini-game's start, and a second past it.
Outcome CakeRun(const std::string& key, const StoredValue* value) {
    Outcome out;
    engine::LogCapture log;
    game::cake::CakeWorld world([&] {
        if (value) zorvan_test::Put(engine::PlayerPrefs::Store(), key, *value);
    });
    const int stars = game::cake::GameManager::Instance()->Star();
    world.Seconds(1);
    out.coins = game::cake::GameManager::Instance()->Star() - stars;
    out.warnings = Warnings(log);
    Finish(*world.store, key, out);
    return out;
}

bool OfTheCake(const ProfileKeyEntry& entry) {
    return entry.owner == game::ProfileKeyOwner::Cake;
}

Outcome RunOf(const ProfileKeyEntry& entry, const std::string& key, const StoredValue* value) {
    return OfTheCake(entry) ? CakeRun(key, value) : CarRun(key, value);
}

// A new player's run of the entry's game.
const Outcome& BaseOf(const ProfileKeyEntry& entry) {
    if (OfTheCake(entry)) {
        static const Outcome cake = CakeRun("", nullptr);
        return cake;
    }
    static const Outcome car = CarRun("", nullptr);
    return car;
}

// The stored keys of an entry: a key followed or preceded by an identifier takes one the game
// uses (car level and task id 1, the first cake sold in the shop).
std::string KeyOf(const ProfileKeyEntry& entry) {
    const std::string key(entry.key);
    switch (entry.match) {
        case ProfileKeyMatch::Exact:
            return key;
        case ProfileKeyMatch::Prefix:
            return key + "1";
        case ProfileKeyMatch::Suffix: {
            game::TextAssets::SetRoot(engine::SourceDataDir());
            for (const game::cake::CakeData& cake : game::cake::CakeSet::Load().cakes)
                if (!cake.IsPreunlocked) return cake.name + key;
            return "Cake" + key;
        }
    }
    return key;
}

std::string TestName(const ::testing::TestParamInfo<ProfileKeyEntry>& info) {
    std::string name = KeyOf(info.param);
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class EveryStoredKey : public ::testing::TestWithParam<ProfileKeyEntry> {};

TEST_P(EveryStoredKey, ADamagedValuePaysNothingAndIsKeptOrLeftInPlace) {
    const ProfileKeyEntry& entry = GetParam();
    const std::string key = KeyOf(entry);
    const Outcome& base = BaseOf(entry);
    for (const StoredValue& value : kValues) {
        SCOPED_TRACE(key + " = " + zorvan_test::Describe(value));
        std::string stored;
        {
            auto scratch = engine::KeyValueStore::OpenInMemory();
            zorvan_test::Put(*scratch, key, value);
            stored = scratch->ValueText(key);
        }
        const Outcome run = RunOf(entry, key, &value);
        EXPECT_TRUE(run.unlisted.empty()) << "a key no feature owns: " << run.unlisted.front();
        if (run.warnings <= base.warnings) continue;  // read as a sound record
        EXPECT_LE(run.coins, base.coins + 1e-6);
        EXPECT_LE(run.diamonds, base.diamonds);
        EXPECT_LE(run.highestCar, base.highestCar);
        EXPECT_TRUE(run.value == stored || run.kept == stored)
            << "now \"" << run.value << "\", kept \"" << run.kept << "\", stored \"" << stored
            << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, EveryStoredKey,
                         ::testing::ValuesIn(game::ProfileKeyOwners().begin(),
                                             game::ProfileKeyOwners().end()),
                         TestName);

}  // namespace
