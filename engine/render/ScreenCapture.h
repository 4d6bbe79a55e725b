#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "engine/render/Bitmap.h"

namespace engine {

// A rectangle of screen pixels: x and y of its lower left corner counted from the screen's
// lower left (as pointer positions are), its width and height.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Pictures of the screen for code that has no renderer. A request waits for the frame being
// made to be drawn: the renderer, once the whole frame is drawn and before it is shown, hands
// its framebuffer over (FrameDrawn) and every waiting request gets its rectangle of it. A
// frame that no renderer draws (a headless run, a minimised window) answers the requests that
// waited for it with nothing, at its end, with a log line. Main loop only.
class ScreenCapture {
  public:
    using Answer = std::function<void(std::optional<Bitmap> picture)>;

    static void Request(ScreenRect rect, Answer answer);
    // `read` gives the framebuffer (rows top-down); it is called at most once, and only when
    // a request waits.
    static void FrameDrawn(const std::function<Bitmap()>& read);
    static size_t pending();

    // The rectangle of `frame` as an opaque picture of the rectangle's size, rows top-down;
    // pixels outside the frame read black. An empty rectangle gives an empty picture.
    static Bitmap Cut(const Bitmap& frame, ScreenRect rect);
};

}  // namespace engine
