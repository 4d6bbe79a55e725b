/*
 * Checks the small helpers the game code shares: text parsers with a fallback, clock texts, angle
 * conversion, map lookup and the ordered dictionary. Parsers and clock texts are tested with
 * tables around their limits. The dictionary test runs a chain of changes and then compares keys,
 * places and values with a list built by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/core/util/DictionaryEx.h"
#include "game/core/util/MyExtension.h"
#include "game/core/util/UtilTools.h"

namespace game {
namespace {

TEST(UtilTools, ParsersFallBackToTheDefault) {
    // Spaces around the number and a leading sign are accepted, but the whole text must be a
    // number: "4x" and "1 000" give the default, not a partial value. INT64_MAX parses, and one
    // more gives the default instead of wrapping.
    const struct {
        const char* text;
        int64_t expected;
    } longs[] = {{" 42 ", 42},
                 {"-7", -7},
                 {"+8", 8},
                 {"", -1},
                 {"4x", -1},
                 {"1.5", -1},
                 {"1 000", -1},
                 {"9223372036854775807", INT64_MAX},
                 {"9223372036854775808", -1},
                 {"637000000000000000", 637000000000000000}};
    for (const auto& c : longs)
        EXPECT_EQ(UtilTools::LongParse(c.text, -1), c.expected) << c.text;

    // 2147483648 is one more than an int can hold.
    EXPECT_EQ(UtilTools::IntParse("2147483648", 5), 5);
    EXPECT_EQ(UtilTools::IntParse(" -3", 5), -3);
    EXPECT_FLOAT_EQ(UtilTools::FloatParse("1.5e2", 0), 150);
    EXPECT_FLOAT_EQ(UtilTools::FloatParse("-0.25", 0), -0.25f);
    // The decimal separator is a point; a comma makes the text invalid and the default comes back.
    EXPECT_FLOAT_EQ(UtilTools::FloatParse("1,5", 9), 9);
    // The fallbacks are the opposite of the expected value where the text decides. "2" and "0" are
    // read as false, while "yes" and the empty text are not understood and return the fallback.
    const struct {
        const char* text;
        bool fallback;
        bool expected;
    } bools[] = {{"TRUE", false, true}, {" false ", true, false}, {"1", false, true},
                 {"2", true, false},    {"0", true, false},       {"yes", true, true},
                 {"", true, true}};
    for (const auto& c : bools)
        EXPECT_EQ(UtilTools::BoolParse(c.text, c.fallback), c.expected) << c.text;
}

TEST(UtilTools, ClockTexts) {
    // Hours appear from 3600 seconds on. Negative times read as zero, and whole days are dropped,
    // so 25 hours show as 01:00:00.
    const struct {
        int seconds;
        const char* text;
    } withoutHour[] = {{0, "00:00"},           {-5, "00:00"},      {59, "00:59"},
                       {3599, "59:59"},        {3600, "01:00:00"}, {86399, "23:59:59"},
                       {25 * 3600, "01:00:00"}};
    for (const auto& c : withoutHour)
        EXPECT_EQ(UtilTools::TimeFormatWithoutHour(c.seconds), c.text) << c.seconds;

    // From 86400 seconds the days stand in front and the clock shows the rest: 604799 is 6 days
    // and 23:59:59.
    const struct {
        int64_t seconds;
        const char* text;
    } withDay[] = {{59, "00:59"},
                   {3600, "01:00:00"},
                   {86400, "1天00:00:00"},
                   {7 * 86400 - 1, "6天23:59:59"},
                   {30 * 86400, "30天00:00:00"}};
    for (const auto& c : withDay)
        EXPECT_EQ(UtilTools::TimeFormatWitDay(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(UtilTools::TimeFormat(59), "00:00:59");
    // 86461 seconds are a day and 61 seconds; this form drops the day as well.
    EXPECT_EQ(UtilTools::TimeFormat(86400 + 61), "00:01:01");
}

TEST(UtilTools, SetLayerReachesTheWholeSubtree) {
    engine::Scene scene;
    engine::GameObject& root = scene.CreateObject("root");
    engine::GameObject& leaf = root.AddChild("a").AddChild("b");
    UtilTools::SetLayer(root, 9);
    EXPECT_EQ(root.layer(), 9);
    EXPECT_EQ(leaf.layer(), 9);
}

TEST(MyExtension, AngleHelpers) {
    // 190 becomes 190 - 360 = -170. 180 is the limit and stays, and -190 comes back as given.
    EXPECT_EQ(MyExtension::ClampAngle180({190, 180, -190}), engine::Vector3(-170, 180, -190));
    // A zero vector has no direction, so the result is defined as zero angles.
    EXPECT_EQ(MyExtension::ForwardToAngle({0, 0, 0}), engine::Vector3(0, 0, 0));
    const engine::Vector3 right = MyExtension::ForwardToAngle({1, 0, 0});
    EXPECT_NEAR(right.y, 90, 1e-3);
    // The length does not matter: -2 along z is a half turn, just as -1 would be.
    const engine::Vector3 back = MyExtension::ForwardToAngle({0, 0, -2});
    EXPECT_NEAR(back.y, 180, 1e-3);
}

TEST(MyExtension, TryGetValueNeverAdds) {
    std::map<int, std::shared_ptr<int>> cache{{1, std::make_shared<int>(5)}};
    EXPECT_EQ(*MyExtension::TryGetValue(cache, 1), 5);
    // A missing key gives an empty pointer and leaves the map at one entry, where operator[] would
    // have inserted the key.
    EXPECT_EQ(MyExtension::TryGetValue(cache, 2), nullptr);
    EXPECT_EQ(cache.size(), 1u);
}

// The values by place follow the keys through every change of the dictionary: a replaced
// value keeps its key's place, a removal closes the gap, and a grown map moves no value.
TEST(DictionaryEx, ValuesByPlaceFollowTheKeys) {
    game::DictionaryEx<std::string, int> d;
    auto expectOrder = [&](const std::vector<std::pair<std::string, int>>& want) {
        // ASSERT leaves only this lambda, but that is enough to keep the loop from indexing past
        // the end.
        ASSERT_EQ(d.Count(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(d.Keys()[i], want[i].first);
            EXPECT_EQ(d.ValueAt(i), want[i].second) << want[i].first;
            // Comparing addresses shows that place and key lead to the same stored value, not to
            // two equal copies.
            EXPECT_EQ(&d.ValueAt(i), &d[want[i].first]);
        }
    };
    // Enough entries to make the storage grow several times before the changes start.
    for (int i = 0; i < 40; ++i)
        d.Add("k" + std::to_string(i), i);
    d.Set("k3", 300);
    // Removes one key from the middle, where later places must move down, and then the last one,
    // where none do.
    d.Remove("k1");
    d.Remove("k39");
    d.Set("new", -1);
    EXPECT_FALSE(d.Remove("k1"));
    std::vector<std::pair<std::string, int>> want{{"k0", 0}, {"k2", 2}, {"k3", 300}};
    for (int i = 4; i < 39; ++i)
        want.emplace_back("k" + std::to_string(i), i);
    want.emplace_back("new", -1);
    // 40 added, 2 removed and 1 new leave 39 entries: 3 written out, 35 from the loop and "new" at
    // the end.
    expectOrder(want);
    d.Clear();
    // After Clear the places start again at 0.
    d.Add("again", 5);
    expectOrder({{"again", 5}});
}

}  // namespace
}  // namespace game
