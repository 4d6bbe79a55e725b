/*
 * Builds car and level tables as text, hands them to the parsers and checks the rows that come
 * back or the reason a table is refused. Car rows come from CarLine, which fills most cells with
 * "1", so a test names just the cells it cares about, counted from 0. A refused table or coin cell
 * comes back as an empty optional. For tables the reason goes to the log, so a LogCapture has to
 * exist before the parse it observes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "game/core/data/CarTableText.h"
#include "tests/game/core/CarTableLines.h"

namespace game {
namespace {

using engine::Decimal;
using testing::CarLine;
const char* const kHeader = testing::kCarTableHeader;

TEST(CarTableText, ReadsEveryFieldFromItsCellAndSkipsTheHeader) {
    // The values all differ from each other and from the default "1", so a field read from a wrong
    // cell fails its check.
    const std::string line = CarLine(1, {{1, "闪电"},
                                         {9, "car01"},
                                         {15, "12.5"},
                                         {17, "3"},
                                         {19, "1.5e+20"},
                                         {20, "1.07"},
                                         {21, "6"},
                                         {22, "11"},
                                         {24, "15"},
                                         {26, "1500"},
                                         {28, "18.4"},
                                         {35, "120%"},
                                         {36, "7"}});
    engine::LogCapture log;
    const auto cars = ParseCarTable(std::string(kHeader) + line + "\n", "cars.txt");
    ASSERT_TRUE(cars.has_value());
    ASSERT_EQ(cars->size(), 1u);
    const CarItem& car = cars->front();
    EXPECT_EQ(car.ID, 1);
    EXPECT_EQ(car.Name, "闪电");
    EXPECT_EQ(car.car_path, "car01");
    EXPECT_EQ(car.OutputGold_second, *Decimal::Parse("12.5"));
    EXPECT_EQ(car.bonusCar_level, 3);
    EXPECT_EQ(car.Buy_Gold, *Decimal::Parse("150000000000000000000"));
    EXPECT_FLOAT_EQ(car.Add_Gold, 1.07f);
    EXPECT_EQ(car.newcar_diamond, 6);
    EXPECT_EQ(car.newcar_addiamond, 11);
    EXPECT_EQ(car.buy_diamond, 15);
    EXPECT_EQ(car.Sell_Gold, Decimal(1500));
    EXPECT_FLOAT_EQ(car.Speed, 18.4f);
    // Cell 35 feeds two fields: its text is kept as written, and its percentage becomes a factor,
    // 120% giving 1.2.
    EXPECT_EQ(car.desccontrol, "120%");
    EXPECT_FLOAT_EQ(car.driftcontrol, 1.2f);
    EXPECT_EQ(car.Merge_Exp, 7);
    EXPECT_EQ(car.Operation, "7");
    // No cell holds this path; it is built from the row's id.
    EXPECT_EQ(car.SpritePath, "Car/1");
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(CarTableText, BlanksTabsAndLineEndsAroundCellsDoNotMatter) {
    std::string spaced = CarLine(2);
    for (char& c : spaced) {
        if (c == '\t') c = ' ';
    }
    // Row 1 has blanks and tabs around it, row 2 has spaces between its cells and row 3 has
    // doubled tabs. The ids still run 1, 2, 3, since a row out of sequence would refuse the table.
    const std::string text = std::string(kHeader) + "  \t" + CarLine(1) + " \t\r\n" + spaced +
                             "\r\n" +
                             [] {
                                 std::string doubled = CarLine(3);
                                 std::string out;
                                 for (char c : doubled)
                                     out += (c == '\t') ? std::string("\t\t") : std::string(1, c);
                                 return out;
                             }() +
                             "\n";
    const auto cars = ParseCarTable(text, "cars.txt");
    ASSERT_TRUE(cars.has_value());
    ASSERT_EQ(cars->size(), 3u);
    for (const CarItem& car : *cars) {
        EXPECT_EQ(car.Merge_Exp, 1) << car.ID;  // cell 36 is still cell 36
        // Most default cells hold "1", so a shift by one cell could pass the check of cell 36; it
        // shows here, because "85%" stands in cell 35 alone.
        EXPECT_EQ(car.desccontrol, "85%");
        EXPECT_EQ(car.SpritePath, "Car/" + std::to_string(car.ID));
    }
}

// An exponent is read only after "e+", so "1e5" and "1.5e-2" are refused. The upper limit lies
// between 7e+28 and 8e+28.
TEST(CarTableText, CoinCells) {
    const struct {
        const char* text;
        const char* value;  // null: refused
    } cases[] = {{"1500", "1500"},
                 {"1.5e+20", "150000000000000000000"},
                 {"2.5e+15", "2500000000000000"},
                 {"7e+28", "70000000000000000000000000000"},
                 {"1e+0", "1"},
                 {"8e+28", nullptr},  // beyond the decimal range
                 {"1e+29", nullptr},
                 {"1.5E+20", nullptr},  // only the lower-case marker
                 {"1.5e-2", nullptr},
                 {"1e5", nullptr},
                 {"abc", nullptr},
                 {"", nullptr}};
    for (const auto& c : cases) {
        const auto value = ParseCoinCell(c.text);
        if (c.value == nullptr) {
            EXPECT_FALSE(value.has_value()) << c.text;
        } else {
            ASSERT_TRUE(value.has_value()) << c.text;
            EXPECT_EQ(*value, *Decimal::Parse(c.value)) << c.text;
        }
    }
}

TEST(CarTableText, AMalformedTableIsRefusedWithItsFileAndLine) {
    // Each case spoils the second car row in one way. The 5000-byte cell sits in a line well under
    // 65536 bytes, so the limit on a cell is its own. "1e+5" fails in cell 15 although cell 19
    // takes that notation. The final "x" keeps the 70000 blanks from being trailing ones.
    const struct {
        std::string line2;
        const char* why;
    } cases[] = {{CarLine(3), "row id 3 stands where id 2 belongs"},
                 {CarLine(2).substr(0, CarLine(2).rfind('\t')), "36 cells, at least 37 needed"},
                 {CarLine(2, {{28, "fast"}}), "cell 28 \"fast\""},
                 {CarLine(2, {{19, "9e+28"}}), "cell 19 \"9e+28\""},
                 {CarLine(2, {{15, "1e+5"}}), "cell 15"},
                 {CarLine(2, {{1, std::string(5000, 'x')}}), "a cell is 5000 bytes long"},
                 {CarLine(2) + std::string(70'000, ' ') + "x", "bytes long, at most 65536"}};
    for (const auto& c : cases) {
        engine::LogCapture log;
        const auto cars = ParseCarTable(std::string(kHeader) + CarLine(1) + "\n" + c.line2 + "\n",
                                        "data/cars.txt");
        // One bad row refuses the whole table, the good first row included.
        EXPECT_FALSE(cars.has_value()) << c.why;
        // Stops the test unless there is exactly one line, which the messages below index.
        ASSERT_EQ(log.Lines().size(), 1u) << c.why;
        EXPECT_TRUE(log.Contains("data/cars.txt: line 2: ")) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains(c.why)) << log.Lines()[0].text;
    }
}

TEST(CarTableText, LevelRowsMustCountFromOne) {
    engine::LogCapture log;
    const auto levels =
        ParseLevelTable("lvl exp slot coin dia\n1 10 4 400 12\n2 26 5 1.5 14\n", "levels.txt");
    ASSERT_TRUE(levels.has_value());
    ASSERT_EQ(levels->size(), 2u);
    EXPECT_EQ((*levels)[1].max_slot, 5);
    EXPECT_EQ((*levels)[1].levelup_coin, *Decimal::Parse("1.5"));
    // The header's content does not matter, "h" will do. This table fails because its first row
    // has id 2, the next because its row has four cells instead of five.
    EXPECT_FALSE(ParseLevelTable("h\n2 10 4 400 12\n", "levels.txt").has_value());
    EXPECT_FALSE(ParseLevelTable("h\n1 10 4 400\n", "levels.txt").has_value());
    // One error for each refused table; the good table parsed first adds none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace game
