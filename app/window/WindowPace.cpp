/*
 * Holds a windowed run to a frame rate through an optional pacer; without one, frames follow each
 * other unheld.
 */
#include "app/window/WindowPace.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/render/Window.h"

namespace app {

WindowPace::WindowPace(const engine::Window& window, bool fixedStep, bool realPace) {
    // Leaves pacer_ empty, which makes Wait return at once.
    if (fixedStep && !realPace) return;
    // The manual clock's window swaps without vsync: the pacer caps the frames itself.
    pacer_.emplace(window.refreshRate(), window.vsync() && !fixedStep);
    engine::Log::Info("Window: " + engine::FormatGeneral(1.0 / pacer_->period()) + " Hz, vsync " +
                      (window.vsync() ? "asked" : "off"));
}

void WindowPace::Wait(bool presented) {
    if (!pacer_) return;
    // Read before Sleep, which may turn capping on: comparing before and after logs just the
    // change.
    const bool capped = pacer_->capping();
    pacer_->Sleep(presented);
    if (pacer_->capping() && !capped)
        engine::Log::Info("Window: the swap does not wait for the display; frames capped");
}

}  // namespace app
