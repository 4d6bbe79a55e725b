#pragma once

namespace app {

// Keeps a windowed run from drawing faster than the display refreshes when the swap does not
// wait for the display (no vsync, or a driver that ignores it, as software GL does): the frame
// loop would otherwise spin and take whole cores while the screen sits idle.
//
// After every frame, call Wait with the current time in seconds; it answers how long to sleep
// before the next frame. With vsync asked for and accepted, the pacer first watches the pace of
// the frames presented: while they come at the refresh rate it never sleeps after one
// (sleeping beside a working vsync could miss the display's beat); once a second of them comes
// well faster than the refresh, vsync does not hold and the pacer caps from then on. Without
// vsync it caps from the first frame. A frame that presented nothing (the window had nothing
// new to show) had no swap to wait for: it is always held to the refresh rate, a period after
// the frame before.
class FramePacer {
  public:
    static constexpr double kUnknownRefreshHz = 60;

    // `refreshHz` of 0 or below (unknown) counts as kUnknownRefreshHz.
    FramePacer(double refreshHz, bool vsyncAccepted);

    // Seconds to sleep after the frame that ended at `now` (0 when the frame is late or the
    // swap keeps the pace itself); `presented` tells whether it swapped.
    double Wait(double now, bool presented = true);
    // Wait at the steady clock's present time, and the sleep it answers.
    void Sleep(bool presented = true);

    bool capping() const { return capping_; }
    double period() const { return period_; }

  private:
    double period_;
    bool capping_;
    // When the next frame may start: while capping, or after a frame that presented nothing.
    double next_ = -1;
    // The pace check: when the current second of frames began, and how many came since.
    double checkStart_ = -1;
    int checkFrames_ = 0;
};

}  // namespace app
