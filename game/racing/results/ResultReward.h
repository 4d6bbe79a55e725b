#pragma once

#include <functional>
#include <string>

namespace engine {
class Button;
}  // namespace engine

namespace game {
class GameController;
}  // namespace game

// What the two race results (level race, AI race) share in paying their diamond reward: the
// collect and ad buttons of a win, the diamonds' flight, when a taken reward is saved and the
// five-times purchase.
namespace game::result_reward {

// Wires the result's three buttons to their handlers; a missing button is passed over.
void BindButtons(engine::Button* main, engine::Button* collect, engine::Button* ad,
                 std::function<void()> onMain, std::function<void()> onCollect,
                 std::function<void()> onAd);

// Shows the collect button and, beside it, the ad button where the hub lets an ad play;
// without the ad button the collect button stands in the middle.
void ShowCollectAndAd(engine::Button* collect, engine::Button* ad, GameController* hub);

// The diamonds fly to the main screen's counter from `from`, from the origin without one.
void FlyDiamonds(const engine::Button* from);

// A collected or watched-for reward is saved at once only after the tutorial.
void SaveAfterTutorial(const GameController* hub);

// A win's level advance and the reward it owes until taken (`diamonds`, PendingResultReward),
// stored together at once; during the tutorial neither is stored (a restart races the level
// again).
void OweAfterTutorial(const GameController* hub, int diamonds);

// Buys the reward at five times for one yuan, reported under the event `event`. When the store
// grants it, `pay` pays the reward and says whether it did (not once it was taken or the panel
// was left); paid diamonds are saved at once, whatever the tutorial, before `leave` runs.
void BuyFiveTimes(const std::string& event, std::function<bool()> pay, std::function<void()> leave);

}  // namespace game::result_reward
