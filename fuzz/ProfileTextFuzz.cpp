// Feeds arbitrary stored texts to the profile's readers, as a damaged or edited profile would
// hold them. Besides crashes, a finding is a reader that lets a damaged value through: a slot
// record of fewer cells than the slots asked for, of more than the player's level gives, or
// with a cell that is no car level; a coin total that is negative or not finite, or whose text
// does not read back; a boost end further ahead than allowed.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/NumberText.h"
#include "fuzz/QuietLog.h"
#include "game/core/profile/DayRule.h"
#include "game/core/profile/ProfileText.h"

namespace text = game::profile_text;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceLogOnce();
    if (size == 0) return 0;
    const std::string_view stored(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int slots = data[0] % 14;       // 12 slots at most, and counts past them
    const int levelSlots = data[0] / 14;  // the level's limit, below and past the count

    const std::vector<int> cells = text::FitSlotRecord(stored, slots, levelSlots);
    const int expected = std::clamp(slots, 1, text::kMaxSlots);
    const int most = std::clamp(levelSlots, expected, text::kMaxSlots);
    if (cells.size() < static_cast<size_t>(expected) || cells.size() > static_cast<size_t>(most)) {
        std::abort();
    }
    for (int level : cells)
        if (level < 0 || level > text::kMaxCarLevel) std::abort();
    if (text::ParseSlotRecord(text::FormatSlotRecord(cells)) != cells) std::abort();

    const text::UserRecord record = text::ParseUserRecord(stored);
    if (record.level < 1 || record.level > text::kMaxUserLevel || record.exp < 0 ||
        record.slots < 1 || record.slots > text::kMaxSlots) {
        std::abort();
    }
    const text::UserRecord again = text::ParseUserRecord(text::FormatUserRecord(record));
    if (again.level != record.level || again.exp != record.exp ||
        again.diamonds != record.diamonds || again.slots != record.slots) {
        std::abort();
    }

    if (const std::optional<double> coins = text::ParseCoin(stored)) {
        if (!std::isfinite(*coins) || *coins < 0) std::abort();
        const std::string written = text::FormatCoin(*coins);
        const std::optional<double> back = text::ParseCoin(written);
        if (!back || text::FormatCoin(*back) != written) std::abort();
    }
    if (const std::optional<double> any = engine::ParseDouble(stored)) {
        if (!engine::ParseDouble(engine::FormatGeneral(*any))) std::abort();
    }

    text::ParseTicks(stored);
    // The day rule on two remembered days, the latest and the one before ("latest|before").
    const size_t bar = stored.find('|');
    const std::string_view before = bar == std::string_view::npos ? "" : stored.substr(bar + 1);
    game::day_rule::Judge(text::ParseDate(stored.substr(0, bar)), text::ParseDate(before),
                          {2025, 3, 7});
    constexpr int64_t kNow = 638765000000000000;  // in 2025
    constexpr int64_t kDay = 864'000'000'000;
    const std::string bounded = text::BoundBoostEnd("up5RateSpeedTarget", stored, kNow, kDay);
    if (const std::optional<int64_t> end = text::ParseTicks(bounded)) {
        if (*end - kNow > kDay) std::abort();
    }
    return 0;
}
