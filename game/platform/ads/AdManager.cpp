/*
 * Drives banners, the back key's quit and the mini-game's ad requests from one scene component.
 * Start waits for the configuration, decides once whether a banner source exists and then leaves
 * the requests to a coroutine. The other ad methods each fill a fresh request and pass it to the
 * SDK, and quitting is put off to the end of the frame.
 */
#include "game/platform/ads/AdManager.h"

#include <algorithm>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/scene/CachedLookup.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/FrameEnd.h"
#include "engine/ui/Input.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/rating/CommentDate.h"
#include "game/platform/rating/RateApp.h"
#include "game/platform/sdk/RuxAds.h"
#include "game/platform/sdk/RuxApp.h"
#include "game/platform/sdk/RuxAppApi.h"
#include "game/platform/sdk/RuxCfg.h"
#include "game/platform/services/Seams.h"

namespace game {
namespace {

using Key = Rux::DevKit::EventType;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

bool Holds(const std::vector<RuxAds::Tag>& tags, RuxAds::Tag tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace

AdManager* AdManager::Instance() {
    return engine::FindCached(instance_, kObjectName);
}

void AdManager::Start() {
    // The action may run after the component is gone, so it holds a Ref and tests it. adsOpen is
    // static and is therefore set before that test.
    engine::Ref<AdManager> self = this;
    RuxCfg::WaitForData([self] {
        adsOpen = RuxCfg::adOpen();
        if (!self) return;
        std::vector<RuxAds::Tag> tags = RuxAds::tags();
        // The channel source counts even when ads are shielded; gdt and ttad count only while
        // adsOpen is true.
        self->HasAds =
            Holds(tags, RuxAds::Tag::channel) ||
            (adsOpen && (Holds(tags, RuxAds::Tag::gdt) || Holds(tags, RuxAds::Tag::ttad)));
        if (self->HasAds) self->StartCoroutine(self->ShowBannerLoop());
    });
}

void AdManager::Update() {
    // The Space key is the race button here, so it does not touch the time scale.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) BackKeyQuit();
}

void AdManager::BackKeyQuit() {
    if (AdManager* self = Instance()) {
        if (self->quitting_) return;
        // Set before the quit is queued, so further key presses in the same frame do not queue a
        // second save and quit.
        self->quitting_ = true;
    }
    // Once the frame's own writes are committed: the phone ends the process at once, so the save
    // comes first (without it the last second of play is lost) and holds the whole frame.
    engine::FrameEnd::Queue([] {
        platform::SaveProfile();
        RuxApp::Quit();
    });
}

engine::Routine AdManager::ShowBannerLoop() {
    while (true) {
        RuxAds::Param request;
        request.place = RuxAds::kBottomCentre;
        // The first request goes out at once and the wait follows. The interval is read again on
        // each turn, so a changed value applies from the next wait.
        RuxAds::ShowBanner(request);
        co_await engine::wait::Seconds(interval);
    }
}

void AdManager::ShowBanner() {
    StartCoroutine(ShowBannerLoop());
}

void AdManager::ShowRewardAD(std::function<void()> action) {
    RuxAds::Param request;
    request.extraAd = Rux::APP::Api::channel() != "4399";
    CallbackInfo& table = request.cbi();
    // The entry keeps its own copy of the action for a later answer, and an empty action is
    // allowed. Closing the ad or earning no reward has its own entry that does nothing, so neither
    // runs the action.
    table.Add(Key::发放奖励, [action] {
        if (action) action();
    });
    table.Add(Key::关闭, [] {});
    table.Add(Key::没有广告, [] { RuxApp::ShowToast("暂无广告"); });
    table.Add(Key::不发奖励, [] {});
    RuxAds::ShowReward(request);
}

void AdManager::Normal() {
    Rux::ADS::Param request;
    Rux::ADS::Api::ShowNormal(request);
    // Logged after the call from the same request object, so the lines show its fields as the call
    // left them.
    engine::Log::Error("展示插屏广告id：" + request.id.value_or(""));
    engine::Log::Error("展示插屏广告place：" + std::to_string(request.place));
    engine::Log::Error(std::string("展示插屏广告extraAd：") + TrueFalse(request.extraAd));
    engine::Log::Error(std::string("展示插屏广告template：") + TrueFalse(request.template_));
    engine::Log::Error(std::string("展示插屏广告video：") + TrueFalse(request.video));
}

void AdManager::Event(const std::string& id, const std::string& key, const std::string& value) {
    QvAdManager::Event(id, key, value);
}

void AdManager::ShowIncent() {
    // A missing "GuideState" reads as 0 and is refused like 1; 2 is the first value that lets the
    // ad through.
    if (engine::PlayerPrefs::GetInt("GuideState", 0) <= 1) return;
    RuxAds::Param request;
    RuxAds::ShowNormal(request);
}

void AdManager::RecordCommentTime() {
    commentTime = CommentDate::Of(engine::DateTime::Now()).ToString();
    engine::PlayerPrefs::SetString("CommentTime", commentTime);
    engine::PlayerPrefs::SetInt("TodayIsComment", 1);
}

void AdManager::CommentToChannel() {
    // No result of the store jump is looked at, so the rating is recorded even if the player does
    // not rate.
    RateApp::RateGame();
    RecordCommentTime();
}

}  // namespace game
