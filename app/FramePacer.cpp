#include "app/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace app {

FramePacer::FramePacer(double refreshHz, bool vsyncAccepted)
    : period_(1.0 / (refreshHz > 0 && std::isfinite(refreshHz) ? refreshHz : kUnknownRefreshHz)),
      capping_(!vsyncAccepted) {}

double FramePacer::Wait(double now, bool presented) {
    if (!capping_ && presented) {
        if (checkStart_ < 0) checkStart_ = now;
        ++checkFrames_;
        const double span = now - checkStart_;
        if (span >= 1.0) {
            // A vsync that holds gives one frame a period; half again as many means it does not.
            capping_ = checkFrames_ > 1.5 * span / period_;
            checkStart_ = now;
            checkFrames_ = 0;
            // Capping starts its count afresh here, not from a frame that presented nothing.
            if (capping_) next_ = -1;
        }
        if (!capping_) {
            // A frame that presents nothing next starts a period after this one.
            next_ = now + period_;
            return 0;
        }
    }
    // Frames start a period apart; a frame that ends more than a period after its start was
    // due (a slow frame, a pause of the process) starts the count afresh rather than racing to
    // catch up.
    if (next_ < 0 || now > next_ + period_) next_ = now;
    const double sleep = std::max(0.0, next_ - now);
    next_ += period_;
    return sleep;
}

void FramePacer::Sleep(bool presented) {
    using Clock = std::chrono::steady_clock;
    const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    const double sleep = Wait(now, presented);
    if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
}

}  // namespace app
