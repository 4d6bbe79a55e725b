#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/platform/ads/SignInCalendar.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The scene's ad and analytics service. Every rewarded action goes through ShowIncent, whose
// reward handler runs only from the ad's answer; every ad close sets the time scale back to 1.
class QvAdManager : public engine::Component {
  public:
    using Action = std::function<void()>;

    // The scene's ad switch; a build that wants ads sets it on.
    bool isOpenAd = false;
    // The tip text of ShowTips (a scene value).
    engine::Ref<engine::Text> tipsTxt;
    // The daily sign-in calendar of the scene, set when it is created.
    engine::Ref<SignInCalendar> qiandaoScript;
    // Not used by the game: a count of interstitials, and a banner routine nothing starts.
    int insertGameTimes = 0;
    engine::RoutineHandle bannerRoutine;
    // The cross-promotion picture of the race result panels, stored by each when it is created;
    // nothing reads it.
    engine::Ref<engine::Image> hutuiImg;
    // The coin burst of PlayerCoinEffect (a scene value).
    engine::Ref<engine::ParticleSystem> coinEffect;

    // The service, set when the component is created.
    static QvAdManager* Instance() { return instance_.get(); }

    // One analytics event; when `key` is not empty it carries the pair key = value.
    static void Event(const std::string& id, const std::string& key = "",
                      const std::string& value = "");
    // Level events; callers pass "level" followed by the level number.
    static void LevelStart(const std::string& levelId);
    static void LevelFinish(const std::string& levelId);
    static void LevelFail(const std::string& levelId);

    // The banner at the bottom centre, when ads are on.
    void ShowBanner();
    // Removes the banner, whatever the switch.
    void CloseBanner();
    // An interstitial, when ads are on.
    void ShowInsert();
    // The rewarded action: closes the banner; with ads on, requests a rewarded video or, by the
    // pacing chance, an interstitial, and runs onReward once when it pays (onFail, when given,
    // when no ad is available). With ads off neither handler runs.
    void ShowIncent(Action onReward, Action onFail = nullptr, bool forceExtra = true);

    // Shows the tip text opaque white for 1 s, then fades it out in 1 s and hides it. A call
    // while a tip is showing is ignored.
    void ShowTips(const std::string& text);

    // Hooks the store panels and the result panels call; they do nothing.
    void DelayWakeUp() {}
    void ActiveHuTui() {}
    void ShowHuTui() {}
    void CloseHuTui() {}
    // Starts the routine "HuTuiWaitTime" (over again when it runs), which waits 3 s of game time
    // and ends without any effect (a cross-promotion hook, like the three above).
    void WaitTimeToActiveHuTui();
    static constexpr float kHuTuiWaitSeconds = 3;

    // The click sound and the coin burst. No flow of the game calls it; a button may.
    void PlayerCoinEffect();

    void Awake() override;

  private:
    struct Incent;
    // Handlers hold the call's state, never the component: answers may come after it is gone.
    static void RequestRewardVideo(const std::shared_ptr<Incent>& call);
    static void RequestInterstitial(const std::shared_ptr<Incent>& call);
    engine::Routine HuTuiWaitTime();

    engine::Sequence tipsSequence_;
    static inline engine::Ref<QvAdManager> instance_;
};

}  // namespace game
