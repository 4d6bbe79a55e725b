#include "engine/render/Window.h"

#include <epoxy/gl.h>

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/GlxSurface.h"
#include "engine/sdl/SdlLibrary.h"

namespace engine {
namespace {

// Ctrl+V and Shift+Insert paste the clipboard.
bool IsPasteKey(const SDL_Keysym& key) {
    return (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) ||
           (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT));
}

// The text SDL handed over (SDL's to free; none gives an empty text) as a paste, when there is
// any.
void PushPaste(std::vector<WindowEvent>& out, char* text) {
    if (!text) return;
    WindowEvent paste{WindowEvent::Type::Paste, {}};
    paste.text = text;
    Sdl().free(text);
    if (!paste.text.empty()) out.push_back(std::move(paste));
}

KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    }
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_F12:
            return KeyCode::F12;
        default:
            return KeyCode::None;
    }
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlxSurface> glx;
    ~Impl() {
        glx.reset();
        if (context) Sdl().GL_DeleteContext(context);
        if (window) Sdl().DestroyWindow(window);
        Sdl().QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<Window> Window::Create(const WindowOptions& o) {
    std::string why;
    if (!LoadSdl(&why)) {
        Log::Error("Window: " + why);
        return nullptr;
    }
    if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: no video: ") + Sdl().GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->impl_ = std::make_unique<Impl>();
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    Sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    w->impl_->window = Sdl().CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w->impl_->window) {
        Log::Error(std::string("Window: cannot open: ") + Sdl().GetError());
        return nullptr;
    }
    w->impl_->context = Sdl().GL_CreateContext(w->impl_->window);
    if (!w->impl_->context) {
        Log::Error(std::string("Window: no OpenGL 3.3 core context: ") + Sdl().GetError());
        return nullptr;
    }
    // SDL starts with text input on; a window without a focused field types nothing.
    Sdl().StopTextInput();
    w->vsync_ = Sdl().GL_SetSwapInterval(o.vsync ? 1 : 0) == 0 && o.vsync &&
                Sdl().GL_GetSwapInterval() != 0;
    w->impl_->glx = GlxSurface::For(w->impl_->window);
    // The X server's events, for the configure events that tell of a new drawable size.
    if (w->impl_->glx) Sdl().EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    w->ReadDrawableSize(w->width_, w->height_);
    Log::Info(std::string("Window: OpenGL ") +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

Window::~Window() = default;

std::vector<WindowEvent> Window::PollEvents() {
    std::vector<WindowEvent> out;
    SDL_Event e;
    while (Sdl().PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.push_back({WindowEvent::Type::Quit, {}});
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    out.push_back({WindowEvent::Type::Resized, {}});
                }
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    exposed_ = true;
                    sizeMayDiffer_ = true;
                }
                break;
            case SDL_SYSWMEVENT:
                if (impl_->glx && e.syswm.msg && impl_->glx->Configured(*e.syswm.msg))
                    sizeMayDiffer_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_MIDDLE) {
                    if (textInput_) PushPaste(out, Sdl().GetPrimarySelectionText());
                    break;
                }
                if (e.button.button != SDL_BUTTON_LEFT) break;
                out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::PointerDown
                                                             : WindowEvent::Type::PointerUp,
                               WindowToDrawable({static_cast<float>(e.button.x),
                                                 static_cast<float>(e.button.y)})});
                break;
            case SDL_MOUSEMOTION:
                out.push_back({WindowEvent::Type::PointerMove,
                               WindowToDrawable({static_cast<float>(e.motion.x),
                                                 static_cast<float>(e.motion.y)})});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                KeyCode k = FromSdl(e.key.keysym.sym);
                if (k == KeyCode::F11 && e.type == SDL_KEYDOWN && !e.key.repeat) ToggleFullscreen();
                if (e.type == SDL_KEYDOWN && textInput_ && IsPasteKey(e.key.keysym))
                    PushPaste(out, Sdl().GetClipboardText());
                out.push_back(
                    {e.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp,
                     {},
                     k,
                     e.key.repeat != 0});
                break;
            }
            case SDL_TEXTINPUT: {
                WindowEvent text{WindowEvent::Type::Text, {}};
                text.text = e.text.text;
                out.push_back(std::move(text));
                break;
            }
            case SDL_MOUSEWHEEL: {
                WindowEvent wheel{WindowEvent::Type::Wheel, {}};
#if SDL_VERSION_ATLEAST(2, 0, 18)
                wheel.scroll = {e.wheel.preciseX, e.wheel.preciseY};
#else
                wheel.scroll = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
#endif
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) wheel.scroll = -wheel.scroll;
                out.push_back(std::move(wheel));
                break;
            }
            default:
                break;
        }
    }
    FollowDrawableSize();
    return out;
}

void Window::ReadDrawableSize(int& width, int& height) const {
    if (impl_->glx && impl_->glx->Size(width, height)) return;
    Sdl().GL_GetDrawableSize(impl_->window, &width, &height);
}

void Window::FollowDrawableSize() {
    // The X drawable's size is a round trip to the X server: asked only once the server has
    // configured the drawable, or SDL or F11 may have changed it. SDL's own costs nothing.
    if (impl_->glx && !std::exchange(sizeMayDiffer_, false)) return;
    int width = 0, height = 0;
    ReadDrawableSize(width, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    exposed_ = true;
    // A driver may size the window's buffers only at a swap (Mesa's software one does): until
    // one, the next frame would be drawn into buffers of the old size, and parts placed by the
    // new one would lie outside them. A swap now shows nothing new: every frame since the last
    // one was shown in parts, so the back buffer holds the picture shown.
    if (partsSinceSwap_) SwapBuffers();
}

void Window::SwapBuffers() {
    Sdl().GL_SwapWindow(impl_->window);
    partsSinceSwap_ = false;
}

bool Window::PresentPart(int x, int y, int width, int height) {
    if (!presentsParts()) return false;
    // After a swap the driver may size its buffers anew, at the next frame's first draw: by
    // then the drawable may have left the size the last poll found, and a part placed by that
    // size would lie outside the buffers. So the first part after a swap is shown only while
    // the size holds.
    if (!partsSinceSwap_) {
        int nowWidth = 0, nowHeight = 0;
        ReadDrawableSize(nowWidth, nowHeight);
        if (nowWidth != width_ || nowHeight != height_) return false;
    }
    impl_->glx->Present(x, height_ - y - height, width, height);
    partsSinceSwap_ = true;
    return true;
}

bool Window::presentsParts() const {
    return impl_->glx && impl_->glx->presentsParts();
}

bool Window::TakeExposed() {
    return std::exchange(exposed_, false);
}

void Window::SetTextInput(bool on) {
    if (on == textInput_) return;
    textInput_ = on;
    if (on) {
        Sdl().StartTextInput();
    } else {
        Sdl().StopTextInput();
    }
}

void Window::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    sizeMayDiffer_ = true;
    Sdl().SetWindowFullscreen(impl_->window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

double Window::refreshRate() const {
    SDL_DisplayMode mode;
    if (Sdl().GetWindowDisplayMode(impl_->window, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

bool Window::minimized() const {
    Uint32 f = Sdl().GetWindowFlags(impl_->window);
    return (f & SDL_WINDOW_MINIMIZED) != 0;
}

Vector2 Window::WindowToDrawable(Vector2 p) const {
    // SDL's two readings of its size, which agree on what it has been told: their ratio is the
    // desktop's scale.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    Sdl().GetWindowSize(impl_->window, &ww, &wh);
    Sdl().GL_GetDrawableSize(impl_->window, &dw, &dh);
    if (ww <= 0 || wh <= 0) return p;
    return {p.x * static_cast<float>(dw) / static_cast<float>(ww),
            p.y * static_cast<float>(dh) / static_cast<float>(wh)};
}

}  // namespace engine
