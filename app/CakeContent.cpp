/*
 * Points the audio and text assets at the data folder, when one is given, before the cake game
 * starts, and reports that start's success as `ok`.
 */
#include "app/CakeContent.h"

#include "engine/audio/Audio.h"
#include "game/cake/CakeScene.h"
#include "game/core/data/TextAssets.h"

namespace app {

Content BuildCakeContent(engine::Scene& scene, const Options& options, std::function<void()> quit) {
    if (!options.dataDir.empty()) {
        engine::Audio::SetDataDir(options.dataDir);
        game::TextAssets::SetRoot(options.dataDir);
    }
    Content content;
    content.ok = game::cake::StartCakeGame(scene, std::move(quit));
    return content;
}

}  // namespace app
