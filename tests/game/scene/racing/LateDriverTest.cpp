#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "game/racing/bot/BotRace.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/tutorial/GuidePanel.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game::BotRace;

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
    for (int i = 0; i < 60 * 200 && !bot.Done(); ++i)
        world.Frame();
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
    for (int i = 0; i < 60 * 200 && !bot.Done(); ++i)
        world.Frame();
    EXPECT_EQ(bot.result().outcome, BotRace::Outcome::Finished) << BotRace::Line(bot.result(), 0);
    EXPECT_EQ(game::GameController::Instance()->guidePanel->GuideCount, 1);
}

INSTANTIATE_TEST_SUITE_P(HintDelays, LateTutorial, testing::Values(0.0, 0.6, 1.5, 4.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return "Late" + std::to_string(static_cast<int>(info.param * 10)) +
                                    "tenths";
                         });

}  // namespace
