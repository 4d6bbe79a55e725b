/*
 * Builds the two task lists from the table and keeps their order, badges and day up to date.
 * InitMission creates a row for each usable table line and files it as claimable, claimed or
 * neither; UpdateMissionState later passes progress codes to the matching rows. Rows report back
 * through callbacks when they unlock or pay, which moves them between those lists, and the badges
 * follow from whether the claimable lists are empty. ResetDailyOnNewDay compares today with
 * rowsDay_ and restarts the daily list; it runs from a timer, before a progress code is applied
 * and at opening.
 */
#include "game/economy/tasks/TaskPanel.h"

#include <algorithm>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/data/EconomyTables.h"
#include "game/core/data/Table.h"
#include "game/core/services/SoundControl.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/main/MainScreen.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/services/Seams.h"
#include "game/economy/tasks/MissionItem.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"

namespace game {
namespace {

using Rows = std::vector<engine::Ref<MissionItem>>;

// Compares by address, so a row is found even after its state changed; PlaceRows and
// CreateMissionItem use it to keep a row from entering a list twice.
bool Contains(const Rows& rows, const MissionItem* item) {
    return std::any_of(rows.begin(), rows.end(), [item](const auto& r) { return r.get() == item; });
}

// The comparison reads the id through the refs without a null test, so the list must hold live
// rows. Rows with equal ids keep their order.
void SortById(Rows& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->row.id < b->row.id; });
}

// The bookkeeping of one list: a claimed row moves from the claimable rows to the claimed
// ones, an unlocked row joins the claimable ones; then claimable rows go to the top and claimed
// rows to the bottom, both by id. Rows in progress keep their places between them.
void PlaceRows(Rows& finished, Rows& unlocked, MissionItem* claimed, MissionItem* newlyUnlocked) {
    if (claimed && !Contains(finished, claimed)) finished.emplace_back(claimed);
    SortById(finished);
    if (claimed) {
        // A claimed row left in this list would keep its badge lit, since UpdateTaskUnlockTip
        // looks at whether the list is empty.
        std::erase_if(unlocked, [claimed](const auto& r) { return r.get() == claimed; });
    }
    if (newlyUnlocked && !Contains(unlocked, newlyUnlocked)) unlocked.emplace_back(newlyUnlocked);
    SortById(unlocked);
    // Walked backwards because each move goes to the very top: for ids 3 and 7, row 7 is moved
    // first and row 3 then lands above it. The claimed rows below are walked forwards for the same
    // reason, each move going to the very bottom.
    for (auto it = unlocked.rbegin(); it != unlocked.rend(); ++it)
        if (*it) (*it)->transform().SetAsFirstSibling();
    for (const auto& row : finished)
        if (row) row->transform().SetAsLastSibling();
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

void TaskPanel::Bind() {
    // Awake, InitMission and OnEnter all call this, and whichever comes first does the work;
    // without the flag the listeners would be added again and one press would run them twice.
    if (bound_) return;
    bound_ = true;
    engine::Log::Info("任务界面初始化");
    for (const char* name : {"mission_merge", "mission_video", "mission_car"})
        missionIconDic[name] = engine::SpriteLibrary::Load(std::string("Task/") + name);
    engine::Ref<TaskPanel> self(this);
    if (engine::Button* close = closeBtn.get())
        close->onClick().AddListener([self] {
            if (self) self->CloseBtnClick();
        });
    if (engine::Toggle* daily = missionToggle.get())
        daily->onValueChanged().AddListener([self](bool on) {
            if (self && on) self->ShowList(true);
        });
    if (engine::Toggle* achieve = achieveToggle.get())
        achieve->onValueChanged().AddListener([self](bool on) {
            if (!self) return;
            if (on) self->ShowList(false);
            if (self->achieveToggle) self->AchieveToggleClick(*self->achieveToggle);
        });
    if (taskRecttransImg && panel) pop_ = BackdropPop(gameObject(), *taskRecttransImg, *panel);
}

void TaskPanel::Awake() {
    Bind();
}

void TaskPanel::OnDestroy() {
    TimerManager::Destroy(kDayCheckTimer);
}

void TaskPanel::ResetLists() {
    missionItemList.clear();
    achieveItemList.clear();
    missionFinishList.clear();
    achieveFinishList.clear();
    missionUnLockList.clear();
    achieveUnLockList.clear();
}

void TaskPanel::InitMission() {
    Bind();
    ResetLists();
    missionList.clear();
    // These are plain pointers into the table, and each row keeps one as missionData, so the
    // table's entries must outlive the panel's rows.
    for (const auto& row : Table<missionsData>::values)
        missionList.push_back(row.get());
    const std::string rule(70, '-');
    engine::Log::Info(rule + std::to_string(missionList.size()));
    engine::Log::Info(rule + std::to_string(missionList.size()));
    // Taken before the rows are built: should midnight pass meanwhile, rowsDay_ is still the older
    // day and the next check restarts the rows.
    rowsDay_ = tasks::Today();
    for (const missionsData* data : missionList)
        CreateMissionItem(*data);
    // A run that goes on past midnight gets a new day's tasks too, badges included.
    engine::Ref<TaskPanel> self(this);
    TimerManager::AddTimerRepeat(kDayCheckTimer, 1.0,
                                 TimerManagerHandler(*this, [self](const TimerArgs&) {
                                     if (self) self->ResetDailyOnNewDay();
                                 }));
}

void TaskPanel::CreateMissionItem(const missionsData& data) {
    std::string problem;
    std::optional<tasks::TaskRow> read = tasks::ReadRow(data, &problem);
    if (!read) {
        engine::Log::Error("TaskPanel: " + problem + "; the task is left out");
        return;
    }
    engine::GameObject* content = read->daily ? taskContent.get() : achieveContent.get();
    engine::Scene* s = scene();
    if (!content || !s) return;
    engine::GameObject* copy = engine::Instantiate(*s, read->daily ? missionItem : achieveItem,
                                                   &content->transform(), false);
    MissionItem* item = copy ? copy->GetComponent<MissionItem>() : nullptr;
    if (!item) {
        engine::Log::Error("TaskPanel: the row template has no task row");
        return;
    }
    copy->SetActive(true);
    engine::Ref<TaskPanel> owner(this);
    item->placeRows = [owner](bool achievement, MissionItem* claimed, MissionItem* unlocked) {
        TaskPanel* panel = owner.get();
        if (!panel) return;
        if (achievement) {
            panel->UpdateAchieveItemPos(claimed, unlocked);
        } else {
            panel->UpdateMissionItemPos(claimed, unlocked);
        }
    };
    item->syncUnlockTips = [owner] {
        if (TaskPanel* panel = owner.get()) panel->UpdateTaskUnlockTip();
    };
    item->missionData = &data;
    item->row = *read;
    if (engine::Image* icon = item->missionImg.get()) {
        const auto found = missionIconDic.find(data.mission_icon);
        if (found != missionIconDic.end() && found->second) {
            icon->setSprite(found->second);
        } else {
            engine::Log::Error("TaskPanel: task " + std::to_string(data.ID) + " names the icon \"" +
                               data.mission_icon + "\", which the panel does not have");
        }
    }
    item->rewardType = read->rewardType;
    item->rewardCoinData = read->rewardType == 1 ? read->reward : 0;
    item->rewardDiaData = read->rewardType == 1 ? 0 : read->reward;
    item->missionType = read->missionType;
    item->grogressTarget = read->target;
    item->grogressCurrent = 0;
    popup_parts::SetText(item->rewardTxt, tasks::RewardText(*read));
    popup_parts::SetText(item->missionContentTxt, tasks::Description(*read, data.task_name_eng));
    if (engine::Image* bar = item->sliderImg.get()) bar->setFillAmount(0);
    if (engine::Button* claim = item->GetBtnObj.get()) {
        popup_kit::SetPressable(*claim, false, look::kOrange);
        engine::Ref<MissionItem> ref(item);
        claim->onClick().AddListener([ref] {
            if (ref) ref->GetBtnClick();
        });
    }
    // Must come after the fields above: the storage key uses row.id, an unreadable state is
    // replaced by one at grogressTarget, and the reward icon follows rewardType. It also replaces
    // the locked look given to the claim button with the stored one.
    item->InitData();

    Rows& all = read->daily ? missionItemList : achieveItemList;
    Rows& finished = read->daily ? missionFinishList : achieveFinishList;
    Rows& unlocked = read->daily ? missionUnLockList : achieveUnLockList;
    all.emplace_back(item);
    // Claimed is tested first because a paid row is still marked unlocked: "5-1-1" belongs with
    // the claimed rows and must not light a badge.
    if (item->SaveDataIsGeted() == 1) {
        if (!Contains(finished, item)) finished.emplace_back(item);
    } else if (item->SavaDataIsUnlock() == 1) {
        if (!Contains(unlocked, item)) unlocked.emplace_back(item);
    }
    UpdateAchieveItemPos(nullptr, nullptr);
    UpdateMissionItemPos(nullptr, nullptr);
    UpdateTaskUnlockTip();
}

void TaskPanel::UpdateMissionState(int code) {
    engine::Log::Info("更新任务状态" + std::to_string(code));
    // A code after midnight counts for the new day, never for the rows of the day before.
    ResetDailyOnNewDay();
    // Codes 1 and 2 belong to the daily rows, higher ones are car levels. The match below is
    // exact: code 5 advances achievements of level 5 and leaves those of level 4 alone.
    Rows& rows = code <= tasks::kAdCode ? missionItemList : achieveItemList;
    // Loops over a copy, so callbacks that UpdateMission sets off cannot upset the iteration.
    for (const auto& row : Rows(rows))
        if (row && row->missionType == code) row->UpdateMission();
    UpdateTaskUnlockTip();
}

void TaskPanel::UpdateMissionItemPos(MissionItem* claimed, MissionItem* unlocked) {
    PlaceRows(missionFinishList, missionUnLockList, claimed, unlocked);
}

void TaskPanel::UpdateAchieveItemPos(MissionItem* claimed, MissionItem* unlocked) {
    PlaceRows(achieveFinishList, achieveUnLockList, claimed, unlocked);
}

void TaskPanel::UpdateTaskUnlockTip() {
    // One claimable row is enough: with one claimable achievement and no claimable daily task, the
    // main badge and the achievement badge are on and the daily badge is off.
    const bool daily = !missionUnLockList.empty();
    const bool achieve = !achieveUnLockList.empty();
    if (MainScreen* main = MainScreen::Loaded()) main->UpdateTaskUnlockTip(daily || achieve);
    Show(missionTipImg, daily);
    Show(achieveTipImg, achieve);
}

std::string TaskPanel::NumToString(int n) {
    return tasks::ShortCoins(n);
}

void TaskPanel::AchieveToggleClick(engine::Toggle& toggle) {
    if (toggle.isOn()) QvAdManager::Event(analytics::kAchievementsTab);
}

void TaskPanel::ShowList(bool daily) {
    if (missionRect) missionRect->gameObject().SetActive(daily);
    if (achieveRect) achieveRect->gameObject().SetActive(!daily);
}

void TaskPanel::ResetDailyOnNewDay() {
    const profile_text::CalendarDate today = tasks::Today();
    // Within a run only a later day starts the rows again (a clock set back never does).
    if (!(today > rowsDay_)) return;
    engine::Log::Info("TaskPanel: a new day, the daily tasks start again");
    rowsDay_ = today;
    // Achievements are left out. A daily reward that was unlocked but not claimed lapses here, as
    // ResetForNewDay clears both flags and stores the result.
    for (const auto& row : missionItemList) {
        if (!row) continue;
        row->ResetForNewDay();
        // Back to table order, as at a start.
        row->transform().SetAsLastSibling();
    }
    // ResetForNewDay does not call placeRows, so the rows are taken out of both lists here;
    // otherwise yesterday's claimable rows would keep the badge lit.
    missionFinishList.clear();
    missionUnLockList.clear();
    UpdateTaskUnlockTip();
}

void TaskPanel::OnEnter() {
    Bind();
    // Done before the panel pops in, so that a day change since the last check does not show the
    // old rows.
    ResetDailyOnNewDay();
    pop_.Enter();
    // The ad task's row shows only where ad buttons are allowed.
    for (const auto& row : missionItemList)
        if (row && row->missionType == tasks::kAdCode) economy::AdObjActive(row->gameObject());
    engine::Log::Info("---------------show banner----------------");
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
}

void TaskPanel::OnExit() {
    pop_.Exit();
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
}

void TaskPanel::CloseBtnClick() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
    // The button goes through OnExit, so the banner that OnEnter asked for is closed here too.
    OnExit();
}

}  // namespace game
