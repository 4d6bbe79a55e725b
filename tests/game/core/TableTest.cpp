/*
 * Checks how tab-separated text becomes table rows and how loaded rows are looked up. The first
 * tests hand text straight to a table object's Load and inspect the returned problems, the rows
 * and the log. The later ones write files into a temporary data folder and go through the static
 * Table and Tables calls, which share the loaded rows, so each test loads the tables it reads. A
 * bad line or cell costs only itself and is reported, while the rest of the table still loads.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/core/data/EconomyTables.h"
#include "game/core/data/RoadTables.h"
#include "game/core/data/Table.h"
#include "tests/game/core/TempDataDir.h"

namespace game {
namespace {

using engine::LogCapture;

TEST(Table2Load, ReadsColumnsByHeaderNameAndRunsPostLoad) {
    // Columns out of field order, an unknown column, a missing column (icon) and an empty cell.
    itemDataObj asset;
    LogCapture log;
    // Cells follow the header and not the field order: the first cell, 2, goes to level and the
    // second, 7, to id. Neither the unknown column nor the missing icon column counts as a
    // problem.
    const auto problems = asset.Load(
        "level\tid\tunknown\tname\tprice\ttype\tvalue\tactive\tdesc\n"
        "2\t7\tx\tcard\t1.5\t1\t30\t0\t\n",
        "items.tsv");
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(log.Lines().size(), 0u);
    ASSERT_EQ(asset.values.size(), 1u);
    const itemData& row = *asset.values[0];
    EXPECT_EQ(row.id, 7);
    EXPECT_EQ(row.level, 2);
    EXPECT_EQ(row.name, "card");
    EXPECT_FLOAT_EQ(row.price, 1.5f);
    EXPECT_EQ(row.value, 30);
    EXPECT_EQ(row.desc, "");
    EXPECT_EQ(row.icon, "");
    // The index maps an id to its position in values, so id 7 leads to row 0.
    EXPECT_EQ(asset.indexes.at(7), 0);
    EXPECT_EQ(asset.file, "items.tsv");
}

TEST(Table2Load, ReportsBadLinesWithTheirOwnFileAndLineNumber) {
    offlinerewardDataObj asset;
    LogCapture log;
    const auto problems = asset.Load(
        "min_time\tmax_time\trevenue_multiple\r\n"  // CRLF ends
        "10\t60\t1.0\r\n"                           // line 1
        " \t \r\n"                                  // line 2: blank, skipped, still counted
        "60\t600\r\n"                               // line 3: one cell short
        "abc\t700\t0.5\textra\r\n"                  // line 4: bad int, extra cell ignored
        "10\t90\t2\r\n"                             // line 5: id 10 again
        "600\t1200\t0.25",                          // line 6: no final line end
        "data/offline.tsv");
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "Not match Line:3 in Table:data/offline.tsv");
    // rfind with position 0 matches only at the start, so this pins the beginning of the message
    // and leaves its ending free.
    EXPECT_EQ(problems[1].rfind(
                  "Can't Parse Line:4 Field:int min_time Value:abc in Table:data/offline.tsv ", 0),
              0u)
        << problems[1];
    EXPECT_EQ(problems[2], "Can't Add Same ID:10 in Table:data/offline.tsv Line:5");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);

    // The bad-int row is kept with the field at its default; the duplicate is dropped.
    ASSERT_EQ(asset.values.size(), 3u);
    EXPECT_EQ(asset.values[0]->max_time, 60);
    // This table's id is min_time, the column named in the duplicate report, so the row whose id
    // did not parse is still kept, with 0 in that field.
    EXPECT_EQ(asset.values[1]->min_time, 0);
    EXPECT_EQ(asset.values[1]->max_time, 700);
    EXPECT_EQ(asset.values[2]->min_time, 600);
    EXPECT_FLOAT_EQ(asset.values[2]->revenue_multiple, 0.25f);
    EXPECT_EQ(asset.lines, (std::vector<int>{1, 4, 6}));
}

// A damaged or hostile text costs neither memory nor log: an overlong line is refused before it
// is split, an overlong cell leaves its field at the default, and no message carries either.
TEST(Table2Load, OverlongLinesAndCellsAreRefusedWithAShortMessage) {
    offlinerewardDataObj asset;
    LogCapture log;
    // One byte over the limit, the smallest cell that must be refused.
    const std::string hugeCell(kMaxTableCellBytes + 1, '7');
    std::string manyCells;
    // Each cell is tiny, so this line breaks only the limit on the whole line and not the one on a
    // cell.
    for (size_t i = 0; manyCells.size() <= kMaxTableLineBytes; ++i)
        manyCells += "1\t";
    const auto problems = asset.Load(
        "min_time\tmax_time\trevenue_multiple\n"
        "10\t60\t1.0\n" +
            manyCells + "\n20\t" + hugeCell + "\t0.5\n",
        "data/offline.tsv");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].rfind("Too long Line:2 in Table:data/offline.tsv: a line of ", 0), 0u)
        << problems[0].substr(0, 200);
    // The failure output is cut to 200 characters because a message that wrongly carried the cell
    // would flood it.
    EXPECT_EQ(
        problems[1].rfind("Too long Line:3 in Table:data/offline.tsv: a cell of int max_time", 0),
        0u)
        << problems[1].substr(0, 200);
    for (const auto& line : log.Lines())
        EXPECT_LT(line.text.size(), 200u);
    ASSERT_EQ(asset.values.size(), 2u);
    EXPECT_EQ(asset.values[1]->min_time, 20);
    EXPECT_EQ(asset.values[1]->max_time, 0);
}

TEST(Table2Load, ConvertsEachFieldType) {
    struct Case {
        const char* cell;
        bool ok;
        float value;
    };
    // A leading plus, an exponent and surrounding spaces are accepted. A decimal comma, "nan" and
    // plain words are refused and leave the field at 0.
    const Case cases[] = {{"0.5", true, 0.5f}, {"+2", true, 2.0f},  {"-1.25", true, -1.25f},
                          {"1e3", true, 1000}, {" 3 ", true, 3.0f}, {"1,5", false, 0},
                          {"nan", false, 0},   {"x", false, 0}};
    for (const Case& c : cases) {
        offlinerewardDataObj asset;
        LogCapture log;
        const auto problems = asset.Load(
            std::string("min_time\tmax_time\trevenue_multiple\n1\t2\t") + c.cell + "\n", "t");
        EXPECT_EQ(problems.empty(), c.ok) << c.cell;
        // The row exists whether or not its last cell parsed, since a bad cell costs only its own
        // field.
        ASSERT_EQ(asset.values.size(), 1u);
        EXPECT_FLOAT_EQ(asset.values[0]->revenue_multiple, c.value) << c.cell;
    }
    // Out-of-range integers are refused rather than wrapped.
    offlinerewardDataObj asset;
    LogCapture log;
    // 4294967296 is 2 to the 32nd and would wrap to 0 in 32 bits, the same as the field's default,
    // so the reported problem is what shows the refusal. The absent revenue_multiple column adds
    // no problem of its own.
    EXPECT_EQ(asset.Load("min_time\tmax_time\n1\t4294967296\n", "t").size(), 1u);
    EXPECT_EQ(asset.values[0]->max_time, 0);
}

class RoadTableTest : public ::testing::Test {
  protected:
    // Builds one part file with a row per id, in the order given. Diamonds are ten times the id,
    // so a row found by id can be checked: id 9 must carry 90.
    static std::string RoadText(std::initializer_list<int> ids) {
        std::string text = "ID\tdiamonds\tspeedmax\tblock1\tblock2\n";
        for (int id : ids)
            text += std::to_string(id) + "\t" + std::to_string(id * 10) + "\t25\t1\t0\n";
        return text;
    }
    // Built anew for each test, so files written by one test are not there for the next.
    TempDataDir dir;
};

TEST_F(RoadTableTest, AppendsTheThreePartsInOrder) {
    dir.Write("roadDataObj1.tsv", RoadText({5, 3}));
    dir.Write("roadDataObj2.tsv", RoadText({1}));
    dir.Write("roadDataObj3.tsv", RoadText({9, 2}));
    LogCapture log;
    // One Load call reads all three numbered files. Rows keep file order and are not sorted by id:
    // 5, 3, then 1, then 9, 2 take positions 0 to 4.
    EXPECT_TRUE(Table<roadData>::Load<roadDataObj>("").empty());
    EXPECT_EQ(Table<roadData>::GetRowCount(), 5);
    EXPECT_EQ(Table<roadData>::FindRow(5), 0);
    EXPECT_EQ(Table<roadData>::FindRow(3), 1);
    EXPECT_EQ(Table<roadData>::FindRow(1), 2);
    EXPECT_EQ(Table<roadData>::FindRow(9), 3);
    EXPECT_EQ(Table<roadData>::FindRow(2), 4);
    // An unknown id gives -1 as a position and null as a row, so callers must check before using
    // either.
    EXPECT_EQ(Table<roadData>::FindRow(4), -1);
    EXPECT_EQ(Table<roadData>::Find(4), nullptr);
    ASSERT_NE(Tables::Find<roadData>(9), nullptr);
    EXPECT_EQ(Tables::Find<roadData>(9)->diamonds, 90);
    // Block counts from one: RoadText sets block1 to 1 and block2 to 0, so a count from zero would
    // read 0 here.
    EXPECT_EQ(Table<roadData>::Find(9)->Block(1), 1);

    // Valid positions are 0 to 4. One step outside on either side gives null.
    EXPECT_EQ(Table<roadData>::GetRow(-1), nullptr);
    EXPECT_EQ(Table<roadData>::GetRow(5), nullptr);
    ASSERT_NE(Tables::GetRow<roadData>(0), nullptr);
    EXPECT_EQ(Tables::GetRow<roadData>(0)->ID, 5);
    EXPECT_EQ(Tables::GetRowCount<roadData>(), 5);
}

TEST_F(RoadTableTest, AnIdRepeatedInALaterPartIsReportedAndDropped) {
    dir.Write("roadDataObj1.tsv", RoadText({1, 2}));
    dir.Write("roadDataObj2.tsv", RoadText({3, 2}));
    dir.Write("roadDataObj3.tsv", RoadText({4}));
    LogCapture log;
    const auto problems = Table<roadData>::Load<roadDataObj>("");
    ASSERT_EQ(problems.size(), 1u);
    const std::string part2 = (dir.Path() / "roadDataObj2.tsv").string();
    // The line number counts within the part that holds the repeat, and the message names that
    // part's full path.
    EXPECT_EQ(problems[0], "Can't Add Same ID:2 in Table:" + part2 + " Line:2");
    EXPECT_EQ(Table<roadData>::GetRowCount(), 4);
    EXPECT_EQ(Table<roadData>::Find(2)->diamonds, 20);
    // The dropped repeat leaves no gap: ids 1, 2, 3 and 4 sit at positions 0 to 3.
    EXPECT_EQ(Table<roadData>::FindRow(4), 3);
}

TEST_F(RoadTableTest, AMissingPartIsAProblemAndTheOthersStillLoad) {
    dir.Write("roadDataObj1.tsv", RoadText({1}));
    dir.Write("roadDataObj3.tsv", RoadText({3}));
    LogCapture log;
    const auto problems = Table<roadData>::Load<roadDataObj>("");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("roadDataObj2"), std::string::npos);
    // The parts that are present still form one table, so the missing part does not undo the load.
    EXPECT_EQ(Table<roadData>::GetRowCount(), 2);
}

TEST_F(RoadTableTest, ReloadingReplacesTheContent) {
    dir.Write("gridresDataObj.tsv", "id\tname\tlength\twidth\n1\tRoad\t10\t10\n2\tRamp\t10\t10\n");
    LogCapture log;
    EXPECT_TRUE(Table<gridresData>::Load<gridresDataObj>("").empty());
    dir.Write("gridresDataObj.tsv", "id\tname\tlength\twidth\n8\tRoad2\t12\t12\n");
    EXPECT_TRUE(Table<gridresData>::Load<gridresDataObj>("").empty());
    // A second load starts from empty, so the old ids 1 and 2 are gone and only 8 remains.
    EXPECT_EQ(Table<gridresData>::GetRowCount(), 1);
    EXPECT_EQ(Table<gridresData>::Find(1), nullptr);
    EXPECT_EQ(Table<gridresData>::Find(8)->name, "Road2");
}

TEST_F(RoadTableTest, AByteOrderMarkDoesNotHideTheFirstColumn) {
    // The three leading bytes are the UTF-8 byte order mark. Left in place, they would become part
    // of the first header name and the id column would not match.
    dir.Write("gridresDataObj.tsv", "\xEF\xBB\xBFid\tname\tlength\twidth\n3\tRoad\t10\t10\n");
    LogCapture log;
    EXPECT_TRUE(Table<gridresData>::Load<gridresDataObj>("").empty());
    // The lookup is the real check: a missing column is no problem to the loader, so an empty
    // problem list would not reveal a lost id.
    EXPECT_NE(Table<gridresData>::Find(3), nullptr);
}

TEST_F(RoadTableTest, GroupsResolveTheirPiecesSkippingGapsAndUnknownIds) {
    dir.Write("gridresDataObj.tsv", "id\tname\tlength\twidth\n1\tRoad\t10\t10\n");
    dir.Write("gridDataObj.tsv",
              "id\tresId\tdir\tlength\twidth\n7\t1\t0\t40\t10\n8\t5\t1\t40\t10\n");
    dir.Write("gridgroupDataObj.tsv",
              "id\tblock1\tblock2\tblock3\tblock4\tblock5\n1\t7\t0\t9999\t7\t8\n");
    LogCapture log;
    // All three tables must be loaded before InitGrids, which follows ids from the group to its
    // grids and from each grid to its template.
    ASSERT_TRUE(Table<gridresData>::Load<gridresDataObj>("").empty());
    ASSERT_TRUE(Table<gridData>::Load<gridDataObj>("").empty());
    ASSERT_TRUE(Table<gridgroupData>::Load<gridgroupDataObj>("").empty());
    gridgroupData* group = Table<gridgroupData>::Find(1);
    group->InitGrids();
    group->InitGrids();  // rebuilding is harmless
    // Of the blocks 7, 0, 9999, 7 and 8, the gap 0 and the unknown 9999 are skipped. The repeated
    // 7 stays twice, which leaves three pieces.
    ASSERT_EQ(group->m_grids.size(), 3u);
    EXPECT_EQ(group->m_grids[0], Table<gridData>::Find(7));
    EXPECT_EQ(group->m_grids[1], Table<gridData>::Find(7));
    EXPECT_EQ(group->m_grids[0]->m_gridresData, Table<gridresData>::Find(1));
    EXPECT_EQ(group->m_grids[2]->m_gridresData, nullptr);  // resId 5 names no template
}

}  // namespace
}  // namespace game
