/*
 * Runs the seven-day sign-in calendar: it loads the signed days and the last signed date, decides
 * whether today may be signed, and pays diamonds for the next day. On Awake the state is loaded
 * and a delayed check opens the window if a sign-in is due. The single and ad buttons both end in
 * Pay, which adds the diamonds, marks the day through MarkSigned and saves. The in-memory flags,
 * qiandaoIndex, the date text and cycleClosedOn_ together describe the cycle and must change
 * together. The sign_in functions above the class code hold the rules on flags and dates.
 */
#include "game/economy/daily/QvQianDao.h"

#include <algorithm>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/StoredRecord.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/PanelType.h"
#include "game/core/ui/TipManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/UtilTools.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/services/Seams.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/sdk/RuxCfg.h"
#include "game/platform/services/PlatformServices.h"

namespace game {
namespace sign_in {
namespace {

// Index 0 is day 1. If kDays grew without new values here, the added days would silently pay 0,
// since missing initialisers become zero.
constexpr std::array<int, kDays> kRewards = {20, 30, 40, 50, 60, 60, 80};

}  // namespace

// An index outside the cycle pays 0. Index 2 pays 40, or 80 when doubled.
int DayReward(int index, bool doubled) {
    if (index < 0 || index >= kDays) return 0;
    return kRewards[static_cast<size_t>(index)] * (doubled ? 2 : 1);
}

// Accepts exactly kDays numbers and turns any non-zero one into 1: "1,0,2,0,0,0,0" becomes
// 1,0,1,0,0,0,0, while six parts or a part that is no number give nullopt.
std::optional<std::array<int, kDays>> FlagsOf(std::string_view text) {
    std::array<int, kDays> flags{};
    const std::vector<std::string_view> parts = UtilTools::Split(text, ',');
    if (parts.size() != kDays) return std::nullopt;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::optional<int> flag = profile_text::ParseInt(parts[i]);
        if (!flag) return std::nullopt;
        flags[i] = *flag != 0 ? 1 : 0;
    }
    return flags;
}

// Unlike FlagsOf this cannot fail: damaged text is logged and read as no day signed.
std::array<int, kDays> ParseFlags(std::string_view text) {
    if (std::optional<std::array<int, kDays>> flags = FlagsOf(text)) return *flags;
    engine::Log::Warning("Sign-in: the day flags \"" + std::string(text) +
                         "\" are not seven numbers; the cycle starts at day 1");
    return {};
}

// Writes the flags with commas and no spaces. QianDaoInit compares stored text with kAllFlags, so
// the format must stay in step with that constant.
std::string FormatFlags(const std::array<int, kDays>& flags) {
    std::string out;
    for (int flag : flags)
        out += (out.empty() ? "" : ",") + std::to_string(flag);
    return out;
}

// Answers the index after the last signed day and ignores gaps: 1,1,0,0,0,0,0 gives 2, no flags
// give 0, and a full cycle gives kDays, which is not a valid day index.
int NextDay(const std::array<int, kDays>& flags) {
    int last = -1;
    for (int i = 0; i < kDays; ++i)
        if (flags[static_cast<size_t>(i)] != 0) last = i;
    return last + 1;
}

day_rule::Turn SignTurn(std::string_view storedDate, const profile_text::CalendarDate& today) {
    std::optional<profile_text::CalendarDate> date;
    // The never-signed marker leaves `date` empty for the day rule. Any other text must parse; if
    // not, the day counts as paid, so a damaged date cannot earn a reward.
    if (storedDate != profile_text::kNeverDate) {
        date = profile_text::ParseDate(storedDate);
        if (!date) {
            engine::Log::Warning("Sign-in: the date \"" + engine::LogText(storedDate) +
                                 "\" is not a date; counted as signed today");
            return day_rule::Turn::Paid;
        }
    }
    return day_rule::Check(kDateKey, date, today);
}

bool CanSign(std::string_view storedDate, const profile_text::CalendarDate& today) {
    return SignTurn(storedDate, today) == day_rule::Turn::NewDay;
}

}  // namespace sign_in

namespace {

MainPanel* Main() {
    // Answers null when the panel manager does not have the main panel, so callers must check.
    if (!UIManager::Instance().IsGetPanel(PanelType::MainPanel)) return nullptr;
    return dynamic_cast<MainPanel*>(UIManager::Instance().GetPanel(PanelType::MainPanel));
}

void SetShown(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

// The state is loaded before the delayed check is set up, because that check reads the date and
// the cycle.
void QvQianDao::Awake() {
    if (QvAdManager* ads = QvAdManager::Instance()) ads->qiandaoScript = this;
    QianDaoInit();
    ActiveQianDaoPanel();
}

void QvQianDao::OnDestroy() {
    activeSequence.Kill();
}

void QvQianDao::QianDaoInit() {
    if (engine::PlayerPrefs::HasKey(sign_in::kFlagsKey)) {
        // Damaged flags start the cycle at day 1; their text is kept aside before the next
        // sign-in writes over it.
        const auto flags = stored_record::ReadText(
            sign_in::kFlagsKey,
            [](std::string_view text) { return sign_in::FlagsOf(text).has_value(); },
            "not seven day flags", "the cycle starts at day 1");
        qiandaodataStr = flags.value.value_or(std::string(sign_in::kNoFlags));
        qiandaoTimeStr = day_rule::LatestDayText(sign_in::kDateKey);
    } else {
        // Without stored flags the date key is not read either: the calendar starts as never
        // signed.
        qiandaodataStr = std::string(sign_in::kNoFlags);
        qiandaoTimeStr = std::string(profile_text::kNeverDate);
    }
    // A completed cycle starts again at once (the store keeps the old flags until a sign-in).
    // The day that closed it stays the latest signed day, so that the day rule still knows it
    // after the next sign-in; day 1 may be signed on that day too.
    cycleClosedOn_.reset();
    if (qiandaodataStr == sign_in::kAllFlags) {
        qiandaodataStr = std::string(sign_in::kNoFlags);
        if (qiandaoTimeStr != profile_text::kNeverDate)
            cycleClosedOn_ = profile_text::ParseDate(qiandaoTimeStr);
    }
    // Signed on a later day, with no sign-in remembered before it: today counts as signed.
    const profile_text::CalendarDate today = day_rule::Today();
    // The date is corrected in memory and in the store at once, so later checks and the next run
    // work from the corrected day.
    if (sign_in::SignTurn(qiandaoTimeStr, today) == day_rule::Turn::CountsAsToday) {
        qiandaoTimeStr = profile_text::FormatDate(
            day_rule::Record(sign_in::kDateKey, profile_text::ParseDate(qiandaoTimeStr), today));
        engine::PlayerPrefs::SetString(sign_in::kDateKey, qiandaoTimeStr);
    }
    qiandaodata = sign_in::ParseFlags(qiandaodataStr);
    // The list of marks may be shorter than the cycle; the loop stops at whichever ends first.
    for (size_t i = 0; i < qiandaoHadItems.size() && i < sign_in::kDays; ++i)
        SetShown(qiandaoHadItems[i], qiandaodata[i] != 0);
    qiandaoIndex = sign_in::NextDay(qiandaodata);
}

// The closing day of a cycle passes even though its date is already signed. If day 7 was signed
// today and the calendar is then loaded again, cycleClosedOn_ equals today and day 1 can be
// signed. SaveQiandaoData clears the field, so this works for one sign-in.
bool QvQianDao::IsCanQianDao() const {
    const profile_text::CalendarDate today = day_rule::Today();
    if (cycleClosedOn_ && *cycleClosedOn_ == today) return true;
    return sign_in::CanSign(qiandaoTimeStr, today);
}

void QvQianDao::ActiveQianDaoPanel() {
    engine::Log::Info("检测今天是否签到");
    // Killing the earlier sequence keeps a single check pending when this is called again.
    activeSequence.Kill();
    engine::Ref<QvQianDao> self(this);
    activeSequence = engine::Sequence::Create();
    activeSequence.AppendInterval(kCheckDelay)
        .AppendCallback([self] {
            QvQianDao* calendar = self.get();
            if (!calendar) return;
            // The window opens by itself only when a day is due and the merge guide is done; the
            // reminder follows the same answer.
            const bool open = calendar->IsCanQianDao() && economy::MergeGuideDone();
            if (open) calendar->QiandaoBtnClick();
            calendar->SetReminder(open);
        })
        .SetLink(*this);
}

// The same test as the delayed check, made at once; when it fails, the reminder is left as it is.
void QvQianDao::GuideActiveQianDao() {
    if (!IsCanQianDao() || !economy::MergeGuideDone()) return;
    QiandaoBtnClick();
    SetReminder(true);
}

void QvQianDao::QiandaoBtnClick() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
    engine::Log::Info(std::string("屏蔽状态：") + (RuxCfg::adOpen() ? "true" : "false"));
    engine::Log::Info("签到按钮");
    // A due new cycle is started before the window shows, so that the marks of the finished one do
    // not appear.
    StartNewCycleIfDue();
    if (engine::GameObject* ad = qiandaoDoubleBtn.get()) economy::AdObjActive(*ad);
    engine::GameObject* bg = qiandaoBg.get();
    if (bg) {
        // A scale tween still running from an earlier opening would work against the new one, so
        // it is stopped before the card shrinks to zero.
        engine::Tween::Kill(bg->transform());
        bg->transform().setLocalScale({0, 0, 0});
    }
    SetShown(qiandaoPanel, true);
    // With no card to animate, the highlight is set directly instead of at the end of the tween.
    if (!bg) {
        ShowHighlight();
        return;
    }
    engine::Ref<QvQianDao> self(this);
    engine::Tween::Scale(bg->transform(), 1, 0.2f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self] {
            if (self) self->ShowHighlight();
        });
}

// Lights only the cell of the next day and switches the others off. When nothing can be signed,
// the highlights are left untouched.
void QvQianDao::ShowHighlight() {
    if (qiandaoIndex >= sign_in::kDays || !IsCanQianDao()) return;
    for (size_t i = 0; i < qiandaoUsableObjs.size(); ++i)
        SetShown(qiandaoUsableObjs[i], static_cast<int>(i) == qiandaoIndex);
}

void QvQianDao::QianDaoCloseClick() {
    engine::Log::Info("关闭签到");
    SetShown(qiandaoPanel, false);
}

// Covers a game left running after day 7: qiandaoIndex stays at 7 until another sign-in is
// allowed, then returns to 0. Only memory changes here; the store keeps the old flags until
// MarkSigned saves.
void QvQianDao::StartNewCycleIfDue() {
    if (qiandaoIndex < sign_in::kDays || !IsCanQianDao()) return;
    qiandaodata = {};
    for (const auto& mark : qiandaoHadItems)
        SetShown(mark, false);
    qiandaoIndex = 0;
}

void QvQianDao::QianDaoSingleBtnClick() {
    if (!IsCanQianDao()) {
        TipManager::Toast(sign_in::kSignedToast);
        engine::Log::Info(std::string(sign_in::kSignedToast));
        return;
    }
    // This must come before the range check, or the first sign-in after a full cycle would stop at
    // index 7.
    StartNewCycleIfDue();
    if (qiandaoIndex >= sign_in::kDays) return;
    Pay(false);
    QvAdManager::Event("sign");
}

void QvQianDao::QianDaoDoubleBtnClick() {
    if (!IsCanQianDao()) {
        TipManager::Toast(sign_in::kSignedToast);
        engine::Log::Info(std::string(sign_in::kSignedToast));
        return;
    }
    engine::Log::Info("看广告获取");
    StartNewCycleIfDue();
    if (qiandaoIndex >= sign_in::kDays) return;
    engine::Ref<QvQianDao> self(this);
    // The index is kept from before the ad. If day 3 (index 2) is signed with the single button
    // meanwhile, qiandaoIndex is 3 and the callback pays nothing.
    const int index = qiandaoIndex;
    if (QvAdManager* ads = QvAdManager::Instance()) {
        ads->ShowIncent(
            [self, index] {
                QvQianDao* calendar = self.get();
                // A day signed another way while the ad played pays nothing more.
                if (!calendar || calendar->qiandaoIndex != index || !calendar->IsCanQianDao())
                    return;
                engine::Log::Info("双倍签到奖励");
                calendar->Pay(true);
                QvAdManager::Event("adsign");
            },
            nullptr, true);
    }
}

// Callers must have checked that a sign-in is allowed and that qiandaoIndex is below kDays, as
// neither is tested here.
void QvQianDao::Pay(bool doubled) {
    const int index = qiandaoIndex;
    popup_parts::AddDiamonds(engine::Decimal(sign_in::DayReward(index, doubled)));
    popup_parts::AnnounceCoins();
    // The diamonds fly from the day's mark, or from the origin if that mark is missing.
    engine::Vector3 from{0, 0, 0};
    if (static_cast<size_t>(index) < qiandaoHadItems.size())
        if (engine::GameObject* mark = qiandaoHadItems[static_cast<size_t>(index)].get())
            from = mark->transform().position();
    CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::diamond, kDiamondIcons, from, 0);
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
    MarkSigned(index);
    // After day 7 this becomes kDays, which StartNewCycleIfDue recognises as a finished cycle.
    qiandaoIndex = index + 1;
    // The diamonds reach the store in the frame that stored the signed day.
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    SetReminder(false);
}

// The index must be within the cycle: the object lists are checked for length, but the flag is
// written without a check.
void QvQianDao::MarkSigned(int index) {
    const size_t i = static_cast<size_t>(index);
    if (i < qiandaoUsableObjs.size()) SetShown(qiandaoUsableObjs[i], false);
    qiandaodata[i] = 1;
    if (i < qiandaoHadItems.size()) SetShown(qiandaoHadItems[i], true);
    SaveQiandaoData();
}

void QvQianDao::QianDaoItemClick(engine::Transform& cell) {
    if (!IsCanQianDao()) {
        TipManager::Toast(sign_in::kSignedToast);
        engine::Log::Info(std::string(sign_in::kSignedToast));
        return;
    }
    // The day comes from the cell's name: "3" gives i = 2. Other names and numbers outside 1 to
    // kDays are ignored.
    const std::optional<int> day = profile_text::ParseInt(cell.gameObject().name());
    if (!day || *day < 1 || *day > sign_in::kDays) return;
    const int i = *day - 1;
    if (qiandaodata[static_cast<size_t>(i)] != 0) return;
    // Days go in order: day 3 needs the flag of day 2, and day 1 has no day before it to check.
    if (i >= 1 && qiandaodata[static_cast<size_t>(i - 1)] == 0) return;
    MarkSigned(i);
}

void QvQianDao::SaveQiandaoData() {
    qiandaodataStr = sign_in::FormatFlags(qiandaodata);
    // The previous signed day goes into the day rule as a date, or as empty if there was none, and
    // the rule answers the date to store.
    const std::optional<profile_text::CalendarDate> signedDay =
        qiandaoTimeStr == profile_text::kNeverDate ? std::nullopt
                                                   : profile_text::ParseDate(qiandaoTimeStr);
    qiandaoTimeStr =
        profile_text::FormatDate(day_rule::Record(sign_in::kDateKey, signedDay, day_rule::Today()));
    // The sign-in uses up the extra turn of the closing day; from here on the stored date alone
    // decides.
    cycleClosedOn_.reset();
    engine::PlayerPrefs::SetString(sign_in::kFlagsKey, qiandaodataStr);
    engine::PlayerPrefs::SetString(sign_in::kDateKey, qiandaoTimeStr);
    // On the disk with the frame's commit, which carries the day's diamonds too: a flush now
    // would store the day signed before its diamonds are written.
    platform::FlushAfterFrame();
}

void QvQianDao::SetReminder(bool on) {
    // Without a main panel there is no reminder to update, and the call does nothing.
    if (MainPanel* main = Main()) main->UpdateQianDaoUnlockTip(on);
}

}  // namespace game
