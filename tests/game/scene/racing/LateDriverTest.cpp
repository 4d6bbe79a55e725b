#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "game/racing/bot/BotRace.h"
#include "game/racing/bot/RaceBot.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/tutorial/GuidePanel.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game::BotRace;

// Runs `bot`'s race in `world` for at most `seconds` of game time.
void RaceFor(game_test::GameWorld& world, BotRace& bot, double seconds) {
    for (int i = 0; i < seconds * 60 && !bot.Done(); ++i)
        world.Frame();
}

// A player who reacts late at every corner of the early levels: a little late, the car runs
// wide into the corner's outer wall; much later, it rests against that wall until the button
// comes. Turning from there it must drive on along the next leg, never over its open edge.
// The level-1 car turns slowest, so it needs the most road to come round.
class LateAtCorners : public testing::TestWithParam<std::tuple<int, double>> {};

TEST_P(LateAtCorners, FinishesWithoutARevive) {
    const auto [level, delay] = GetParam();
    game_test::GameWorld world;
    ASSERT_TRUE(world.Start());
    BotRace bot;
    bot.cornerDelay = delay;
    bot.takeRevives = false;
    world.onInput = [&bot] { bot.Feed(); };
    ASSERT_TRUE(bot.Start(level, 1));
    RaceFor(world, bot, 200);
    const BotRace::Result& r = bot.result();
    EXPECT_EQ(r.outcome, BotRace::Outcome::Finished) << BotRace::Line(r, 0);
}

INSTANTIATE_TEST_SUITE_P(EarlyLevels, LateAtCorners,
                         testing::Combine(testing::Range(1, 6),
                                          testing::Values(0.4, 0.7, 1.5, 4.0)),
                         [](const testing::TestParamInfo<std::tuple<int, double>>& info) {
                             const double delay = std::get<1>(info.param);
                             return "Level" + std::to_string(std::get<0>(info.param)) + "Late" +
                                    std::to_string(static_cast<int>(delay * 10)) + "tenths";
                         });

// A second late at every corner of the first 60 levels, with the level-50 car and the revive
// offers taken, as the command line's bot drives them, in level races and in races against AI
// cars: every race ends, by a finish or a death, well before the driver's time limit. Up to
// level 20 every corner of a level race has its outer wall, which keeps the car that runs wide
// on the road; off the centre line it then meets obstacles that push it back again and again
// until it has come round them. Those races finish. Up to level 5 an AI race puts a dead car
// back at once, with no offer, as often as it dies: the driver lets go of the button there as
// at a revive, and a car that those put-backs never bring further has lost the race.
struct LateRace {
    int level;
    bool ai;  // against AI cars
    friend void PrintTo(const LateRace& r, std::ostream* os) {
        *os << (r.ai ? "AI race " : "level race ") << r.level;
    }
};

class LateSecond : public testing::TestWithParam<LateRace> {};

TEST_P(LateSecond, EveryRaceEndsAndTheWalledOnesFinish) {
    const auto [level, ai] = GetParam();
    game_test::GameWorld world;
    ASSERT_TRUE(world.Start());
    BotRace bot;
    bot.cornerDelay = 1;
    bot.multiplayer = ai;
    world.onInput = [&bot] { bot.Feed(); };
    ASSERT_TRUE(bot.Start(level, 50));
    RaceFor(world, bot, bot.limit / 2);
    const BotRace::Result& r = bot.result();
    EXPECT_TRUE(r.outcome == BotRace::Outcome::Finished || r.outcome == BotRace::Outcome::Dead)
        << BotRace::Line(r, 0);
    if (!ai && level <= 20) {
        EXPECT_EQ(r.outcome, BotRace::Outcome::Finished) << BotRace::Line(r, 0);
    }
}

std::vector<LateRace> FirstSixtyLevels(bool ai) {
    std::vector<LateRace> races;
    for (int level = 1; level <= 60; ++level)
        races.push_back({level, ai});
    return races;
}

std::string LevelName(const testing::TestParamInfo<LateRace>& info) {
    return "Level" + std::to_string(info.param.level);
}

INSTANTIATE_TEST_SUITE_P(Levels, LateSecond, testing::ValuesIn(FirstSixtyLevels(false)), LevelName);
INSTANTIATE_TEST_SUITE_P(AiRaces, LateSecond, testing::ValuesIn(FirstSixtyLevels(true)), LevelName);

// Much later than the driver's stall time, the car rests against each corner's outer wall, its
// headway stopped, until the button comes: a wait, not a stall. The driver neither takes the
// corner again nor turns the car off the road, and the race finishes.
TEST(LateAtAWall, TheWaitIsNoStall) {
    game_test::GameWorld world;
    ASSERT_TRUE(world.Start());
    engine::LogCapture log;
    BotRace bot;
    bot.cornerDelay = 4;
    bot.takeRevives = false;
    world.onInput = [&bot] { bot.Feed(); };
    ASSERT_TRUE(bot.Start(3, 50));
    // The longest time the car drove without a metre of headway (x - z grows along the road).
    double longestWait = 0, since = 0;
    float best = -1e9f;
    for (int i = 0; i < 60 * 200 && !bot.Done(); ++i) {
        world.Frame();
        const auto* car =
            game::GameController::Instance()->gameCarParent->GetComponent<game::CarController>();
        const double now = engine::Time::time();
        const float progress = car->transform().position().x - car->transform().position().z;
        if (!car->isStart || progress >= best + 1) {
            best = progress;
            since = now;
        }
        longestWait = std::max(longestWait, now - since);
    }
    const BotRace::Result& r = bot.result();
    EXPECT_EQ(r.outcome, BotRace::Outcome::Finished) << BotRace::Line(r, 0);
    EXPECT_GT(longestWait, game::RaceBot::kStallSeconds);
    EXPECT_FALSE(log.Contains("bot: the car stands"));
}

// A new player's first tutorial race, each hint obeyed late: a hold that comes after the car
// has reached the corner's wall, then a release once it rests at the next corner's wall.
class LateTutorial : public testing::TestWithParam<double> {};

TEST_P(LateTutorial, TheFirstAttemptFollowedHintByHintFinishes) {
    game_test::GameWorld world;
    world.tutorialDone = false;
    ASSERT_TRUE(world.Start());
    const std::string guide = "Canvas/Panel/Guide/GuidePanel";
    ASSERT_TRUE(world.events().Click(guide + "/Screen1/PlayBtn"));
    world.Run(game::GuidePanel::kStartButtonDelay + 0.1);
    // The tutorial's own buttons start the race the bot drives.
    BotRace bot;
    bot.followHints = true;
    bot.hintDelay = GetParam();
    bot.takeRevives = false;
    world.onInput = [&bot] { bot.Feed(); };
    ASSERT_TRUE(world.events().Click(guide + "/Screen2/StartBtn"));
    RaceFor(world, bot, 200);
    EXPECT_EQ(bot.result().outcome, BotRace::Outcome::Finished) << BotRace::Line(bot.result(), 0);
    EXPECT_EQ(game::GameController::Instance()->guidePanel->GuideCount, 1);
}

INSTANTIATE_TEST_SUITE_P(HintDelays, LateTutorial, testing::Values(0.0, 0.6, 1.5, 4.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return "Late" + std::to_string(static_cast<int>(info.param * 10)) +
                                    "tenths";
                         });

}  // namespace
