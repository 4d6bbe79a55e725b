/*
 * Copies rectangles of an X11 window's back buffer to its front through GLX. The factory tests the
 * window system, the current context and the extension in turn and returns null at the first that
 * fails, so an existing presenter can call the copy without testing again.
 */
#include "engine/render/PartPresenter.h"

#include <SDL_syswm.h>
#include <epoxy/glx.h>

#include "engine/sdl/SdlLibrary.h"

namespace engine {
namespace {

class GlxPartPresenter : public PartPresenter {
  public:
    GlxPartPresenter(Display* display, ::Window window) : display_(display), window_(window) {}
    void Present(int x, int y, int width, int height) override {
        glXCopySubBufferMESA(display_, window_, x, y, width, height);
    }

  private:
    Display* display_;
    ::Window window_;
};

}  // namespace

std::unique_ptr<PartPresenter> PartPresenter::For(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version against the struct's layout, so it is set before the query.
    SDL_VERSION(&info.version);
    if (!LoadSdl()->GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    // The x11 member of the union holds data only because the subsystem was checked above.
    Display* display = info.info.x11.display;
    // The context must be GLX's (SDL may have made an EGL one).
    if (!epoxy_has_glx(display) || !glXGetCurrentContext()) return nullptr;
    if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer"))
        return nullptr;
    return std::make_unique<GlxPartPresenter>(display, info.info.x11.window);
}

}  // namespace engine
