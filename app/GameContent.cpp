/*
 * Chooses one of four things to build from the options, tested in a fixed order: test scene, panel
 * preview, road preview, then the game. The first that matches returns, so `quit` is handed on
 * only by the full game.
 */
#include "app/GameContent.h"

#include "app/TestScene.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "game/GameScene.h"
#include "game/core/data/TextAssets.h"
#include "game/core/panels/PanelPreview.h"
#include "game/core/services/UrlOpener.h"
#include "game/track/RoadPreview.h"

namespace app {

Content BuildGameContent(engine::Scene& scene, const Options& options, std::function<void()> quit) {
    Content content;
    // Set before any branch, so the previews read from the same folder.
    if (!options.dataDir.empty()) {
        engine::Audio::SetDataDir(options.dataDir);
        game::TextAssets::SetRoot(options.dataDir);
    }
    if (options.testScene) {
        BuildTestScene(scene);
        return content;
    }
    if (options.panelPreview) {
        game::UseSystemBrowser();  // the legal links open in the desktop's browser
        game::BuildPanelPreview(scene);
        return content;
    }
    // Seeded before the road or the game is built, so draws made while building follow the seed
    // too.
    if (options.seed) engine::Random::Shared().Seed(static_cast<uint32_t>(*options.seed));
    if (options.roadPreview > 0) {
        content.ok = game::BuildRoadPreview(
            scene, options.roadPreview,
            options.roadFromAbove ? game::RoadPreviewView::Above : game::RoadPreviewView::Race);
        return content;
    }
    game::GameSceneOptions go;
    go.dataDir = options.dataDir;
    go.quit = std::move(quit);
    go.openUrl = [](const std::string& url) { game::OpenInBrowser(url); };
    std::shared_ptr<game::GameScene> built = game::GameScene::Build(scene, go);
    content.ok = built != nullptr;
    // The closure shares ownership, so the GameScene lives at least as long as `lastSave`.
    if (built) content.lastSave = [built] { built->Quit(); };
    content.owner = built;
    return content;
}

}  // namespace app
