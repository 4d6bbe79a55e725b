/*
 * Points the audio and text loaders at the data directory, then starts the cake scene and passes
 * on whether that worked.
 */
#include "app/cake/CakeContent.h"

#include <utility>

#include "engine/audio/Audio.h"
#include "game/cake/CakeScene.h"
#include "game/core/data/TextAssets.h"

namespace app {

bool CakeContent::Build(engine::Scene& scene, std::function<void()> quit) {
    // Without a directory both loaders keep the roots they have.
    if (!options_.dataDir.empty()) {
        engine::Audio::SetDataDir(options_.dataDir);
        game::TextAssets::SetRoot(options_.dataDir);
    }
    return game::cake::StartCakeGame(scene, std::move(quit));
}

std::unique_ptr<Content> MakeCakeContent(const Options& options) {
    return std::make_unique<CakeContent>(options);
}

}  // namespace app
