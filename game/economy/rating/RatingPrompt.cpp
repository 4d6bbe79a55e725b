/*
 * Counts race results, opens the rating panel when enough have gathered on a permitted day, and
 * ends the day's prompting once the player answers. EnableCommentPanel is the entry: it filters by
 * the switches and by IsCanComment, then opens the panel through CommitMainBtnClick. Both answers
 * shrink the panel through ScaleBackground and call RecordCommentTime, whose date IsCanComment
 * checks on later results. The button handlers and the animation share closing_, so a press during
 * the shrink is dropped.
 */
#include "game/economy/rating/RatingPrompt.h"

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Ease.h"
#include "game/core/profile/DayRule.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/services/SoundClips.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/PanelBinding.h"
#include "game/core/ui/TipManager.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/rating/CommentDate.h"
#include "game/platform/rating/RateApp.h"
#include "game/platform/sdk/RuxCfg.h"

namespace game {
namespace {

constexpr const char* kCommentTimeKey = "CommentTime";
constexpr const char* kTodayIsCommentKey = "TodayIsComment";

CommentDate Today() {
    return CommentDate::Of(engine::DateTime::Now());
}

day_rule::CalendarDate DayOf(const CommentDate& date) {
    return {date.year, date.month, date.day};
}

bool AdsSwitchOn() {
    QvAdManager* ads = QvAdManager::Instance();
    return ads && ads->isOpenAd;
}

}  // namespace

RatingPrompt* RatingPrompt::Instance() {
    return instance_.get();
}

void RatingPrompt::Awake() {
    instance_ = this;
    const CommentDate today = Today();
    // A missing key and a damaged text both end as today, in memory only; nothing is stored until
    // RecordCommentTime runs.
    commentTime = CommentDate::ReadOr(
                      engine::PlayerPrefs::GetString(kCommentTimeKey, today.ToString()), today)
                      .ToString();
    if (engine::GameObject* panel = commitPanel.get()) {
        BindButton(*panel, "Body/Rate", [this] { CommitBtnClick(); });
        BindButton(*panel, "Body/CloseBtn", [this] { CommitPanelCloseClick(); });
    }
}

void RatingPrompt::OnDestroy() {
    bgTween_.Kill();
    // Left alone when another prompt has already taken over instance_.
    if (instance_.get() == this) instance_ = nullptr;
}

void RatingPrompt::EnableCommentPanel() {
    engine::Log::Info(std::string("屏蔽状态：") + (RuxCfg::adOpen() ? "True" : "False"));
    // The daily test has a side effect, so it runs only when the switches allow a prompt.
    if (!RuxCfg::adOpen() || !isOpenComment || !AdsSwitchOn() || !IsCanComment()) return;
    // Refused results leave the count as it was. The first three accepted ones give 1, 2 and 3;
    // the fourth gives 4, which passes the test, opens the panel and starts the count over from 0.
    ++gameTimes;
    engine::Log::Info("game times:" + std::to_string(gameTimes));
    if (gameTimes > 3) {
        CommitMainBtnClick();
        gameTimes = 0;
    }
}

bool RatingPrompt::IsCanComment() {
    if (engine::PlayerPrefs::GetInt(kTodayIsCommentKey, 0) == 0) {
        RecordCommentTime();
        return false;
    }
    if (commentTime == "-") return false;
    const CommentDate today = Today();
    const CommentDate decided = CommentDate::ReadOr(commentTime, today);
    const day_rule::Turn turn = day_rule::Check(kCommentTimeKey, DayOf(decided), DayOf(today));
    // Nothing is recorded here, so later results of the day can be accepted too, until the player
    // rates or closes. That is what lets the count reach 4.
    if (turn == day_rule::Turn::NewDay) return true;
    // A decision on a later day with none remembered before it: today counts as decided.
    if (turn == day_rule::Turn::CountsAsToday) RecordCommentTime();
    engine::Log::Info("今天已弹出过评论");
    return false;
}

void RatingPrompt::RecordCommentTime() {
    const CommentDate today = Today();
    std::optional<day_rule::CalendarDate> decided;
    if (const std::optional<CommentDate> stored = CommentDate::Parse(commentTime))
        decided = DayOf(*stored);
    // By the day rule: a decision on a later day stays the latest, today the one before it.
    const day_rule::CalendarDate day = day_rule::Record(kCommentTimeKey, decided, DayOf(today));
    commentTime = CommentDate{day.year, day.month, day.day}.ToString();
    engine::PlayerPrefs::SetString(kCommentTimeKey, commentTime);
    engine::PlayerPrefs::SetInt(kTodayIsCommentKey, 1);
}

void RatingPrompt::CommitMainBtnClick() {
    engine::GameObject* panel = commitPanel.get();
    if (!panel) {
        engine::Log::Warning("RatingPrompt: no rating panel");
        return;
    }
    // Shrunk to nothing before the panel is activated, so that it does not flash at full size
    // ahead of the animation.
    if (engine::GameObject* bg = commitBg.get()) bg->transform().setLocalScale({0, 0, 0});
    panel->SetActive(true);
    panel->transform().SetAsLastSibling();
    ScaleBackground(1, false);
}

void RatingPrompt::CommitBtnClick() {
    if (closing_.on()) return;
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI(clips::kClick);
    CommentToChannel();
}

void RatingPrompt::CommentToChannel() {
    if (!AdsSwitchOn()) return;
    RateApp::RateGame();
    GameData* profile = GameData::Instance();
    if (profile) profile->diamondsNum = profile->diamondsNum + engine::Decimal(kCommitDiamonds);
    TipManager::Toast("恭喜获得5钻石");
    // Sets closing_ in the same call as the payment, so a second tap is dropped in CommitBtnClick
    // instead of paying another 5.
    ScaleBackground(0, true);
    RecordCommentTime();
    // The diamonds and the day's record reach the store in the same frame.
    if (profile) profile->SaveData();
    ProcessEventBus().DispatchEvent(events::kUpdateCoin, GameData::CoinTotal());
    engine::GameObject* bg = commitBg.get();
    // The 10 belongs to the effect alone; the amount paid is kCommitDiamonds, 5. The flight starts
    // at the background, or at the zero position without one.
    CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::diamond, kFlyCount,
                               bg ? bg->transform().position() : engine::Vector3{}, 0);
}

void RatingPrompt::CommitPanelCloseClick() {
    if (closing_.on()) return;
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI(clips::kClick);
    ScaleBackground(0, true);
    RecordCommentTime();
}

void RatingPrompt::ScaleBackground(float to, bool hideAfter) {
    engine::GameObject* bg = commitBg.get();
    // A closing animation still running would otherwise go on shrinking and then hide the panel
    // that is just being opened.
    bgTween_.Kill();
    engine::Ref<engine::GameObject> panel = commitPanel;
    closing_.Set(hideAfter);
    // With nothing to scale, the panel is hidden at once and the flag cleared here, as no
    // animation will do it later.
    if (!bg) {
        if (hideAfter && panel) panel->SetActive(false);
        closing_.Set(false);
        return;
    }
    // OutBack grows slightly past the full size before it settles; InBack swells a little before
    // it shrinks to 0.
    bgTween_ = engine::Tween::Scale(bg->transform(), to, kOpenSeconds)
                   .SetEase(hideAfter ? engine::Ease::InBack : engine::Ease::OutBack);
    if (hideAfter) {
        // The callback holds its own reference to the panel and tests it again, since it fires 0.3
        // seconds later.
        bgTween_.OnComplete([panel, cleared = closing_.ClearLater()] {
            if (panel) panel->SetActive(false);
            cleared();
        });
    }
}

}  // namespace game
