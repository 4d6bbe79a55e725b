#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Keys.h"
#include "engine/render/Viewport.h"
#include "engine/scene/Math.h"

namespace engine {

// What the window saw since the last poll, in window pixels (y down).
struct WindowEvent {
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        KeyUp,
        Quit,
        Resized,
        Text,   // typed text, while text input is on
        Wheel,  // the mouse wheel
        // Text to paste into the field that has the keyboard, while text input is on (the
        // clipboard is read only then): the clipboard's (Ctrl+V, Shift+Insert) or the primary
        // selection's (the middle button), as every desktop field takes it. The key itself comes
        // as its own event too.
        Paste,
    };
    Type type;
    Vector2 position;  // pointer events
    KeyCode key = KeyCode::None;
    bool repeat = false;   // a key held down
    std::string text{};    // Text, Paste: UTF-8, as the keyboard, the input method or the
                           // clipboard gave it
    Vector2 scroll{0, 0};  // Wheel: notches, y above 0 away from the player, x above 0 right
};

struct WindowOptions {
    std::string title = "Zorvan";
    int width = 450;  // portrait
    int height = 800;
    bool hidden = false;  // benchmarks draw without showing the window
    bool vsync = true;
};

// The game's SDL window and its OpenGL 3.3 core context. Creating one starts SDL's video; only
// windowed runs do. F11 switches between a window and the full screen by itself.
class Window {
  public:
    // Null (and a log line) when no window or GL context can be had.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The events since the last poll. A change of the drawable's size (drawableWidth) found
    // there makes the next frame present all of it (TakeExposed).
    std::vector<WindowEvent> PollEvents();
    void SwapBuffers();
    // Shows only a rectangle of the back buffer (drawable pixels, top left origin) and keeps the
    // back buffer as it was drawn, where the platform can (presentsParts); a swap leaves the
    // back buffer undefined. False, showing nothing, where it cannot, or, for the first part
    // after a swap, when the drawable no longer has the size the last poll found (a driver may
    // size its buffers anew after a swap): the frame is to be swapped in instead. The parts
    // after that first one, up to the next swap, are shown unchecked.
    bool PresentPart(int x, int y, int width, int height);
    bool presentsParts() const;
    // Whether the window may have lost what it showed since the last call (it was uncovered,
    // shown again, restored or resized, as the events polled told): the next frame presents
    // all of it.
    bool TakeExposed();
    void ToggleFullscreen();
    // Text input (Text events, the desktop's input method) on or off; off at first.
    void SetTextInput(bool on);
    bool textInput() const { return textInput_; }
    bool fullscreen() const { return fullscreen_; }
    // Minimised or hidden by the desktop: the game goes on but nothing needs drawing.
    bool minimized() const;
    // Whether the swap was asked to wait for the display and the driver accepted (a driver may
    // accept and still not wait: software GL does).
    bool vsync() const { return vsync_; }
    // The refresh rate of the display the window is on, in Hz; 0 when unknown.
    double refreshRate() const;
    // Size of the drawable surface in pixels, as the last poll found it: the size GL draws into
    // (the X drawable's on X, whatever SDL believes it asked for).
    int drawableWidth() const { return width_; }
    int drawableHeight() const { return height_; }
    // Window coordinates of events may differ from drawable pixels on scaled desktops.
    Vector2 WindowToDrawable(Vector2 p) const;

  private:
    Window() = default;
    void ReadDrawableSize(int& width, int& height) const;
    // Keeps the drawable's present size; on a change, lets GL's buffers take it.
    void FollowDrawableSize();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool exposed_ = true;
    bool textInput_ = false;
    int width_ = 0, height_ = 0;
    // The drawable may have changed size since it was read (a configure event of the X
    // server, a change SDL told of, F11).
    bool sizeMayDiffer_ = false;
    bool partsSinceSwap_ = false;  // a part was presented since the last swap
};

}  // namespace engine
