#pragma once

#include <vector>

#include "engine/scene/Math.h"
#include "game/track/road/RoadCorner.h"

namespace game {

class CarController;

// A test driver for the player's car: it works the one button from the road's corner records.
// Before a corner approached along +X (type 0) it presses, before one approached along -Z it
// releases, at the moment the drift, worked out step by step as the driving model will run
// it, ends on the centre line of the next leg (half-way between the corner's two points).
// Unlike an opponent it makes no random error, and it waits for a drift or a flight to end
// before it takes the next corner.
//
// An obstacle close to a corner can stop the car in its drift: the turn then ends, at a crawl,
// short of the next leg, with the car pointing along that leg's direction and pressing into
// what stopped it, again and again; in a race against AI cars one behind can also pin the car
// to an obstacle, where it keeps its speed. A stall is judged by headway: a car that makes none
// for a while is freed, after a push at the crawl it leaves the car at (there a turn covers the
// least road), or at once when nothing has pushed it back for as long. Short of its last
// corner's new leg it takes that corner again (the button goes back, the car turns back onto
// the leg it came by and the corner is worked anew). On the leg already the button could only
// take it further to the obstacle's side; but every push moves the car a little sideways, until
// it comes round, mostly within a minute or so. Only a car that has made no headway for far
// longer is turned off the road, so that the run ends rather than standing still for ever. A
// car at rest against a wall while the button it waits for is still to come (a late player's)
// is not stalled: see Waiting.
class RaceBot {
  public:
    explicit RaceBot(std::vector<RoadCorner> corners) : corners_(std::move(corners)) {}

    // Whether the button should be held now, for the car as it stands.
    bool Held(const CarController& car);
    // Back to the first corner (a new race or a revive at the start).
    void Reset() { next_ = 1, held_ = false, headway_ = {}; }
    // Corners further on, for a road that is still being laid (the endless road). The corners
    // taken go but the last one, which a stopped car takes again, so that a road laid for
    // hours holds no more than those ahead; a revive then resumes among those.
    void Extend(const std::vector<RoadCorner>& more);
    // After a revive: the first corner ahead of x.
    void ResumeAt(float x);
    // The button last asked for has not come yet (a player who reacts late): the car waits for
    // it, and its standstill meanwhile is no stall. The count starts when the button comes.
    void Waiting() { headway_.known = false; }

    size_t nextCorner() const { return next_; }

    // Game seconds without a metre of headway after which a crawling car short of its new leg
    // takes the corner again, and after which one on the leg is turned off the road.
    static constexpr double kStallSeconds = 2;
    static constexpr double kGiveUpSeconds = 90;
    // Below this share of the road's top speed the car crawls.
    static constexpr float kCrawl = 0.25f;

    // Where a drift started now would take the car, from its position to the drift's end.
    // Remembered per side for the last inputs it was worked out from (the car's direction and
    // speed, its turn rate and the fixed step) and worked out again when any of them changes.
    engine::Vector3 DriftTravel(const CarController& car, bool left);
    // The drift itself, worked out step by step: `dir` the car's direction, `v` its speed, `dt`
    // the fixed step, `carContrl` its turn rate.
    static engine::Vector3 SimulateDrift(const engine::Vector3& dir, float v, float carContrl,
                                         float dt, bool left);

  private:
    struct DriftInputs {
        engine::Vector3 dir{0};
        float v = 0, carContrl = 0, dt = 0;
    };
    static_assert(sizeof(DriftInputs) == 6 * sizeof(float), "compared as bytes: no padding");
    struct DriftMemo {
        bool valid = false;
        DriftInputs inputs;
        engine::Vector3 travel{0};
    };

    // The road runs only along +X and -Z, so x - z grows wherever the car drives on it.
    struct Headway {
        bool known = false;
        float best = 0;      // the furthest x - z reached
        double since = 0;    // when it last grew by a metre
        double crawled = 0;  // when the car last crawled, or since when it has not
    };
    // Whether the car, driving, has made no headway for kStallSeconds and crawls now, or has
    // not crawled in that time either.
    bool Stalled(const CarController& car);
    // The button turned the other way: the last corner taken again when the car is short of
    // its new leg, else, once kGiveUpSeconds have passed, off the road. The stall count starts
    // again whenever the button turns.
    void Unstick(const CarController& car);

    std::vector<RoadCorner> corners_;
    Headway headway_;
    DriftMemo drift_[2];  // right, left
    size_t next_ = 1;
    bool held_ = false;
};

}  // namespace game
