#pragma once

#include <SDL.h>

#include <string>

struct SDL_SysWMinfo;

namespace engine {

// The SDL functions the window, its input and the sound device call.
#define ZORVAN_SDL_FUNCTIONS(X) \
    X(CreateWindow)             \
    X(DestroyWindow)            \
    X(EventState)               \
    X(free)                     \
    X(GL_CreateContext)         \
    X(GL_DeleteContext)         \
    X(GL_GetDrawableSize)       \
    X(GL_GetSwapInterval)       \
    X(GL_SetAttribute)          \
    X(GL_SetSwapInterval)       \
    X(GL_SwapWindow)            \
    X(GetClipboardText)         \
    X(GetError)                 \
    X(GetPrimarySelectionText)  \
    X(GetWindowDisplayMode)     \
    X(GetWindowFlags)           \
    X(GetWindowSize)            \
    X(InitSubSystem)            \
    X(PollEvent)                \
    X(QuitSubSystem)            \
    X(SetWindowFullscreen)      \
    X(StartTextInput)           \
    X(StopTextInput)

// libSDL2, loaded when a window or a sound device is first opened: a run with neither (headless,
// --help, the bot, most tests) maps neither it nor the sound, display and codec libraries it
// brings along. Call as `sdl->CreateWindow(...)`.
struct SdlLibrary {
#define ZORVAN_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    ZORVAN_SDL_FUNCTIONS(ZORVAN_SDL_POINTER)
#undef ZORVAN_SDL_POINTER
    // Declared in SDL_syswm.h, which brings Xlib's macros along: only its user includes it.
    SDL_bool (*GetWindowWMInfo)(SDL_Window*, SDL_SysWMinfo*) = nullptr;
};

// The process's one SDL, loaded by the first call (from any thread) and kept to the end: SDL's
// own threads may outlive whoever asked. Null when it cannot be loaded, with why in `why`.
const SdlLibrary* LoadSdl(std::string* why = nullptr);
// The loaded SDL, for code that runs only once LoadSdl has succeeded (an open window or
// sound device).
const SdlLibrary& Sdl();

}  // namespace engine
