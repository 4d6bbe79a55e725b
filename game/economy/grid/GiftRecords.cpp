/*
 * Converts gift box lists and crit charges to stored values and back. Both lists share one text
 * form and one loader, which runs ParseBoxes inside ReadOwed; they differ in whether 0 is a valid
 * entry. The Store functions write what they are given, and the ranges are checked on loading.
 */
#include "game/economy/grid/GiftRecords.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/StoredRecord.h"
#include "game/economy/grid/CritRule.h"

namespace game::gift_records {

namespace {

using engine::PlayerPrefs;

std::vector<int> LoadBoxes(std::string_view key, bool allowEmpty) {
    return stored_record::ReadOwed(
               key, stored_record::Holds::Text,
               [allowEmpty](std::string_view text, std::string& why) {
                   return ParseBoxes(text, allowEmpty, &why);
               },
               "no list of gift boxes")
        .value.value_or(std::vector<int>{});
}

}  // namespace

std::optional<std::vector<int>> ParseBoxes(std::string_view text, bool allowEmpty,
                                           std::string* why) {
    std::vector<int> out;
    // An empty list is stored as an empty text. Without this return the loop would see one empty
    // cell and reject it.
    if (text.empty()) return out;
    size_t start = 0;
    // With `<=` a text that ends in "-" yields one more, empty cell, so "3-" is rejected instead
    // of read as a single 3.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('-', start), text.size());
        const std::string_view cell = text.substr(start, end - start);
        int type = -1;
        auto [ptr, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), type);
        const int lowest = allowEmpty ? 0 : 1;
        // The pointer test rejects a cell with anything after its number, such as "3x", which
        // from_chars alone would accept as 3.
        if (ec != std::errc() || ptr != cell.data() + cell.size() || type < lowest ||
            type > kBoxTypes) {
            if (why) *why = "the entry \"" + engine::LogText(cell, 20) + "\" is no gift box type";
            return std::nullopt;
        }
        out.push_back(type);
        start = end + 1;
    }
    return out;
}

std::string FormatBoxes(const std::vector<int>& types) {
    std::string out;
    for (size_t i = 0; i < types.size(); ++i) {
        // The separator goes before each entry but the first, so {3, 0, 5} becomes "3-0-5" with no
        // trailing "-", which ParseBoxes would refuse.
        if (i) out += '-';
        out += std::to_string(types[i]);
    }
    return out;
}

std::vector<int> LoadGridBoxes() {
    return LoadBoxes(kGridBoxes, true);
}

void StoreGridBoxes(const std::vector<int>& types) {
    PlayerPrefs::SetString(kGridBoxes, FormatBoxes(types));
}

std::vector<int> LoadOwedBoxes() {
    std::vector<int> owed = LoadBoxes(kFreeCarBoxes, false);
    if (owed.size() > static_cast<size_t>(kMaxOwedBoxes)) {
        engine::Log::Warning("Stored " + std::string(kFreeCarBoxes) + ": " +
                             std::to_string(owed.size()) + " free cars owed is more than the " +
                             std::to_string(kMaxOwedBoxes) + " a player can be owed; read as " +
                             std::to_string(kMaxOwedBoxes));
        owed.resize(kMaxOwedBoxes);
    }
    return owed;
}

void StoreOwedBoxes(const std::vector<int>& types) {
    PlayerPrefs::SetString(kFreeCarBoxes, FormatBoxes(types));
}

int LoadCritCharges() {
    return stored_record::ReadWhole(kCritCharges, {.highest = crit::kCharges});
}

void StoreCritCharges(int charges) {
    PlayerPrefs::SetInt(kCritCharges, charges);
}

}  // namespace game::gift_records
