#pragma once

#include <functional>
#include <string>

namespace game::cake {

// The mini-game's one door to the game's ad layers (game/platform): the older AdManager on "UI"
// (analytics events, rewarded ads, interstitials) and, in the place of an ad-mediation library,
// QvAdManager (the bottom banner, an interstitial, a rewarded video that reports whether it
// paid). Where the SDK is absent a rewarded ad pays at once. A handler runs only from the ad's
// answer, never from the request itself.
namespace ads {

// An analytics event without key and value.
void Event(const std::string& id);
// A rewarded ad; `onPaid` runs when it pays. Without an AdManager in the scene nothing pays.
void ShowRewardAD(std::function<void()> onPaid);
// AdManager's rewarded ad and interstitial.
void Normal();
// The mediation library's: an interstitial, the banner at the bottom and hiding it, and a
// rewarded video.
void ShowInterstitial();
void ShowBanner();
void HideBanner();
// A rewarded video whose end reports whether it paid (false when no ad was there).
void ShowRewardedVideo(std::function<void(bool paid)> done);

}  // namespace ads
}  // namespace game::cake
