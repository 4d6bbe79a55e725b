#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/platform/config/OnlineValues.h"

namespace game {

// The interstitial pacing after race results, on the scene object "Scripts", and the chance
// that a rewarded action is served by a rewarded video. Its values keep their construction
// defaults until the remote configuration tunes them (the online parameters "InsertAbt" and
// "IncentAbt").
class InsertAbtControl : public engine::Component {
  public:
    static constexpr std::string_view kObjectName = "Scripts";
    // Persisted: the date of the last daily reset (yyyymmdd) and the interstitials since then.
    static constexpr std::string_view kNewDayKey = "NewDay";
    static constexpr std::string_view kCountKey = "InsertAbtcount";
    static constexpr std::string_view kCdTimer = "InsertAbtCDTimer";

    // The two online parameters, each a JSON object as text.
    struct OnlineString {
        std::optional<std::string> InsertAbt;
        std::optional<std::string> IncentAbt;
        static OnlineString FromOnline(const platform::OnlineValues& values) {
            return {values.Text("InsertAbt"), values.Text("IncentAbt")};
        }
    };

    int IncentPercent = 100;  // chance in percent that a rewarded action gets a rewarded video
    int cdSeconds = 45;       // cool-down after a shown interstitial; 0: none
    int percent = 100;        // chance in percent that a qualifying result asks at all
    int maxTimes = 99;        // interstitials a day at most
    int startLevel = 5;       // the first level id that may show one
    int interval = 2;         // every interval-th qualifying request shows one; 1 or more
    bool inCD = false;
    int requestCount = 0;  // qualifying requests of this run

    // The component on "Scripts" of the current scene, found once and cached; null without one.
    static InsertAbtControl* Instance();

    // Daily reset, then the pacing values from the configuration once it is synced.
    void Start() override;

    // Whether a rewarded action is served by a rewarded video (else by an interstitial).
    bool CheckPlayIncent() const;
    // After a race result at `levelId`: an interstitial when every test passes, else one log
    // line naming the first refusal (level, chance, cool-down, daily maximum, interval). A shown
    // interstitial counts, and starts the cool-down, when it reports that it is exposed.
    void CheckAndShow(int levelId);

    // Read the online parameters' JSON objects. A value that is not a whole number takes its
    // fallback; a missing key ends the read there (logged): the values before it are kept.
    void ParseInsertConfig(const std::string& text);
    void ParseIncentConfig(const std::string& text);

    // Interstitials shown since the daily reset.
    int count() const;
    void setCount(int value);

  private:
    static inline engine::Ref<InsertAbtControl> instance_;
};

}  // namespace game
