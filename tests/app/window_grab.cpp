// Writes what the X server shows of a window to a PNG: the window's pixels as the screen has them,
// not a frame the game read back from its own buffer, so a picture left stale or offset on the
// screen shows as it is.
//   zorvan_window_grab WINDOW FILE   (WINDOW: the X window's id, as xdotool gives it)

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdio>
#include <cstdlib>

#include "engine/render/Bitmap.h"

namespace {

// The 8-bit channel of `pixel` under `mask`.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    const unsigned long top = mask >> std::countr_zero(mask);
    return static_cast<uint8_t>(value * 255 / top);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW FILE\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_grab: cannot open the display\n");
        return 1;
    }
    const ::Window window = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes attributes;
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window, &attributes))
        image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes,
                          ZPixmap);
    if (!image) {
        std::fprintf(stderr, "window_grab: no picture of window %s\n", argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    engine::Bitmap shot(image->width, image->height);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* p = shot.Pixel(x, y);
            p[0] = Channel(pixel, image->red_mask);
            p[1] = Channel(pixel, image->green_mask);
            p[2] = Channel(pixel, image->blue_mask);
            p[3] = 255;
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return engine::WritePng(argv[2], shot) ? 0 : 1;
}
