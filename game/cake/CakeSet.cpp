/*
 * Turns three tab-separated tables into a CakeSet: the cakes, their goal patterns and the pool of
 * colours. Load fetches the texts and Parse checks them row by row, reporting and leaving out a
 * bad row while the rest goes on. Colours are read first, since patterns are checked against the
 * size of the pool. `cakes` and `patterns` run in parallel, so entry i of one belongs to entry i
 * of the other. If no cake survives, Parse returns the built-in set, so callers get at least one
 * cake, and one that is unlocked from the start.
 */
#include "game/cake/CakeSet.h"

#include <map>
#include <set>

#include "engine/base/Log.h"
#include "game/cake/CakeMeshes.h"
#include "game/core/data/CellParse.h"
#include "game/core/data/TextAssets.h"

namespace game::cake {
namespace {

// The rows of a tab-separated table after its header, split into cells; `line` is 1-based in
// the file. Blank lines are skipped.
struct Row {
    int line = 0;
    std::vector<std::string_view> cells;
};

std::vector<Row> Rows(std::string_view text) {
    std::vector<Row> rows;
    std::vector<std::string_view> lines = SplitLines(text);
    for (size_t i = 1; i < lines.size(); ++i) {
        if (TrimSpace(lines[i]).empty()) continue;
        Row row{static_cast<int>(i + 1), {}};
        // Splits the untrimmed line, so empty cells keep their columns: "a", two tabs and "b" give
        // three cells with the middle one empty, and a tab at the end adds an empty last cell.
        std::string_view rest = lines[i];
        for (;;) {
            size_t tab = rest.find('\t');
            row.cells.push_back(TrimSpace(rest.substr(0, tab)));
            if (tab == std::string_view::npos) break;
            rest.remove_prefix(tab + 1);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Logs each problem and also collects it when a list was given; a null list means logging alone.
// It keeps the pointer, so the list must outlive it.
class Problems {
  public:
    explicit Problems(std::vector<std::string>* out) : out_(out) {}
    void Add(const std::string& text) {
        engine::Log::Error("Cake tables: " + text);
        if (out_) out_->push_back(text);
    }

  private:
    std::vector<std::string>* out_;
};

std::string At(std::string_view table, int line) {
    return std::string(table) + " line " + std::to_string(line);
}

// Takes exactly six hex digits in either case, with no prefix. Each digit shifts the value by 16,
// so "1F" at the end adds 1 * 16 + 15 = 31. On failure `out` is left as it was.
bool ParseHex(std::string_view text, engine::Color& out) {
    if (text.size() != 6) return false;
    unsigned value = 0;
    for (char c : text) {
        int digit = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0) return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    out = engine::Color::FromHex(value);
    return true;
}

// index -> cake, each index once, cells checked.
std::map<int, CakeData> ParseCakes(std::string_view text, Problems& problems) {
    // The map sorts by index, so the cakes come out in index order whatever the order of the rows.
    std::map<int, CakeData> cakes;
    for (const Row& row : Rows(text)) {
        if (row.cells.size() < 8) {
            problems.Add(At("cakeDataObj", row.line) + ": 8 cells expected");
            continue;
        }
        int index = 0, preunlocked = 0;
        CakeData c;
        c.name = std::string(row.cells[1]);
        c.icon = std::string(row.cells[3]);
        c.cakeMesh = std::string(row.cells[5]);
        // ParseCell gives a true result on failure, so the chain stops at the first cell that does
        // not read.
        if (ParseCell(row.cells[0], index) || ParseCell(row.cells[2], c.cost) ||
            ParseCell(row.cells[4], preunlocked) || ParseCell(row.cells[6], c.icingNeeded) ||
            ParseCell(row.cells[7], c.finalCakeYSize)) {
            problems.Add(At("cakeDataObj", row.line) + ": a number cell does not read");
            continue;
        }
        c.IsPreunlocked = preunlocked != 0;
        if (c.name.empty() || c.cost < 0 || c.icingNeeded < 1 || c.finalCakeYSize <= 0 ||
            !IsCakeShape(c.cakeMesh)) {
            problems.Add(At("cakeDataObj", row.line) + ": cake " + c.name +
                         " needs a name, a cost of 0 or more, a known shape, at least one blob"
                         " and a positive height");
            continue;
        }
        // The first row with an index wins. The message names the index and not the cake, because
        // `c` may have been moved from by then.
        if (!cakes.emplace(index, std::move(c)).second) {
            problems.Add(At("cakeDataObj", row.line) + ": index " + std::to_string(index) +
                         " is taken already; row dropped");
        }
    }
    return cakes;
}

// cake index -> pattern number -> regions in region order.
std::map<int, std::map<int, std::map<int, RegionBox>>> ParsePatterns(std::string_view text,
                                                                     Problems& problems) {
    std::map<int, std::map<int, std::map<int, RegionBox>>> patterns;
    for (const Row& row : Rows(text)) {
        int cake = 0, pattern = 0, region = 0;
        RegionBox box;
        // Columns 3 to 8 in order: the three minimum coordinates, then the three maximum ones.
        float* v[6] = {&box.min.x, &box.min.y, &box.min.z, &box.max.x, &box.max.y, &box.max.z};
        // The size test comes first and guards the cell accesses, also those in the loop below,
        // which does not start once `ok` is false.
        bool ok = row.cells.size() >= 9 && !ParseCell(row.cells[0], cake) &&
                  !ParseCell(row.cells[1], pattern) && !ParseCell(row.cells[2], region);
        for (int i = 0; ok && i < 6; ++i)
            ok = !ParseCell(row.cells[3 + i], *v[i]);
        if (!ok) {
            problems.Add(At("cakePatternDataObj", row.line) + ": 9 number cells expected");
            continue;
        }
        if (!patterns[cake][pattern].emplace(region, box).second) {
            problems.Add(At("cakePatternDataObj", row.line) + ": region given twice; row dropped");
        }
    }
    return patterns;
}

}  // namespace

CakeSet CakeSet::Parse(std::string_view cakesText, std::string_view patternsText,
                       std::string_view colorsText, std::vector<std::string>* out) {
    Problems problems(out);
    CakeSet set;
    for (const Row& row : Rows(colorsText)) {
        engine::Color c;
        if (row.cells.size() < 2 || !ParseHex(row.cells[1], c)) {
            problems.Add(At("cakeColorDataObj", row.line) + ": a colour RRGGBB expected");
            continue;
        }
        set.colors.push_back(c);
    }
    auto patterns = ParsePatterns(patternsText, problems);
    for (auto& [index, cake] : ParseCakes(cakesText, problems)) {
        std::vector<GoalPattern> usable;
        // A cake without pattern rows gets an empty map here, so `usable` stays empty and the cake
        // is dropped below.
        for (auto& [number, regions] : patterns[index]) {
            // A pattern may have as many regions as there are colours, not more: with four
            // colours, four regions pass and five are dropped. An empty pool therefore drops every
            // pattern and ends in the built-in set.
            if (regions.size() > set.colors.size()) {
                problems.Add("pattern " + std::to_string(number) + " of cake " + cake.name +
                             " has more regions than the pool has colours; dropped");
                continue;
            }
            GoalPattern p;
            // Region numbers only give the order: 2, 5 and 9 become positions 0, 1 and 2.
            for (auto& [r, box] : regions)
                p.regions.push_back(box);
            usable.push_back(std::move(p));
        }
        if (usable.empty()) {
            problems.Add("cake " + cake.name + " has no usable goal pattern; dropped");
            continue;
        }
        // Both lists grow together, and only for a cake that is kept; a push to one alone would
        // shift the pairing.
        set.cakes.push_back(std::move(cake));
        set.patterns.push_back(std::move(usable));
    }
    bool anyPreunlocked = false;
    for (const CakeData& c : set.cakes)
        anyPreunlocked = anyPreunlocked || c.IsPreunlocked;
    if (!set.cakes.empty() && !anyPreunlocked) {
        problems.Add("no cake is unlocked from the start; " + set.cakes.front().name + " is");
        set.cakes.front().IsPreunlocked = true;
    }
    if (set.cakes.empty()) {
        problems.Add("no usable cake; playing the built-in round cake");
        // Replaces the whole set, including colours that did read; the problems collected so far
        // stay in the list.
        return Fallback();
    }
    return set;
}

CakeSet CakeSet::Load(std::vector<std::string>* problems) {
    // A missing table is reported and read as empty text, which yields no rows, so Parse deals
    // with it like a table without data.
    auto read = [&](std::string_view name) {
        std::optional<std::string> text = TextAssets::Load(name);
        if (!text) {
            Problems(problems).Add(std::string(name) + " is missing");
            return std::string();
        }
        return *text;
    };
    std::string cakes = read("cakeDataObj"), patterns = read("cakePatternDataObj"),
                colors = read("cakeColorDataObj");
    return Parse(cakes, patterns, colors, problems);
}

CakeSet CakeSet::Fallback() {
    CakeSet set;
    set.cakes.push_back({"RoundCake", 0, "cake_round", true, "round", 60, 1.0f});
    // Two boxes that meet at x = 0 split the cake into halves, two regions against the four
    // colours below. This set does not pass through Parse, so edits must keep its rules by hand.
    set.patterns.push_back(
        {GoalPattern{{RegionBox{{-2, -1, -2}, {0, 2, 2}}, RegionBox{{0, -1, -2}, {2, 2, 2}}}}});
    for (unsigned hex : {0xF7A1B5u, 0xFFE27Au, 0x9FE2BFu, 0x8FB8FFu})
        set.colors.push_back(engine::Color::FromHex(hex));
    return set;
}

std::vector<int> CakeSet::UnlockedIndexes() const {
    std::vector<int> out;
    for (size_t i = 0; i < cakes.size(); ++i)
        if (cakes[i].IsUnlocked()) out.push_back(static_cast<int>(i));
    return out;
}

// Returns the first match or -1. ParseCakes rejects repeated indexes but not repeated names, so a
// later cake of the same name is not found here.
int CakeSet::Find(std::string_view name) const {
    for (size_t i = 0; i < cakes.size(); ++i)
        if (cakes[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace game::cake
