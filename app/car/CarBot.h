#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Content.h"
#include "app/Options.h"
#include "game/racing/bot/BotRace.h"

namespace app {

// The car game's --bot: the test driver (game::BotRace) set up from the command line, the one
// place that does it for both runs.
//
// Headless it starts at once and the run ends with the race (an endless run with the car's
// death, or after --minutes); it reports the endless record's samples and the frames per
// second of the wall clock. In a window it drives --bot-races races in a row and takes the
// --bot-shots pictures, and the run ends with the last of them, back on the main screen
// (without pictures the window stays open); an endless run lets go after --minutes. A new
// player's consent screen it accepts first, as a player would. With a script it drives whatever
// race the script starts, unless --level names its own, started once the script has passed the
// consent screen. A race that cannot start (its road cannot be built, or has no top speed) ends
// the run at once, in a window too, with a line that says so and exit status 1.
class CarBot : public RunBot {
  public:
    // `hasGame` answers whether the car game's own scene was built: the bot drives nothing else.
    CarBot(const Options& options, std::function<bool()> hasGame);

    bool Start(std::function<void(const std::string& file)> screenshot) override;
    void Feed() override { race_.Feed(); }
    bool Done() const override;
    void Report(double wallSeconds) const override;
    int ExitStatus() const override;

  private:
    Options options_;
    std::function<bool()> hasGame_;
    game::BotRace race_;
};

// The bot of the command line, null without --bot. Before the scene is built: --bot-crash lifts
// what keeps the revive offer's ad buttons hidden in a desktop build, as a store build would,
// with --bot or without.
std::unique_ptr<CarBot> MakeCarBot(const Options& options, std::function<bool()> hasGame);

}  // namespace app
