#include "app/window/WindowPace.h"

#include <chrono>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/render/Window.h"

namespace app {

WindowPace::WindowPace(const engine::Window& window, bool fixedStep, bool realPace) {
    if (fixedStep && !realPace) return;
    // The manual clock's window swaps without vsync: the pacer caps the frames itself.
    pacer_.emplace(window.refreshRate(), window.vsync() && !fixedStep);
    engine::Log::Info("Window: " + engine::FormatGeneral(1.0 / pacer_->period()) + " Hz, vsync " +
                      (window.vsync() ? "asked" : "off"));
}

void WindowPace::Wait(bool presented) {
    if (!pacer_) return;
    using Clock = std::chrono::steady_clock;
    const bool capped = pacer_->capping();
    const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    const double sleep = pacer_->Wait(now, presented);
    if (pacer_->capping() && !capped)
        engine::Log::Info("Window: the swap does not wait for the display; frames capped");
    if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
}

}  // namespace app
