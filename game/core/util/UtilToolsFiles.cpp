/*
 * Turns a list of path entries into concrete paths below the folder that TextAssets::Root() gives.
 * Entries that could lead out of that folder are refused, plain ones are joined to it, and ones
 * with wildcards become a regular expression that is run over a recursive folder listing. In a
 * pattern "*" stands for a run of characters, slashes included and possibly empty, while "#" needs
 * one or more characters within a single path part. Results keep the order of the entries, and
 * repeated paths are not removed.
 */
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/data/TextAssets.h"
#include "game/core/util/UtilTools.h"

namespace game {
namespace {

constexpr std::string_view kWildcards = "*#";
// A longer pattern, or one with more wildcards, could make the backtracking match run away.
constexpr size_t kMaxPatternLength = 256;
constexpr size_t kMaxWildcards = 16;

bool LeavesTheFolder(std::string_view entry) {
    // Joining an absolute path to the root would replace the root altogether.
    if (entry.starts_with('/')) return true;
    for (std::string_view part : UtilTools::Split(entry, '/')) {
        // Whole parts are compared, so "a..b" passes, while "a/../b" is refused even though it
        // would end up inside the folder.
        if (part == "..") return true;
    }
    return false;
}

std::string Joined(const std::filesystem::path& root, std::string_view entry) {
    return (root / std::filesystem::path(entry)).generic_string();
}

// Every file (or every folder) below `folder`, recursively, whose "/"-path matches `pattern`,
// in path order.
std::vector<std::string> Matching(const std::filesystem::path& folder, const std::regex& pattern,
                                  bool files) {
    std::vector<std::string> found;
    std::error_code error;
    // A missing folder gives an empty list without a warning.
    if (!std::filesystem::is_directory(folder, error)) return found;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, options, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // A failed type query counts as not wanted. The next increment sets the error anew, so
        // only a failed step of the walk ends the loop.
        const bool wanted = files ? it->is_regular_file(error) : it->is_directory(error);
        if (!wanted) continue;
        std::string path = it->path().generic_string();
        if (std::regex_search(path, pattern)) found.push_back(std::move(path));
    }
    if (error)
        engine::Log::Warning("Cannot list " + folder.generic_string() + ": " + error.message());
    // Directory iteration has no defined order, so sorting keeps the result the same from run to
    // run.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::string UtilTools::ProcessWildcard(std::string_view pattern) {
    std::string expression = ".*/";
    for (char c : pattern) {
        if (c == '#') {
            expression += "[^/]+";
        } else if (c == '*') {
            expression += ".*";
        } else {
            if (std::string_view("\\^$.|?+()[]{}").find(c) != std::string_view::npos)
                expression += '\\';
            expression += c;
        }
    }
    return expression + "$";
}

std::vector<std::string>& UtilTools::ProcessWildcard(std::vector<std::string>& patterns) {
    // Rewrites the caller's strings in place and returns the same vector, so running it twice over
    // one list would escape the expressions again.
    for (std::string& pattern : patterns)
        pattern = ProcessWildcard(pattern);
    return patterns;
}

std::vector<std::string> UtilTools::ProcessBuildList(std::span<const std::string> paths,
                                                     bool isFullPath) {
    const std::filesystem::path& root = TextAssets::Root();
    std::vector<std::string> list;
    for (const std::string& entry : paths) {
        if (LeavesTheFolder(entry)) {
            engine::Log::Warning("Path outside the data folder refused: " + engine::LogText(entry));
            continue;
        }
        const size_t wildcard = entry.find_first_of(kWildcards);
        // A plain entry is listed without a check that it exists, and isFullPath has no effect on
        // it.
        if (wildcard == std::string::npos) {
            list.push_back(Joined(root, entry));
            continue;
        }
        if (entry.size() > kMaxPatternLength ||
            static_cast<size_t>(std::count_if(entry.begin(), entry.end(), [](char c) {
                return kWildcards.find(c) != std::string_view::npos;
            })) > kMaxWildcards) {
            engine::Log::Warning("File pattern too long to match refused: " +
                                 engine::LogText(entry));
            continue;
        }
        // The search starts at the last whole folder before the first wildcard.
        const size_t slash = entry.rfind('/', wildcard);
        // For "ui/icons/a*.png" the search folder is "ui/icons"; for "*.png" it is empty and the
        // whole root is walked.
        const std::string_view folder = slash == std::string::npos
                                            ? std::string_view()
                                            : std::string_view(entry).substr(0, slash);
        const std::regex pattern(ProcessWildcard(entry));
        for (std::string& path :
             Matching(root / std::filesystem::path(folder), pattern, isFullPath))
            list.push_back(std::move(path));
    }
    return list;
}

std::vector<std::string> UtilTools::ProcessBuildArray(std::span<const std::string> paths) {
    // Passing false makes wildcard entries yield folders instead of files.
    return ProcessBuildList(paths, false);
}

}  // namespace game
