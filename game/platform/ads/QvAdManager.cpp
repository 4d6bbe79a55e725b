/*
 * Sends analytics events and shows ads and tips for the scene. A rewarded action starts in
 * ShowIncent, which packs both handlers into a shared Incent and picks a rewarded video or an
 * interstitial; the callbacks put into the request later pay or report failure through that
 * Incent. An interstitial without an ad falls back to the video with the same Incent, so one paid
 * flag covers both requests. ShowBanner, ShowInsert and ShowIncent request an ad only while
 * isOpenAd is true.
 */
#include "game/platform/ads/QvAdManager.h"

#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/platform/ads/InsertAbtControl.h"
#include "game/platform/sdk/RuxAds.h"
#include "game/platform/sdk/RuxApp.h"
#include "game/platform/sdk/RuxGsa.h"
#include "game/platform/services/Seams.h"

namespace game {
namespace {

using Key = Rux::DevKit::EventType;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

void SendLevelEvent(void (*send)(const Rux::GSA::Param&), const std::string& levelId) {
    RuxGsa::Param record;
    record.id = levelId;
    send(record);
}

}  // namespace

// One rewarded action: its handlers, and whether it has paid (an answer repeated by the SDK
// must not pay twice).
struct QvAdManager::Incent {
    Action onReward;
    Action onFail;
    bool forceExtra = true;
    bool paid = false;

    void Pay() {
        if (paid) return;
        // Set before the handler runs, so an answer that arrives from inside onReward already
        // finds the call paid.
        paid = true;
        if (onReward) onReward();
        // Sent once per paid call, even when no reward handler was given.
        platform::DispatchEvent("event_updatemission", 2);
    }
    void NoAds() const {
        if (onFail) onFail();
        engine::Log::Info("没有广告");
        RuxApp::ShowToast("暂无广告，请稍后尝试");
    }
};

void QvAdManager::Awake() {
    instance_ = this;
}

void QvAdManager::Event(const std::string& id, const std::string& key, const std::string& value) {
    RuxGsa::Param record;
    record.id = id;
    // With an empty key the value is dropped too, and the event goes out with its id alone.
    if (!key.empty()) record.dic[key] = value;
    RuxGsa::Event(record);
}

void QvAdManager::LevelStart(const std::string& levelId) {
    SendLevelEvent(&RuxGsa::LevelStart, levelId);
}

void QvAdManager::LevelFinish(const std::string& levelId) {
    SendLevelEvent(&RuxGsa::LevelFinish, levelId);
}

void QvAdManager::LevelFail(const std::string& levelId) {
    SendLevelEvent(&RuxGsa::LevelFail, levelId);
}

void QvAdManager::ShowBanner() {
    if (!isOpenAd) return;
    RuxAds::Param request;
    request.place = RuxAds::kBottomCentre;
    RuxAds::ShowBanner(request);
    engine::Log::Info("打开横幅");
}

void QvAdManager::CloseBanner() {
    engine::Log::Info("关闭横幅");
    RuxAds::RemoveBanner();
}

void QvAdManager::ShowInsert() {
    if (!isOpenAd) return;
    RuxAds::Param request;
    RuxAds::ShowNormal(request);
}

void QvAdManager::ShowIncent(Action onReward, Action onFail, bool forceExtra) {
    // Shared because the SDK callbacks and the fallback video still need it after this function
    // has returned.
    auto call = std::make_shared<Incent>();
    call->onReward = std::move(onReward);
    call->onFail = std::move(onFail);
    call->forceExtra = forceExtra;
    // Comes before the switch test, so the banner goes away even when ads are off.
    CloseBanner();
    if (!isOpenAd) return;
    InsertAbtControl* pacing = InsertAbtControl::Instance();
    if (!pacing) engine::Log::Warning("ShowIncent: no ad pacing control, a video is asked for");
    // The null test comes first, so a missing control selects the video; otherwise true means
    // video and false means interstitial.
    if (!pacing || pacing->CheckPlayIncent())
        RequestRewardVideo(call);
    else
        RequestInterstitial(call);
}

void QvAdManager::ShowTips(const std::string& text) {
    if (tipsSequence_.IsPlaying()) return;
    engine::Text* tip = tipsTxt.get();
    if (!tip) {
        engine::Log::Warning("ShowTips: no tip text for \"" + text + "\"");
        return;
    }
    tip->setText(text);
    tip->gameObject().SetActive(true);
    // An earlier tip ended faded to alpha 0, so the text is made opaque again before the sequence
    // runs.
    tip->setColor({1, 1, 1, 1});
    // Built once and kept: every later tip restarts the same sequence.
    if (!tipsSequence_.IsActive()) {
        // The callback holds a Ref and tests it, since the text may be gone by the time the fade
        // ends.
        engine::Ref<engine::Text> target = tipsTxt;
        // One second still, one second fading to alpha 0, then hidden: a tip takes 2 s.
        // SetAutoKill(false) keeps the finished sequence for the next Restart.
        tipsSequence_ = engine::Sequence::Create()
                            .AppendInterval(1)
                            .Append(engine::Tween::Fade(*tip, 0, 1))
                            .AppendCallback([target] {
                                if (target) target->gameObject().SetActive(false);
                            })
                            .SetAutoKill(false);
    }
    tipsSequence_.Restart();
}

void QvAdManager::WaitTimeToActiveHuTui() {
    // Started again, the wait starts over.
    StopCoroutine("HuTuiWaitTime");
    // StopCoroutine finds the routine by this name, so the two strings must stay equal.
    StartCoroutine("HuTuiWaitTime", HuTuiWaitTime());
}

engine::Routine QvAdManager::HuTuiWaitTime() {
    co_await engine::wait::Seconds(kHuTuiWaitSeconds);
}

void QvAdManager::PlayerCoinEffect() {
    platform::PlaySoundUI("umenucl01");
    if (engine::ParticleSystem* burst = coinEffect.get()) burst->Play();
}

void QvAdManager::RequestRewardVideo(const std::shared_ptr<Incent>& call) {
    RuxAds::Param request;
    request.extraAd = call->forceExtra;
    engine::Log::Info(std::string("--------插屏状态：") + RuxApp::channel() + "----" +
                      TrueFalse(request.extraAd) + "ForceExtra:" + TrueFalse(call->forceExtra));
    CallbackInfo& table = request.cbi();
    table.Add(Key::发放奖励, [call] { call->Pay(); });
    table.Add(Key::没有广告, [call] { call->NoAds(); });
    // Closing pays nothing; the reward comes only from its own answer above.
    table.Add(Key::关闭, [] { engine::Time::setTimeScale(1); });
    RuxAds::ShowReward(request);
}

void QvAdManager::RequestInterstitial(const std::shared_ptr<Incent>& call) {
    RuxAds::Param request;
    request.extraAd = true;
    CallbackInfo& table = request.cbi();
    // The reward is paid as soon as the interstitial shows.
    table.Add(Key::曝光, [call] { call->Pay(); });
    // No interstitial is not yet a failure: onFail and the toast wait for the video's own no-ad
    // answer.
    table.Add(Key::没有广告, [call] { RequestRewardVideo(call); });
    table.Add(Key::关闭, [] {
        engine::Time::setTimeScale(1);
        // This second interstitial is asked for without the request, so it carries none of the
        // callbacks above.
        platform::AddDelayTimer("delayShowNormal", 0.2f, [] { RuxAds::ShowNormal(); });
    });
    RuxAds::ShowNormal(request);
}

}  // namespace game
