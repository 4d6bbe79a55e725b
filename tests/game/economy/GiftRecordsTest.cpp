#include "game/economy/grid/GiftRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

using namespace game::gift_records;

std::string Repeated(const char* entry, int times) {
    std::string text = entry;
    for (int i = 1; i < times; ++i)
        text += std::string("-") + entry;
    return text;
}

// A queue of owed cars longer than any player is owed keeps its first ones; however many
// entries are damaged, the key says so in one line.
TEST(GiftRecords, AnOwedQueueIsBoundedAndLoggedOnce) {
    auto store = engine::KeyValueStore::OpenInMemory();
    engine::PlayerPrefs::Bind(store.get());
    struct Case {
        std::string stored;
        size_t owed;
    } cases[] = {
        {"4-4-1", 3},
        {Repeated("4", 5000), static_cast<size_t>(kMaxOwedBoxes)},
        {Repeated("x", 5000), 0},
        {Repeated("4-x", 3000), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.substr(0, 20));
        engine::PlayerPrefs::SetString(kFreeCarBoxes, c.stored);
        engine::LogCapture log;
        EXPECT_EQ(LoadOwedBoxes().size(), c.owed);
        EXPECT_LE(log.Count(engine::LogLevel::Warning), 2u);
    }
    engine::PlayerPrefs::Bind(nullptr);
}

// A damaged record of boxes shown or owed grants no box at all: no reading of it can tell which
// were owed ("-1" is no box of type 1). It is kept aside and cleared, so the next start neither
// grants nor warns.
TEST(GiftRecords, ADamagedRecordOfBoxesGrantsNothing) {
    auto store = engine::KeyValueStore::OpenInMemory();
    engine::PlayerPrefs::Bind(store.get());
    struct Case {
        std::string_view key;
        std::string stored;
        std::vector<int> boxes;  // what loads; for a damaged record nothing
        bool damaged;
    } cases[] = {
        {kGridBoxes, "0-3-0-9", {0, 3, 0, 9}, false},
        {kGridBoxes, "", {}, false},
        {kGridBoxes, "-1", {}, true},
        {kGridBoxes, "0-0--2", {}, true},
        {kGridBoxes, "0-10-0-0", {}, true},
        {kGridBoxes, "0-1x-0-0", {}, true},
        {kGridBoxes, "0-3-", {}, true},
        {kFreeCarBoxes, "4-4-1", {4, 4, 1}, false},
        {kFreeCarBoxes, "-1", {}, true},
        {kFreeCarBoxes, "0", {}, true},
        {kFreeCarBoxes, "2- 2", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " \"" + c.stored + "\"");
        store->DeleteAll();
        engine::PlayerPrefs::SetString(c.key, c.stored);
        engine::LogCapture log;
        EXPECT_EQ(c.key == kGridBoxes ? LoadGridBoxes() : LoadOwedBoxes(), c.boxes);
        const std::string damagedKey = std::string(c.key) + ".damaged";
        if (!c.damaged) {
            EXPECT_FALSE(store->HasKey(damagedKey));
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
            continue;
        }
        EXPECT_EQ(store->GetString(damagedKey), c.stored);
        EXPECT_EQ(store->GetString(c.key, "?"), "");
        engine::LogCapture again;
        EXPECT_TRUE((c.key == kGridBoxes ? LoadGridBoxes() : LoadOwedBoxes()).empty());
        EXPECT_EQ(again.Count(engine::LogLevel::Warning), 0u);
    }
    // A number where the record's text belongs is no record either.
    store->SetInt(kFreeCarBoxes, 3);
    EXPECT_TRUE(LoadOwedBoxes().empty());
    EXPECT_EQ(store->GetString(std::string(kFreeCarBoxes) + ".damaged"), "3");
    engine::PlayerPrefs::Bind(nullptr);
}

}  // namespace
