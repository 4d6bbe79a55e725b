#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/platform/sdk/CallbackInfo.h"
#include "game/platform/sdk/RuxAdsApi.h"

namespace game {

// The game's ads: requests whose handler table takes the game's event keys, a default banner
// place and log lines on top of Rux::ADS::Api. The log lines of the calls ("RuxAds.ShowBanner"
// and the others) are info lines, not warnings: on the desktop every ad is the SDK's stand-in,
// so each call would warn of nothing that wants a look.
class RuxAds {
  public:
    enum class Place { LEFT = 3, RIGHT = 5, CENTER = 17, TOP = 48, BOTTOM = 80 };
    enum class Tag { none = 0, channel = 1, gdt = 2, ttad = 3 };
    // Bottom, centred horizontally: the place of the plain banner.
    static constexpr int kBottomCentre = 81;

    struct Param : Rux::ADS::Param {
        // The request's table for game code; made the first time it is read, the same after.
        CallbackInfo& cbi() {
            if (!gameTable_) {
                gameTable_ = std::make_shared<CallbackInfo>();
                Rux::ADS::Param::cbi = gameTable_;
            }
            return *gameTable_;
        }
        void setPlace(Place value) { place = static_cast<int>(value); }

      private:
        std::shared_ptr<CallbackInfo> gameTable_;
    };

    static void ShowBanner();
    static void ShowBanner(Rux::ADS::Param& request);
    static void RemoveBanner();
    static void RemoveBanner(Rux::ADS::Param& request);
    static bool NormalReady();
    static bool NormalReady(Rux::ADS::Param& request);
    static void ShowNormal();
    static void ShowNormal(Rux::ADS::Param& request);
    static bool RewardReady();
    static bool RewardReady(Rux::ADS::Param& request);
    static void ShowReward();
    static void ShowReward(Rux::ADS::Param& request);

    // The paying-customer flag, stored as "True" or "False" under "RuxAds.freeAd"; true while
    // never written.
    static bool freeAd();
    static void setFreeAd(bool value);

    // The ad sources the SDK reports; empty where it is absent or its answer is unreadable.
    static std::vector<Tag> tags();
    // Reads the SDK's tag list, a JSON list of tag numbers; throws platform::JsonError.
    static std::vector<Tag> ReadTags(std::string_view text);
};

}  // namespace game
