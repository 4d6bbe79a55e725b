/*
 * Builds one coloured block mesh for each roadside and registers a template that shows it. The
 * mesh is made once at registration and captured by the template's builder function, so its
 * instances share it.
 */
#include "game/track/scene/MusicEffBars.h"

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/track/road/RoadArt.h"

namespace game {
namespace {

// A bar's full height, at height scale 1.
constexpr float kBarHeight = 4;
constexpr float kBarHalfWidth = 0.35f;

void RegisterBar(const char* path, const engine::Color& top, const engine::Color& side) {
    // Every bar of a side shows the one mesh.
    auto mesh = std::make_shared<engine::Mesh>();
    // The base lies at y 0, so scaling the height moves the top and leaves the foot in place. A
    // height scale of 1.2 makes the bar 4.8 units tall.
    road_art::AddBlock(*mesh, {-kBarHalfWidth, 0, -kBarHalfWidth},
                       {kBarHalfWidth, kBarHeight, kBarHalfWidth}, top, side);
    engine::Templates::Register(path, [mesh](engine::GameObject& root) {
        root.AddComponent<engine::MeshFilter>().mesh = mesh;
        root.AddComponent<engine::MeshRenderer>();
        // At rest the bar is 4 * 0.01 = 0.04 units tall.
        root.transform().setLocalScale({1, 0.01f, 1});
    });
}

}  // namespace

void RegisterMusicBarTemplates() {
    RegisterBar(kMusicBarLeftPath, engine::Color::FromHex(0x4CC9F0),
                engine::Color::FromHex(0x3A86FF));
    RegisterBar(kMusicBarRightPath, engine::Color::FromHex(0xFFD60A),
                engine::Color::FromHex(0xFF9F1C));
}

}  // namespace game
