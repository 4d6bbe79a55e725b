/*
 * Runs one task row from its stored text to its payout. InitData turns the saved state into the
 * working fields and the widgets; progress steps then raise the counter in UpdateMission until the
 * target unlocks the claim button, and GetBtnClick pays and marks the row claimed. Changes are
 * written back through SaveData, which also dates them under a day key that the rows share. The
 * panel has to fill in row, the target and the reward fields before InitData runs, and its list
 * order and badges are brought up to date through the placeRows and syncUnlockTips callbacks.
 */
#include "game/economy/tasks/MissionItem.h"

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/data/EconomyTables.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/StoredRecord.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/LookPalette.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/PopupParts.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"

namespace game {
namespace {

// The number handed to the flying coins or diamonds does not depend on the reward; the amount paid
// comes from rewardCoinData or rewardDiaData.
constexpr int kFlyCount = 100;

void Show(const engine::Ref<engine::Image>& image, bool on) {
    if (engine::Image* i = image.get()) i->gameObject().SetActive(on);
}

}  // namespace

std::string MissionItem::StateKey() const {
    return kStateKeyPrefix + std::to_string(row.id);
}

void MissionItem::InitData() {
    // A state that does not read counts as claimed: read as a fresh row, the reward it paid
    // would unlock and pay again.
    const tasks::RowState claimed{grogressTarget, 1, 1};
    const auto stored =
        stored_record::Read(StateKey(), stored_record::Holds::Text, tasks::ParseState,
                            "not a task state", "counted as claimed");
    tasks::RowState state = stored.value.value_or(stored.damaged ? claimed : tasks::RowState{});
    bool store = stored.damaged;
    if (row.daily) {
        // A day that does not read counts as today's, as every daily feature's does.
        singleMissionData = day_rule::LatestDayText(kDayKey);
        const profile_text::CalendarDate today = tasks::Today();
        switch (tasks::DayTurn(singleMissionData, today)) {
            case day_rule::Turn::NewDay:
                // The day key is left alone here, because the daily rows share it: if the first
                // row stored today, the rows built after it would read today and keep yesterday's
                // progress. The next SaveData records the date.
                state = tasks::RowState{};
                store = true;
                break;
            case day_rule::Turn::CountsAsToday:
                // The rows stay, and today is recorded as their day.
                singleMissionData = profile_text::FormatDate(
                    day_rule::Record(kDayKey, profile_text::ParseDate(singleMissionData), today));
                engine::PlayerPrefs::SetString(kDayKey, singleMissionData);
                break;
            case day_rule::Turn::Paid:
                break;
        }
    }
    saveData = tasks::FormatState(state);
    // Written back only when the state was replaced above; a state that was read well and still
    // counts causes no write.
    if (store) engine::PlayerPrefs::SetString(StateKey(), saveData);
    // Daily and achievement rows alike show the icon of what they pay.
    Show(rewardCoinImg, rewardType == 1);
    Show(rewardDiaImg, rewardType != 1);
    saveDataCurGro = state.progress;
    saveDataIsUnlock = state.unlocked;
    saveDataIsGeted = state.claimed;
    grogressCurrent = saveDataCurGro;
    ShowClaimState();
    UpdateState();
}

void MissionItem::ShowClaimState() {
    const bool claimed = saveDataIsGeted == 1;
    if (engine::GameObject* mark = getedTxt.get()) mark->SetActive(claimed);
    if (engine::Button* claim = GetBtnObj.get()) {
        claim->gameObject().SetActive(!claimed);
        popup_kit::SetPressable(*claim, saveDataIsUnlock == 1, look::kOrange);
    }
}

bool MissionItem::IsNewDay() const {
    return tasks::IsNewDay(singleMissionData, tasks::Today());
}

void MissionItem::UpdateState() {
    // The cast keeps the fraction: 3 of 5 fills 0.6, where integer division would give 0 until the
    // target. ReadRow refuses targets below 1, so the divisor is not zero.
    if (engine::Image* bar = sliderImg.get())
        bar->setFillAmount(static_cast<float>(grogressCurrent) /
                           static_cast<float>(grogressTarget));
    popup_parts::SetText(grogressTxt, tasks::ProgressText(grogressCurrent, grogressTarget));
}

void MissionItem::UpdateMission() {
    if (grogressCurrent >= grogressTarget) return;
    grogressCurrent += 1;
    UpdateState();
    // With a target of 5 the step from 4 to 5 unlocks the row, and placeRows then moves it to the
    // claimable rows. The badges are left to the panel, which refreshes them after it has stepped
    // the rows.
    if (grogressCurrent == grogressTarget && saveDataIsUnlock != 1) {
        saveDataIsUnlock = 1;
        if (engine::Button* claim = GetBtnObj.get())
            popup_kit::SetPressable(*claim, true, look::kOrange);
        if (placeRows) placeRows(missionType > tasks::kAdCode, nullptr, this);
    }
    SaveData();
}

void MissionItem::SaveData() {
    saveDataCurGro = grogressCurrent;
    saveData = tasks::FormatState({grogressCurrent, saveDataIsUnlock, saveDataIsGeted});
    engine::PlayerPrefs::SetString(StateKey(), saveData);
    // The day of the rows' state, by the day rule: a later day stays the latest.
    const std::string stored = day_rule::LatestDayText(kDayKey);
    singleMissionData = profile_text::FormatDate(
        day_rule::Record(kDayKey, profile_text::ParseDate(stored), tasks::Today()));
    engine::PlayerPrefs::SetString(kDayKey, singleMissionData);
}

void MissionItem::ResetForNewDay() {
    // The fields are cleared before the two display calls, which read them, and SaveData then
    // stores the zeros.
    grogressCurrent = 0;
    saveDataIsUnlock = 0;
    saveDataIsGeted = 0;
    ShowClaimState();
    UpdateState();
    SaveData();
}

void MissionItem::GetBtnClick() {
    // Pays once: a second press (or a press on a locked row) finds nothing to pay.
    if (saveDataIsGeted == 1 || saveDataIsUnlock != 1) return;
    // Marked before anything is paid, so that a press arriving during the payout is stopped by the
    // test above.
    saveDataIsGeted = 1;
    ShowClaimState();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI(kClaimSound);
    const engine::Vector3 from =
        GetBtnObj ? GetBtnObj->transform().position() : transform().position();
    if (rewardType == 1) {
        if (GameData* profile = GameData::Instance()) profile->coinNum += rewardCoinData;
        CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::coin, kFlyCount, from, 0);
    } else {
        popup_parts::AddDiamonds(engine::Decimal(static_cast<int64_t>(rewardDiaData)));
        CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::diamond, kFlyCount, from, 0);
    }
    popup_parts::AnnounceCoins();
    SaveData();
    // The reward and the claimed mark reach the store in the same frame.
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    const bool achievement = missionType > tasks::kAdCode;
    // The row has to leave the claimable list before syncUnlockTips runs, since the badges are lit
    // by whether that list is empty.
    if (placeRows) placeRows(achievement, this, nullptr);
    if (!achievement) {
        QvAdManager::Event(missionType == tasks::kMergeCode ? analytics::kEverydTask1
                                                            : analytics::kEverydTask12);
    }
    if (syncUnlockTips) syncUnlockTips();
}

}  // namespace game
