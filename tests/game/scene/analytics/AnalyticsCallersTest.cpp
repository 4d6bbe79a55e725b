/*
 * Checks which analytics events the game's buttons, pop-ups and profile changes send, and in what
 * order. Each test starts a whole game through AnalyticsWorld, then hands a step to SentBy, which
 * empties the SDK's call record, runs the step, lets the game run briefly so that ad answers
 * arrive, and returns the new events as text. Comparing that list whole makes a missing, extra or
 * reordered event fail the test. The game and its singletons are shared by the steps of a test, so
 * a later step builds on the profile and panels the earlier ones left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/FakeJavaSdk.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/panels/RatePanel.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/CritMechinePanel.h"
#include "game/economy/grid/CritPanel.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/LevelUpPanel.h"
#include "game/economy/popups/NewCarPanel.h"
#include "game/economy/shop/BuyCarManager.h"
#include "game/economy/shop/UpgradeCarPanel.h"
#include "game/platform/analytics/AnalyticsEvents.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/RuxCallbackManager.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using engine::FakeJavaSdk;
using game::PanelType;
using game_test::GameWorld;
namespace analytics = game::analytics;

// The real game, then the SDK's stand-in with ads allowed, which answers every rewarded video
// with its reward and every interstitial with its exposure, and records the analytics events
// as "id" or "id key=value".
class AnalyticsWorld {
  public:
    bool Start(bool acceptConsent = true) {
        if (!w.Start({}, acceptConsent)) return false;
        w.Run(0.2);
        sdk.emplace(std::vector<std::string>{"rux.ADS.ExApi", "rux.GSA.ExApi", "rux.IAP.ExApi",
                                             "rux.APP.ExApi", "rux.CFG.ExApi", "rux.CFG.Api",
                                             "rux.tools.hostkit.AppHelper"});
        sdk->SetStaticField("rux.CFG.Api", "shield", "false");
        sdk->SetStaticField("rux.CFG.Api", "synced", "true");
        sdk->On("rux.ADS.ExApi", "ShowReward", Answering("Reward"));
        sdk->On("rux.ADS.ExApi", "ShowNormal", Answering("Expose"));
        return true;
    }
    // Turns the recorded Event calls into text and empties the record, so a second call in a row
    // gives an empty list.
    std::vector<std::string> Sent() {
        std::vector<std::string> events;
        for (const FakeJavaSdk::Call& call : sdk->CallsTo("rux.GSA.ExApi", "Event")) {
            game::platform::Json record = game::platform::ParseJson(call.json());
            std::string text = record.at("id").get<std::string>();
            // A record with id "x" and dic {"k": "7"} becomes "x k=7", and an empty dic leaves
            // just "x". The values must be JSON strings, since get throws on a number.
            for (const auto& [key, value] : record.at("dic").items())
                text += " " + key + "=" + value.get<std::string>();
            events.push_back(text);
        }
        // Clears calls to the other SDK classes too, not just the events.
        sdk->ClearCalls();
        return events;
    }
    // Runs a caller's step, delivers the SDK's answers, and gives the events it sent.
    std::vector<std::string> SentBy(const std::function<void()>& step) {
        // Drops whatever was sent before the step, so that only the step's own events are
        // returned.
        Sent();
        step();
        w.Run(0.1);
        return Sent();
    }
    template <class T>
    T* Panel(PanelType type) {
        return game::UIManager::Instance().GetPanel<T>(type);
    }
    const game::CarItem& Row(int level) {
        return game::SlotManager::Instance()->GetCarItemById(level);
    }
    // A reference to the live profile, so a test's write to it changes what the game reads next.
    game::GameData& Profile() { return *game::GameData::Instance(); }

    GameWorld w;
    // Declared after the game world and therefore destroyed before it; optional because it can be
    // built only once the game has started.
    std::optional<FakeJavaSdk> sdk;

  private:
    // Builds a handler that reads the callback id "cbi" from the call and sends back "cbi|event|":
    // with id 5 and "Reward", the text is "5|Reward|". The event is captured by value because the
    // handler outlives this function.
    static FakeJavaSdk::Answer Answering(std::string event) {
        return [event](const FakeJavaSdk::Call& call) -> std::optional<std::string> {
            std::string cbi = game::platform::ParseJson(call.json()).at("cbi").get<std::string>();
            FakeJavaSdk::Send(std::string(game::Rux::CallbackManager::kObjectName),
                              std::string(game::Rux::CallbackManager::kMethod),
                              cbi + "|" + event + "|");
            return std::nullopt;
        };
    }
};

using Events = std::vector<std::string>;

// Must give the same format as AnalyticsWorld::Sent, one space before the key and "=" after it.
std::string With(const char* id, const std::string& key, const std::string& value = "") {
    return std::string(id) + " " + key + "=" + value;
}

TEST(AnalyticsCallers, MainScreenButtons) {
    AnalyticsWorld a;
    ASSERT_TRUE(a.Start());
    game::MainPanel& main = a.w.Main();
    EXPECT_EQ(a.SentBy([&] { main.LuckyBtnClick(); }), Events{analytics::kAllTurnz});
    EXPECT_EQ(a.SentBy([&] { main.TaskBtnClick(); }), Events{analytics::kTask});
    EXPECT_EQ(a.SentBy([&] { main.UpSpeedPanel(); }), Events{analytics::kAllSpeedz});
    EXPECT_EQ(a.SentBy([&] { main.StartGame(); }), Events{analytics::kGameStart});
}

TEST(AnalyticsCallers, NewCarPopUp) {
    AnalyticsWorld a;
    ASSERT_TRUE(a.Start());
    auto* pop = a.Panel<game::NewCarPanel>(PanelType::NewCarPanel);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(a.SentBy([&] {
        pop->OnEnter();
        pop->SetNewCar(a.Row(7));
    }),
              Events{With(analytics::kCarLevel, analytics::kOwnCarLevel, "7")});
    EXPECT_EQ(a.SentBy([&] { pop->FreeBtnClick(); }), Events{analytics::kUnlock2});
    // Entered again with another car before the second button is tried, all in one step, so the
    // car level event has to come before the button's own.
    EXPECT_EQ(
        a.SentBy([&] {
            pop->OnEnter();
            pop->SetNewCar(a.Row(8));
            pop->RewardBtnClick();
        }),
        (Events{With(analytics::kCarLevel, analytics::kOwnCarLevel, "8"), analytics::kUnlock1}));
}

TEST(AnalyticsCallers, LevelUpReward) {
    AnalyticsWorld a;
    ASSERT_TRUE(a.Start());
    const game::LevelData& level2 = *game::SlotManager::Instance()->GetLevelDataById(2);
    const game::LevelData& level3 = *game::SlotManager::Instance()->GetLevelDataById(3);
    auto* pop = a.Panel<game::LevelUpPanel>(PanelType::LevelUpPanel);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(a.SentBy([&] { a.Profile().GetExp(level2.levelup_exp); }),
              Events{With(analytics::kPersonLevel, "2")});
    // The expected amounts are read from the level table, so rebalancing the rewards does not
    // break the test. Gold comes first, then diamonds, then the button's event.
    EXPECT_EQ(
        a.SentBy([&] { pop->RewardBtnClick(); }),
        (Events{
            With(analytics::kGoldGet, analytics::kFromLevel, level2.levelup_coin.ToString()),
            With(analytics::kDiaGet, analytics::kFromLevel, std::to_string(level2.levelup_diamond)),
            analytics::kLevelup1}));
    a.w.Run(0.3);
    // The level-up event was checked above, so its list is ignored here.
    a.SentBy([&] { a.Profile().GetExp(level3.levelup_exp); });
    const Events doubled = a.SentBy([&] { pop->DoubleBtnClick(); });
    // Stops the test before doubled[2] could read past the end. The two reward events ahead of it
    // are counted but their amounts are not compared.
    ASSERT_EQ(doubled.size(), 3u);
    EXPECT_EQ(doubled[2], analytics::kLevelup2);
}

TEST(AnalyticsCallers, CritPopUpAndCritMachine) {
    AnalyticsWorld a;
    ASSERT_TRUE(a.Start());
    auto* crit = a.Panel<game::CritPanel>(PanelType::CritPanel);
    ASSERT_NE(crit, nullptr);
    EXPECT_EQ(a.SentBy([&] { crit->TriggerCritCar(3, 9); }), Events{analytics::kTriggerCrit});

    // Both values are set before OnEnter, so the panel opens with them already in the profile.
    a.Profile().maxCarLevel = 12;
    a.Profile().diamondsNum = 1000;
    auto* machine = a.Panel<game::CritMechinePanel>(PanelType::CritMechinePanel);
    ASSERT_NE(machine, nullptr);
    machine->OnEnter();
    EXPECT_EQ(a.SentBy([&] { machine->BuyBtnClick(); }), Events{analytics::kDioCrit});
    machine->OnEnter();
    EXPECT_EQ(a.SentBy([&] { machine->VideoBtnClick(); }), Events{analytics::kAdCrit});
}

TEST(AnalyticsCallers, UpgradeOffer) {
    AnalyticsWorld a;
    ASSERT_TRUE(a.Start());
    auto* offer = a.Panel<game::UpgradeCarPanel>(PanelType::UpgradeCarPanel);
    ASSERT_NE(offer, nullptr);
    game::SlotPanel* grid = game::SlotPanel::Instance();
    // A failed ASSERT inside the lambda leaves only the lambda: SetCar is skipped and the test
    // goes on, to fail at its event comparison as well.
    auto open = [&] {
        ASSERT_TRUE(grid->CreateCarItemByID(2));
        offer->SetCar(2, 1);
    };
    EXPECT_EQ(a.SentBy(open), Events{analytics::kFindCarUpz});
    a.Profile().diamondsNum = 5;
    EXPECT_EQ(a.SentBy([&] { offer->RewardBtnClick(); }), Events{analytics::kDiaUpz});
    a.w.Run(0.3);
    a.SentBy(open);
    EXPECT_EQ(a.SentBy([&] { offer->FreeBtnClick(); }), Events{analytics::kAdUpz});
}

// The car one level above the highest may be bought for an ad where ads are on.
TEST(AnalyticsCallers, CarOfferedForAnAd) {
    AnalyticsWorld a;
    ASSERT_TRUE(a.Start());
    int bonus = 0;
    // Stops at the first level whose row has a bonusCar_level of at least 1 and leaves maxCarLevel
    // at that level, as the call below needs the two to match. If row 6 were the first, with a
    // bonus of 3, the profile would stay at 6 and bonus would be 3.
    for (int level = 1; level <= 50 && bonus < 1; ++level) {
        a.Profile().maxCarLevel = level;
        bonus = a.Row(level).bonusCar_level;
    }
    ASSERT_GE(bonus, 1);
    EXPECT_EQ(a.SentBy([&] { game::BuyCarManager::Instance()->GetCanBuyState(bonus); }),
              Events{analytics::kFindAdvCarz});
}

// The first start of an install is marked by the console promotions ("PlayerNew" 1) on their
// first frame, so the consent that follows sends "NEW_MAIN".
TEST(AnalyticsCallers, ConsentOnTheFirstRun) {
    AnalyticsWorld a;
    // Consent is left open here so that accepting it can be the measured step.
    ASSERT_TRUE(a.Start(false));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerNew"), 1);
    EXPECT_EQ(a.SentBy([&] { ASSERT_TRUE(a.w.AcceptConsent()); }), Events{analytics::kNewMain});
}

TEST(AnalyticsCallers, RatingPanel) {
    AnalyticsWorld a;
    ASSERT_TRUE(a.Start());
    engine::GameObject* panel =
        engine::Instantiate(a.w.scene(), "UI/RatePanel", &a.w.scene().Find("Canvas")->transform());
    ASSERT_NE(panel, nullptr);
    auto* rate = panel->GetComponent<game::RatePanel>();
    // Rating also sends the close event, after its own; the close button alone sends just that
    // one.
    EXPECT_EQ(a.SentBy([&] { rate->Rate(); }),
              (Events{analytics::kGoodRate, analytics::kCloseRate}));
    EXPECT_EQ(a.SentBy([&] { rate->CloseBtnClick(); }), Events{analytics::kCloseRate});
}

}  // namespace
