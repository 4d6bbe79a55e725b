/*
 * Serves an X11 window whose current context is GLX: asks the X server for the drawable's size,
 * recognises events that configure it, and copies rectangles of the back buffer to the front. The
 * factory checks the window system, then the context, then the extension, and returns null if
 * either of the first two fails. What it finds is fixed in the one implementation, which callers
 * reach through the base class.
 */
#include "engine/render/GlxSurface.h"

#include <SDL_syswm.h>
#include <epoxy/glx.h>

#include "engine/base/SharedLibrary.h"
#include "engine/sdl/SdlLibrary.h"

namespace engine {
namespace {

class X11GlxSurface : public GlxSurface {
  public:
    X11GlxSurface(Display* display, ::Window window, bool parts)
        : display_(display), window_(window), parts_(parts) {
        // SDL has mapped the library already; a run without a window never comes here.
        x11_.Find(getGeometry_, "XGetGeometry");
    }
    bool Size(int& width, int& height) const override {
        // Without the function the size is unknown. Both failure paths return before the writes
        // below, so the caller's width and height stay as they were.
        if (!getGeometry_) return false;
        ::Window root;
        int x = 0, y = 0;
        unsigned w = 0, h = 0, border = 0, depth = 0;
        if (!getGeometry_(display_, window_, &root, &x, &y, &w, &h, &border, &depth)) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    bool Configured(const SDL_SysWMmsg& message) const override {
        // `msg` is a union, so its x11 member may be read only once the subsystem is known to be
        // X11. The event's type likewise comes before `xconfigure`.
        if (message.subsystem != SDL_SYSWM_X11) return false;
        const XEvent& event = message.msg.x11.event;
        return event.type == ConfigureNotify && event.xconfigure.window == window_;
    }
    bool presentsParts() const override { return parts_; }
    void Present(int x, int y, int width, int height) override {
        glXCopySubBufferMESA(display_, window_, x, y, width, height);
    }

  private:
    Display* display_;
    ::Window window_;
    bool parts_;
    SharedLibrary x11_{"libX11.so.6"};
    decltype(&XGetGeometry) getGeometry_ = nullptr;
};

}  // namespace

std::unique_ptr<GlxSurface> GlxSurface::For(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to learn which layout of the struct the caller was built with, so it
    // must be filled in before the call.
    SDL_VERSION(&info.version);
    if (!LoadSdl()->GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    Display* display = info.info.x11.display;
    // The context must be GLX's (SDL may have made an EGL one).
    if (!epoxy_has_glx(display) || !glXGetCurrentContext()) return nullptr;
    // A missing extension does not refuse the surface: Size and Configured work without it, and
    // only Present depends on it.
    const bool parts =
        epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer");
    return std::make_unique<X11GlxSurface>(display, info.info.x11.window, parts);
}

}  // namespace engine
