#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The ad pacing control on the scene object "Scripts". Its values keep their construction
// defaults until the remote configuration tunes them.
class InsertAbtControl : public engine::Component {
  public:
    static constexpr std::string_view kObjectName = "Scripts";

    int IncentPercent = 100;  // chance in percent that a rewarded action gets a rewarded video
    int cdSeconds = 45;
    int percent = 100;
    int maxTimes = 99;
    int startLevel = 5;
    int interval = 2;
    bool inCD = false;
    int requestCount = 0;

    // The component on "Scripts" of the current scene, found once and cached; null without one.
    static InsertAbtControl* Instance();

    // Whether a rewarded action is served by a rewarded video (else by an interstitial).
    bool CheckPlayIncent() const;

  private:
    static inline engine::Ref<InsertAbtControl> instance_;
};

}  // namespace game
