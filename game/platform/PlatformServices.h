#pragma once

#include <functional>
#include <string>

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
};
CoreServices& Core();

void AddDelayTimer(const std::string& name, float seconds, std::function<void()> handler);
void DispatchEvent(const std::string& event, int value);
void OpenUrl(const std::string& url);
void QuitApp();

// Uniform integer in [minInclusive, maxExclusive).
int RandomRange(int minInclusive, int maxExclusive);
bool RandomBool();

// Desktop settings.
struct PlatformSettings {
    // The pages the legal links open where the SDK is absent.
    std::string userAgreementUrl = "https://zorvan.example/agreement.html";
    std::string privacyPolicyUrl = "https://zorvan.example/privacy.html";
    // The app's persistent data folder, home of the download cache; empty: the folder of the
    // player's store, else the user's data folder.
    std::string persistentDataPath;
    // The ReYun receiver: scheme, host and port, such as "http://host:8080"; empty: reports are
    // written to the log only.
    std::string reyunBaseUrl;
    // The ReYun app keys of the two promotion modules (32 lower-case hexadecimal digits).
    std::string promoAdsReyunAppid = "6c1f0a9e3b7d4c2a8e5f1b0d9c7a3e42";
    std::string channelPromoReyunAppid = "b84e2d7a1c9f4e06a3d5b8c2f1e7a904";
};
PlatformSettings& Settings();
// persistentDataPath, or the folder it stands for when empty.
std::string PersistentDataPath();

}  // namespace game::platform
