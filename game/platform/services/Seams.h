#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include "game/platform/services/SeamMembers.h"

// What the platform code needs of the subsystems that come after it (the core services and the
// desktop): a record of functions declared here, wired once by the scene builder
// (game/SeamWiring.cpp); tests set members to doubles. Each member has one wrapper below, whose
// comment says what it answers while the member is unset (as a scene without that part would).
namespace game::platform {

struct CoreSeam {
    // A one-shot timer of the timer service under a text key.
    std::function<void(const std::string& name, float seconds, std::function<void()> handler)>
        addDelayTimer;
    // An event with one integer on the game's event bus.
    std::function<void(const std::string& event, int value)> dispatchEvent;
    // Opens a web address in the system browser (desktop only).
    std::function<void(const std::string& url)> openUrl;
    // Ends the program (desktop only).
    std::function<void()> quit;
    // The whole text of a data asset of the game's data folder; nothing when it cannot be read.
    std::function<std::optional<std::string>(std::string_view name)> loadDataText;
    // Saves the player's profile and flushes it to the disk.
    std::function<void()> saveProfile;
    // Plays a user-interface sound by its clip name.
    std::function<void(const std::string& clip)> playSoundUI;
    // Keeps a stored value that does not read aside under its key + ".damaged", with a log line
    // of why and of what the game uses instead (game/core/profile/StoredRecord.h).
    std::function<void(std::string_view key, std::string_view stored, std::string_view why,
                       std::string_view instead)>
        setAside;
};
CoreSeam& Core();
// Every member by name with whether it is set.
SeamMembers Members(const CoreSeam& seam);

// Unset: the timer is dropped (a warning says so).
void AddDelayTimer(const std::string& name, float seconds, std::function<void()> handler);
// Unset: the event is dropped (a warning says so).
void DispatchEvent(const std::string& event, int value);
// Logs the address; unset: nothing opens.
void OpenUrl(const std::string& url);
// Logs the request; unset: the program goes on.
void QuitApp();
// Unset: nothing (a warning says so).
std::optional<std::string> LoadDataText(std::string_view name);
// Unset: nothing is saved (a warning says so).
void SaveProfile();
// Unset: silence.
void PlaySoundUI(const std::string& clip);
// Unset: the log line alone, nothing kept.
void SetAside(std::string_view key, std::string_view stored, std::string_view why,
              std::string_view instead);
// The whole number from `lowest` to `highest` stored under `key` (a text of just the number
// reads too); nothing for an absent key. Any other value is set aside (SetAside, with `why` and
// `instead`) and reads as `damaged`.
std::optional<int> ReadStoredWhole(std::string_view key, int lowest, int highest, int damaged,
                                   std::string_view why, std::string_view instead);

}  // namespace game::platform
