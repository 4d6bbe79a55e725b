#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/racing/bot/RaceBot.h"

namespace game {

// A level race driven by the RaceBot through the real game: from the built scene it sets the
// level and the car, starts the race as the main screen's start button does, works the button
// every frame, takes the revive offers it is given and reports the outcome. Test tooling for
// the command line's --bot, the tests and the benchmarks.
class BotRace {
  public:
    // NoRace: the race never started (its road could not be built, say).
    enum class Outcome { Running, Finished, Dead, TimedOut, NoRace };
    struct Result {
        Outcome outcome = Outcome::Running;
        double raceTime = 0;  // seconds from the car's start to the finish or the end
        int revives = 0;      // offers taken, and an AI race's free put-backs
        long frames = 0;
        // A hash of the player car's pose (position and rotation, every bit) at every frame:
        // two runs that print the same path drove the same race to the last bit.
        uint64_t path = 14695981039346656037ull;
        int level = 0;  // the level raced (0 for the endless challenge)
    };

    // Game seconds after which a race that has not ended counts as timed out.
    double limit = 600;
    // Work the button (else the car is left to itself).
    bool drive = true;
    // Take every revive offer (else a death ends the race at the offer).
    bool takeRevives = true;
    // Turn the car off the road until its first death (the button held from the start), then
    // revive and drive on.
    bool crashFirst = false;
    // Once the race has ended, take the result as a player would: collect a win, leave a
    // fail by the back button, and come back to the main screen.
    bool collect = true;
    // A new player's consent screen is accepted at the start, as a player who ticks its box
    // and enters; with this set the start waits until something else (a script) has.
    bool afterConsent = false;
    // Races of the same level in a row: after each one's picture on the main screen the next
    // starts (the level is set again, so a won race is replayed).
    int races = 1;

    // The endless challenge instead of a level race: the bot starts it from the main screen
    // (the profile's level race raised to 30 when lower, the level of Start unused; a ticket
    // given) and drives the streamed road; the run ends at the car's death, or counts as timed
    // out (survived) after `limit`.
    bool endless = false;
    // One line of the endless run's record, taken at the start and after every game minute.
    struct Sample {
        int minute = 0;
        size_t units = 0;                // live road units
        size_t roadObjects = 0;          // their pieces, joint blocks and end markers
        size_t colliders = 0;            // live colliders in the scene
        size_t objects = 0;              // live components in the scene
        long residentKb = 0;             // the process's resident memory
        float distance = 0;              // the HUD's distance
        int passes = 0;                  // end markers passed
        double coins = 0, diamonds = 0;  // picked up so far
    };
    const std::vector<Sample>& samples() const { return samples_; }
    // "minute 3 units 4 road 61 colliders 104 components 1195 rss 36720 kB distance 4319 m
    // passes 5 pickups 2 / 15600"
    static std::string SampleLine(const Sample& s);

    // Race against AI cars (the main screen's "多人竞速") instead of the level race.
    bool multiplayer = false;

    // Drive by the race's hints instead of the corners, as a player who does what they say:
    // hold while "按住屏幕向右走" shows, release while "放开手指向左走" shows, each `hintDelay`
    // seconds of game time after the hint appeared (0: at once). The race HUD shows them on the
    // roads of level 2, the first race's tutorial overlay in a race its own buttons started.
    bool followHints = false;
    double hintDelay = 0;

    // Work the button from the corners as ever, but `cornerDelay` seconds of game time after
    // each moment the driver picks (0: at once), as a player who reacts late: the car runs
    // wide, or into the corner's outer wall, and waits there until the button comes.
    double cornerDelay = 0;

    // Called once at the moments worth a picture: "countdown" on the second digit, "drift"
    // half-way through the bot's second drift, "revive" half a second into an offer (which is
    // taken right after), "finish" a second after the finish, "result" a second after the
    // result shows and "main" a second after the way back to the main screen. From the second
    // race on the race's number follows: "countdown2", "drift2", ...
    std::function<void(const std::string& moment)> onMoment;

    // Sets the profile's level race and the chosen car (level 1 to 50) and starts the race in
    // the third frame of the feed. False when there is no game scene or no car of that level.
    // A start that builds no road to race ends the drive there as NoRace.
    bool Start(int level, int carLevel);
    // The input step of a frame, after the frame's input began.
    void Feed();
    bool Done() const { return result_.outcome != Outcome::Running; }
    // The finish picture has been asked for.
    bool finishShotTaken() const { return finishShot_; }
    // The last race's last picture, on the main screen after the result, has been asked for.
    bool mainShotTaken() const { return mainShot_; }
    // The diamonds the result added when it was collected.
    double collectedDiamonds() const { return collected_; }
    const Result& result() const { return result_; }

    // "finish time 41.32 s revives 0 fps 5234 path 0123456789abcdef": the outcome, the race
    // time, the revives used, the simulated frames per second of `wallSeconds` and the path.
    // A race that never started says why instead: "no race: the road of level 31 cannot be
    // raced".
    static std::string Line(const Result& r, double wallSeconds);

  private:
    void Begin();
    void Moment(const std::string& moment);
    int raceNumber_ = 1;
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
    // After a revive or a put-back: the button up and the driver at the corners ahead.
    void LetGo(const class CarController& car);
    bool running_ = false;  // the player car drove in the last frame
    // The furthest the car has driven along the road (x - z), and when that last grew by a
    // metre (-1: not yet driven).
    void GainHeadway(const class CarController& car, double now);
    float furthest_ = 0;
    double furthestSince_ = -1;
    void DeclinePaidTryCar();
    double hudSince_ = -1, offerSince_ = -1, resultSince_ = -1, mainSince_ = -1;
    bool countdownShot_ = false, reviveShot_ = false, resultShot_ = false, mainShot_ = false;
    bool crashed_ = false;
    double collected_ = 0;
    bool PressStart();
    // The button as the hints ask for it now.
    bool HintedButton(double now);
    bool hinted_ = false;    // the latest hint asks for the button held
    double hintSince_ = -1;  // when it appeared
    // The corner driver's button, `cornerDelay` late: its changes wait in order.
    bool LateButton(bool want, double now);
    struct ButtonChange {
        double at = 0;
        bool held = false;
    };
    std::deque<ButtonChange> lateChanges_;
    bool lateWanted_ = false;  // the driver's latest wish
    // The endless road's turns, added to the driver as units appear.
    void FollowEndlessRoad();
    void SampleEndless();
    std::vector<Sample> samples_;
    int lastUnitSeen_ = -1;  // instance id of the newest unit handed to the driver
    int lastDir_ = -1;       // direction the road handed to the driver ends with
    int level_ = 1, carLevel_ = 50;
    bool pendingStart_ = false;
    Result result_;
};

}  // namespace game
