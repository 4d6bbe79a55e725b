#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Toggle;
}  // namespace engine

namespace game {

class MissionItem;
class missionsData;

// Tasks and achievements: two lists built once from the task table, daily tasks that start
// again every day and achievements done once. The panel exists, hidden, from the start of the
// run; progress codes of "event_updatemission" reach its rows whether it is open or not.
// Claimable rows stand at the top of their list, claimed ones at the bottom, both by id; rows
// in progress keep table order between them.
class TaskPanel : public BasePanel {
  public:
    engine::Ref<engine::Image> taskRecttransImg;
    engine::Ref<engine::GameObject> panel;
    // The icon pictures by name, filled at creation from the sprite library ("Task/" + name).
    std::map<std::string, engine::SpriteRef> missionIconDic;
    std::vector<engine::Ref<MissionItem>> missionItemList, achieveItemList;
    std::vector<engine::Ref<MissionItem>> missionFinishList, achieveFinishList;
    std::vector<engine::Ref<MissionItem>> missionUnLockList, achieveUnLockList;
    engine::Ref<engine::GameObject> taskContent, achieveContent;
    std::string missionItem = "UI/MissionItem";
    std::string achieveItem = "UI/AchieveItem";
    engine::Ref<engine::ScrollRect> missionRect, achieveRect;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> missionTipImg, achieveTipImg;
    engine::Ref<engine::Toggle> missionToggle, achieveToggle;
    std::vector<const missionsData*> missionList;

    static constexpr const char* kDayCheckTimer = "TaskDayCheck";

    void Awake() override;
    void OnDestroy() override;

    // Builds every row of the task table; rows the table describes wrongly are left out with a
    // log line. Called once, by the main screen's first frame.
    void InitMission();
    void CreateMissionItem(const missionsData& data);
    // Applies one progress code. Virtual so that tests of the race hub can record the codes.
    virtual void UpdateMissionState(int code);
    void UpdateMissionItemPos(MissionItem* claimed, MissionItem* unlocked);
    void UpdateAchieveItemPos(MissionItem* claimed, MissionItem* unlocked);
    // The two tab badges and the main screen's task badge.
    void UpdateTaskUnlockTip();
    static std::string NumToString(int n);
    void AchieveToggleClick(engine::Toggle& toggle);

    void OnEnter() override;
    void OnExit() override;
    void CloseBtnClick();

    // A run that goes on past midnight starts the daily rows again as a new start would: the
    // day is checked every second, before each code and at each opening.
    void ResetDailyOnNewDay();

  private:
    void Bind();
    void ShowList(bool daily);
    void ResetLists();
    bool bound_ = false;
    // The day the daily rows count for.
    profile_text::CalendarDate rowsDay_;
    BackdropPop pop_;
};

}  // namespace game
