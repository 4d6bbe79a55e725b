#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/ui/Input.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileText.h"
#include "game/economy/income/OfflineRewardOwed.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/game/scene/ClockWorld.h"

// A run that ends before its start has counted the time the game was closed (a quick quit, a
// headless run of a few frames, a kill after a save of the first second) keeps that absence for
// the next start: nothing saved in between moves the stored time past it unpaid.
namespace {

using engine::DateTime;
using game_test::ClockWorld;
using game_test::GameWorld;

const DateTime kLastSave{2026, 12, 18, 9, 0, 0};
const DateTime kStart{2026, 12, 19, 9, 0, 0};

enum class End {
    BackKey,  // Esc: the back key saves and quits
    Close,    // the window closed (a headless run's end): the last save
    Kill,     // killed: the disk as the frame's commit left it
};

struct EarlyEnd {
    const char* name;
    bool cardOwned;  // the first frame pays the card's diamonds and saves
    double seconds;  // into the run, after its first frame
    End end;
};

void PrintTo(const EarlyEnd& c, std::ostream* os) {
    *os << c.name;
}

class OfflineEarlyEnd : public ClockWorld, public ::testing::WithParamInterface<EarlyEnd> {
  protected:
    OfflineEarlyEnd() {
        Store({{"lastTime", game::profile_text::FormatTicks(kLastSave.Ticks())}});
        if (GetParam().cardOwned) {
            Store({{"BuyMonthCardTime", DateTime(2026, 12, 10, 9, 0, 0).ToString()},
                   {"MonthCardUserGetDiamondsRewardTimes", DateTime(2026, 12, 18).ToString()}});
        }
    }
};

TEST_P(OfflineEarlyEnd, TheNextStartOffersTheWholeAbsence) {
    const EarlyEnd& c = GetParam();
    MoveClock(kStart);
    ASSERT_TRUE(w.Start());  // the creation and the first frame
    const double output = GridOutput();
    ASSERT_GT(output, 0);
    if (c.seconds > 0) w.Run(c.seconds);
    ASSERT_FALSE(OfflineOffer()) << "the start's check has not run yet";
    if (c.end == End::BackKey) {
        w.PressKey(engine::KeyCode::Escape);
        w.Frame();
    } else if (c.end == End::Close) {
        w.Close();
    }
    // What the disk holds as the run ends there.
    engine::TempFolder left;
    std::filesystem::copy(w.profileFolder(), left.Path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    w.Close();

    MoveClock(kStart.AddSeconds(40));
    GameWorld next(left.Path());
    ASSERT_TRUE(next.Start());
    next.Run(1.2);
    // A day away (and the run's second at most, and the 40 s between): the bracket from a day.
    const double perMinute = output * 60 * 0.2;
    const std::optional<double> offer = OfflineOffer();
    ASSERT_TRUE(offer) << "coins " << game::GameData::Instance()->coinNum;
    EXPECT_GE(*offer, 24 * 60 * perMinute);
    EXPECT_LE(*offer, (24 * 60 + 1) * perMinute);
    next.Close();
}

INSTANTIATE_TEST_SUITE_P(
    Ends, OfflineEarlyEnd,
    ::testing::Values(EarlyEnd{"BackKeyAtAThirdOfASecond", false, 0.3, End::BackKey},
                      EarlyEnd{"BackKeyAt08Seconds", false, 0.8, End::BackKey},
                      EarlyEnd{"BackKeyAtTheFirstFrameWithACard", true, 0, End::BackKey},
                      EarlyEnd{"ClosedAfterFiveFrames", false, 4 * GameWorld::kFrame, End::Close},
                      EarlyEnd{"KilledAfterTheFirstFrameWithACard", true, 0, End::Kill},
                      EarlyEnd{"KilledAtHalfASecondWithACard", true, 0.5, End::Kill},
                      EarlyEnd{"KilledAtHalfASecond", false, 0.5, End::Kill}),
    [](const ::testing::TestParamInfo<EarlyEnd>& info) { return std::string(info.param.name); });

}  // namespace
