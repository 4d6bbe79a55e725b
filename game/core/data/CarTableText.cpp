/*
 * Turns the car and player-level texts into row lists, all or nothing. ParseLines splits the text,
 * checks sizes and cell counts, and hands each line's cells to a table-specific lambda through a
 * CellReader. The reader notes the first bad cell instead of stopping, and ParseLines looks at
 * that note before it keeps the row. Each failure goes through Refuse, which logs it and fills the
 * caller's problem text.
 */
#include "game/core/data/CarTableText.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "game/core/data/CellParse.h"
#include "game/core/data/TextAssets.h"

namespace game {
namespace {

// One more than the highest cell index ParseCarTable reads, 36. CellReader indexes without a
// bounds check, so reading a further cell means raising this count as well.
constexpr size_t kCarCells = 37;
constexpr size_t kLevelCells = 5;

// A plain decimal: an optional sign, digits and an optional point; no exponent.
std::optional<engine::Decimal> ParsePlainDecimal(std::string_view text) {
    // Keeps exponents out of plain cells and out of the mantissa of a coin cell: "1e5" is refused,
    // as it lacks the "e+" that ParseCoinCell looks for.
    if (text.find_first_of("eE") != std::string_view::npos) return std::nullopt;
    return engine::Decimal::Parse(text);
}

// Reads the cells of one line by position; remembers the first cell that failed.
class CellReader {
  public:
    // Keeps a reference to the cells, so the vector must outlive the reader.
    explicit CellReader(const std::vector<std::string_view>& cells) : cells_(cells) {}

    int Int(size_t cell) {
        if (auto value = engine::ParseInt(cells_[cell])) return *value;
        Fail(cell, "a whole number");
        // The 0 is only a filler that lets the row lambda run on; ParseLines drops the row once
        // Problem is set.
        return 0;
    }
    float Float(size_t cell) {
        if (auto value = engine::ParseFloat(cells_[cell])) return *value;
        Fail(cell, "a number");
        return 0;
    }
    engine::Decimal PlainDecimal(size_t cell) {
        if (auto value = ParsePlainDecimal(cells_[cell])) return *value;
        Fail(cell, "a decimal number");
        return {};
    }
    engine::Decimal Coins(size_t cell) {
        if (auto value = ParseCoinCell(cells_[cell])) return *value;
        Fail(cell, "a coin amount within the decimal range");
        return {};
    }
    std::string Text(size_t cell) const { return std::string(cells_[cell]); }
    // The handling text without its last character, as a factor of one hundredth.
    float Percent(size_t cell) {
        const std::string_view text = cells_[cell];
        // "85%" is cut to "85" and gives 0.85. The last character is dropped without being looked
        // at, so a cell "85" would be read as 8 and give 0.08.
        if (auto value = engine::ParseFloat(text.substr(0, text.empty() ? 0 : text.size() - 1))) {
            return *value * 0.01f;
        }
        Fail(cell, "a number followed by one character");
        return 0;
    }

    const std::string& Problem() const { return problem_; }

  private:
    void Fail(size_t cell, const char* expected) {
        // Later failures in the same line are ignored, so the message names the first cell in
        // reading order, which is the order of the lambda's statements and not that of the
        // columns.
        if (!problem_.empty()) return;
        problem_ = "cell " + std::to_string(cell) + " \"" + std::string(cells_[cell]) +
                   "\" is not " + expected;
    }

    const std::vector<std::string_view>& cells_;
    std::string problem_;
};

void Refuse(std::string_view fileName, size_t line, const std::string& why, std::string* problem) {
    std::string message =
        "Refused table " + std::string(fileName) + ": line " + std::to_string(line) + ": " + why;
    engine::Log::Error(message);
    // Moved only after logging, since the message is empty or unspecified afterwards.
    if (problem != nullptr) *problem = std::move(message);
}

// Runs `read` on every data line; stops at the first problem.
template <class Row, class Read>
std::optional<std::vector<Row>> ParseLines(std::string_view text, std::string_view fileName,
                                           size_t minCells, std::string* problem, Read read) {
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<Row> rows;
    // Index 0 is the header, so line numbers in messages count from the first line after it. A
    // text with no more than a header gives an empty list, which is a success and not a refusal.
    for (size_t line = 1; line < lines.size(); ++line) {
        if (lines[line].size() > kMaxTableLineBytes) {
            Refuse(fileName, line,
                   "the line is " + std::to_string(lines[line].size()) + " bytes long, at most " +
                       std::to_string(kMaxTableLineBytes) + " allowed",
                   problem);
            return std::nullopt;
        }
        const std::vector<std::string_view> cells = SplitBlankCells(lines[line]);
        // Blank lines are passed over without using up an id, though they still count in the line
        // numbers of messages.
        if (cells.empty()) continue;
        for (std::string_view cell : cells) {
            if (cell.size() <= kMaxTableCellBytes) continue;
            Refuse(fileName, line,
                   "a cell is " + std::to_string(cell.size()) + " bytes long, at most " +
                       std::to_string(kMaxTableCellBytes) + " allowed",
                   problem);
            return std::nullopt;
        }
        // Must come before the reader is used, as its methods index cells directly. Extra cells
        // are accepted and ignored.
        if (cells.size() < minCells) {
            Refuse(fileName, line,
                   std::to_string(cells.size()) + " cells, at least " + std::to_string(minCells) +
                       " needed",
                   problem);
            return std::nullopt;
        }
        CellReader reader(cells);
        Row row = read(reader);
        if (!reader.Problem().empty()) {
            Refuse(fileName, line, reader.Problem(), problem);
            return std::nullopt;
        }
        rows.push_back(std::move(row));
        // The size after the push is the id this row must have: the first row is 1, the second 2.
        // This guarantees that id n is at index n - 1, which lookup by position relies on.
        const int expectedId = static_cast<int>(rows.size());
        if (const int id = reader.Int(0); id != expectedId) {
            Refuse(fileName, line,
                   "row id " + std::to_string(id) + " stands where id " +
                       std::to_string(expectedId) + " belongs",
                   problem);
            return std::nullopt;
        }
    }
    return rows;
}

}  // namespace

std::vector<std::string_view> SplitBlankCells(std::string_view line) {
    std::vector<std::string_view> cells;
    // Runs of separators merge, so a cell can be neither empty nor contain a blank: "1\t\tA B"
    // gives "1", "A" and "B". A blank inside a name would shift each later column by one. The
    // cells are views into the line.
    const std::string_view trimmed = TrimSpace(line);
    size_t i = 0;
    while (i < trimmed.size()) {
        while (i < trimmed.size() && (trimmed[i] == ' ' || trimmed[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < trimmed.size() && trimmed[i] != ' ' && trimmed[i] != '\t')
            ++i;
        if (i > start) cells.push_back(trimmed.substr(start, i - start));
    }
    return cells;
}

std::optional<engine::Decimal> ParseCoinCell(std::string_view text) {
    const size_t marker = text.find("e+");
    if (marker == std::string_view::npos) return ParsePlainDecimal(text);
    // Split at "e+", dropping empty pieces: the mantissa and the power of ten.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // The bound includes size() so that a text ending in "e+" gets one last pass, where the empty
    // piece is dropped and the loop ends.
    while (start <= text.size()) {
        const size_t at = text.find("e+", start);
        const std::string_view piece =
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!piece.empty()) pieces.push_back(piece);
        if (at == std::string_view::npos) break;
        start = at + 2;
    }
    // "1.5e+20" gives "1.5" and "20". "1.5e+" leaves one piece and "1e+2e+3" three, so both are
    // refused.
    if (pieces.size() != 2) return std::nullopt;
    const std::optional<engine::Decimal> mantissa = ParsePlainDecimal(pieces[0]);
    const std::optional<int32_t> exponent = engine::ParseInt(pieces[1]);
    if (!mantissa || !exponent || *exponent < 0 || *exponent > engine::Decimal::kMaxScale)
        return std::nullopt;
    // Mantissa and power can each be in range while their product is not; the overflow becomes a
    // refused cell instead of an exception leaving the parser.
    try {
        return *mantissa * engine::Decimal::PowerOfTen(*exponent);
    } catch (const engine::DecimalOverflow&) {
        return std::nullopt;
    }
}

std::optional<std::vector<CarItem>> ParseCarTable(std::string_view text, std::string_view fileName,
                                                  std::string* problem) {
    return ParseLines<CarItem>(text, fileName, kCarCells, problem, [](CellReader& cells) {
        CarItem car;
        car.ID = cells.Int(0);
        car.Name = cells.Text(1);
        car.Speed = cells.Float(28);
        // Cell 36 is read twice, as text here and as a number for Merge_Exp; cell 35 likewise
        // serves desccontrol and driftcontrol.
        car.Operation = cells.Text(36);
        car.SpritePath = "Car/" + std::to_string(car.ID);
        car.Sell_Gold = cells.Coins(26);
        car.Buy_Gold = cells.Coins(19);
        car.Add_Gold = cells.Float(20);
        // Unlike the two coin prices, this cell may not use the "e+" form.
        car.OutputGold_second = cells.PlainDecimal(15);
        car.Merge_Exp = cells.Int(36);
        car.desccontrol = cells.Text(35);
        car.driftcontrol = cells.Percent(35);
        car.buy_diamond = cells.Int(24);
        car.bonusCar_level = cells.Int(17);
        car.car_path = cells.Text(9);
        car.newcar_diamond = cells.Int(21);
        car.newcar_addiamond = cells.Int(22);
        return car;
    });
}

std::optional<std::vector<LevelData>> ParseLevelTable(std::string_view text,
                                                      std::string_view fileName,
                                                      std::string* problem) {
    return ParseLines<LevelData>(text, fileName, kLevelCells, problem, [](CellReader& cells) {
        LevelData level;
        level.user_level = cells.Int(0);
        level.levelup_exp = cells.Int(1);
        level.max_slot = cells.Int(2);
        level.levelup_coin = cells.PlainDecimal(3);
        level.levelup_diamond = cells.Int(4);
        return level;
    });
}

void CarItem::DebugToString() const {
    engine::Log::Info(std::to_string(ID) + "-" + Name + "-" + engine::FormatGeneral(Speed) + "-" +
                      Operation + "-" + SpritePath + "-" + Sell_Gold.ToString() + "-" +
                      Buy_Gold.ToString());
}

}  // namespace game
