/*
 * Keeps two shared lists, names and sensitive words, and answers questions about player names from
 * them. Awake loads the texts and ReadLists refills both lists, which has to happen before GetName
 * or CheckInSensitiveList has anything to work with. GetName also changes the shared name list:
 * the player's own name is erased from it. The stored name itself lives in PlayerPrefs, not in the
 * component.
 */
#include "game/core/panels/NameCreater.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <set>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/data/TextAssets.h"

namespace game {

std::vector<std::string> NameCreater::nameList;
std::vector<std::string> NameCreater::sensitiveList;

namespace {

// A missing asset is logged and read as empty text, so its list ends up empty and the game goes
// on.
std::string ReadAsset(const std::string& name) {
    std::optional<std::string> text = TextAssets::Load(name);
    if (!text) {
        engine::Log::Error("text asset missing: " + name);
        return {};
    }
    return *std::move(text);
}

std::string_view Trim(std::string_view s) {
    const char* blanks = " \t\r\n";
    size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// The search resumes behind the inserted text, so a replacement is not itself replaced. The
// searched text must not be empty: it would be found at every position and the loop would not end.
void ReplaceAll(std::string& s, std::string_view what, std::string_view with) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}

// One generator, seeded at first use and shared by all draws.
std::mt19937& Random() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

int UniformInt(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(Random());
}

// The number of a generated name ("玩家12345" -> 12345); 0 for any other name.
int GeneratedNumber(std::string name) {
    ReplaceAll(name, NameCreater::kGeneratedPrefix, "");
    std::string_view digits = Trim(name);
    // from_chars accepts a leading minus but no plus, so the plus is cut off first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole rest must be a number: "12a" stops early and a value beyond int sets ec. Both give
    // 0, which never equals a drawn number, as those begin at 10000.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return 0;
    return value;
}

}  // namespace

// In UTF-8 the continuation bytes have the form 10xxxxxx and are skipped; any other byte starts a
// character. "玩家12" has 3 + 3 + 2 = 8 bytes and counts as 4.
size_t CountCharacters(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

void NameCreater::Awake() {
    if (nameText.empty()) nameText = ReadAsset(nameAsset);
    if (sensitiveText.empty()) sensitiveText = ReadAsset(sensitiveAsset);
    // The lists are static and filled from scratch, so creating another component brings back
    // names that GetName had erased.
    ReadLists(nameText, sensitiveText);
}

void NameCreater::ReadLists(std::string_view names, std::string_view sensitive) {
    nameList.clear();
    sensitiveList.clear();
    // Editors may save a byte-order mark; it must not become part of the first name or word.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (names.starts_with(kBom)) names.remove_prefix(kBom.size());
    if (sensitive.starts_with(kBom)) sensitive.remove_prefix(kBom.size());
    size_t start = 0;
    // With <= a text that ends in a line feed takes one more pass: "A\nB\n" starts at 0, 2 and 4,
    // and the empty piece at 4 is skipped before the loop breaks.
    while (start <= names.size()) {
        size_t end = names.find('\n', start);
        std::string_view line = names.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A CRLF file must not leave "\r" in the names shown in the race.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) nameList.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    start = 0;
    while (start <= sensitive.size()) {
        size_t end = sensitive.find(',', start);
        // Trimming takes line ends too, so words may stand on separate lines: "a,\r\n b" gives "a"
        // and "b".
        std::string_view word = Trim(sensitive.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!word.empty()) sensitiveList.emplace_back(word);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

std::string NameCreater::GetPlayerName() {
    std::string name = engine::PlayerPrefs::GetString("PlayerName", kDefaultName);
    if (name.empty()) {
        engine::PlayerPrefs::SetString("PlayerName", kDefaultName);
        return std::string(kDefaultName);
    }
    return name;
}

void NameCreater::SetPlayerName(std::string_view name) {
    engine::PlayerPrefs::SetString("PlayerName", name);
}

std::vector<std::string> NameCreater::GetName(int count, int randompercent) {
    const std::string player = GetPlayerName();
    if (auto it = std::find(nameList.begin(), nameList.end(), player); it != nameList.end())
        nameList.erase(it);

    std::vector<std::string> names;
    // Draws take positions rather than names, so a drawn name leaves this local table but stays in
    // the shared list for the next call.
    std::vector<size_t> positions(nameList.size());
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = i;
    // A count of 5 with randompercent 2 gives 3 list names. A negative randompercent counts as 0
    // here and makes the second loop do nothing.
    int fromList = std::max(0, count - std::max(0, randompercent));
    if (static_cast<size_t>(fromList) > positions.size()) {
        engine::Log::Error("name list holds " + std::to_string(positions.size()) + " names, " +
                           std::to_string(fromList) + " asked for");
        fromList = static_cast<int>(positions.size());
    }
    for (int i = 0; i < fromList; ++i) {
        // fromList is at most the number of positions, so one is still left at each draw and the
        // upper bound cannot fall below 0.
        int r = UniformInt(0, static_cast<int>(positions.size()) - 1);
        names.push_back(nameList[positions[r]]);
        positions.erase(positions.begin() + r);
    }

    const int own = GeneratedNumber(player);
    std::set<int> drawn;
    for (int i = 0; i < randompercent; ++i) {
        int number;
        // Repeats and the player's own number are drawn again. The range holds 89999 numbers;
        // asking for more than are free would keep this loop running forever.
        do {
            number = UniformInt(10000, 99998);
        } while (drawn.count(number) || number == own);
        drawn.insert(number);
        names.push_back(std::string(kGeneratedPrefix) + std::to_string(number));
    }
    return names;
}

bool NameCreater::CheckInSensitiveList(std::string_view name) {
    std::string packed(name);
    // Blanks between the letters must not hide a word: ASCII and ideographic spaces, tabs.
    ReplaceAll(packed, " ", "");
    ReplaceAll(packed, "\t", "");
    ReplaceAll(packed, "\u3000", "");
    // Only the name was stripped of blanks, so a listed word must be written without inner ones to
    // match. The comparison is exact, including upper and lower case.
    for (const std::string& word : sensitiveList) {
        if (word.empty()) continue;
        if (packed.find(word) != std::string::npos) {
            engine::Log::Info("sensitive word: " + word);
            return true;
        }
    }
    return false;
}

}  // namespace game
