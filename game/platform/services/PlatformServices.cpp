/*
 * Gathers small services for the platform code: the phone test, a save at the end of the frame,
 * random numbers and the shared settings. PersistentDataPath reads the settings afresh on each
 * call, so a later change takes effect.
 */
#include "game/platform/services/PlatformServices.h"

#include <filesystem>

#include "engine/base/Random.h"
#include "engine/java/JavaBridge.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/FrameEnd.h"

namespace game::platform {

bool OnPhone() {
    return engine::JavaBridge::Present();
}

void FlushAfterFrame(std::function<void()> then) {
    // The callback is moved into the queued function because it runs after this call has returned.
    engine::FrameEnd::Queue([then = std::move(then)] {
        engine::PlayerPrefs::Save();
        if (then) then();
    });
}

int RandomRange(int minInclusive, int maxExclusive) {
    return engine::Random::Shared().Range(minInclusive, maxExclusive);
}

bool RandomBool() {
    // The upper bound is exclusive, so the draw is 0 or 1.
    return RandomRange(0, 2) == 1;
}

PlatformSettings& Settings() {
    static PlatformSettings settings;
    return settings;
}

std::string PersistentDataPath() {
    if (!Settings().persistentDataPath.empty()) return Settings().persistentDataPath;
    const std::filesystem::path& store = engine::PlayerPrefs::Store().FilePath();
    if (!store.empty()) return store.parent_path().string();
    return engine::KeyValueStore::DefaultFolder().string();
}

}  // namespace game::platform
