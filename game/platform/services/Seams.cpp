/*
 * Routes the platform code's calls to the functions held in one shared CoreSeam record. Each
 * wrapper looks at its member when called, so wiring may be done late or changed between calls,
 * and an unset member ends in a log line or silence instead of std::bad_function_call.
 * ReadStoredWhole builds on this: it checks a stored number and passes a damaged one to SetAside.
 */
#include "game/platform/services/Seams.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/store/KeyValueStore.h"

namespace game::platform {

CoreSeam& Core() {
    // Built on first use, so it exists even for a caller that runs during static initialisation.
    // Members set by one test stay set for the next unless they are put back.
    static CoreSeam seam;
    return seam;
}

// A member added to CoreSeam needs its entry here, since ListsEveryMember compares sizes: eight
// entries match a record of eight functions.
SeamMembers Members(const CoreSeam& seam) {
    return {
        Member("addDelayTimer", seam.addDelayTimer),
        Member("dispatchEvent", seam.dispatchEvent),
        Member("openUrl", seam.openUrl),
        Member("quit", seam.quit),
        Member("loadDataText", seam.loadDataText),
        Member("saveProfile", seam.saveProfile),
        Member("playSoundUI", seam.playSoundUI),
        Member("setAside", seam.setAside),
    };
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

void PlaySoundUI(const std::string& clip) {
    if (Core().playSoundUI) Core().playSoundUI(clip);
}

void SetAside(std::string_view key, std::string_view stored, std::string_view why,
              std::string_view instead) {
    if (Core().setAside) {
        Core().setAside(key, stored, why, instead);
        return;
    }
    engine::Log::Warning("Profile value " + std::string(key) + " \"" + engine::LogText(stored) +
                         "\" is damaged (" + std::string(why) + "); " + std::string(instead));
}

std::optional<int> ReadStoredWhole(std::string_view key, int lowest, int highest, int damaged,
                                   std::string_view why, std::string_view instead) {
    // An absent key is not damage: the empty result lets the caller tell "never stored" from
    // `damaged`.
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string stored = engine::PlayerPrefs::Store().ValueText(key);
    const std::optional<int> value = engine::ParseInt(stored);
    // With a range of 0 to 10, "7" returns 7, while "11" and "abc" are set aside and return
    // `damaged`, which is itself not checked against the range.
    if (value && *value >= lowest && *value <= highest) return value;
    SetAside(key, stored, why, instead);
    return damaged;
}

}  // namespace game::platform
