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
    // Leave the car to itself until its first death, then revive and drive on.
    bool crashFirst = false;
    // Once the race has ended, take the result as a player would: collect a win, leave a
    // fail by the back button, and come back to the main screen.
    bool collect = true;
    // Start only once a new player's consent screen has been accepted (by a script).
    bool afterConsent = false;
    // Race against AI cars (the main screen's "多人竞速") instead of the level race.
    bool multiplayer = false;

    // Called once at the moments worth a picture: "countdown" on the second digit, "drift"
    // half-way through the bot's second drift, "revive" half a second into an offer (which is
    // taken right after), "finish" a second after the finish, "result" a second after the
    // result shows and "main" a second after the way back to the main screen.
    std::function<void(const std::string& moment)> onMoment;

    // Sets the profile's level race and the chosen car (level 1 to 50) and starts the race in
    // the third frame of the feed. False when there is no game scene or no car of that level.
    bool Start(int level, int carLevel);
    // The input step of a frame, after the frame's input began.
    void Feed();
    bool Done() const { return result_.outcome != Outcome::Running; }
    // The finish picture has been asked for.
    bool finishShotTaken() const { return finishShot_; }
    // The last picture, on the main screen after the result, has been asked for.
    bool mainShotTaken() const { return mainShot_; }
    // The diamonds the result added when it was collected.
    double collectedDiamonds() const { return collected_; }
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
    void AfterRace(double now);
    bool Revive(double now);
    double hudSince_ = -1, offerSince_ = -1, resultSince_ = -1, mainSince_ = -1;
    bool countdownShot_ = false, reviveShot_ = false, resultShot_ = false, mainShot_ = false;
    bool crashed_ = false;
    double collected_ = 0;
    bool PressStart();
    int level_ = 1, carLevel_ = 50;
    bool pendingStart_ = false;
    Result result_;
};

}  // namespace game
