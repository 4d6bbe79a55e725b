/*
 * Finds table texts under one shared root directory, reads them whole and cuts them into lines.
 * Find turns a name into a path, ReadFile turns the path into text, and SplitLines and TrimSpace
 * return views into the text they are given, which must outlive them.
 */
#include "game/core/data/TextAssets.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/SourceData.h"

namespace game {
namespace {

std::filesystem::path& RootPath() {
    // Built on first use; SetRoot replaces it for later lookups only.
    static std::filesystem::path root = engine::SourceDataDir();
    return root;
}

}  // namespace

void TextAssets::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}

const std::filesystem::path& TextAssets::Root() {
    return RootPath();
}

std::filesystem::path TextAssets::Find(std::string_view name) {
    const std::string base(name);
    // The bare name is tried first, so "x" wins over "x.txt", and that over "x.tsv".
    for (const char* extension : {"", ".txt", ".tsv"}) {
        std::filesystem::path candidate = Root() / (base + extension);
        // With an error code, a failed check counts as no match instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

std::optional<std::string> TextAssets::Load(std::string_view name) {
    const std::filesystem::path path = Find(name);
    if (path.empty()) return std::nullopt;
    return ReadFile(path);
}

std::optional<std::string> TextAssets::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file sets the fail state on content, not on in, so it yields an empty string rather
    // than nullopt.
    if (in.bad()) return std::nullopt;
    std::string text = std::move(content).str();
    // Editors may save a byte-order mark; it is not part of the first column's name.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* start = begin;
    while (start < end) {
        const auto* lf =
            static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(end - start)));
        const char* lineEnd = lf != nullptr ? lf : end;
        // The search stops at the line feed, so a carriage return found here comes first and ends
        // the line.
        const auto* cr = static_cast<const char*>(
            std::memchr(start, '\r', static_cast<size_t>(lineEnd - start)));
        if (cr != nullptr) {
            lines.emplace_back(start, static_cast<size_t>(cr - start));
            // Steps over "\r\n" as one ending: "a\r\nb\n" gives "a" and "b", with no empty line
            // after the final break.
            start = (cr + 1 < end && cr[1] == '\n') ? cr + 2 : cr + 1;
        } else {
            lines.emplace_back(start, static_cast<size_t>(lineEnd - start));
            start = lf != nullptr ? lf + 1 : end;
        }
    }
    return lines;
}

std::string_view TrimSpace(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isSpace(text[first]))
        ++first;
    // The bound on first makes an all-blank text end as an empty view.
    while (last > first && isSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

}  // namespace game
