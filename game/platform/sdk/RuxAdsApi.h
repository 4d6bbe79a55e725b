#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/platform/sdk/RuxCallbackInfo.h"

namespace game::Rux::ADS {

// Banner positions, as gravity bits of the phone's layout.
enum class Place { LEFT = 3, RIGHT = 5, CENTER = 17, TOP = 48, BOTTOM = 80 };

// An ad request.
struct Param {
    std::shared_ptr<Rux::CallbackInfo> cbi = std::make_shared<Rux::CallbackInfo>();
    std::optional<std::string> id;
    int place = 0;  // a Place number, or a sum of them (81: bottom, centred)
    bool extraAd = true;
    bool template_ = true;  // "template" in the JSON
    bool video = true;
};

// The ads of the SDK (Java class rux.ADS.ExApi). Each call registers the request's handlers
// under a new callback id and sends the request as JSON; without the SDK each runs its local
// fallback.
class Api {
  public:
    static constexpr const char* kJavaClass = "rux.ADS.ExApi";

    static void ShowBanner(Param& request);    // fallback: nothing
    static void RemoveBanner(Param& request);  // fallback: nothing
    static bool NormalReady(Param& request);   // fallback: a coin toss
    static void ShowNormal(Param& request);    // fallback: runs Close at once
    static bool RewardReady(Param& request);   // fallback: a coin toss
    static void ShowReward(Param& request);    // fallback: runs Reward, then Close, at once
    static bool exist();                       // fallback: a coin toss

    // The request as the Java side reads it, with its table registered under `cbi`.
    static std::string ToJson(const Param& request, const std::string& cbi);
};

}  // namespace game::Rux::ADS
