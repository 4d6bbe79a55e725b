#include <gtest/gtest.h>

#include "GridWorld.h"
#include "engine/base/DateTime.h"
#include "engine/ui/Slider.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileText.h"
#include "game/economy/income/IncomePanelTemplates.h"
#include "game/economy/income/IncomeRules.h"
#include "game/economy/income/TimePropPanel.h"
#include "game/economy/income/UpSpeedPanel.h"

namespace game::testing {
namespace {

// The income panels over a grid of two cars; the boosts' ends count from the game's now.
class IncomePanels : public GridWorld {
  public:
    IncomePanels() : GridWorld("5-10-0-0", 10) {
        RegisterIncomePanelTemplates();
        Frames(2);  // the cards are read one frame after the first
    }

    template <class Panel>
    Panel& Open(PanelType type) {
        auto* panel = UIManager::Instance().GetPanel<Panel>(type);
        EXPECT_NE(panel, nullptr);
        panel->OnEnter();
        return *panel;
    }
    void SetDiamonds(int n) { profile->diamondsNum = engine::Decimal(n); }
    int64_t BoostEnd() {
        return *profile_text::ParseTicks(engine::PlayerPrefs::GetString("up2RateSpeedTarget"));
    }
    double Output() {
        return Row(5).OutputGold_second.ToDouble() + Row(10).OutputGold_second.ToDouble();
    }
};

TEST_F(IncomePanels, TwoDiamondGrantsGiveThreeHundredSeconds) {
    SetDiamonds(6);
    UpSpeedPanel& boost = Open<UpSpeedPanel>(PanelType::UpSpeedPanel);
    EXPECT_EQ(boost.timeText->text(), "00:00");
    const int64_t now = GameData::NowTicks();
    boost.rewardBtn->Press();
    boost.rewardBtn->Press();
    EXPECT_EQ(BoostEnd(), now + 300 * engine::TimeSpan::kTicksPerSecond);
    EXPECT_EQ(profile->diamondsNum, engine::Decimal(0));
    EXPECT_EQ(boost.timeText->text(), "05:00");
    EXPECT_NEAR(boost.timeSlider->value(), 1.0 / 6, 1e-6);
    EXPECT_FLOAT_EQ(cars->coinSpeed, 3.0f);
    // The diamonds paid are stored with the boost.
    EXPECT_EQ(
        profile_text::ParseUserRecord(engine::PlayerPrefs::GetString("Zorvan_UserData")).diamonds,
        engine::Decimal(0));
    // A third press finds no diamonds: a toast, nothing granted.
    boost.rewardBtn->Press();
    EXPECT_EQ(BoostEnd(), now + 300 * engine::TimeSpan::kTicksPerSecond);
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "钻石不足");
}

TEST_F(IncomePanels, APurchaseThatWouldAddNothingTakesNoDiamonds) {
    SetDiamonds(9);
    const int64_t second = engine::TimeSpan::kTicksPerSecond;
    const int64_t day = GameData::kMaxBoostAheadSeconds * second;
    UpSpeedPanel& boost = Open<UpSpeedPanel>(PanelType::UpSpeedPanel);
    const int64_t now = GameData::NowTicks();
    // 100 s short of the day the grants go up to: the purchase adds those 100 s.
    engine::PlayerPrefs::SetString("up2RateSpeedTarget", std::to_string(now + day - 100 * second));
    boost.rewardBtn->Press();
    EXPECT_EQ(BoostEnd(), now + day);
    EXPECT_EQ(profile->diamondsNum, engine::Decimal(6));
    // Less than a second short of the day, at it, beyond it (a damaged end): refused as the panel
    // refuses, nothing taken.
    for (int64_t end : {now + day - second / 2, now + day, now + 2 * day}) {
        engine::PlayerPrefs::SetString("up2RateSpeedTarget", std::to_string(end));
        boost.rewardBtn->Press();
        EXPECT_EQ(BoostEnd(), end);
        EXPECT_EQ(profile->diamondsNum, engine::Decimal(6));
        ASSERT_FALSE(Toasts().empty());
        EXPECT_EQ(Toasts().back(), income::kBoostFullText);
    }
}

TEST_F(IncomePanels, TheClockFollowsGrantsMadeElsewhereAndStopsWithThePanel) {
    UpSpeedPanel& boost = Open<UpSpeedPanel>(PanelType::UpSpeedPanel);
    for (int i = 0; i < 20; ++i)
        hub->AddupSpeedTime();  // 50 minutes
    Seconds(1.1);
    // Shown a second after the grants.
    EXPECT_EQ(boost.timeText->text(), "49:59");
    EXPECT_FLOAT_EQ(boost.timeSlider->value(), 1);
    boost.closeBtn->Press();
    Seconds(0.3);
    EXPECT_FALSE(boost.gameObject().activeSelf());
    EXPECT_FALSE(TimerManager::Service().IsHaveTimer(UpSpeedPanel::kShowTimeTimer));
}

TEST_F(IncomePanels, PropsPayHoursOfOutputAndAreNotSoldForAnEmptyGrid) {
    SetDiamonds(55);
    TimePropPanel& props = Open<TimePropPanel>(PanelType::TimePropPanel);
    const double perSecond = Output();
    EXPECT_DOUBLE_EQ(props.reward1.ToDouble(), perSecond * 4 * 3600);
    EXPECT_DOUBLE_EQ(props.reward2.ToDouble(), perSecond * 24 * 3600);
    EXPECT_DOUBLE_EQ(props.reward3.ToDouble(), perSecond * 48 * 3600);
    props.buyBtns[1]->Press();  // 255 diamonds: too few
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "钻石不足");
    EXPECT_EQ(Coins(), 0);
    props.buyBtns[0]->Press();
    EXPECT_DOUBLE_EQ(Coins(), props.reward1.ToDouble());
    EXPECT_EQ(profile->diamondsNum, engine::Decimal(0));
    ASSERT_FALSE(coinEvents.empty());
    EXPECT_EQ(coinEvents.back(), Coins());

    // Without cars the props would be worth nothing: not sold, nothing taken.
    Cell(0).DestroyCarItemUI();
    Cell(1).DestroyCarItemUI();
    SetDiamonds(500);
    props.OnEnter();
    EXPECT_EQ(props.reward1, engine::Decimal());
    EXPECT_FALSE(props.buyBtns[0]->interactable());
    props.BuyBtn3Click();
    EXPECT_EQ(profile->diamondsNum, engine::Decimal(500));
}

}  // namespace
}  // namespace game::testing
