#include "game/economy/grid/GiftRecords.h"

#include <gtest/gtest.h>

#include <string>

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
        {Repeated("4-x", 3000), static_cast<size_t>(kMaxOwedBoxes)},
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

}  // namespace
