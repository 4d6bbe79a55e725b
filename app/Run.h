#pragma once

#include "app/Options.h"

#include <functional>
#include <memory>

namespace engine {
class Scene;
}

namespace app {

// What a run plays. `ok` is false when it cannot start; `lastSave` (when set) runs once when
// the run ends, whatever ended it; `owner` keeps the content's own objects alive for the run.
struct Content {
    bool ok = true;
    std::function<void()> lastSave;
    std::shared_ptr<void> owner;
};

// Fills the scene a run plays; `quit` ends the run.
using ContentBuilder = std::function<Content(engine::Scene& scene, const Options& options,
                                             std::function<void()> quit)>;

// A run without a window: no SDL video, no GL, the recording sound backend.
int RunHeadless(const Options& options, const ContentBuilder& build);
// A run in an SDL window with OpenGL and real sound (or the null backend without a device).
int RunWindowed(const Options& options, const ContentBuilder& build);

}  // namespace app
