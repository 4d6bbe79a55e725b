/*
 * Checks how vibration requests are validated, recorded and handed to an optional motor callback.
 * The requests are made and read back through static calls, so the fixture resets that shared
 * state around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Vibration.h"

namespace engine {
namespace {

using Kind = Vibration::Request::Kind;

// The first test counts on finding no motor and an empty record, whatever ran before it.
class VibrationTest : public ::testing::Test {
  protected:
    void SetUp() override { Vibration::Reset(); }
    void TearDown() override { Vibration::Reset(); }
};

TEST_F(VibrationTest, WithoutAMotorRequestsAreOnlyRecorded) {
    EXPECT_FALSE(Vibration::HasMotor());
    Vibration::Vibrate(200);
    Vibration::Vibrate(0);   // nothing
    Vibration::Vibrate(-5);  // nothing
    const std::vector<int64_t> pattern{0, 100, 50, 100};
    Vibration::Vibrate(pattern, 2);
    Vibration::Cancel();
    const auto& r = Vibration::requests();
    // Five calls leave three entries: durations of 0 and below are dropped, while a cancel is
    // recorded like a request.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, Kind::Once);
    EXPECT_EQ(r[0].milliseconds, 200);
    EXPECT_EQ(r[1].kind, Kind::Pattern);
    EXPECT_EQ(r[1].pattern, pattern);
    EXPECT_EQ(r[1].repeat, 2);
    EXPECT_EQ(r[2].kind, Kind::Cancel);
}

TEST_F(VibrationTest, BadPatternsAreRefusedAndAMotorGetsTheGoodOnes) {
    std::vector<Vibration::Request> motor;
    Vibration::SetMotor([&motor](const Vibration::Request& r) { motor.push_back(r); });
    LogCapture log;
    // An empty pattern, a negative entry and a repeat index outside the pattern are refused. With
    // two entries, -1 and 1 pass while 2 and -2 do not.
    const struct {
        std::vector<int64_t> pattern;
        int repeat;
        bool taken;
    } cases[] = {{{}, -1, false},       {{10, -1}, -1, false}, {{10, 20}, 2, false},
                 {{10, 20}, -2, false}, {{10, 20}, -1, true},  {{10, 20}, 1, true}};
    for (const auto& c : cases) {
        const size_t before = motor.size();
        Vibration::Vibrate(c.pattern, c.repeat);
        EXPECT_EQ(motor.size() - before, c.taken ? 1u : 0u) << c.repeat;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_EQ(Vibration::requests().size(), 2u);
}

TEST_F(VibrationTest, TheRecordKeepsOnlyTheLatest) {
    for (int i = 1; i <= static_cast<int>(Vibration::kKept) + 10; ++i)
        Vibration::Vibrate(i);
    ASSERT_EQ(Vibration::requests().size(), Vibration::kKept);
    // Requests of 1, 2, 3 and so on up to kKept + 10 push out the ten oldest, so 11 is in front.
    EXPECT_EQ(Vibration::requests().front().milliseconds, 11);
}

}  // namespace
}  // namespace engine
