#include "game/platform/services/PlatformServices.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/java/JavaBridge.h"
#include "engine/store/KeyValueStore.h"

namespace game::platform {

bool OnPhone() {
    return engine::JavaBridge::Present();
}

CoreServices& Core() {
    static CoreServices services;
    return services;
}

void AddDelayTimer(const std::string& name, float seconds, std::function<void()> handler) {
    if (Core().addDelayTimer) {
        Core().addDelayTimer(name, seconds, std::move(handler));
        return;
    }
    engine::Log::Warning("No timer service: delay timer " + name + " dropped");
}

void DispatchEvent(const std::string& event, int value) {
    if (Core().dispatchEvent) {
        Core().dispatchEvent(event, value);
        return;
    }
    engine::Log::Warning("No event bus: " + event + " " + std::to_string(value) + " dropped");
}

void OpenUrl(const std::string& url) {
    engine::Log::Info("OpenURL = " + url);
    if (Core().openUrl) Core().openUrl(url);
}

void QuitApp() {
    engine::Log::Info("Quit");
    if (Core().quit) Core().quit();
}

std::optional<std::string> LoadDataText(std::string_view name) {
    if (Core().loadDataText) return Core().loadDataText(name);
    engine::Log::Warning("No data folder: " + std::string(name) + " not read");
    return std::nullopt;
}

void SaveProfile() {
    if (Core().saveProfile) {
        Core().saveProfile();
        return;
    }
    engine::Log::Warning("No profile to save");
}

int RandomRange(int minInclusive, int maxExclusive) {
    return engine::Random::Shared().Range(minInclusive, maxExclusive);
}

bool RandomBool() {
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
