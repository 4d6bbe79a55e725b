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

// Desktop settings: the pages the legal links open where the SDK is absent.
struct PlatformSettings {
    std::string userAgreementUrl = "https://zorvan.example/agreement.html";
    std::string privacyPolicyUrl = "https://zorvan.example/privacy.html";
};
PlatformSettings& Settings();

}  // namespace game::platform
