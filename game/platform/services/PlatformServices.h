#pragma once

#include <functional>
#include <string>

namespace game::platform {

// True when the program runs with its Java side (the SDK); otherwise every wrapper runs its
// local fallback.
bool OnPhone();

// Flushes the player's store to the disk once the frame under way has ended and committed its
// writes, then runs `then`: for what must wait until the frame's value is safe (a paid order the
// payment service is told to forget, the end of the process). The store commits only at the end
// of a frame, so a change of value spread over a frame reaches it whole or not at all.
void FlushAfterFrame(std::function<void()> then = {});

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
    // The app's bundle identifier, a fact of the install: the store link of the rating prompt
    // and the channel text of the promotion reports ("<bundle>-<channel>") carry it.
    std::string bundleIdentifier = "com.zorvan.drift";
};
PlatformSettings& Settings();
// persistentDataPath, or the folder it stands for when empty.
std::string PersistentDataPath();

}  // namespace game::platform
