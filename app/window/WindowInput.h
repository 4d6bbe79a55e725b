#pragma once

namespace engine {
class Window;
}

namespace app {

// The window's events of one frame, fed to the game's input: the pointer (window pixels, y
// down, turned into screen pixels, y up), the wheel, the keys (auto-repeats only as repeats)
// and typed text. Text input is on while a text field holds the keyboard. True when the player
// asked the window to close.
bool PumpWindowEvents(engine::Window& window);

}  // namespace app
