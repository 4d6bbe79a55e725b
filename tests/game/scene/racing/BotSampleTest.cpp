#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/SourceData.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/ui/UIManager.h"
#include "game/racing/bot/BotRace.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/GamePanel.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/game/scene/GameWorld.h"

namespace {

// A sample of the shipped levels that the test driver must finish without a revive: the whole
// sweep is `./dev sweep`. Each level is a test of its own, so they run side by side.
class BotSample : public testing::TestWithParam<std::pair<int, int>> {};

game::BotRace::Result Race(int level, int car) {
    game_test::GameWorld world;
    if (!world.Start()) return {};
    game::BotRace bot;
    world.onInput = [&bot] { bot.Feed(); };
    if (!bot.Start(level, car)) return {};
    for (int i = 0; i < 60 * 400 && !bot.Done(); ++i)
        world.Frame();
    return bot.result();
}

TEST_P(BotSample, FinishesWithoutARevive) {
    const auto [level, car] = GetParam();
    const game::BotRace::Result r = Race(level, car);
    EXPECT_EQ(r.outcome, game::BotRace::Outcome::Finished) << game::BotRace::Line(r, 0);
    EXPECT_EQ(r.revives, 0);
    EXPECT_GT(r.raceTime, 5);
}

std::vector<std::pair<int, int>> Sample() {
    std::vector<std::pair<int, int>> levels;
    for (int level : {1, 11, 21, 31, 41})
        levels.emplace_back(level, 50);
    for (int level = 100; level <= 3000; level += 100)
        levels.emplace_back(level, 50);
    for (int level : {1, 50, 100})
        levels.emplace_back(level, 1);
    return levels;
}

INSTANTIATE_TEST_SUITE_P(Levels, BotSample, testing::ValuesIn(Sample()),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                             return "Level" + std::to_string(info.param.first) + "Car" +
                                    std::to_string(info.param.second);
                         });

// Along -Z the driver holds the button: a car pushed off the road there dies with it down. The
// revived car starts with the button up (it heads along +X), and the driver's next press, at
// the next corner onto -Z, must reach it: a button left down swallowed that press, and the car
// stood at the corner's wall until the time limit.
TEST(BotRevive, TheRaceGoesOnAfterADeathWithTheButtonDown) {
    game_test::GameWorld world;
    ASSERT_TRUE(world.Start());
    game::BotRace bot;
    world.onInput = [&bot] { bot.Feed(); };
    ASSERT_TRUE(bot.Start(3, 50));
    bool pushedOff = false;
    for (int i = 0; i < 60 * 300 && !bot.Done(); ++i) {
        world.Frame();
        game::CarController* car =
            game::GameController::Instance()->gameCarParent->GetComponent<game::CarController>();
        if (!pushedOff && car->isStart && car->carState == game::CarState::Move &&
            car->curMoveDir.z < -0.99f) {
            engine::Transform& t = car->transform();
            t.setPosition(t.position() + engine::Vector3(40, 0, 0));
            pushedOff = true;
        }
    }
    ASSERT_TRUE(pushedOff);
    const game::BotRace::Result& r = bot.result();
    EXPECT_EQ(r.outcome, game::BotRace::Outcome::Finished) << game::BotRace::Line(r, 0);
    EXPECT_EQ(r.revives, 1);
}

// A start whose road cannot be built leaves the main screen up and starts nothing: the drive
// ends there, says why and never counts it a finish (an empty grid table made one of 0.00 s).
struct Damage {
    const char* name;
    const char* emptied;  // the table of the data folder left empty
    int level;            // 0: the endless challenge
    bool multiplayer;
    const char* line;
    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class BotNoRoad : public testing::TestWithParam<Damage> {};

TEST_P(BotNoRoad, TheDriveEndsAtOnceAsNoRace) {
    namespace fs = std::filesystem;
    const Damage& d = GetParam();
    engine::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    fs::copy(engine::SourceDataDir(), data, fs::copy_options::recursive);
    std::ofstream(data / d.emptied, std::ios::trunc);
    game_test::GameWorld world;
    game::GameSceneOptions options;
    options.dataDir = data;
    ASSERT_TRUE(world.Start(options));
    game::BotRace bot;
    bot.endless = d.level == 0;
    bot.multiplayer = d.multiplayer;
    world.onInput = [&bot] { bot.Feed(); };
    ASSERT_TRUE(bot.Start(d.level == 0 ? 1 : d.level, 50));
    for (int i = 0; i < 60 && !bot.Done(); ++i)
        world.Frame();
    const game::BotRace::Result& r = bot.result();
    EXPECT_EQ(r.outcome, game::BotRace::Outcome::NoRace) << game::BotRace::Line(r, 0);
    EXPECT_EQ(game::BotRace::Line(r, 0), d.line);
}

INSTANTIATE_TEST_SUITE_P(
    DamagedTables, BotNoRoad,
    testing::Values(
        // No row for the level; no pieces in its groups; pieces without their templates.
        Damage{"NoRoadRow", "roadDataObj1.tsv", 31, false,
               "no race: the road of level 31 cannot be raced"},
        Damage{"NoPieces", "gridDataObj.tsv", 31, false,
               "no race: the road of level 31 cannot be raced"},
        Damage{"NoPieceTemplates", "gridresDataObj.tsv", 31, false,
               "no race: the road of level 31 cannot be raced"},
        Damage{"AiRaceWithoutPieces", "gridDataObj.tsv", 40, true,
               "no race: the road of level 40 cannot be raced"},
        Damage{"EndlessWithoutRoads", "roadDataObj1.tsv", 0, false,
               "no race: the endless road cannot be raced"}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

// A race depends on nothing but its inputs: no address order, no leftover of an earlier world.
TEST(BotRaceRepeat, TheSameRaceDrivesTheSamePathToTheLastBit) {
    const game::BotRace::Result first = Race(30, 50), second = Race(30, 50);
    ASSERT_EQ(first.outcome, game::BotRace::Outcome::Finished) << game::BotRace::Line(first, 0);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.path, second.path)
        << game::BotRace::Line(first, 0) << " then " << game::BotRace::Line(second, 0);
}

// On a new player's profile the consent screen lies over the start button: the bot accepts it
// as a player would and races in front of it, unless a script is to accept it.
TEST(BotConsent, ANewPlayersConsentIsAcceptedBeforeTheRaceUnlessAScriptIsToAcceptIt) {
    for (const bool afterConsent : {false, true}) {
        SCOPED_TRACE(afterConsent ? "a script accepts it" : "the bot accepts it");
        game_test::GameWorld world;
        ASSERT_TRUE(world.Start({}, false));
        const auto consentShows = [&] {
            engine::GameObject* consent = world.scene().Find(game_test::GameWorld::kConsent);
            return consent && consent->activeInHierarchy();
        };
        world.Frame();
        ASSERT_TRUE(consentShows());
        game::BotRace bot;
        bot.afterConsent = afterConsent;
        world.onInput = [&bot] { bot.Feed(); };
        ASSERT_TRUE(bot.Start(3, 50));
        for (int i = 0; i < 10; ++i)
            world.Frame();
        auto* hud =
            game::UIManager::Instance().LoadedPanel<game::GamePanel>(game::PanelType::GamePanel);
        const bool racing = hud && hud->gameObject().activeSelf();
        EXPECT_EQ(consentShows(), afterConsent);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstStart", 0), afterConsent ? 0 : 1);
        EXPECT_EQ(racing, !afterConsent);
    }
}

}  // namespace
