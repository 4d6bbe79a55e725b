#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game::platform {

// True when the program runs with its Java side (the SDK); otherwise every wrapper runs its
// local fallback.
bool OnPhone();

// What the platform code needs of the game's core services and of the desktop. The scene
// builder wires these once at start-up; unset members log what was asked and do nothing, which
// is also what a headless test without them sees.
struct CoreServices {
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
};
CoreServices& Core();

void AddDelayTimer(const std::string& name, float seconds, std::function<void()> handler);
void DispatchEvent(const std::string& event, int value);
void OpenUrl(const std::string& url);
void QuitApp();
std::optional<std::string> LoadDataText(std::string_view name);
void SaveProfile();

// Uniform integer in [minInclusive, maxExclusive).
int RandomRange(int minInclusive, int maxExclusive);
bool RandomBool();

// Desktop settings.
struct PlatformSettings {
    // The pages the legal links open where the SDK is absent; the desktop fills the empty ones
    // with the file URLs of the pages shipped in the data folder (data/legal).
    std::string userAgreementUrl;
    std::string privacyPolicyUrl;
    // The app's persistent data folder, home of the download cache; empty: the folder of the
    // player's store, else the user's data folder.
    std::string persistentDataPath;
    // The ReYun receiver: scheme, host and port, such as "http://host:8080"; empty: reports are
    // written to the log only.
    std::string reyunBaseUrl;
    // The ReYun app keys of the two promotion modules (32 lower-case hexadecimal digits).
    std::string promoAdsReyunAppid = "6c1f0a9e3b7d4c2a8e5f1b0d9c7a3e42";
    std::string channelPromoReyunAppid = "b84e2d7a1c9f4e06a3d5b8c2f1e7a904";
    // The console's configuration check, where the SDK is absent: scheme, host and port, such as
    // "http://host:8080"; empty: the configuration record shipped in the data folder applies.
    std::string consoleUrl;
    // The console of the promotion lists: scheme, host and port, such as "http://host:8089";
    // empty: no list is asked for and no promotion shows.
    std::string promoConsoleUrl;
    // The console's id of this app (17 digits, "-", 4 digits).
    std::string consoleAppId = "20260301000004127-0042";
};
PlatformSettings& Settings();
// persistentDataPath, or the folder it stands for when empty.
std::string PersistentDataPath();

}  // namespace game::platform
