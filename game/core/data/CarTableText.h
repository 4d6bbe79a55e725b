#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/core/data/CarItem.h"

namespace game {

// Readers of the car and player-level table texts: a header line, then one row per line of
// cells separated by blanks or tabs at fixed positions. Rows are found by position, so a table
// with a malformed line, or whose row ids do not count 1, 2, 3 ... in order, is refused as a
// whole: the problem is logged with the file name and line number, also handed back through
// `problem` when given, and nothing is returned.
std::optional<std::vector<CarItem>> ParseCarTable(std::string_view text, std::string_view fileName,
                                                  std::string* problem = nullptr);
std::optional<std::vector<LevelData>> ParseLevelTable(std::string_view text,
                                                      std::string_view fileName,
                                                      std::string* problem = nullptr);

// The cells of one line: trimmed, tabs read as blanks, split at runs of blanks.
std::vector<std::string_view> SplitBlankCells(std::string_view line);

// A coin cell of the car table: a plain decimal, or a mantissa, "e+" and a power of ten from 0
// to 28 ("1.5e+20"). Nothing when the text is neither or the value exceeds the decimal range.
std::optional<engine::Decimal> ParseCoinCell(std::string_view text);

}  // namespace game
