#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/data/CellParse.h"
#include "game/core/data/TableColumn.h"
#include "game/core/data/TextAssets.h"
#include "game/core/util/Compose.h"

namespace game {

// The data asset that holds one table: its rows in authoring order and an index from each
// row's id to its position. T lists its columns with a static Columns().
template <class T>
class Table2 {
  public:
    std::unordered_map<int, int> indexes;
    std::vector<std::shared_ptr<T>> values;
    // The path of the text the rows came from; empty in a new asset.
    std::string file;
    // The text line each row of values came from, for the messages of later checks.
    std::vector<int> lines;

    // Fills the asset from tab-separated text whose line 0 names the columns. Each problem
    // line is written to the error log and skipped (a bad cell only leaves its field at the
    // default); the messages are returned as well, so a caller can refuse the table.
    std::vector<std::string> Load(std::string_view text, std::string_view path);
};

template <class T>
std::vector<std::string> Table2<T>::Load(std::string_view text, std::string_view path) {
    file.assign(path);
    indexes.clear();
    values.clear();
    lines.clear();
    std::vector<std::string> problems;
    auto report = [&problems](std::string message) {
        engine::Log::Error(message);
        problems.push_back(std::move(message));
    };

    const std::vector<std::string_view> textLines = SplitLines(text);
    if (textLines.empty()) return problems;

    auto splitTabs = [](std::string_view line, std::vector<std::string_view>& cells) {
        cells.clear();
        size_t start = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '\t') continue;
            cells.emplace_back(line.data() + start, i - start);
            start = i + 1;
        }
        cells.emplace_back(line.data() + start, line.size() - start);
    };

    auto tooLong = [&](size_t lineNumber, std::string_view what, size_t bytes, size_t most) {
        report(ComposeText("Too long Line:{0} in Table:{1}: {2} of {3} bytes, at most {4}",
                           {std::to_string(lineNumber), file, std::string(what),
                            std::to_string(bytes), std::to_string(most)}));
    };
    if (textLines[0].size() > kMaxTableLineBytes) {
        tooLong(0, "a header", textLines[0].size(), kMaxTableLineBytes);
        return problems;
    }
    std::vector<std::string_view> header;
    splitTabs(textLines[0], header);
    // For each column of T, the header position that carries it (first match), or -1.
    const auto& columns = T::Columns();
    std::vector<int> positions(columns.size(), -1);
    for (size_t c = 0; c < columns.size(); ++c) {
        for (size_t h = 0; h < header.size(); ++h) {
            if (TrimSpace(header[h]) == columns[c].Name()) {
                positions[c] = static_cast<int>(h);
                break;
            }
        }
    }

    values.reserve(textLines.size() - 1);
    lines.reserve(textLines.size() - 1);
    indexes.reserve(textLines.size() - 1);
    std::vector<std::string_view> cells;
    cells.reserve(header.size() + 1);
    for (size_t lineNumber = 1; lineNumber < textLines.size(); ++lineNumber) {
        const std::string_view line = textLines[lineNumber];
        if (TrimSpace(line).empty()) continue;
        if (line.size() > kMaxTableLineBytes) {
            tooLong(lineNumber, "a line", line.size(), kMaxTableLineBytes);
            continue;
        }
        splitTabs(line, cells);
        auto number = [lineNumber] { return std::to_string(lineNumber); };
        if (cells.size() < header.size()) {
            report(ComposeText("Not match Line:{0} in Table:{1}", {number(), file}));
            continue;
        }
        auto row = std::make_shared<T>();
        for (size_t c = 0; c < columns.size(); ++c) {
            if (positions[c] < 0) continue;
            const std::string_view cell = cells[static_cast<size_t>(positions[c])];
            if (cell.empty()) continue;
            if (cell.size() > kMaxTableCellBytes) {
                tooLong(lineNumber, "a cell of " + columns[c].Describe(), cell.size(),
                        kMaxTableCellBytes);
                continue;
            }
            if (const char* error = columns[c].Assign(*row, cell)) {
                report(ComposeText(
                    "Can't Parse Line:{0} Field:{1} Value:{2} in Table:{3} {4}",
                    {number(), columns[c].Describe(), engine::LogText(cell), file, error}));
            }
        }
        row->PostLoad();
        const int id = row->UID();
        if (indexes.count(id) != 0) {
            report(ComposeText("Can't Add Same ID:{0} in Table:{1} Line:{2}",
                               {std::to_string(id), file, number()}));
            continue;
        }
        indexes.emplace(id, static_cast<int>(values.size()));
        values.push_back(std::move(row));
        lines.push_back(static_cast<int>(lineNumber));
    }
    return problems;
}

}  // namespace game
