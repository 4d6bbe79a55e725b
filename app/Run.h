#pragma once

#include "app/Options.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Scene;
}
namespace game {
class GameScene;
}

namespace app {

// What a run plays: the game (null for the test scene and the panel preview); `ok` is false
// when the game cannot start.
struct Content {
    std::unique_ptr<game::GameScene> game;
    bool ok = true;
    Content();
    Content(Content&&) noexcept;
    Content& operator=(Content&&) noexcept;
    ~Content();
};

// Fills the scene the run plays: the test scene, the panel preview, or the game. `quit` ends
// the run (the game's own quit).
Content BuildContent(engine::Scene& scene, const Options& options, std::function<void()> quit);

// What fills the scene of a run: BuildContent for the car game, another builder for another
// game on the same run (the cake mini-game's). A content without `game` gets no profile
// notice and no bot.
using ContentBuilder = std::function<Content(engine::Scene& scene, const Options& options,
                                             std::function<void()> quit)>;

// A run without a window: no SDL video, no GL, the recording sound backend.
int RunHeadless(const Options& options, const ContentBuilder& build = BuildContent);
// A run in an SDL window with OpenGL and real sound (or the null backend without a device).
int RunWindowed(const Options& options, const ContentBuilder& build = BuildContent);
// An executable's main: the command line, then a headless or windowed run of `build`'s content
// in a window titled `windowTitle`. Returns the process's exit status (2 for a command line it
// does not understand).
int Main(int argc, char** argv, const ContentBuilder& build,
         const std::string& windowTitle = "Zorvan");

}  // namespace app
