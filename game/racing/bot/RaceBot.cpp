#include "game/racing/bot/RaceBot.h"

#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "game/core/util/TextForm.h"
#include "game/racing/car/CarController.h"

namespace game {

void RaceBot::Extend(const std::vector<RoadCorner>& more) {
    // The first entry stands for the start, as in a level road's list: it stays, and so does
    // the last corner taken.
    if (next_ > 2 && next_ <= corners_.size()) {
        corners_.erase(corners_.begin() + 1, corners_.begin() + static_cast<long>(next_ - 1));
        next_ = 2;
    }
    corners_.insert(corners_.end(), more.begin(), more.end());
}

void RaceBot::ResumeAt(float x) {
    next_ = 1;
    while (next_ < corners_.size() && corners_[next_].insidePoint.x < x)
        ++next_;
    held_ = false;
    headway_ = {};
}

bool RaceBot::Stalled(const CarController& car) {
    const double now = engine::Time::time();
    const engine::Vector3 p = car.transform().position();
    const float progress = p.x - p.z;
    if (!car.isStart || !headway_.known || progress >= headway_.best + 1) {
        headway_ = {true, progress, now, now};
        return false;
    }
    const bool crawling = car.curMoveSpeed < kCrawl * car.roadMaxSpeed;
    if (crawling) headway_.crawled = now;
    if (now - headway_.since < kStallSeconds) return false;
    // A push leaves the car at a crawl, where a turn started covers the least road: a car
    // pushed back again and again is freed at one. One held at its speed is freed all the same.
    return crawling || now - headway_.crawled >= kStallSeconds;
}

void RaceBot::Unstick(const CarController& car) {
    const double now = engine::Time::time();
    const engine::Vector3 p = car.transform().position();
    bool onNewLeg = true;
    if (next_ >= 2 && next_ <= corners_.size()) {
        const RoadCorner& last = corners_[next_ - 1];
        const engine::Vector3 centre = (last.insidePoint + last.outsidePoint) * 0.5f;
        onNewLeg = last.turnCornerType == 0 ? p.x >= centre.x : p.z <= centre.z;
    }
    if (onNewLeg && now - headway_.since < kGiveUpSeconds) return;
    headway_.since = now;
    // The button as it was before the last corner.
    held_ = !held_;
    const std::string where = " at " + ToText(p.x) + ", " + ToText(p.z);
    if (!onNewLeg) {
        --next_;
        engine::Log::Info("bot: the car stands" + where + ", its last corner taken again");
        return;
    }
    engine::Log::Info("bot: the car stands" + where + " and cannot get round; turned off the road");
}

engine::Vector3 RaceBot::DriftTravel(const CarController& car, bool left) {
    DriftInputs in;
    in.dir = car.curMoveDir;
    in.v = car.curMoveSpeed > 0 ? car.curMoveSpeed : car.roadMaxSpeed;
    in.carContrl = car.carContrl;
    in.dt = engine::Time::fixedDeltaTime();
    DriftMemo& memo = drift_[left ? 1 : 0];
    // Equal to the bit: the same inputs give the same floats, and -0 or NaN never match wrongly.
    if (!memo.valid || std::memcmp(&memo.inputs, &in, sizeof in) != 0) {
        memo.valid = true;
        memo.inputs = in;
        memo.travel = SimulateDrift(in.dir, in.v, in.carContrl, in.dt, left);
    }
    return memo.travel;
}

engine::Vector3 RaceBot::SimulateDrift(const engine::Vector3& moveDir, float v, float carContrl,
                                       float dt, bool left) {
    const float rad = (left ? dt : -dt) / carContrl;
    engine::Vector3 dir = moveDir;
    dir.y = 0;
    engine::Vector3 travel{0};
    // Every step turns by the same angle.
    const double c = std::cos(static_cast<double>(rad));
    const double n = std::sin(static_cast<double>(rad));
    // The drift steps of the driving model: rotate, then move, until the drift's end test.
    for (int i = 0; i < 1000; ++i) {
        dir = CarController::RotateByY2(dir, c, n);
        travel += dir * v * dt;
        if (left ? dir.x <= 0 : dir.z >= 0) break;
    }
    // The frame that feels the button has moved the car one step more.
    return travel + moveDir * v * dt;
}

bool RaceBot::Held(const CarController& car) {
    const bool stalled = Stalled(car);
    if (!car.isStart) return held_;
    const bool drifting =
        car.carState == CarState::DriftLeft || car.carState == CarState::DriftRight;
    if (drifting || car.carState == CarState::Fly || car.carContrl <= 0) return held_;
    if (stalled) Unstick(car);
    if (next_ >= corners_.size()) return held_;
    const RoadCorner& c = corners_[next_];
    const engine::Vector3 p = car.transform().position();
    // The next leg's centre line lies half-way between the corner's two points.
    const engine::Vector3 centre = (c.insidePoint + c.outsidePoint) * 0.5f;
    bool take = false;
    if (c.turnCornerType == 0) {
        take = p.x + DriftTravel(car, true).x >= centre.x;
    } else {
        take = p.z + DriftTravel(car, false).z <= centre.z;
    }
    if (take) {
        held_ = c.turnCornerType == 0;
        ++next_;
    }
    return held_;
}

}  // namespace game
