#pragma once

#include <memory>

struct SDL_Window;

namespace engine {

// Shows a rectangle of a window's back buffer in the window without swapping, and leaves the
// back buffer as it is: so the next frame can draw over it only what changed. GLX with
// GLX_MESA_copy_sub_buffer only (Mesa's drivers, the software one among them); elsewhere there is
// none to be had. Kept apart from Window.cpp so that the X headers meet no other code.
class PartPresenter {
  public:
    // Null when the window's GL context is not GLX or the extension is missing.
    static std::unique_ptr<PartPresenter> For(SDL_Window* window);
    virtual ~PartPresenter() = default;

    // `x`, `y`: the rectangle's lower left corner, drawable pixels with rows from the bottom.
    virtual void Present(int x, int y, int width, int height) = 0;
};

}  // namespace engine
