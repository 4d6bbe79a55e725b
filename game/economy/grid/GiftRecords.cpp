#include "game/economy/grid/GiftRecords.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/economy/grid/CritRule.h"

namespace game::gift_records {

namespace {
using engine::PlayerPrefs;
}  // namespace

std::vector<int> ParseBoxes(std::string_view text, std::string_view key, bool allowEmpty) {
    std::vector<int> out;
    if (text.empty()) return out;
    size_t damaged = 0;
    std::string_view firstDamaged;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('-', start), text.size());
        const std::string_view cell = text.substr(start, end - start);
        int type = -1;
        auto [ptr, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), type);
        const int lowest = allowEmpty ? 0 : 1;
        if (ec != std::errc() || ptr != cell.data() + cell.size() || type < lowest ||
            type > kBoxTypes) {
            if (damaged++ == 0) firstDamaged = cell;
            type = 0;
        }
        if (allowEmpty || type != 0) out.push_back(type);
        start = end + 1;
    }
    if (damaged > 0) {
        engine::Log::Warning("Stored " + std::string(key) + ": " + std::to_string(damaged) +
                             " entries are not gift box types (the first \"" +
                             engine::LogText(firstDamaged) + "\"); read as no box");
    }
    return out;
}

std::string FormatBoxes(const std::vector<int>& types) {
    std::string out;
    for (size_t i = 0; i < types.size(); ++i) {
        if (i) out += '-';
        out += std::to_string(types[i]);
    }
    return out;
}

std::vector<int> LoadGridBoxes() {
    return ParseBoxes(PlayerPrefs::GetString(kGridBoxes, ""), kGridBoxes, true);
}

void StoreGridBoxes(const std::vector<int>& types) {
    PlayerPrefs::SetString(kGridBoxes, FormatBoxes(types));
}

std::vector<int> LoadOwedBoxes() {
    std::vector<int> owed =
        ParseBoxes(PlayerPrefs::GetString(kFreeCarBoxes, ""), kFreeCarBoxes, false);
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
    const int stored = PlayerPrefs::GetInt(kCritCharges, 0);
    const int charges = std::clamp(stored, 0, crit::kCharges);
    if (charges != stored) {
        engine::Log::Warning("Stored " + std::string(kCritCharges) + " " + std::to_string(stored) +
                             " is out of range; read as " + std::to_string(charges));
    }
    return charges;
}

void StoreCritCharges(int charges) {
    PlayerPrefs::SetInt(kCritCharges, charges);
}

}  // namespace game::gift_records
