#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace game {

// The older ad component on the scene object "UI": once the configuration is synced it shows
// the banner every `interval` seconds when the SDK reports a banner source; it quits on the back
// key; and it offers a rewarded video, an interstitial and analytics to the cake mini-game.
class AdManager : public engine::Component {
  public:
    static constexpr std::string_view kObjectName = "UI";

    bool HasAds = false;  // a banner source exists
    bool Toggle = false;
    // RuxCfg::adOpen as read after the configuration sync.
    static inline bool adsOpen = false;
    float interval = 60;  // seconds of game time between banner shows
    // The date this component last recorded as a rating decision; never read from the store.
    std::string commentTime = "1970,10,10";

    // An online parameter record of this component; nothing fills or reads it.
    struct OnLineArgs {
        std::string customAdOpen;
    };

    // The component on "UI", found once and cached; null without one.
    static AdManager* Instance();

    // Once the configuration is synced: reads the ad switch and the SDK's ad sources, and starts
    // the banner loop when there is a banner source.
    void Start() override;
    // The back key quits (BackKeyQuit).
    void Update() override;

    // The back key's quit, whichever component saw the key: at the end of the frame the profile
    // is saved, then the app quits through RuxApp::Quit. Only the first call of a run does
    // anything.
    static void BackKeyQuit();

    // A rewarded video for the mini-game: `action` runs when it pays; no ad shows the toast
    // "暂无广告". Neither the time scale nor the banner is touched.
    void ShowRewardAD(std::function<void()> action);
    // An interstitial for the mini-game, straight to the SDK, with its request in the log.
    void Normal();
    // The same analytics event as QvAdManager::Event.
    static void Event(const std::string& id, const std::string& key = "",
                      const std::string& value = "");
    // Starts one more banner loop.
    void ShowBanner();
    // An interstitial once the stored "GuideState" is above 1.
    void ShowIncent();

    // The rating operations of this component, for buttons of the scene (no code calls them;
    // the game's rating prompt is RatingPrompt). EnableCommentPanel does nothing.
    void EnableCommentPanel() {}
    // Today ("y,m,d") becomes "CommentTime" and commentTime; "TodayIsComment" becomes 1.
    void RecordCommentTime();
    // The jump to the store of the player's channel (RateApp::RateGame), then
    // RecordCommentTime. Pays nothing.
    void CommentToChannel();

  private:
    engine::Routine ShowBannerLoop();

    bool quitting_ = false;
    static inline engine::Ref<AdManager> instance_;
};

}  // namespace game
