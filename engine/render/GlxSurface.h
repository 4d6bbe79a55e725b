#pragma once

#include <memory>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace engine {

// The X side of a window whose GL context is GLX's: the size of its X drawable as the X server
// has it, and, with GLX_MESA_copy_sub_buffer (Mesa's drivers, the software one among them),
// showing a rectangle of the back buffer without swapping, which leaves the back buffer as it is:
// so the next frame can draw over it only what changed. Kept apart from Window.cpp so that the X
// headers meet no other code.
class GlxSurface {
  public:
    // Null when the window's GL context is not GLX.
    static std::unique_ptr<GlxSurface> For(SDL_Window* window);
    virtual ~GlxSurface() = default;

    // The X drawable's size in pixels, which the GL driver sizes the window's buffers by. SDL's
    // own reading can differ for a while or for good: it takes a full screen it asked for as
    // granted at once, before a window manager grants it, or when there is none to grant it.
    virtual bool Size(int& width, int& height) const = 0;
    // Whether `message`, an X event SDL passed on, says the X server has configured the
    // drawable (its size or place may be new): the one event every change of its size brings.
    virtual bool Configured(const SDL_SysWMmsg& message) const = 0;
    virtual bool presentsParts() const = 0;
    // `x`, `y`: the rectangle's lower left corner, drawable pixels with rows from the bottom.
    // Only where presentsParts.
    virtual void Present(int x, int y, int width, int height) = 0;
};

}  // namespace engine
