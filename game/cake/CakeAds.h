#pragma once

#include <functional>
#include <string>

namespace game::cake {

// The mini-game's one door to the game's ad layer (game/platform): analytics events, rewarded
// ads, interstitials and the bottom banner. Where the SDK is absent a rewarded ad pays at once.
// A handler runs only from the ad's answer, never from the request itself.
namespace ads {

// An analytics event without key and value.
void Event(const std::string& id);
// A rewarded ad; `onPaid` runs when it pays. Without an ad layer in the scene nothing pays.
void ShowRewardAD(std::function<void()> onPaid);
// An interstitial.
void Normal();
// The banner at the bottom of the screen, and hiding it.
void ShowBanner();
void HideBanner();
// A rewarded video whose end reports whether it paid (false when no ad was there).
void ShowRewardedVideo(std::function<void(bool paid)> done);

}  // namespace ads
}  // namespace game::cake
