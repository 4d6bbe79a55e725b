/*
 * Exercises the store through its public calls: what a write leaves for the different reads, when
 * it is committed, and which folder is used by default. Tests of persistence write inside an inner
 * block, whose end closes the store, and then open the same folder again, so the later reads come
 * from the file. Tests of defaults and conversions need no file and use a store in memory. The
 * last test goes through the static PlayerPrefs calls, which act on the bound store and so must be
 * unbound before that store ends.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>

#include "engine/base/Log.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

// Texts the profile and its features really store, and bytes that trip naive handling.
const std::string kAwkwardTexts[] = {
    "",
    "1-0-0-0-4",
    "0,0,0,0,0,0,0",
    "2025,3,7",
    "高手请改名",
    "line one\nline two\r\n",
    "quotes \" ' ` and a \\ backslash",
    "'); DROP TABLE prefs; --",
    std::string("before\0after", 12),
    std::string("\0", 1),
    "\xff\xfe not UTF-8 \xc3",
    std::string(200000, 'x'),
};

// The empty text is a key like any other, and the last one holds both kinds of quote, which would
// break a statement that had the key pasted into it.
const std::string kAwkwardKeys[] = {
    "Zorvan_Coin", "CarBuyCount12", "PromoAds.showTime", "a key with spaces", "名字", "", "k'\"",
};

TEST(KeyValueStore, ValuesOfEveryKindSurviveReopening) {
    TempFolder folder;
    const int ints[] = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // Edges of the format: 0.1f has no exact decimal form, denorm_min is the smallest positive
    // float, and negative zero and infinity carry a sign that a careless conversion through text
    // could lose.
    const float floats[] = {0.1f,
                            -0.0f,
                            1e30f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity()};
    {
        auto store = KeyValueStore::Open(folder.Path());
        ASSERT_TRUE(store);
        // The prefixes "i", "f" and "t" keep the kinds apart; under a shared key the later write
        // would replace the earlier value.
        for (size_t i = 0; i < std::size(ints); ++i)
            store->SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) {
            store->SetFloat("f" + std::to_string(i), floats[i]);
        }
        // Kept out of the array because NaN is unequal even to itself and needs isnan below.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        for (size_t i = 0; i < std::size(kAwkwardTexts); ++i) {
            store->SetString("t" + std::to_string(i), kAwkwardTexts[i]);
        }
        for (const std::string& key : kAwkwardKeys)
            store->SetString(key, "value of " + key);
        store->Save();
    }
    auto store = KeyValueStore::Open(folder.Path());
    ASSERT_TRUE(store);
    for (size_t i = 0; i < std::size(ints); ++i) {
        // The default 42 is not among the stored numbers, so a lost row cannot pass for a kept
        // one.
        EXPECT_EQ(store->GetInt("i" + std::to_string(i), 42), ints[i]) << i;
    }
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float read = store->GetFloat("f" + std::to_string(i), 42);
        EXPECT_EQ(read, floats[i]) << i;
        // -0.0f == 0.0f holds, so equality alone would miss a lost sign.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 42)));
    for (size_t i = 0; i < std::size(kAwkwardTexts); ++i) {
        EXPECT_EQ(store->GetString("t" + std::to_string(i), "default"), kAwkwardTexts[i]) << i;
    }
    for (const std::string& key : kAwkwardKeys) {
        EXPECT_EQ(store->GetString(key), "value of " + key) << key;
    }
    // Keys differing only after an embedded NUL stay apart.
    store->SetInt(std::string("k\0a", 3), 1);
    // The length 3 is spelled out because a plain literal would end at the NUL and make all of
    // these keys "k". That key itself was never written, so it reads as 0.
    store->SetInt(std::string("k\0b", 3), 2);
    EXPECT_EQ(store->GetInt(std::string("k\0a", 3)), 1);
    EXPECT_EQ(store->GetInt("k"), 0);
}

TEST(KeyValueStore, ReadsOfMissingKeysGiveTheDefault) {
    auto store = KeyValueStore::OpenInMemory();
    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetInt("absent", 3), 3);
    EXPECT_EQ(store->GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("absent"), "");
    EXPECT_EQ(store->GetString("absent", "1-0-0-0"), "1-0-0-0");
    EXPECT_FALSE(store->HasKey("absent"));
    EXPECT_FALSE(store->FindInt("absent"));
    // A stored empty text gives the same answer, so only HasKey or FindString can tell the two
    // apart.
    EXPECT_EQ(store->ValueText("absent"), "");
}

// A number stored as a text by another hand still reads as the number; any other value of
// another kind reads as the default and stays there, whole, for the caller to keep.
TEST(KeyValueStore, ANumberReadsFromATextOfJustThatNumber) {
    // A stored value and what each read makes of it. An empty optional means that Find gives
    // nothing and Get falls back to the caller's default.
    struct Case {
        KeyValueStore::Value stored;
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<std::string> asText;
        std::string valueText;
    };
    // Spaces around a number are allowed but not within it: " -7 " is -7, while "3 0" is no
    // number. "99999999999" is beyond an int yet still a float, and "nan" is refused. Only texts
    // are converted: the int 7 does not read as a float, nor 7.5f as a text.
    const Case cases[] = {
        {std::string("30"), 30, 30.0f, "30", "30"},
        {std::string(" -7 "), -7, -7.0f, " -7 ", " -7 "},
        {std::string("2.5"), {}, 2.5f, "2.5", "2.5"},
        {std::string("1E+20"), {}, 1e20f, "1E+20", "1E+20"},
        {std::string("99999999999"), {}, 99999999999.0f, "99999999999", "99999999999"},
        {std::string("30x"), {}, {}, "30x", "30x"},
        {std::string("3 0"), {}, {}, "3 0", "3 0"},
        {std::string("nan"), {}, {}, "nan", "nan"},
        {std::string(""), {}, {}, "", ""},
        {std::string("5-0-0-100-4"), {}, {}, "5-0-0-100-4", "5-0-0-100-4"},
        {7, 7, {}, {}, "7"},
        {7.5f, {}, 7.5f, {}, "7.5"},
        {0.1f, {}, 0.1f, {}, "0.1"},
    };
    for (const Case& c : cases) {
        auto store = KeyValueStore::OpenInMemory();
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The branches must be `if constexpr`, since each setter takes one kind and the
                // others would not compile for it.
                if constexpr (std::is_same_v<T, int>) store->SetInt("k", v);
                if constexpr (std::is_same_v<T, float>) store->SetFloat("k", v);
                if constexpr (std::is_same_v<T, std::string>) store->SetString("k", v);
            },
            c.stored);
        SCOPED_TRACE(c.valueText);
        // Begun after the write, so only the reads count. Even "30", which every Find accepts,
        // gives a warning, because it is a text read as a number; "30x" fails three number reads
        // and still gives just one.
        LogCapture log;
        EXPECT_EQ(store->FindInt("k"), c.asInt);
        EXPECT_EQ(store->FindFloat("k"), c.asFloat);
        EXPECT_EQ(store->FindString("k"), c.asText);
        EXPECT_EQ(store->GetInt("k", -1), c.asInt.value_or(-1));
        EXPECT_EQ(store->GetString("k", "d"), c.asText.value_or("d"));
        EXPECT_EQ(store->ValueText("k"), c.valueText);
        EXPECT_TRUE(store->HasKey("k"));
        // A read of another kind says so, once for the key.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    }

    // A write of another kind replaces the value and its kind.
    auto store = KeyValueStore::OpenInMemory();
    store->SetInt("int", 7);
    store->SetString("int", "now a text");
    // The new text is no number, so the integer read gets its default and not the old 7.
    EXPECT_EQ(store->GetInt("int", -1), -1);
    EXPECT_EQ(store->GetString("int"), "now a text");
}

TEST(KeyValueStore, DeletionsReachTheFile) {
    TempFolder folder;
    {
        auto store = KeyValueStore::Open(folder.Path());
        ASSERT_TRUE(store);
        store->SetInt("kept", 1);
        store->SetInt("deleted", 2);
        store->SetString("wiped", "x");
        // Saved first so that the rows are in the file, and the deletion has to remove one there
        // and not merely drop a waiting write.
        store->Save();
        store->DeleteKey("deleted");
        // Deleting a key that does not exist is harmless.
        store->DeleteKey("never there");
        EXPECT_FALSE(store->HasKey("deleted"));
        store->Save();
    }
    {
        auto store = KeyValueStore::Open(folder.Path());
        EXPECT_EQ(store->GetInt("kept"), 1);
        EXPECT_FALSE(store->HasKey("deleted"));
        // Deleting everything, then writing in the same commit, keeps only the new write.
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("kept"));
        store->SetInt("after", 3);
        store->CommitPending();
    }
    auto store = KeyValueStore::Open(folder.Path());
    EXPECT_FALSE(store->HasKey("kept"));
    // "wiped" was still in the file after the first block, so its absence is the work of
    // DeleteAll.
    EXPECT_FALSE(store->HasKey("wiped"));
    EXPECT_EQ(store->GetInt("after"), 3);
}

TEST(KeyValueStore, PendingWritesAreCommittedByFrameEndSaveOrClosing) {
    TempFolder folder;
    {
        auto store = KeyValueStore::Open(folder.Path());
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->HasPending());
        store->SetInt("frame", 1);
        EXPECT_TRUE(store->HasPending());
        store->CommitPending();
        EXPECT_FALSE(store->HasPending());

        // Writing what is already there changes nothing and needs no commit.
        store->SetInt("frame", 1);
        EXPECT_FALSE(store->HasPending());

        // Two stores on one file see each other's commits when they open.
        EXPECT_EQ(KeyValueStore::Open(folder.Path())->GetInt("frame"), 1);
        // Left pending on purpose: only the closing at the end of this block can commit it.
        store->SetString("at quit", "bye");
    }
    auto store = KeyValueStore::Open(folder.Path());
    EXPECT_EQ(store->GetInt("frame"), 1);
    EXPECT_EQ(store->GetString("at quit"), "bye");
}

TEST(KeyValueStore, OpenFailsCleanlyWhenTheFolderCannotBeMade) {
    TempFolder folder;
    // A regular file as the parent makes creating the folder fail whatever rights the test runs
    // with, which a read-only folder would not do for root.
    const std::filesystem::path file = folder.Path() / "a file";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    LogCapture log;
    EXPECT_EQ(KeyValueStore::Open(file / "profile"), nullptr);
    EXPECT_TRUE(log.Contains("cannot create the folder"));
}

TEST(KeyValueStore, DefaultFolderFollowsTheDataHomeVariable) {
    struct Case {
        std::optional<std::string> data_home;
        std::string home;
        std::filesystem::path expected;
    };
    // Only an absolute data home is used; a relative, empty or unset one falls back to
    // ".local/share" under the home folder.
    const Case cases[] = {
        {"/data/home", "/home/p", "/data/home/zorvan"},
        {"relative/ignored", "/home/p", "/home/p/.local/share/zorvan"},
        {"", "/home/p", "/home/p/.local/share/zorvan"},
        {std::nullopt, "/home/p", "/home/p/.local/share/zorvan"},
    };
    // Copies the text, since a later setenv may invalidate what getenv returned, and keeps an
    // unset variable apart from an empty one.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    // Serves both to set up each case and to put the old state back; an empty optional removes the
    // variable.
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    const auto old_data_home = saved("XDG_DATA_HOME");
    const auto old_home = saved("HOME");
    for (const Case& c : cases) {
        restore("XDG_DATA_HOME", c.data_home);
        setenv("HOME", c.home.c_str(), 1);
        // The environment belongs to the whole process, so this must not be an ASSERT: that would
        // leave the test before the old values are restored.
        EXPECT_EQ(KeyValueStore::DefaultFolder(), c.expected) << c.data_home.value_or("(unset)");
    }
    restore("XDG_DATA_HOME", old_data_home);
    restore("HOME", old_home);
}

TEST(PlayerPrefs, UsesTheBoundStoreElseAProcessStore) {
    // With nothing bound, the calls go to a store that lasts beyond this binding, as the later
    // read of "unbound" shows.
    PlayerPrefs::Bind(nullptr);
    PlayerPrefs::SetInt("unbound", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("unbound"), 5);

    auto store = KeyValueStore::OpenInMemory();
    store->SetString("PlayerName", "高手请改名");
    // Bind gets a plain pointer, and the test goes on owning the store.
    PlayerPrefs::Bind(store.get());
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "高手请改名");
    // A bound store stands alone: keys missing from it are not looked up in the process store.
    EXPECT_FALSE(PlayerPrefs::HasKey("unbound"));
    PlayerPrefs::SetFloat("ChallengDistance", 800);
    EXPECT_EQ(store->GetFloat("ChallengDistance"), 800);

    // Unbound while `store` is still alive, so no later call can reach a destroyed one. The
    // process store has kept its 5 and received nothing written in between.
    PlayerPrefs::Bind(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("unbound"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("ChallengDistance"));
}

}  // namespace
}  // namespace engine
