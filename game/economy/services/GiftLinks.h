#pragma once

#include <functional>
#include <string_view>

namespace game::links {

// What the gift boxes, the crit machine and the reward pop-ups ask of the ad service and the
// remote configuration (the race hub's part goes through economy::RaceHub()).

// Whether ads may be offered by the remote configuration, or the distribution channel is one
// of the nine whose bonus offers stay available when it shields them.
bool AdsOpenOrAdChannel();

// A rewarded ad: `grant` runs once when it pays, never otherwise.
void ShowIncent(std::function<void()> grant);
// An interstitial ad, where the pacing shows one.
void ShowInsert();
void ShowBanner();
void CloseBanner();
// One analytics event, with one key and value when `key` is not empty.
void Event(std::string_view id, std::string_view key = {}, std::string_view value = {});

}  // namespace game::links
