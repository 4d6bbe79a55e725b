/*
 * Checks the texts the game builds for numbers, distances, joined values and log lines, along with
 * the random draw from a list. Most tests are tables of input and expected text, chosen around the
 * points where a suffix, a unit or a rounding changes. The log test captures the lines and
 * compares both their text and their level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "game/core/services/LogSystem.h"
#include "game/core/util/MyExtension.h"
#include "game/core/util/UtilTools.h"

namespace game {
namespace {

using engine::Decimal;

TEST(FormatNum, SuffixLadderWithTwoDecimals) {
    // The suffix is chosen from the amount before rounding, so 999.5 becomes "1000" and 999999.999
    // becomes "1000.00k" instead of moving up a step. Amounts below 1000, negative ones included,
    // get no suffix and no decimals, and -0.4 loses its sign. The long amount ending in 335 is the
    // largest a 96-bit decimal holds.
    const struct {
        const char* amount;
        const char* text;
    } cases[] = {{"999.4", "999"},
                 {"999.5", "1000"},
                 {"1000", "1.00k"},
                 {"1234567", "1.23m"},
                 {"999999.999", "1000.00k"},
                 {"1005", "1.01k"},  // half away from zero
                 {"2500000000", "2.50b"},
                 {"1000000000000", "1.00t"},
                 {"1000000000000000", "1.00aa"},
                 {"1e18", "1.00ab"},
                 {"1e21", "1.00ac"},
                 {"1000000000000000000000000", "1.00ad"},
                 {"100000000000000000000000000", "100.00ad"},
                 {"1000000000000000000000000000", "1.00ae"},
                 {"79228162514264337593543950335", "79.23ae"},
                 {"0", "0"},
                 {"-5000", "-5000"},
                 {"-0.4", "0"}};
    for (const auto& c : cases) {
        // Parse's result is dereferenced unchecked, so each amount in the table must be a valid
        // decimal text.
        EXPECT_EQ(MyExtension::FormatNum(*Decimal::Parse(c.amount), 2), c.text) << c.amount;
    }
    EXPECT_EQ(MyExtension::FormatNum(Decimal(1234567), 0), "1m");
    EXPECT_EQ(MyExtension::FormatNum(Decimal(1234567), 3), "1.235m");
}

TEST(FormatNum, CoinTotalsAsDoublesEvenBeyondTheDecimalRange) {
    // 7.9e28 still fits a decimal and 1e30 does not. Past the last suffix, "ae" for 1e27, the
    // number in front just grows: 3.4e38 / 1e27 = 340000000000.
    const struct {
        double coin;
        const char* text;
    } cases[] = {{200, "200"},
                 {1234567.0, "1.23m"},
                 {1.5e20, "150.00ab"},
                 {7.9e28, "79.00ae"},
                 {1e30, "1000.00ae"},
                 {3.4e38, "340000000000.00ae"},
                 {-1e30, "-1000000000000000000000000000000"}};
    for (const auto& c : cases)
        EXPECT_EQ(MyExtension::FormatNum(c.coin, 2), c.text) << c.coin;
}

TEST(DistanceToString, MetresThenKilometres) {
    // The unit is chosen before rounding here too: 999.6 is below 1000, so it stays in metres and
    // reads "1000m".
    const struct {
        float metres;
        const char* text;
    } cases[] = {
        {999.4f, "999m"}, {999.6f, "1000m"}, {1000, "1.00km"}, {1500, "1.50km"}, {0, "0m"}};
    for (const auto& c : cases)
        EXPECT_EQ(MyExtension::DistanceToString(c.metres), c.text) << c.metres;
}

TEST(GetRandomList, DrawsDistinctElementsAndLeavesTheSourceAlone) {
    const std::vector<char> source = {'A', 'B', 'C', 'D', 'E'};
    // A fixed seed makes the draws, and so the counts below, the same on every run.
    engine::Random random(7);
    std::vector<char> all = MyExtension::GetRandomList(source, 5, random);
    EXPECT_EQ(source, (std::vector<char>{'A', 'B', 'C', 'D', 'E'}));
    std::vector<char> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, source);
    EXPECT_TRUE(MyExtension::GetRandomList(source, 0, random).empty());
    // Asking for more than the list holds gives the whole list, not an error or repeats.
    EXPECT_EQ(MyExtension::GetRandomList(source, 9, random).size(), 5u);

    // Every element comes first about as often as any other.
    int firsts[5] = {};
    for (int i = 0; i < 5000; ++i)
        ++firsts[MyExtension::GetRandomList(source, 2, random)[0] - 'A'];
    // 5000 draws over 5 elements give 1000 each on average with a standard deviation of about 28,
    // so 150 is a wide margin that still catches a biased draw.
    for (int count : firsts)
        EXPECT_NEAR(count, 1000, 150);
}

TEST(UtilTools, StringBuilderUsesTheDefaultTextOfEachValue) {
    EXPECT_EQ(UtilTools::StringBuilder("Sounds/", std::string("Merge")), "Sounds/Merge");
    // The float prints as 0.1, not as the longer digits it would show once widened to double.
    EXPECT_EQ(UtilTools::StringBuilder(12, "/", 2.5, "/", 0.1f, "/", true, "/", Decimal(7)),
              "12/2.5/0.1/True/7");
    EXPECT_EQ(UtilTools::StringBuilder(1e20), "1E+20");
    EXPECT_EQ(UtilTools::StringBuilder(static_cast<const char*>(nullptr), "x"), "x");
    EXPECT_EQ(UtilTools::StringBuilder(), "");
    // Arguments are picked by index, not by order, and doubled braces stand for single ones.
    EXPECT_EQ(UtilTools::FormatWith("{1}-{0}-{{}}", 1, "b"), "b-1-{}");
}

TEST(LogSystem, PassesMessagesOnUnchangedAtTheirLevel) {
    engine::LogCapture log;
    LogSystem::Log("plain");
    LogSystem::LogFormat("{0}+{1}", 1, 2.5);
    LogSystem::LogWarning(3);
    LogSystem::LogWarningFormat("w{0}", "x");
    LogSystem::LogError("bad");
    LogSystem::LogErrorFormat("e{0}", 4);
    LogSystem::LogException(std::runtime_error("thrown"));
    // Stops the test on a wrong count, because the loop below indexes the captured lines.
    ASSERT_EQ(log.Lines().size(), 7u);
    const std::vector<std::string> texts = {"plain", "1+2.5", "3", "wx", "bad", "e4", "thrown"};
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(log.Lines()[i].text, texts[i]);
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    // The exception counts as an error, next to LogError and LogErrorFormat.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

}  // namespace
}  // namespace game
