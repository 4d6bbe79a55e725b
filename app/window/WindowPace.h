#pragma once

#include <optional>

#include "app/FramePacer.h"

namespace engine {
class Window;
}

namespace app {

// The pace of a windowed run: on the real clock it never outpaces the display (FramePacer,
// sleeping after the swap when the swap does not wait); on the manual clock of --fixed-step it
// goes as fast as it can, unless `realPace` holds it to the display's rate as well.
class WindowPace {
  public:
    // Logs the display's rate and whether vsync was asked for, unless it goes as fast as it can.
    WindowPace(const engine::Window& window, bool fixedStep, bool realPace = false);

    // After every frame, drawn or not (`presented`: it swapped): sleeps until the next frame may
    // start. Logs once when it finds that the swap does not wait for the display.
    void Wait(bool presented);

  private:
    std::optional<FramePacer> pacer_;
};

}  // namespace app
