#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/SeamWiring.h"
#include "game/core/data/RoadTables.h"
#include "game/core/data/Table.h"
#include "game/core/data/TableLoader.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/services/Seams.h"
#include "game/economy/shop/BuyCarManager.h"
#include "game/racing/hub/GameController.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "game/track/road/MapCreater.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game_test::GameWorld;

// The place of the first component of type T in the scene's creation order.
template <typename T>
long CreationIndex(engine::Scene& scene) {
    long i = 0, found = -1;
    scene.ForEachComponent([&](engine::Component& c) {
        if (found < 0 && dynamic_cast<T*>(&c)) found = i;
        ++i;
    });
    return found;
}

TEST(GameScene, ManagersAreCreatedInTheirOrderOfDependence) {
    GameWorld w;
    ASSERT_TRUE(w.Start());
    engine::Scene& s = w.scene();
    const long tables = CreationIndex<game::TableLoader>(s);
    const long cars = CreationIndex<game::SlotManager>(s);
    const long profile = CreationIndex<game::GameData>(s);
    const long rules = CreationIndex<game::BuyCarManager>(s);
    const long hub = CreationIndex<game::GameController>(s);
    const long screen = CreationIndex<game::MainPanel>(s);
    const long grid = CreationIndex<game::SlotPanel>(s);
    ASSERT_GE(tables, 0);
    EXPECT_LT(tables, cars);
    EXPECT_LT(cars, profile);
    EXPECT_LT(profile, rules);
    EXPECT_LT(rules, hub);
    // The race hub's creation opens the screen, whose creation makes the grid.
    EXPECT_LT(hub, screen);
    EXPECT_LT(screen, grid);
    // The managers sit on "Scripts"; the SDK's receiver came first of all.
    engine::GameObject* scripts = s.Find("Scripts");
    ASSERT_NE(scripts, nullptr);
    EXPECT_NE(scripts->GetComponent<game::GameController>(), nullptr);
    EXPECT_NE(s.Find("CallbackManager"), nullptr);
    const auto& created = w.game().created();
    EXPECT_EQ(created.front(), "settings");
    ASSERT_FALSE(created.empty());
    EXPECT_EQ(created.back(), "consent");
}

// The frame loop is the app's own (app::AttachFrameHooks): what a frame writes into the profile
// is committed at the end of that frame, so a crash loses at most the frame it happens in.
TEST(GameScene, EveryFrameCommitsWhatItWroteToTheProfile) {
    GameWorld w;
    ASSERT_TRUE(w.Start());
    engine::PlayerPrefs::SetInt("maxCarLevel", 7);
    ASSERT_TRUE(w.store().HasPending());
    w.Frame();
    EXPECT_FALSE(w.store().HasPending());
    // The autosave of every second, too.
    w.Run(1.0);
    EXPECT_FALSE(w.store().HasPending());
}

TEST(GameScene, DataThatCannotBeReadStopsTheStartWithAReason) {
    GameWorld w;
    engine::LogCapture log;
    game::GameSceneOptions o;
    o.dataDir = w.profileFolder() / "no-data-here";
    EXPECT_FALSE(w.Start(o));
    EXPECT_TRUE(log.Contains("The game cannot start"));
}

TEST(GameScene, ANewPlayerMeetsTheConsentScreenOverTheMainScreenOnce) {
    GameWorld w;
    ASSERT_TRUE(w.Start({}, false));
    ASSERT_NE(w.scene().Find(GameWorld::kConsent), nullptr);
    engine::LogCapture log;
    EXPECT_FALSE(w.Click("Bottom/BuyCarBtn"));  // the consent screen lies in front
    ASSERT_TRUE(w.AcceptConsent());
    EXPECT_EQ(w.scene().Find(GameWorld::kConsent), nullptr);
    EXPECT_TRUE(w.Click("Bottom/BuyCarBtn"));
    w.Close();
    ASSERT_TRUE(w.Start({}, false));
    w.Frame();
    EXPECT_EQ(w.scene().Find(GameWorld::kConsent), nullptr);
}

TEST(GameScene, FirstFrameShowsANewPlayersMainScreen) {
    GameWorld w;
    ASSERT_TRUE(w.Start());
    w.Run(1.1);
    EXPECT_EQ(w.TextOf("TopBar/CoinBg/CoinBgTxt"), "200");
    EXPECT_EQ(w.TextOf("TopBar/CoinBg/CoinBgTxt/CoinTxt"), "200");
    EXPECT_EQ(w.TextOf("TopBar/LevelBadge/LevelTxt"), "1");
    EXPECT_EQ(w.TextOf("TopBar/SpeedTime"), "x2");
    EXPECT_EQ(w.TextOf("TopBar/SpeedText"), "收益x100%");
    EXPECT_EQ(w.TextOf("TopBar/CoinSpeedTxt"), "2/秒");  // one level-1 car
    EXPECT_EQ(w.TextOf("Bottom/BuyCarBtn/BuyCarText"), "200");
    EXPECT_EQ(w.TextOf("LevelStrip/LevelCurrent/Text"), "1");
    EXPECT_FALSE(w.ActiveSelf("LevelStrip/LevelLeft"));
    EXPECT_EQ(w.TextOf("LevelStrip/LevelRight/Text"), "2");
    // Below race level 30 the challenge and the race against AI cars show their locked faces.
    EXPECT_TRUE(w.ActiveSelf("Bottom/ChallengeBtn/Locked"));
    EXPECT_FALSE(w.ActiveSelf("Bottom/ChallengeBtn/Open"));
    EXPECT_TRUE(w.ActiveSelf("Bottom/MultiBtn/Locked"));
    EXPECT_FALSE(w.ActiveSelf("LeftSide/TimePropBtn"));
}

// The toasts on screen, oldest first.
std::vector<std::string> Toasts(GameWorld& w) {
    std::vector<std::string> out;
    if (engine::GameObject* tips = w.scene().Find("Canvas/Tips")) {
        for (engine::Text* t : tips->GetComponentsInChildren<engine::Text>(true))
            out.push_back(t->text());
    }
    return out;
}

TEST(GameScene, RaceStartsHandTheRaceToTheRoadBuildersAndHideTheScreen) {
    GameWorld w;
    ASSERT_TRUE(w.Start());
    w.Run(0.5);
    game::GameController* hub = game::GameController::Instance();
    game::MainPanel& main = w.Main();
    ASSERT_TRUE(w.Click("Bottom/StartBtn"));
    EXPECT_EQ(hub->gameModel, game::GameModel::normal);
    auto* map = w.scene().FindIncludingInactive("MapCreater")->GetComponent<game::MapCreater>();
    EXPECT_TRUE(map->HasPlayableRoad());
    EXPECT_FALSE(map->roadObjs.empty());
    EXPECT_TRUE(w.scene().FindIncludingInactive("MapCreater")->activeSelf());
    EXPECT_FALSE(game::EndLessMapCreater::Instance()->gameObject().activeSelf());
    EXPECT_EQ(main.mainCG->alpha(), 0);
    EXPECT_FALSE(main.mainCG->blocksRaycasts());
    // Hidden, the screen still runs its clock; shown again, it takes touches.
    main.ShowMainPanel();
    EXPECT_EQ(main.mainCG->alpha(), 1);

    // From race level 30 the other two starts open.
    game::GameData::Instance()->currentLevelID = 30;
    main.UpdateLevelTxt();
    EXPECT_TRUE(w.ActiveSelf("Bottom/ChallengeBtn/Open"));
    EXPECT_EQ(w.TextOf("Bottom/ChallengeBtn/Open/DistanceTxt"), "0m(3)");
    ASSERT_TRUE(w.Click("Bottom/ChallengeBtn"));
    EXPECT_EQ(hub->gameModel, game::GameModel::Infinite);
    EXPECT_EQ(game::GameData::Instance()->challengTimes, 2);
    EXPECT_TRUE(game::EndLessMapCreater::Instance()->gameObject().activeSelf());
    EXPECT_FALSE(w.scene().FindIncludingInactive("MapCreater")->activeSelf());
    main.ShowMainPanel();
    ASSERT_TRUE(w.Click("Bottom/MultiBtn"));
    EXPECT_EQ(hub->gameModel, game::GameModel::Multiplayer);
    EXPECT_TRUE(map->HasPlayableRoad());
    EXPECT_EQ(main.mainCG->alpha(), 0);
    EXPECT_TRUE(Toasts(w).empty());
}

TEST(GameScene, ARaceOnARoadThatCannotBeBuiltIsRefusedWithAToast) {
    GameWorld w;
    ASSERT_TRUE(w.Start());
    w.Run(0.5);
    game::GameData::Instance()->currentLevelID = 3001;  // no such road
    engine::LogCapture log;
    ASSERT_TRUE(w.Click("Bottom/StartBtn"));
    EXPECT_TRUE(log.Contains("没有这条路:3001"));
    game::MainPanel& main = w.Main();
    EXPECT_EQ(main.mainCG->alpha(), 1);  // still on the main screen
    EXPECT_TRUE(main.mainCG->blocksRaycasts());
    engine::GameObject* tips = w.scene().Find("Canvas/Tips");
    ASSERT_NE(tips, nullptr);
    ASSERT_EQ(tips->transform().childCount(), 1u);
    EXPECT_EQ(tips->transform()
                  .GetChild(0)
                  ->gameObject()
                  .GetComponentInChildren<engine::Text>(true)
                  ->text(),
              "赛道加载失败");
}

// A start that builds no road (a race level without a road; the endless streamer, which streams
// nothing yet) keeps the main screen up and tappable with a toast; locked starts are locked
// buttons.
TEST(GameScene, ARaceStartThatBuildsNothingKeepsTheMainScreen) {
    GameWorld w;
    ASSERT_TRUE(w.Start());
    w.Run(0.5);
    game::MainPanel& main = w.Main();
    game::GameData* profile = game::GameData::Instance();
    auto stillUp = [&](const char* start) {
        EXPECT_EQ(main.mainCG->alpha(), 1) << start;
        EXPECT_TRUE(main.mainCG->blocksRaycasts()) << start;
        w.Run(0.1);
        // Still tappable: the diamond store's button asks for its panel.
        engine::LogCapture log;
        EXPECT_TRUE(w.Click("TopBar/DiamondBg/AddBtn")) << start;
        EXPECT_TRUE(log.Contains("MoneyPanel")) << start;
        // The store covers the screen: closed again for the next start.
        if (game::BasePanel* store =
                game::UIManager::Instance().GetPanel(game::PanelType::MoneyPanel))
            store->OnExit();
        w.Run(0.3);
    };
    // Below race level 30 the two locked faces take the tap.
    for (const char* locked : {"Bottom/ChallengeBtn", "Bottom/MultiBtn"}) {
        ASSERT_TRUE(w.ActiveSelf(std::string(locked) + "/Locked"));
        ASSERT_TRUE(w.Click(locked));
        EXPECT_EQ(game::GameController::Instance()->gameModel, game::GameModel::normal) << locked;
        ASSERT_FALSE(Toasts(w).empty());
        EXPECT_EQ(Toasts(w).back(), "暂未解锁") << locked;
        stillUp(locked);
    }
    profile->currentLevelID = 30;
    main.UpdateLevelTxt();
    const int level = profile->currentLevelID;
    game::economy::RaceHubSeam& starts = game::economy::RaceHub();
    // A road table without the level's road.
    auto noRoad = [&](const std::function<bool()>& build) {
        return [&, build] {
            profile->currentLevelID = 3001;
            const bool built = build();
            profile->currentLevelID = level;
            return built;
        };
    };
    starts.startLevelRace = noRoad(starts.startLevelRace);
    starts.startAiRace = noRoad(starts.startAiRace);
    // The endless road draws from its own roads: a road table without any.
    starts.startEndlessRun = [start = starts.startEndlessRun] {
        std::vector<std::shared_ptr<game::roadData>> rows;
        std::unordered_map<int, int> index;
        rows.swap(game::Table<game::roadData>::values);
        index.swap(game::Table<game::roadData>::indexes);
        const bool built = start();
        rows.swap(game::Table<game::roadData>::values);
        index.swap(game::Table<game::roadData>::indexes);
        return built;
    };
    ASSERT_TRUE(w.Click("Bottom/StartBtn"));
    ASSERT_FALSE(Toasts(w).empty());
    EXPECT_EQ(Toasts(w).back(), "赛道加载失败");
    stillUp("level race");
    const int tickets = profile->challengTimes;
    for (const char* start : {"Bottom/ChallengeBtn", "Bottom/MultiBtn"}) {
        const size_t toasts = Toasts(w).size();
        ASSERT_TRUE(w.Click(start));
        ASSERT_EQ(Toasts(w).size(), toasts + 1) << start;
        ASSERT_FALSE(Toasts(w).empty());
        EXPECT_EQ(Toasts(w).back(), "赛道加载失败") << start;
        stillUp(start);
    }
    EXPECT_EQ(profile->challengTimes, tickets);  // no race, no ticket spent
    game::WireSeams();                           // the doubles above hold references
}

// The back key saves the profile, flushed to the disk, and then quits: the income earned
// since the last autosave is kept.
TEST(GameScene, EscapeSavesTheProfileThenQuits) {
    GameWorld w;
    std::vector<std::string> quits;  // the stored coin total at each quit, and what was pending
    game::GameSceneOptions options;
    options.quit = [&] {
        quits.push_back(engine::PlayerPrefs::GetString("Zorvan_Coin", "") +
                        (w.store().HasPending() ? " pending" : ""));
    };
    ASSERT_TRUE(w.Start(options));
    w.Run(1.5);
    game::GameData* profile = game::GameData::Instance();
    // Half a second after the autosave the income of the last second is in memory only.
    profile->coinNum += 1234.5;
    const std::string coins = game::profile_text::FormatCoin(profile->coinNum);
    ASSERT_NE(engine::PlayerPrefs::GetString("Zorvan_Coin", ""), coins);
    w.Frame();
    EXPECT_TRUE(quits.empty());  // no key, no quit
    w.PressKey(engine::KeyCode::Escape);
    w.Frame();
    EXPECT_EQ(quits, (std::vector<std::string>{coins}));
}

}  // namespace
