/*
 * Turns the tester form into changes of the saved profile. Start hides the opening button and lets
 * a delayed check decide whether it appears; opening the form empties it, and OK or Enter leads to
 * OkBtnClick. There the texts go through test_setting::Read as a whole before the first profile
 * field is written, so a bad text leaves the profile untouched. After the save, the coin event and
 * the main panel bring the screen up to date.
 */
#include "game/racing/tester/GameTestSetting.h"

#include "engine/base/Log.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/EventNames.h"
#include "game/core/ui/TipManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/main/MainPanel.h"
#include "game/platform/sdk/RuxCfg.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/tester/TestSettingRules.h"

namespace game {
namespace {

std::string TextOf(const engine::Ref<engine::InputField>& field) {
    engine::InputField* f = field.get();
    return f ? f->text() : std::string();
}

void Clear(const engine::Ref<engine::InputField>& field) {
    if (engine::InputField* f = field.get()) f->setText("");
}

}  // namespace

UIManager& GameTestSetting::UIMng() {
    if (!uimng) uimng = &UIManager::Instance();
    return *uimng;
}

void GameTestSetting::Start() {
    if (engine::Button* b = TestSettingBtn.get()) {
        // Hidden until the delayed check below has decided.
        b->gameObject().SetActive(false);
        b->onClick().AddListener([this] { TestSettingBtnClick(); });
    }
    if (engine::Button* b = okBtn.get()) b->onClick().AddListener([this] { OkBtnClick(); });
    if (engine::Button* b = closeBtn.get()) b->onClick().AddListener([this] { CloseBtnClick(); });
    // Enter in any field applies the form as the button does.
    for (auto* field :
         {&coinInput, &diamondInput, &maxCarInput, &maxLevelInput, &currentExpInput}) {
        if (engine::InputField* f = field->get())
            f->onSubmit().AddListener([this](const std::string&) { OkBtnClick(); });
    }
    // The panel is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, while the captures of this temporary lambda would be gone after the first
    // suspension.
    StartCoroutine([](GameTestSetting* self) -> engine::Routine {
        co_await engine::wait::Seconds(kShowDelay);
        // Read after the wait, so a test price set during that second still counts.
        const bool show = self->forceShow || RuxCfg::testPrice > 0;
        if (engine::Button* b = self->TestSettingBtn.get()) b->gameObject().SetActive(show);
    }(this));
}

void GameTestSetting::TestSettingBtnClick() {
    if (engine::GameObject* panel = testSettingPanel.get()) panel->SetActive(true);
    // Old texts are wiped at each opening, since any text left in a field would be applied again;
    // an empty field means "leave this value".
    for (auto* field : {&coinInput, &diamondInput, &maxCarInput, &maxLevelInput, &currentExpInput})
        Clear(*field);
}

void GameTestSetting::CloseBtnClick() {
    if (engine::GameObject* panel = testSettingPanel.get()) panel->SetActive(false);
}

void GameTestSetting::OkBtnClick() {
    GameController* hub = GameController::Instance();
    // A missing hub is treated like an unfinished tutorial.
    if (!hub || hub->isGuide != 1) {
        TipManager::Toast("请完成新手引导");
        return;
    }
    const test_setting::Inputs in{TextOf(coinInput), TextOf(diamondInput), TextOf(maxCarInput),
                                  TextOf(maxLevelInput), TextOf(currentExpInput)};
    if (in.AllEmpty()) {
        TipManager::Toast("非法参数设置");
        return;
    }
    GameData* profile = GameData::Instance();
    SlotManager* tables = SlotManager::Instance();
    if (!profile) return;
    // The row belongs to the player's user level, not to the race level set below, so changing the
    // latter does not affect the experience limit. Without a row the limit passed on is 0, and any
    // number typed for experience becomes 0.
    const LevelData* row = tables ? tables->GetLevelDataById(profile->currentUserLevel) : nullptr;
    std::string bad;
    const std::optional<test_setting::Values> values =
        test_setting::Read(in, row ? row->levelup_exp : 0, &bad);
    // The player sees the same toast as for an empty form; only the log names the field that
    // failed.
    if (!values) {
        engine::Log::Warning("Tester panel: the " + bad + " input is not a number; nothing set");
        TipManager::Toast("非法参数设置");
        return;
    }
    if (values->coins) profile->coinNum = *values->coins;
    if (values->diamonds) profile->diamondsNum = *values->diamonds;
    if (values->maxCar) profile->maxCarLevel = *values->maxCar;
    if (values->level) profile->currentLevelID = *values->level;
    auto* main = UIMng().GetPanel<MainPanel>(PanelType::MainPanel);
    // The experience is stored even without a row, but the bar needs the row's level and goal to
    // be drawn.
    if (values->exp) {
        profile->currentUserHadExp = *values->exp;
        if (main && row) main->UpdateUserInfo(row->user_level, *values->exp, row->levelup_exp);
    }
    profile->SaveData();
    // Sent even when the coins were left alone, carrying the current total.
    GameController::EventDispatcher().DispatchEvent(events::kUpdateCoin, profile->coinNum);
    if (main) main->UpdateLevelTxt();
    TipManager::Toast("设置成功");
}

}  // namespace game
