#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/profile/DayRule.h"
#include "game/core/profile/ProfileText.h"
#include "game/platform/ads/SignInCalendar.h"

namespace engine {
class Transform;
}

namespace game {

// The 7-day sign-in rules: the days' diamonds, the stored texts and the new-day test.
namespace sign_in {

inline constexpr int kDays = 7;
inline constexpr std::string_view kFlagsKey = "QianDao";
inline constexpr std::string_view kDateKey = "QianDaoTime";
inline constexpr std::string_view kNoFlags = "0,0,0,0,0,0,0";
inline constexpr std::string_view kAllFlags = "1,1,1,1,1,1,1";
inline constexpr std::string_view kSignedToast = "今天已签到";

// The diamonds of a day index 0..6, single (20, 30, 40, 50, 60, 60, 80) or doubled by an ad;
// 0 outside.
int DayReward(int index, bool doubled);
// The seven flags of a stored text; nothing for a text that is not seven numbers.
std::optional<std::array<int, kDays>> FlagsOf(std::string_view text);
// FlagsOf, but a text that is not seven flags reads as none signed, with a log line.
std::array<int, kDays> ParseFlags(std::string_view text);
std::string FormatFlags(const std::array<int, kDays>& flags);
// One past the last signed day (0 when none).
int NextDay(const std::array<int, kDays>& flags);
// How the stored date of the last sign-in ("-" for never) stands to today, by the day rule of
// game/core/profile/DayRule.h. A damaged date counts as signed today (with a log line).
day_rule::Turn SignTurn(std::string_view storedDate, const profile_text::CalendarDate& today);
// Whether a sign-in is open today: its day is due by the day rule. A later signed day with none
// remembered before it counts as today (the calendar records today as signed at creation).
bool CanSign(std::string_view storedDate, const profile_text::CalendarDate& today);

}  // namespace sign_in

// The sign-in calendar of the main scene (not a panel of the panel manager): once per calendar
// day the next day of the 7-day cycle can be signed for its diamonds, or twice as many through
// a rewarded ad. After the seventh day the cycle starts again. It opens by itself 1 s after its
// creation, and 1 s after the tutorial ends, when the player may sign today and the tutorial is
// done. A sign-in stores the flags, the date and the diamonds in the same frame. The day to sign
// moves on after each sign-in, so a run that lasts past midnight offers the next day. A cycle
// completed by an earlier run starts again at creation with day 1 signable at once, also on the
// day that closed it; that day stays the latest signed one, so no day is signed twice.
class QvQianDao : public SignInCalendar {
  public:
    engine::Ref<engine::GameObject> qiandaoPanel;
    std::string qiandaodataStr;
    std::string qiandaoTimeStr;
    int qiandaoIndex = 0;
    std::array<int, sign_in::kDays> qiandaodata{};
    // Per day: the signed mark and the highlight of the day that can be signed now.
    std::vector<engine::Ref<engine::GameObject>> qiandaoHadItems, qiandaoUsableObjs;
    engine::Ref<engine::GameObject> qiandaoBg;
    engine::Ref<engine::GameObject> qiandaoDoubleBtn;
    engine::Sequence activeSequence;

    static constexpr float kCheckDelay = 1;
    static constexpr int kDiamondIcons = 100;

    // Reads the calendar, registers it with the ad service and starts the automatic check.
    void Awake() override;
    void OnDestroy() override;

    void QianDaoInit();
    void ActiveQianDaoPanel() override;
    // Opens the calendar and, when the scale-in ends, highlights the day that can be signed.
    void QiandaoBtnClick() override;
    // The check of the automatic opening, at once.
    void GuideActiveQianDao();
    void QianDaoCloseClick();
    bool IsCanQianDao() const;
    void QianDaoSingleBtnClick();
    void QianDaoDoubleBtnClick();
    // Signs the pressed day cell (named by its day number 1..7) without a reward, in order only.
    void QianDaoItemClick(engine::Transform& cell);
    static int GetCoin(int index) { return sign_in::DayReward(index, false); }
    void SaveQiandaoData();

  private:
    // The day whose sign-in closed the cycle that restarted at creation, until the next sign-in.
    std::optional<profile_text::CalendarDate> cycleClosedOn_;
    // A cycle completed in this run starts again once a new day can be signed.
    void StartNewCycleIfDue();
    void MarkSigned(int index);
    void Pay(bool doubled);
    void ShowHighlight();
    void SetReminder(bool on);
};

}  // namespace game
