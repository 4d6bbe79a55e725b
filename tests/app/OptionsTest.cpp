/*
 * Feeds argument lists to ParseOptions and reads back a ParseResult, which holds either options or
 * an error text. The cases check that values land in their fields, that one bad argument refuses
 * the whole list, where the numeric limits lie, and what a level range depends on.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace app {

TEST(Options, ParsesEveryOption) {
    ParseResult r = ParseOptions({"--headless", "--frames", "10", "--profile", "/tmp/p", "--data",
                                  "d", "--script", "s.txt", "--fixed-step", "--screenshot", "a.png",
                                  "--seconds", "2.5", "--tester-panel", "--road-test", "7",
                                  "--draw-shots-only", "--real-pace"});
    // ASSERT rather than EXPECT: the lines below dereference options, so the test has to stop here
    // if the list was refused.
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->frames, 10);
    EXPECT_EQ(r.options->profileDir, "/tmp/p");
    EXPECT_EQ(r.options->dataDir, "d");
    EXPECT_EQ(r.options->scriptFile, "s.txt");
    EXPECT_TRUE(r.options->fixedStep);
    EXPECT_EQ(r.options->screenshotFile, "a.png");
    EXPECT_DOUBLE_EQ(*r.options->seconds, 2.5);
    EXPECT_TRUE(r.options->testerPanel);
    EXPECT_EQ(r.options->roadTest, 7);
    EXPECT_TRUE(r.options->drawShotsOnly);
    EXPECT_TRUE(r.options->realPace);
}

TEST(Options, RefusesWhatItDoesNotUnderstand) {
    // A level range is refused when it runs backwards (5-3), leaves 1 to 3000, or lacks its second
    // number. It also needs both --headless and --bot, and cannot be combined with --endless.
    for (auto args : std::vector<std::vector<std::string>>{
             {"--bogus"},
             {"--frames"},
             {"--frames", "x"},
             {"--frames", "-1"},
             {"--data"},
             {"--road-test", "0"},
             {"--road-test", "3001"},
             {"--profile"},
             {"--profile", ""},
             {"--headless", "--bot", "--levels", "5-3"},
             {"--headless", "--bot", "--levels", "0-3"},
             {"--headless", "--bot", "--levels", "1-3001"},
             {"--headless", "--bot", "--levels", "7"},
             {"--bot", "--levels", "1-3"},
             {"--headless", "--levels", "1-3"},
             {"--headless", "--bot", "--endless", "--levels", "1-3"},
             {"--bot", "--bot-late"},
             {"--bot", "--bot-late", "5.5"}}) {
        ParseResult r = ParseOptions(args);
        EXPECT_FALSE(r.options) << args.back();
        EXPECT_FALSE(r.error.empty());
    }
}

// A length the run cannot reach (infinite, or days beyond any use) would keep it going until it is
// killed; an empty script name would mean no script. The longest lengths are still taken.
TEST(Options, LengthsAreFiniteAndInRangeAndAScriptIsNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // empty: taken
    };
    // 4294967296 is 2^32, which would wrap to 0 in a 32-bit count and look valid. 1e308 is finite
    // but out of range, and nan compares false with both bounds, so a check for "too small or too
    // large" alone would let it through.
    for (const Case& c : std::vector<Case>{
             {{"--frames", "4294967296"}, "--frames needs a count from 0 to 20000000"},
             {{"--frames", "20000001"}, "--frames needs a count from 0 to 20000000"},
             {{"--seconds", "inf"}, "--seconds needs a number from 0 to 333333"},
             {{"--seconds", "1e308"}, "--seconds needs a number from 0 to 333333"},
             {{"--seconds", "333333.5"}, "--seconds needs a number from 0 to 333333"},
             {{"--seconds", "nan"}, "--seconds needs a number from 0 to 333333"},
             {{"--script", ""}, "--script needs a file"},
             {{"--frames", "20000000", "--seconds", "333333"}, ""},
             {{"--frames", "0", "--seconds", "0"}, ""}}) {
        ParseResult r = ParseOptions(c.args);
        EXPECT_EQ(r.error, c.error) << c.args[1];
        // *c.error is the first character of the expected text, so it is zero exactly for the
        // cases marked as taken.
        EXPECT_EQ(r.options.has_value(), !*c.error) << c.args[1];
    }
}

// A sweep's range: the first level is the bot's level, the last is kept apart.
TEST(Options, LevelsGiveTheBotARangeOfLevelRaces) {
    // --levels comes before the --bot and --headless it depends on, so that condition can only be
    // judged once the whole list is read.
    ParseResult r = ParseOptions({"--levels", "2951-3000", "--car", "1", "--bot", "--headless"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->botLevel, 2951);
    EXPECT_EQ(r.options->botLevelTo, 3000);
    EXPECT_TRUE(r.options->botLevelGiven);
    EXPECT_EQ(r.options->botCar, 1);
}

}  // namespace app
