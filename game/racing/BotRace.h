#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/racing/RaceBot.h"

namespace game {

// A level race driven by the RaceBot through the real game: from the built scene it sets the
// level and the car, starts the race as the main screen's start button does, works the button
// every frame, takes the revive offers it is given and reports the outcome. Test tooling for
// the command line's --bot, the tests and the benchmarks.
class BotRace {
  public:
    enum class Outcome { Running, Finished, Dead, TimedOut };
    struct Result {
        Outcome outcome = Outcome::Running;
        double raceTime = 0;  // seconds from the car's start to the finish or the end
        int revives = 0;
        long frames = 0;
    };

    // Game seconds after which a race that has not ended counts as timed out.
    double limit = 600;
    // Work the button (else the car is left to itself).
    bool drive = true;
    // Take every revive offer (else a death ends the race at the offer).
    bool takeRevives = true;

    // Called once at the moments worth a picture: "drift" half-way through the bot's second
    // drift, "finish" a second after the finish.
    std::function<void(const std::string& moment)> onMoment;

    // Sets the profile's level race and the chosen car (level 1 to 50) and starts the race in
    // the third frame of the feed. False when there is no game scene or no car of that level.
    bool Start(int level, int carLevel);
    // The input step of a frame, after the frame's input began.
    void Feed();
    bool Done() const { return result_.outcome != Outcome::Running; }
    // The finish picture has been asked for.
    bool finishShotTaken() const { return finishShot_; }
    const Result& result() const { return result_; }

    // "finish time 41.32 s revives 0 fps 5234": the outcome, the race time, the revives used
    // and the simulated frames per second of `wallSeconds`.
    static std::string Line(const Result& r, double wallSeconds);

  private:
    std::unique_ptr<RaceBot> bot_;
    bool held_ = false;
    bool started_ = false;
    double startTime_ = 0;
    double driftSince_ = -1;
    int drifts_ = 0;
    bool driftShot_ = false, finishShot_ = false;
    double finishTime_ = -1;
    void Moments(const class CarController& car, double now);
    bool PressStart();
    int level_ = 1, carLevel_ = 50;
    bool pendingStart_ = false;
    Result result_;
};

}  // namespace game
