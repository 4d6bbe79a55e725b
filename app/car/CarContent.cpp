/*
 * Picks what to build from the options and keeps the game scene when that is the choice. The bot
 * is made in the constructor, ahead of any scene, and learns through game_ whether there is a game
 * to drive. In the other modes game_ stays null, so Quit does nothing and `quit` is not used.
 */
#include "app/car/CarContent.h"

#include "app/TestScene.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "game/GameScene.h"
#include "game/SeamWiring.h"
#include "game/core/data/TextAssets.h"
#include "game/core/panels/PanelPreview.h"
#include "game/core/services/UrlOpener.h"
#include "game/core/ui/PanelType.h"
#include "game/core/ui/UIManager.h"
#include "game/platform/services/PlatformServices.h"
#include "game/track/road/RoadPreview.h"

namespace app {

// The lambda reads game_ when called, not now, when it is still null. It holds `this`, so the
// object must stay where it is while the bot lives.
CarContent::CarContent(const Options& options)
    : options_(options), bot_(MakeCarBot(options, [this] { return game_ != nullptr; })) {}

// Defined here because the header only declares GameScene, and unique_ptr needs the full type to
// delete it.
CarContent::~CarContent() = default;

bool CarContent::Build(engine::Scene& scene, std::function<void()> quit) {
    if (!options_.dataDir.empty()) {
        engine::Audio::SetDataDir(options_.dataDir);
        game::TextAssets::SetRoot(options_.dataDir);
    }
    // The first mode that matches wins: test scene, panel preview, road, game.
    if (options_.testScene) {
        BuildTestScene(scene);
        return true;
    }
    if (options_.panelPreview) {
        game::UseSystemBrowser();  // the legal links open in the desktop's browser
        game::BuildPanelPreview(scene);
        return true;
    }
    // Seeded before the road or game is built, so that draws made while building follow the seed
    // too.
    if (options_.seed) engine::Random::Shared().Seed(static_cast<uint32_t>(*options_.seed));
    if (!options_.promoConsole.empty())
        game::platform::Settings().promoConsoleUrl = options_.promoConsole;
    if (options_.roadPreview > 0) {
        return game::BuildRoadPreview(
            scene, options_.roadPreview,
            options_.roadFromAbove ? game::RoadPreviewView::Above : game::RoadPreviewView::Race);
    }
    game::GameSceneOptions go;
    go.dataDir = options_.dataDir;
    go.quit = std::move(quit);
    go.testerPanel = options_.testerPanel;
    go.roadTest = options_.roadTest;
    go.openUrl = [](const std::string& url) { game::OpenInBrowserOrSay(url); };
    game_ = game::GameScene::Build(scene, go);
    return game_ != nullptr;
}

bool CarContent::OpenPanel(std::string_view name) {
    // A name's index is cast to its PanelType, so the table must keep the enum's order. An unknown
    // name, or a panel the manager does not return, gives false.
    for (size_t i = 0; i < game::kPanelTypeNames.size(); ++i) {
        if (game::kPanelTypeNames[i] != name) continue;
        game::BasePanel* panel =
            game::UIManager::Instance().GetPanel(static_cast<game::PanelType>(i));
        if (!panel) return false;
        panel->OnEnter();
        return true;
    }
    return false;
}

void CarContent::Quit() {
    if (game_) game_->Quit();
}

std::unique_ptr<Content> MakeCarContent(const Options& options) {
    return std::make_unique<CarContent>(options);
}

}  // namespace app
