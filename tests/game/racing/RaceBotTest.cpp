#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <ostream>

#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "game/racing/bot/RaceBot.h"
#include "game/track/road/TrackMarkers.h"
#include "tests/game/racing/RaceRig.h"

namespace {

using game::RoadCorner;
using game_test::RaceRig;

// An L and back: along +X, a corner onto -Z, along -Z, a corner onto +X, along +X to the end
// marker; width 15, the road's top at y = 0.
std::vector<RoadCorner> BuildZigZag(RaceRig& rig) {
    rig.Road({-20, -1, -15}, {115, 0, 0});
    rig.Road({100, -1, -130}, {115, 0, -15});
    rig.Road({115, -1, -130}, {215, 0, -115});
    rig.Road({215, -1, -130}, {225, 0, -115}, "EndPoint").AddComponent<game::EndPoint>();
    rig.Road({225, -1, -130}, {300, 0, -115});
    RoadCorner start{{0, 0, 0}, {0, 0, -15}, 15, 1, false, true};
    RoadCorner down{{100, 0, -15}, {115, 0, 0}, 15, 0, true, true};
    RoadCorner right{{115, 0, -115}, {100, 0, -130}, 15, 1, true, true};
    return {start, down, right};
}

// Starts the car on the zig-zag's first leg and lets `bot` work the button until `done`: the
// frames it took, 0 when `seconds` passed first.
int DriveZigZag(RaceRig& rig, game::RaceBot& bot, const std::function<bool()>& done,
                float seconds = 30) {
    rig.car().finishAngle = 90;
    rig.StartAt({5, 0.05f, -7.5f});
    bool held = false;
    return rig.RunUntil(
        [&] {
            const bool want = bot.Held(rig.car());
            if (want != held) (want ? rig.Press() : rig.Release());
            held = want;
            return done();
        },
        seconds);
}

class BotLevels : public testing::TestWithParam<int> {};

TEST_P(BotLevels, TheBotDrivesTheZigZagToTheFinish) {
    RaceRig rig(GetParam());
    game::RaceBot bot(BuildZigZag(rig));
    auto& car = rig.car();
    const int frames = DriveZigZag(rig, bot, [&] { return car.isFinish || car.isDie; });
    ASSERT_GT(frames, 0);
    EXPECT_TRUE(car.isFinish);
    EXPECT_EQ(bot.nextCorner(), 3u);
}

INSTANTIATE_TEST_SUITE_P(CarLevels, BotLevels, testing::Values(1, 25, 50));

// An obstacle the car presses into pushes it back and drops it to a crawl, again and again: the
// car keeps to the road and never dies of it, so only the driver can end the standstill. Each
// push also moves the car a little sideways, so that on a leg it mostly comes round by itself.
// A wall holds the car at its speed instead, as a car behind pins it to an obstacle in a race
// against AI cars: it stands still without ever crawling.
struct Obstacle {
    const char* name;
    engine::Vector3 min, max;
    bool finishes;      // else the car, unable to get round, is turned off the road
    bool wall = false;  // a plain block, which does not push
    friend void PrintTo(const Obstacle& o, std::ostream* os) { *os << o.name; }
};

class BotObstacles : public testing::TestWithParam<Obstacle> {};

TEST_P(BotObstacles, AStoppedCarIsFreedOrTurnedOffTheRoad) {
    const Obstacle& o = GetParam();
    RaceRig rig(50);
    game::RaceBot bot(BuildZigZag(rig));
    engine::GameObject& block = rig.Block(o.min, o.max, o.wall ? "Wall" : "Hinder");
    if (!o.wall) block.AddComponent<game::Hinder>();
    auto& car = rig.car();
    const int frames = DriveZigZag(
        rig, bot, [&] { return car.isFinish || car.isDie; },
        2 * static_cast<float>(game::RaceBot::kGiveUpSeconds));
    ASSERT_GT(frames, 0) << "the car stood still at " << car.transform().position().x << ", "
                         << car.transform().position().z;
    EXPECT_EQ(car.isFinish, o.finishes);
    EXPECT_EQ(car.isDie, !o.finishes);
    // A car that cannot get round is given every chance first.
    if (!o.finishes) {
        EXPECT_GT(frames * RaceRig::kStep, game::RaceBot::kGiveUpSeconds);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placed, BotObstacles,
    testing::Values(
        // Inside the turn onto +X, where the body swings as the drift begins: the turn ends at
        // a crawl on the leg along -Z, pointing at the obstacle.
        Obstacle{"InTheTurn", {109.05f, 0, -117.4f}, {110.55f, 1, -116.2f}, true},
        // On a leg, where the button could only take the car off the road: beside the car's
        // line the pushes walk it round in seconds, over half the first leg's width in half a
        // minute. Neither is a car to give up on.
        Obstacle{"BesideTheLineOnALeg", {105.5f, 0, -61.5f}, {108, 1, -60}, true},
        Obstacle{"OverHalfTheFirstLeg", {40, 0, -14}, {41.5f, 1, -7}, true},
        // Across the first leg's whole width, and the middle of the leg after a corner: the
        // car never gets by, and taking the corner again would only bring it back.
        Obstacle{"AcrossTheFirstLeg", {40, 0, -15}, {41.5f, 1, 0}, false},
        Obstacle{"AcrossTheLegAfterACorner", {105.5f, 0, -61.5f}, {109.5f, 1, -60}, false},
        // Held at its speed in the middle of a leg, the car is given up on all the same.
        Obstacle{"AWallAcrossALeg", {100, 0, -61.5f}, {115, 1, -60}, false, true}),
    [](const testing::TestParamInfo<Obstacle>& info) { return info.param.name; });

}  // namespace

namespace {

// The car's pose at the finish of one bot race on the zig-zag.
std::array<float, 6> RaceOnce() {
    RaceRig rig(17);
    game::RaceBot bot(BuildZigZag(rig));
    auto& car = rig.car();
    DriveZigZag(rig, bot, [&] { return car.isFinish; });
    rig.Run(1.5f);
    const engine::Vector3 p = car.transform().position();
    const engine::Vector3 e = car.transform().eulerAngles();
    return {p.x, p.y, p.z, e.x, e.y, e.z};
}

TEST(BotRuns, TwoIdenticalRunsEndInBitIdenticalPoses) {
    const std::array<float, 6> a = RaceOnce();
    const std::array<float, 6> b = RaceOnce();
    EXPECT_EQ(std::memcmp(a.data(), b.data(), sizeof a), 0);
    EXPECT_GT(a[0], 215);
}

}  // namespace

namespace {

// The drift is remembered for the inputs it came from: a change to any one of them (the
// car's direction, its speed, its turn rate, the fixed step) works it out again.
TEST(BotDrift, ARememberedDriftFollowsEveryChangeOfItsInputs) {
    RaceRig rig(17);
    game::RaceBot bot({});
    auto& car = rig.car();
    car.curMoveDir = {1, 0, 0};
    car.curMoveSpeed = 20;
    car.roadMaxSpeed = 25;
    car.carContrl = 0.6f;
    const float step = engine::Time::fixedDeltaTime();
    auto fresh = [&](bool left) {
        const float v = car.curMoveSpeed > 0 ? car.curMoveSpeed : car.roadMaxSpeed;
        return game::RaceBot::SimulateDrift(car.curMoveDir, v, car.carContrl,
                                            engine::Time::fixedDeltaTime(), left);
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"direction",
         [&] {
             car.curMoveDir = {0.8f, 0, -0.6f};
         }},
        {"direction's height only", [&] { car.curMoveDir.y = 0.1f; }},
        {"speed", [&] { car.curMoveSpeed = 31; }},
        {"stopped: the road's top speed", [&] { car.curMoveSpeed = 0; }},
        {"the road's top speed", [&] { car.roadMaxSpeed += 5; }},
        {"turn rate", [&] { car.carContrl *= 1.5f; }},
        {"fixed step", [&] { engine::Time::setFixedDeltaTime(step / 2); }},
    };
    for (bool left : {true, false}) {
        EXPECT_EQ(bot.DriftTravel(car, left), fresh(left));
        for (const Change& c : changes) {
            c.apply();
            EXPECT_EQ(bot.DriftTravel(car, left), fresh(left)) << c.what << (left ? " left" : "");
            EXPECT_EQ(bot.DriftTravel(car, !left), fresh(!left)) << c.what << " other side";
        }
        engine::Time::setFixedDeltaTime(step);
        car.curMoveDir = {1, 0, 0};
        car.curMoveSpeed = 20;
    }
    // Both sides from the same inputs differ: each side is remembered on its own.
    EXPECT_NE(bot.DriftTravel(car, true), bot.DriftTravel(car, false));
}

// A road laid as the car drives (the endless one): extending it lets the corners taken go but
// the last one, which a stopped car takes again, and the corner ahead stays the next one.
TEST(BotCorners, ExtendingTheRoadLetsTheCornersTakenGo) {
    const auto at = [](float x) {
        RoadCorner c;
        c.insidePoint = c.outsidePoint = {x, 0, 0};
        return c;
    };
    game::RaceBot bot({at(0), at(10), at(20), at(30), at(40)});
    bot.ResumeAt(35);
    ASSERT_EQ(bot.nextCorner(), 4u);
    bot.Extend({at(50)});
    EXPECT_EQ(bot.nextCorner(), 2u);
    // The corners behind are gone: the one at 30 is the first after the start.
    bot.ResumeAt(25);
    EXPECT_EQ(bot.nextCorner(), 1u);
    bot.ResumeAt(35);
    EXPECT_EQ(bot.nextCorner(), 2u);
    bot.ResumeAt(45);
    EXPECT_EQ(bot.nextCorner(), 3u);
}

}  // namespace
