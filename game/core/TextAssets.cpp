/*
 * Finds text files under a replaceable root folder, reads them whole, and cuts text into lines and
 * trimmed pieces. Load goes through Find, which goes through Root, so a root set with SetRoot
 * counts from the next lookup on. SplitLines and TrimSpace return views into the caller's text,
 * which must outlive them.
 */
#include "game/core/TextAssets.h"

#include <fstream>
#include <sstream>

namespace game {
namespace {

std::filesystem::path& RootPath() {
    static std::filesystem::path root = ZORVAN_SOURCE_DATA_DIR;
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
    // The bare name is tried first, so a name that already has its extension works and wins over
    // "name.txt".
    for (const char* extension : {"", ".txt", ".tsv"}) {
        std::filesystem::path candidate = Root() / (base + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

std::optional<std::string> TextAssets::Load(std::string_view name) {
    const std::filesystem::path path = Find(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(content).str();
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(text.substr(start, i - start));
            // "\r\n" counts as one line end; stepping by 1 would add an empty line after each row.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Keeps a last line without a line end; "a\n" still gives one line, not two.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

}  // namespace game
