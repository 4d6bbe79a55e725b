#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/economy/tasks/TaskPanelRules.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class missionsData;

// One row of the task panel, a daily task or an achievement: its progress towards the target,
// its claim button once the target is reached and the claimed mark once it paid. Its state is
// stored under "missionData" + the row's id at every change; the date of the last save of any
// row under "missionDataSingle".
class MissionItem : public engine::Component {
  public:
    // The template's widgets.
    engine::Ref<engine::Image> missionImg, sliderImg;
    engine::Ref<engine::Text> grogressTxt, rewardTxt;
    engine::Ref<engine::Image> rewardCoinImg, rewardDiaImg;
    engine::Ref<engine::Text> missionContentTxt;
    engine::Ref<engine::Button> GetBtnObj;
    engine::Ref<engine::GameObject> getedTxt;

    // Set by the panel that builds the row: what the row asks of it once it unlocked or paid.
    // The rows of its list (the achievements, else the daily tasks) placed again, with the row
    // just claimed or just unlocked; and the panel's and the main screen's unlock marks.
    std::function<void(bool achievement, MissionItem* claimed, MissionItem* unlocked)> placeRows;
    std::function<void()> syncUnlockTips;
    const missionsData* missionData = nullptr;
    tasks::TaskRow row;
    int missionType = 0;
    int rewardType = 1;
    int rewardCoinData = 0;
    int rewardDiaData = 0;
    int grogressTarget = 1;
    int grogressCurrent = 0;
    int saveDataCurGro = 0;
    int saveDataIsUnlock = 0;
    int saveDataIsGeted = 0;
    std::string saveData;
    std::string singleMissionData;

    static constexpr const char* kStateKeyPrefix = "missionData";
    static constexpr const char* kDayKey = "missionDataSingle";
    static constexpr const char* kClaimSound = "GetAward";

    // Reads the stored state (a daily row of an earlier day starts again at "0-0-0") and shows
    // it. A stored state that does not read counts as claimed, and a day that does not read as
    // today's: both are kept aside (game/core/profile/StoredRecord.h), and neither pays again.
    void InitData();
    bool IsNewDay() const;
    // The bar and the progress text.
    void UpdateState();
    // One step of progress; the claim button unlocks once, when the target is reached. A row at
    // its target ignores further steps.
    void UpdateMission();
    // Stores the row's state and today's date.
    void SaveData();
    // Pays the reward once, stores the row and the profile in the same frame.
    void GetBtnClick();
    // Back to "0-0-0" for a new day: stored, the claim button shown but locked.
    void ResetForNewDay();

    int SavaDataIsUnlock() const { return saveDataIsUnlock; }
    int SaveDataIsGeted() const { return saveDataIsGeted; }

  private:
    std::string StateKey() const;
    void ShowClaimState();
};

}  // namespace game
