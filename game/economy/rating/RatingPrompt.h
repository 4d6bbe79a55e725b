#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/ui/PopAnimation.h"

namespace game {

// The rating prompt of the ad service: after race results, at most once a day and from the
// second calendar day on, every fourth qualifying result of a run opens a panel asking the
// player to rate the game. Its rate button opens the game's page in the channel's app store
// and pays 5 diamonds; closing it also ends the prompt for the day.
//
// The date of the last decision is kept under "CommentTime" ("y,m,d"); "TodayIsComment" is 1
// once the bookkeeping has started. A damaged "CommentTime" reads as today.
class RatingPrompt : public engine::Component {
  public:
    // Scene values: the panel and its background (the part that scales in and out).
    engine::Ref<engine::GameObject> commitPanel, commitBg;
    bool isOpenComment = true;
    // Qualifying results of this run since the prompt last opened.
    int gameTimes = 0;
    // The stored date, "-" until the creation step reads it.
    std::string commentTime = "-";

    static constexpr float kOpenSeconds = 0.3f;
    static constexpr int kCommitDiamonds = 5;
    static constexpr int kFlyCount = 10;

    static RatingPrompt* Instance();

    // A finished race result: counts towards the prompt when ads are on and the day allows it.
    void EnableCommentPanel();
    // The daily test: today is due by the day rule (game/core/profile/DayRule.h), which never
    // allows a day twice. The first call of an install only records today and says no.
    bool IsCanComment();
    // Today becomes the date of the last decision (a later decided day stays the latest, with
    // today remembered before it).
    void RecordCommentTime();
    // Opens the panel, its background growing in.
    void CommitMainBtnClick();
    // The rate button: a click, then CommentToChannel; ignored while the panel closes, so that
    // the 5 diamonds are paid once per prompt.
    void CommitBtnClick();
    // With ads on: the store page, 5 diamonds, the panel closed and the day recorded.
    void CommentToChannel();
    // The close button: the panel shrinks away; the day is recorded at once. Ignored while the
    // panel closes.
    void CommitPanelCloseClick();

    void Awake() override;
    void OnDestroy() override;

  private:
    void ScaleBackground(float to, bool hideAfter);

    engine::Tween bgTween_;
    ClosingFlag closing_;
    static inline engine::Ref<RatingPrompt> instance_;
};

}  // namespace game
