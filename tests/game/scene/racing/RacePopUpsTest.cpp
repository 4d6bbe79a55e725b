#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/economy/store/MoneyPanel.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/BuyClgTimesPanel.h"
#include "game/racing/hud/FuHuoPanel.h"
#include "game/racing/hud/GamePanel.h"
#include "tests/game/scene/racing/SdkGameWorld.h"

namespace {

using game::PanelType;
using testing::HasSubstr;

class RacePopUps : public game_test::SdkGameWorld {
  protected:
    game::FuHuoPanel& Package() {
        return *game::UIManager::Instance().GetPanel<game::FuHuoPanel>(PanelType::FuHuoPanel);
    }
    game::BuyClgTimesPanel& Tickets() {
        return *game::UIManager::Instance().GetPanel<game::BuyClgTimesPanel>(
            PanelType::BuyClgTimesPanel);
    }
    game::GameData& Profile() { return *game::GameData::Instance(); }
    double Diamonds() { return Profile().diamondsNum.ToDouble(); }
    int FreeRevives() { return engine::PlayerPrefs::GetInt("FuHuoPackage", 0); }
    void Open(game::BasePanel& panel) {
        panel.OnEnter();
        world.Run(0.3);
    }
};

// With 3 free revives held a purchase gives 13 (the HUD's badge too), 30 diamonds, the buy
// time and the entitlement, and closes the pop-up; a repeated answer pays nothing more.
TEST_F(RacePopUps, TheRevivePackagePaysItsRevivesAndDiamondsOnce) {
    engine::PlayerPrefs::SetInt("FuHuoPackage", 3);
    auto* hud = game::UIManager::Instance().GetPanel<game::GamePanel>(PanelType::GamePanel);
    ASSERT_NE(hud, nullptr);
    Open(Package());
    const double before = Diamonds();
    Package().buyBtn->Press();
    AnswerPurchase("Reward");
    AnswerPurchase("Reward");
    EXPECT_EQ(FreeRevives(), 13);
    EXPECT_EQ(Diamonds(), before + 30);
    EXPECT_EQ(hud->fuHuoTimes->text(), "13");
    EXPECT_FALSE(engine::PlayerPrefs::GetString("FuHuoPackageBuyTime", "").empty());
    EXPECT_TRUE(game::HuaWeiVipController::ins()->FuHuoPackage);
    world.Run(0.3);
    EXPECT_FALSE(Package().gameObject().activeSelf());
    const auto events = Events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_THAT(events[events.size() - 3], HasSubstr(R"("id":"trigger_revive")"));
    EXPECT_THAT(events[events.size() - 2], HasSubstr(R"("id":"click_revive")"));
    EXPECT_THAT(events.back(), HasSubstr(R"("id":"pay_revive","dic":{"success":"购买成功"})"));
}

TEST_F(RacePopUps, AFailedPurchaseOnlyReportsAndLeavesThePopUpOpen) {
    Open(Package());
    const double before = Diamonds();
    Package().OnBuyFuHuoPackage();
    AnswerPurchase("NoReward");
    world.Run(0.3);
    EXPECT_EQ(FreeRevives(), 0);
    EXPECT_EQ(Diamonds(), before);
    EXPECT_TRUE(Package().gameObject().activeSelf());
    ASSERT_FALSE(Events().empty());
    EXPECT_THAT(Events().back(), HasSubstr(R"("id":"pay_revive","dic":{"fail":"购买失败"})"));
}

// The pop-up opens and closes on the unscaled clock while the game is paused, and its close
// sets the time scale back to 1; a second close during the animation does nothing.
TEST_F(RacePopUps, ClosingTheRevivePackageRestoresTheTimeScale) {
    engine::Time::setTimeScale(0);
    Open(Package());
    EXPECT_EQ(Package().panelRoot->transform().localScale().x, 1);
    Package().OnExit();
    EXPECT_TRUE(Package().Closing());
    world.Run(0.1);
    Package().OnExit();
    world.Run(0.15);
    EXPECT_FALSE(Package().gameObject().activeSelf());
    EXPECT_FALSE(Package().Closing());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Made on the main screen before the AI race's fail card, the revive package and the store
// still open over that card from its buttons: in front of it lies the pop-up, its card on its
// own backdrop.
TEST_F(RacePopUps, ThePackageAndTheStoreOpenOverTheAiRaceFailCard) {
    auto& store = *game::UIManager::Instance().GetPanel<game::MoneyPanel>(PanelType::MoneyPanel);
    for (game::BasePanel* panel :
         {static_cast<game::BasePanel*>(&Package()), static_cast<game::BasePanel*>(&store)}) {
        Open(*panel);
        panel->OnExit();
        world.Run(0.3);
    }
    game::GameController::Instance()->MultiplayerGameOver();
    world.Run(0.3);
    const std::string card = "Canvas/Panel/MultiResultPanel(Clone)/Body";
    const std::pair<const char*, game::BasePanel*> buttons[] = {{"FuHuoBtn", &Package()},
                                                                {"ShopBtn", &store}};
    for (const auto& [button, panel] : buttons) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(world.events().Click(card + "/Bottom/Pay/" + button));
        world.Run(0.3);
        ASSERT_TRUE(panel->gameObject().activeSelf());
        engine::Vector2 centre, corner{2, 2};
        ASSERT_TRUE(world.events().ScreenPointOf(card, centre));
        for (const engine::Vector2 at : {centre, corner}) {
            const engine::GameObject* front = world.events().RaycastFront(at);
            ASSERT_NE(front, nullptr);
            EXPECT_TRUE(front->transform().IsChildOf(panel->transform())) << front->name();
        }
        panel->OnExit();
        world.Run(0.3);
    }
}

// Diamonds for a ticket: exactly the price leaves none; one short changes nothing.
TEST_F(RacePopUps, ATicketForDiamonds) {
    struct Case {
        int diamonds, ticketsAdded, diamondsLeft;
        bool closes;
    };
    for (const Case& c : {Case{10, 1, 0, true}, Case{9, 0, 9, false}}) {
        Profile().diamondsNum = engine::Decimal(c.diamonds);
        const int tickets = Profile().challengTimes;
        Open(Tickets());
        Tickets().buyBtn->Press();
        world.Run(0.3);
        EXPECT_EQ(Profile().challengTimes, tickets + c.ticketsAdded) << c.diamonds;
        EXPECT_EQ(Diamonds(), c.diamondsLeft) << c.diamonds;
        EXPECT_EQ(Tickets().gameObject().activeSelf(), !c.closes) << c.diamonds;
        if (!c.closes) Tickets().CloseBtnClick();
        world.Run(0.3);
    }
    EXPECT_THAT(Events().at(Events().size() - 1), HasSubstr(R"("id":"coin_ticket")"));
}

// The ad button shows in the review build too; one ad pays one ticket, saved at once.
TEST_F(RacePopUps, ATicketForAnAdEvenInTheReviewBuild) {
    game::GameController::Instance()->packageType = game::PackageType::评测包;
    const int tickets = Profile().challengTimes;
    Open(Tickets());
    EXPECT_TRUE(Tickets().freeBtn->gameObject().activeInHierarchy());
    Tickets().freeBtn->Press();
    AnswerAd("Reward");
    AnswerAd("Reward");
    EXPECT_EQ(Profile().challengTimes, tickets + 1);
    world.Run(0.3);
    EXPECT_FALSE(Tickets().gameObject().activeSelf());
    ASSERT_FALSE(Events().empty());
    EXPECT_THAT(Events().back(), HasSubstr(R"("id":"ad_ticket")"));
}

}  // namespace
