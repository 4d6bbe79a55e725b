/*
 * Turns the command line into the settings of a BotRace and answers the run's questions from that
 * race's state. The constructor only configures; Start begins the race or leaves that to the
 * script, and Done, ExitStatus and Report read the outcome.
 */
#include "app/car/CarBot.h"

#include <cstdio>

#include "game/platform/sdk/RuxCfgApi.h"

namespace app {

CarBot::CarBot(const Options& options, std::function<bool()> hasGame)
    : options_(options), hasGame_(std::move(hasGame)) {
    race_.multiplayer = options.botMulti;
    race_.crashFirst = options.botCrash;
    if (options.botHints) {
        race_.followHints = true;
        race_.hintDelay = options.botHintDelay;
        race_.takeRevives = false;
    }
    race_.cornerDelay = options.botLate;
    race_.endless = options.botEndless;
    // Minutes become seconds: 2 gives a limit of 120. They count only in an endless run; a
    // windowed one without them keeps BotRace's own limit.
    if (options.botEndless && options.botMinutes > 0) {
        race_.limit = 60.0 * options.botMinutes;
    } else if (options.botEndless && options.headless) {
        race_.limit = 1e9;  // until the car dies
    }
    if (!options.headless) {
        race_.races = options.botRaces;
        race_.afterConsent = !options.scriptFile.empty();
    }
}

bool CarBot::Start(std::function<void(const std::string& file)> screenshot) {
    if (!options_.headless && !options_.botShots.empty()) {
        // A prefix "run" and a moment "end" would ask for "run-end.png".
        race_.onMoment = [screenshot = std::move(screenshot),
                          prefix = options_.botShots](const std::string& moment) {
            screenshot(prefix + "-" + moment + ".png");
        };
    }
    if (!options_.headless && !options_.scriptFile.empty() && !options_.botLevelGiven) {
        return true;  // the script starts the race
    }
    // The question is asked here and not in the constructor, because the scene is built in
    // between; Start must therefore come after the content's Build.
    return hasGame_() && race_.Start(options_.botLevel, options_.botCar);
}

bool CarBot::Done() const {
    // NoRace is checked in a window too, otherwise a failed start without pictures would leave the
    // run open.
    if (options_.headless || race_.result().outcome == game::BotRace::Outcome::NoRace) {
        return race_.Done();
    }
    return !options_.botShots.empty() && race_.mainShotTaken();
}

int CarBot::ExitStatus() const {
    return race_.result().outcome == game::BotRace::Outcome::NoRace ? 1 : 0;
}

void CarBot::Report(double wallSeconds) const {
    if (options_.headless) {
        for (const game::BotRace::Sample& sample : race_.samples())
            std::printf("%s\n", game::BotRace::SampleLine(sample).c_str());
    }
    std::printf("%s\n", game::BotRace::Line(race_.result(), wallSeconds).c_str());
    std::fflush(stdout);
}

std::unique_ptr<CarBot> MakeCarBot(const Options& options, std::function<bool()> hasGame) {
    if (options.botCrash) game::Rux::CFG::Api::setShield(false);
    if (!options.bot) return nullptr;
    return std::make_unique<CarBot>(options, std::move(hasGame));
}

}  // namespace app
