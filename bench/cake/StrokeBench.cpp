#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/cake/CakeLevel.h"
#include "game/cake/CakeMeshes.h"

namespace {

// The shape with the most vertices: the heaviest stroke.
std::shared_ptr<engine::Mesh> LargestCake() {
    std::shared_ptr<engine::Mesh> largest;
    for (const char* shape : {"round", "tall", "tiered", "wide", "dome"}) {
        auto mesh = game::cake::BuildCakeMesh(shape);
        if (!largest || mesh->vertexCount() > largest->vertexCount()) largest = mesh;
    }
    return largest;
}

// The player's cake as the level sets it up: the raw cake and the shell on the same mesh.
struct StrokeScene {
    engine::Scene scene;
    game::cake::Cake* cake = nullptr;
    StrokeScene() {
        scene.MakeCurrent();
        std::shared_ptr<engine::Mesh> mesh = LargestCake();
        engine::GameObject& stand = scene.CreateObject("CakeStand");
        engine::GameObject& raw = stand.AddChild("RawCake");
        auto& rawFilter = raw.AddComponent<engine::MeshFilter>();
        rawFilter.mesh = mesh;
        engine::GameObject& player = stand.AddChild("PlayerCake");
        player.SetActive(false);
        auto& done = player.AddComponent<engine::MeshFilter>();
        done.mesh = std::make_shared<engine::Mesh>(*mesh);
        cake = &player.AddComponent<game::cake::Cake>();
        cake->rawCake = engine::Ref<engine::MeshFilter>(&rawFilter);
        cake->doneCake = engine::Ref<engine::MeshFilter>(&done);
        player.SetActive(true);
    }
};

// One smoothing stroke of a frame: the shell pulled back near the aimed point, the mesh
// rewritten (positions, colours, normals) and the completion measured.
void BM_SmoothingStrokeFrame(benchmark::State& state) {
    StrokeScene s;
    state.SetLabel(std::to_string(s.cake->shell().vertices().size()) + " vertices");
    for (auto _ : state) {
        s.cake->ReturToNormal({0.3f, 0.3f, -0.3f}, 1.0f);
        benchmark::DoNotOptimize(s.cake->shell().vertices().data());
    }
}
BENCHMARK(BM_SmoothingStrokeFrame)->Unit(benchmark::kMicrosecond);

// One icing frame that places a blob: the colours near it.
void BM_IcingBlobFrame(benchmark::State& state) {
    StrokeScene s;
    for (auto _ : state) {
        s.cake->ColorMesh({1, 0, 0, 1}, {0.3f, 0.3f, -0.3f}, 0.15f);
        benchmark::DoNotOptimize(s.cake->shell().colors().data());
    }
}
BENCHMARK(BM_IcingBlobFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
