#pragma once

#include <map>
#include <string>
#include <string_view>

namespace game {

// The app stores of the distribution channels, and the jump to the game's page in the store of
// the player's channel.
class RateApp {
  public:
    struct MarketInfo {
        std::string marketName;         // the store's display name
        std::string marketPackageName;  // the store app's package; empty: any store app
        std::string downloadUrl;        // where the store app itself is downloaded (not used)
    };

    // Channel name -> store, built on first use.
    static const std::map<std::string, MarketInfo, std::less<>>& marketMap();
    // The store of a channel; a channel the table lacks gets the "unknown" row (no store
    // package, so the phone lets any store app answer the link).
    static const MarketInfo& MarketOf(std::string_view channel);
    // "market://details?id=" + the app's bundle identifier.
    static std::string StoreLink(std::string_view bundleId);

    // On the phone opens the game's store link in the channel's store app; elsewhere logs
    // "RateGame:" + the channel.
    static void RateGame();
};

}  // namespace game
