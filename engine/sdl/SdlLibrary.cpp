/*
 * Loads libSDL2 at run time and looks up the listed functions by name into one table, which
 * LoadSdl hands out and Sdl dereferences.
 */
#include "engine/sdl/SdlLibrary.h"

#include "engine/base/SharedLibrary.h"

namespace engine {
namespace {

struct LoadedSdl {
    SharedLibrary library{"libSDL2-2.0.so.0"};
    SdlLibrary functions;
    LoadedSdl() {
#define ZORVAN_SDL_FIND(name) library.Find(functions.name, "SDL_" #name);
        ZORVAN_SDL_FUNCTIONS(ZORVAN_SDL_FIND)
#undef ZORVAN_SDL_FIND
        library.Find(functions.GetWindowWMInfo, "SDL_GetWindowWMInfo");
        library.KeepLoaded();
    }
};

}  // namespace

const SdlLibrary* LoadSdl(std::string* why) {
    // Built once, even when threads race here; a failed load is kept too and not retried.
    static const LoadedSdl loaded;
    if (!loaded.library.ok()) {
        if (why) *why = loaded.library.why();
        return nullptr;
    }
    return &loaded.functions;
}

const SdlLibrary& Sdl() {
    return *LoadSdl();
}

}  // namespace engine
