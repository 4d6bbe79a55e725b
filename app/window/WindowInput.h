#pragma once

namespace engine {
class Window;
}

namespace app {

// The window's events of one frame, fed to the game's input: the pointer (window pixels, y
// down, turned into screen pixels, y up) and the keys (auto-repeats dropped). True when the
// player asked the window to close.
bool PumpWindowEvents(engine::Window& window);

}  // namespace app
