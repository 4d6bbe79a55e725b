#pragma once

#include <functional>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game::links {

// What the gift boxes, the crit machine and the reward pop-ups ask of the race hub and of the
// ad service. Without a hub the free-car count lives here and every ad button shows.

// Free gift cars the race hub still owes to the grid.
int FreeCarCount();
void SetFreeCarCount(int count);

// The ad-button rule: shows `adObj` and answers false when a rewarded ad may be offered, else
// hides it and answers true.
bool AdObjActive(engine::GameObject& adObj);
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
