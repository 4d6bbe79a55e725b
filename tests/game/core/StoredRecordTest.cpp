/*
 * Checks how a saved record is read back: whether its stored type fits what the caller expects,
 * what happens to a value that does not read, and how whole numbers are held to a range. Each test
 * puts a value under "k" in an in-memory store, reads it through Read, ReadOwed or ReadWhole, then
 * looks at the result, at the copy set aside under "k.damaged" and at what is left under "k".
 * Table cases empty the store first, or a copy kept by one case would be seen by the next.
 */
#include "game/core/profile/StoredRecord.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/StoredValue.h"

namespace game::stored_record {
namespace {

using zorvan_test::StoredValue;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class StoredRecord : public ::testing::Test {
  protected:
    // The store member is built by its own initializer before this body runs, so the pointer bound
    // here is already valid.
    StoredRecord() { engine::PlayerPrefs::Bind(store.get()); }
    // Unbinds while the store still exists, since members are destroyed only after this body.
    ~StoredRecord() override { engine::PlayerPrefs::Bind(nullptr); }
    void Put(const StoredValue& value) { zorvan_test::Put(*store, "k", value); }
    // HasKey is asked first so that "no copy was kept" comes back as nullopt and not as whatever
    // text GetString gives for a missing key.
    std::optional<std::string> Kept() const {
        if (!store->HasKey("k.damaged")) return std::nullopt;
        return store->GetString("k.damaged");
    }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
};

// Accepts every text, so in the tests that use it only the stored type can make a reading damaged.
std::optional<std::string> AnyText(std::string_view text) {
    return std::string(text);
}

// A number reads only where the record is one number, by its text; a text reads where either.
TEST_F(StoredRecord, WhatTheRecordHoldsDecidesWhichKindsRead) {
    struct Case {
        StoredValue stored;
        Holds holds;
        std::optional<std::string> read;  // the text the parser was given; none: damaged
    } cases[] = {
        {"7", Holds::Number, "7"},
        {"2025,3,7", Holds::Text, "2025,3,7"},
        {"", Holds::Text, ""},
        {3, Holds::Number, "3"},
        {12.5f, Holds::Number, "12.5"},
        {300, Holds::Text, std::nullopt},
        {2.5f, Holds::Text, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zorvan_test::Describe(c.stored));
        store->DeleteAll();
        Put(c.stored);
        // Taken before the read, because the returned reading and the kept copy must both match
        // the value as it was stored.
        const std::string before = store->ValueText("k");
        engine::LogCapture log;
        const Reading<std::string> reading = Read("k", c.holds, AnyText, "why", "using none");
        EXPECT_EQ(reading.value, c.read);
        EXPECT_EQ(reading.damaged, !c.read);
        EXPECT_EQ(reading.stored, before);
        EXPECT_EQ(Kept(), c.read ? std::nullopt : std::optional(before));
        EXPECT_EQ(log.Contains("(a number, not a text); using none"), !c.read);
        EXPECT_EQ(store->ValueText("k"), before);  // a plain record is left to its writer
    }

    store->DeleteAll();
    // A missing record is a third outcome: no value, yet not damaged, and nothing is set aside.
    const Reading<std::string> missing = Read("k", Holds::Text, AnyText, "why", "using none");
    EXPECT_FALSE(missing.value || missing.damaged);
    EXPECT_FALSE(Kept());
}

// The parser's refusal is damage as well, logged with the fault it names.
TEST_F(StoredRecord, ATextTheParserRefusesIsDamaged) {
    Put("3x");
    engine::LogCapture log;
    const auto reading = Read(
        "k", Holds::Number,
        [](std::string_view text, std::string& why) {
            // The reason arrives holding the caller's "no car level" and the parser adds to it,
            // which gives "no car level (3x)" in the log.
            why += " (" + std::string(text) + ")";
            return engine::ParseInt(text);
        },
        "no car level", "using 1");
    EXPECT_FALSE(reading.value);
    EXPECT_TRUE(reading.damaged);
    EXPECT_EQ(Kept(), "3x");
    EXPECT_TRUE(log.Contains("\"3x\" is damaged (no car level (3x)); using 1"));
}

// An owed record that does not read owes nothing: kept aside and cleared, so that no later
// start pays it or warns of it again. One that reads stays until it is paid.
TEST_F(StoredRecord, AnOwedRecordThatDoesNotReadIsKeptAsideAndCleared) {
    Put(300);
    EXPECT_FALSE(ReadOwed("k", Holds::Text, AnyText, "no reward").value);
    EXPECT_EQ(Kept(), "300");
    EXPECT_EQ(store->ValueText("k"), "");
    engine::LogCapture again;
    EXPECT_EQ(ReadOwed("k", Holds::Text, AnyText, "no reward").value, "");
    EXPECT_EQ(again.Count(engine::LogLevel::Warning), 0u);

    Put(3);
    // A good owed record stays in the store, so reading it does not count as paying it.
    EXPECT_EQ(ReadOwed("k", Holds::Number, engine::ParseInt, "no car level").value, 3);
    EXPECT_EQ(store->GetInt("k"), 3);
}

TEST_F(StoredRecord, WholeNumbersAreBoundedAndWhatDoesNotReadAsStoredIsKeptAside) {
    // A value above the range is pulled down to the highest, so 11 reads as 10, unless
    // aboveIsDamaged turns it into the damaged value 1. The damaged and lowest values are both 1,
    // so a value below the range reads 1 by either route.
    const Whole rule{.absent = 4, .damaged = 1, .lowest = 1, .highest = 10};
    // 3.0f reads as 3 because it is whole. 2.5f, NaN and 1e10f have no int value and read as
    // damaged, so 1e10f gives 1 where INT_MAX gives 10.
    struct Case {
        StoredValue stored;
        int read;
        bool kept;
        Whole rule;
    } cases[] = {
        {5, 5, false, rule},
        {" 7 ", 7, false, rule},
        {3.0f, 3, false, rule},
        {0, 1, true, rule},
        {-1, 1, true, rule},
        {INT_MIN, 1, true, rule},
        {11, 10, true, rule},
        {INT_MAX, 10, true, rule},
        {11, 1, true, {.damaged = 1, .lowest = 1, .highest = 10, .aboveIsDamaged = true}},
        {"x", 1, true, rule},
        {"", 1, true, rule},
        {2.5f, 1, true, rule},
        {kNaN, 1, true, rule},
        {1e10f, 1, true, rule},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zorvan_test::Describe(c.stored));
        store->DeleteAll();
        Put(c.stored);
        const std::string before = store->ValueText("k");
        // Without writeBack even a corrected value leaves the record itself as it was.
        EXPECT_EQ(ReadWhole("k", c.rule), c.read);
        EXPECT_EQ(Kept(), c.kept ? std::optional(before) : std::nullopt);
        EXPECT_EQ(store->ValueText("k"), before);
        // Written back, the number read replaces a value that read otherwise.
        Whole back = c.rule;
        back.writeBack = true;
        EXPECT_EQ(ReadWhole("k", back), c.read);
        // Only a corrected value is rewritten: 11 becomes "10", while " 7 " reads as 7 and keeps
        // its spaces.
        EXPECT_EQ(store->ValueText("k"), c.kept ? std::to_string(c.read) : before);
    }
    store->DeleteAll();
    // Write-back does not create a record: the absent value 4 is returned and the key stays
    // missing.
    EXPECT_EQ(ReadWhole("k", {.absent = 4, .writeBack = true}), 4);
    EXPECT_FALSE(store->HasKey("k"));
    EXPECT_FALSE(Kept());
}

}  // namespace
}  // namespace game::stored_record
