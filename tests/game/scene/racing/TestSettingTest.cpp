/*
 * Tests the form that sets a player's progress by hand, first as plain rules and then in a running
 * scene. The rule tests pass five texts to Read and check the clamped values, or the refusal of
 * the whole form. The panel tests open the form through its button, fill the fields, press OK or
 * Enter, then compare the profile, the store and the texts under the tips object. The fixture's
 * Open has to come first, because it starts the world and sets the panel pointer. The last test
 * needs no form: it checks a key that the same scene option turns on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/tester/GameTestSetting.h"
#include "game/racing/tester/TestSettingRules.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game_test::GameWorld;

using game::test_setting::Inputs;
using game::test_setting::Read;

TEST(TestSettingRules, ClampsEachGivenValueAndLeavesTheOthers) {
    struct Case {
        Inputs in;
        double coins;
        int maxCar, level, exp;
    };
    // -1 / NaN: the input was empty, so no value.
    const Case cases[] = {
        {{"1e25", "", "", "", ""}, 1e19, -1, -1, -1},
        {{"", "", "0", "5000", ""}, -1, 1, 3000, -1},
        {{"", "", "99", "-4", "120"}, -1, 50, 1, 99},  // experience to next level is 100
        {{"", "", "", "", "-7"}, -1, -1, -1, 0},
        {{"12.5", "", "", "", "99999999999999999999999"}, 12.5, -1, -1, 99},
    };
    for (const Case& c : cases) {
        std::string error;
        auto v = Read(c.in, 100, &error);
        ASSERT_TRUE(v) << error;
        // A negative expected value stands for an empty input. This works as a marker because the
        // smallest results in the table are 0 for experience and 1 for car and level, so -1 cannot
        // be a clamped value.
        EXPECT_EQ(v->coins.has_value(), c.coins >= 0);
        if (v->coins) {
            EXPECT_DOUBLE_EQ(*v->coins, c.coins);
        }
        EXPECT_EQ(v->maxCar.value_or(-1), c.maxCar);
        EXPECT_EQ(v->level.value_or(-1), c.level);
        EXPECT_EQ(v->exp.value_or(-1), c.exp);
        EXPECT_FALSE(v->diamonds);
    }
    // A row that needs no experience never gives a negative one.
    EXPECT_EQ(Read({"", "", "", "", "5"}, 0, nullptr)->exp, 0);
}

// One bad field discards the good ones too: "100" is valid for coins, yet the first two rows
// return no value. "1.5" is refused for experience although the coins field takes "12.5", and
// "nan" is refused as well.
TEST(TestSettingRules, ATextThatIsNotANumberGivesNothingAtAll) {
    for (const Inputs& in : {Inputs{"100", "abc", "", "", ""}, Inputs{"100", "", "3x", "", ""},
                             Inputs{"", "", "", "", "1.5"}, Inputs{"nan", "", "", "", ""}}) {
        std::string error;
        EXPECT_FALSE(Read(in, 100, &error));
        EXPECT_FALSE(error.empty());
    }
}

class TesterPanel : public ::testing::Test {
  protected:
    // Returns void because gtest's ASSERT macros need that in a helper.
    void Open(bool tutorialDone) {
        w.tutorialDone = tutorialDone;
        game::GameSceneOptions o;
        o.testerPanel = true;
        ASSERT_TRUE(w.Start(o));
        w.Run(1.2);
        engine::GameObject* root = w.scene().Find("Canvas/Panel/Guide/GameTestSetting");
        ASSERT_NE(root, nullptr);
        panel = root->GetComponent<game::GameTestSetting>();
        ASSERT_TRUE(w.events().Click("Canvas/Panel/Guide/GameTestSetting/TestSettingBtn"));
        ASSERT_TRUE(panel->testSettingPanel->activeSelf());
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        if (engine::GameObject* tips = w.scene().Find("Canvas/Tips")) {
            for (engine::Text* t : tips->GetComponentsInChildren<engine::Text>(true))
                out.push_back(t->text());
        }
        return out;
    }
    GameWorld w;
    game::GameTestSetting* panel = nullptr;
};

TEST_F(TesterPanel, AppliesTheFilledInputsAndSavesThemAtOnce) {
    Open(true);
    game::GameData* profile = game::GameData::Instance();
    // Read after the scene has started, so it holds the loaded amount; the coin field stays empty
    // and must leave it unchanged.
    const double coins = profile->coinNum;
    panel->diamondInput->setText("1234");
    panel->maxCarInput->setText("99");
    panel->maxLevelInput->setText("77");
    panel->okBtn->onClick().Invoke();
    EXPECT_EQ(profile->coinNum, coins);
    EXPECT_EQ(profile->diamondsNum.ToDouble(), 1234);
    EXPECT_EQ(profile->maxCarLevel, 50);
    EXPECT_EQ(profile->currentLevelID, 77);
    // No frame runs between the press and this read, so the handler itself must have written the
    // store. The default 0 makes a missing key fail.
    EXPECT_EQ(w.store().GetInt("maxCarLevel", 0), 50) << "saved with the press";
}

// From the keyboard: a press on the field, the digits typed, Enter applies the form as the OK
// button does.
TEST_F(TesterPanel, EnterInAFieldAppliesWhatWasTyped) {
    Open(true);
    ASSERT_TRUE(w.events().Click("Canvas/Panel/Guide/GameTestSetting/Panel/Body/Level/Input"));
    ASSERT_TRUE(panel->maxLevelInput->isFocused());
    // The whole sequence arrives within one frame, and its order matters: "78" loses its last
    // digit to Backspace, "7" makes it "77", and only then does Return apply it.
    w.onInput = [] {
        engine::Input::FeedText("78");
        engine::Input::FeedKey(engine::KeyCode::Backspace, true);
        engine::Input::FeedKey(engine::KeyCode::Backspace, false);
        engine::Input::FeedText("7");
        engine::Input::FeedKey(engine::KeyCode::Return, true);
        engine::Input::FeedKey(engine::KeyCode::Return, false);
    };
    w.Frame();
    w.onInput = nullptr;
    EXPECT_EQ(game::GameData::Instance()->currentLevelID, 77);
    EXPECT_EQ(w.store().GetInt("levelId", 0), 77) << "saved with the Enter";
    EXPECT_THAT(Toasts(), ::testing::Contains("设置成功"));
    EXPECT_FALSE(panel->maxLevelInput->isFocused());
}

TEST_F(TesterPanel, RefusesBeforeTheTutorialAndFromABadForm) {
    Open(false);
    game::GameData* profile = game::GameData::Instance();
    panel->maxLevelInput->setText("77");
    panel->okBtn->onClick().Invoke();
    EXPECT_EQ(profile->currentLevelID, 1);
    EXPECT_THAT(Toasts(), ::testing::Contains("请完成新手引导"));
    // Marks the tutorial as done directly, so the second press gets past that check and reaches
    // the reading of the fields.
    game::GameController::Instance()->isGuide = 1;
    panel->maxLevelInput->setText("77");
    panel->coinInput->setText("lots");
    panel->okBtn->onClick().Invoke();
    EXPECT_EQ(profile->currentLevelID, 1) << "nothing applied from a bad form";
    EXPECT_THAT(Toasts(), ::testing::Contains("非法参数设置"));
}

// The grid's developer keys come with the tester panel's switch: K adds a slot only then.
TEST(TesterPanelSwitch, TurnsTheGridsDeveloperKeysOn) {
    // Each round builds its own world, so a slot added in one cannot count in the other. The slot
    // count is taken after the start and before the key: with the option on it must grow by one,
    // with it off stay the same.
    for (bool on : {false, true}) {
        GameWorld w;
        game::GameSceneOptions o;
        o.testerPanel = on;
        ASSERT_TRUE(w.Start(o));
        const size_t slots = game::SlotPanel::Instance()->slotList.size();
        w.onInput = [] { engine::Input::FeedKey(engine::KeyCode::K, true); };
        w.Frame();
        w.onInput = nullptr;
        EXPECT_EQ(game::SlotPanel::Instance()->slotList.size(), slots + (on ? 1 : 0)) << on;
    }
}

}  // namespace
