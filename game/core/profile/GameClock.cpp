#include "game/core/profile/GameClock.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"

namespace game {
namespace game_clock {

Reading Read(int64_t deviceTicks, std::optional<int64_t> latestTicks, int64_t offsetTicks) {
    if (offsetTicks < 0 || offsetTicks > kMaxAheadTicks) offsetTicks = 0;
    if (!latestTicks || *latestTicks > deviceTicks + kMaxAheadTicks) return {deviceTicks, 0};
    // The device clock has caught up: it is followed alone again.
    if (deviceTicks >= *latestTicks) return {deviceTicks, 0};
    int64_t ticks = deviceTicks + offsetTicks;
    if (ticks > engine::DateTime::kMaxTicks) ticks = engine::DateTime::kMaxTicks;
    // Behind the latest time: the game's time stands there and runs on from it.
    if (ticks < *latestTicks) return {*latestTicks, *latestTicks - deviceTicks};
    return {ticks, offsetTicks};
}

}  // namespace game_clock

namespace {

using engine::PlayerPrefs;
namespace keys = profile_keys;

int64_t StoredOffset() {
    if (!PlayerPrefs::HasKey(keys::kClockOffset)) return 0;
    const std::string text = PlayerPrefs::GetString(keys::kClockOffset, "");
    const std::optional<int64_t> offset = engine::ParseInt64(text);
    if (offset && *offset >= 0 && *offset <= game_clock::kMaxAheadTicks) return *offset;
    engine::Log::Warning("Profile value clockOffset \"" + engine::LogText(text) +
                         "\" is damaged; the device clock is used");
    PlayerPrefs::DeleteKey(keys::kClockOffset);
    return 0;
}

void StoreOffset(int64_t before, const game_clock::Reading& now, int64_t deviceTicks) {
    if (now.offsetTicks == 0) {
        PlayerPrefs::DeleteKey(keys::kClockOffset);
        engine::Log::Info(
            "Game clock: the device clock has passed the game's time; it is "
            "followed alone again");
        return;
    }
    PlayerPrefs::SetString(keys::kClockOffset, profile_text::FormatTicks(now.offsetTicks));
    if (now.offsetTicks > before) {
        engine::Log::Warning("Game clock: the device clock reads " +
                             engine::DateTime(deviceTicks).ToString() +
                             ", before the game's time " + engine::DateTime(now.ticks).ToString() +
                             " (set back, or ahead in an earlier run); the game's time runs on "
                             "from there");
    }
}

}  // namespace

engine::DateTime LocalNow() {
    const int64_t device = engine::DateTime::Now().Ticks();
    const int64_t offset = StoredOffset();
    const game_clock::Reading now = game_clock::Read(
        device, profile_text::ParseTicks(PlayerPrefs::GetString(keys::kLastTime, "")), offset);
    if (now.offsetTicks != offset) StoreOffset(offset, now, device);
    return engine::DateTime(now.ticks);
}

engine::DateTime LocalToday() {
    return LocalNow().Date();
}

}  // namespace game
