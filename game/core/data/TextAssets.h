#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The game's text assets (data tables, the car and level tables, name lists), read from one
// data folder. The folder defaults to the source tree's data/ and is replaced by the app's
// --data option.
class TextAssets {
  public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The file that holds the asset: <root>/<name>, <name>.txt or <name>.tsv, the first that
    // exists; empty when there is none.
    static std::filesystem::path Find(std::string_view name);

    // The whole text of the asset, or nothing when it is missing or unreadable.
    static std::optional<std::string> Load(std::string_view name);
    // The whole text of a file (without a UTF-8 byte-order mark), or nothing when it cannot be
    // read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
};

// Splits a text into lines. A line ends at a line feed, a carriage return or both; a final
// line end does not start another line.
std::vector<std::string_view> SplitLines(std::string_view text);

// The text without blanks, tabs and line-end characters at either end.
std::string_view TrimSpace(std::string_view text);

}  // namespace game
