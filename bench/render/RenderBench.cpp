// Frame time of a full scene at 720 x 1280: 1000 lit boxes in fog, 50 canvas widgets and 20
// texts of the UI toolkit, drawn by the OpenGL renderer into a hidden window (software GL under
// Xvfb here).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/support/BenchText.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasBatch.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace {

using namespace engine;

// Times whole frames of a fixed scene, with the boxes and the canvas drawn together or apart.
// BM_Frame720x1280 opens a hidden window, creates the renderer, then has BuildBoxes and
// BuildCanvas fill one scene; the bits of its argument choose what each frame draws, not what is
// built. BuildBoxes also changes the shared RenderSettings, which the benchmark resets once its
// loop is done.
void BuildBoxes(Scene& scene) {
    GameObject& cam = scene.CreateObject("Camera");
    cam.transform().setPosition({0, 12, -30});
    cam.transform().setEulerAngles({25, 0, 0});
    cam.AddComponent<Camera>().backgroundColor = Color::FromHex(0x7481B2);
    GameObject& light = scene.CreateObject("Light");
    light.transform().setEulerAngles({50, 30, 0});
    light.AddComponent<Light>();
    RenderSettings& rs = RenderSettings::Get();
    rs.fog = true;
    // Box centres lie about 32 to 111 from the camera, so they all fall between the fog's start
    // and end.
    rs.fogStartDistance = 10;
    rs.fogEndDistance = 120;
    rs.fogColor = Color::FromHex(0x7481B2);

    // Four meshes are shared by the 1000 boxes, 250 each.
    std::shared_ptr<Mesh> meshes[4] = {Mesh::Box({1, 1, 1}, Color::FromHex(0xFF0000)),
                                       Mesh::Box({1, 1, 1}, Color::FromHex(0x2EC4B6)),
                                       Mesh::Box({1, 1, 1}, Color::FromHex(0xFFC300)),
                                       Mesh::Box({1, 1, 1}, Color::FromHex(0xDADDE3))};
    for (int i = 0; i < 1000; ++i) {
        GameObject& box = scene.CreateObject("Box");
        // A grid of 25 columns and 40 rows, 2 apart: box 26 is column 1, row 1, so x = (1 - 12) *
        // 2 = -22 and z = 2.
        box.transform().setPosition(
            {static_cast<float>(i % 25 - 12) * 2.0f, 0, static_cast<float>(i / 25) * 2.0f});
        box.transform().setEulerAngles({0, static_cast<float>(i * 7 % 90), 0});
        box.AddComponent<MeshFilter>().mesh = meshes[i % 4];
        box.AddComponent<MeshRenderer>();
    }
}

// 50 widgets (buttons on a panel, some sliced, some filled) and 20 texts on one canvas.
void BuildCanvas(Scene& scene) {
    Canvas& canvas = Canvas::Create(scene);
    // Opaque white pixels, four bytes each; the 8 pixel borders leave a 16 x 16 middle. The vector
    // is moved from below and must not be used afterwards.
    std::vector<uint8_t> px(32 * 32 * 4, 255);
    SpriteRef rounded = Sprite::Create("Panel", 32, 32, std::move(px), {8, 8, 8, 8});
    for (int i = 0; i < 50; ++i) {
        // Five columns, ten rows, counted from the top: widget 7 is column 2, row 1, so x = 0 and
        // y = 440. The integer division is what keeps a row level.
        float x = -272 + static_cast<float>(i % 5) * 136, y = 560 - static_cast<float>(i / 5) * 120;
        Image& img = ui::AddImage(canvas.gameObject(), "W" + std::to_string(i), {120, 100}, {x, y},
                                  Color::FromHex(i % 2 ? 0xFF9F1C : 0x3A86FF, 0.9f));
        img.setSprite(rounded);
        // Gives 17 filled and 33 sliced widgets, so both kinds are in the measured frame.
        img.setType(i % 3 == 0 ? Image::Type::Filled : Image::Type::Sliced);
        img.setFillAmount(0.7f);
    }
    for (int i = 0; i < 20; ++i) {
        // Each string has its own number and mixes Chinese with Latin letters, so the font must
        // supply glyphs for both.
        Text& t = ui::AddText(canvas.gameObject(), "T" + std::to_string(i),
                              "金币 " + std::to_string(1000 * i) + " Coins", 32, {600, 50},
                              {0, 600 - static_cast<float>(i) * 60});
        t.setColor(Color::FromHex(0x1D2A3A));
    }
}

// state.range(0): 1 draws the boxes, 2 the canvas, 3 both.
void BM_Frame720x1280(benchmark::State& state) {
    bool boxes = state.range(0) & 1, ui = state.range(0) & 2;
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    WindowOptions wo;
    wo.width = 720;
    wo.height = 1280;
    wo.hidden = true;
    // With vsync on, the swap could wait for the display and that wait would be timed.
    wo.vsync = false;
    auto window = Window::Create(wo);
    // Created only once a window exists, so the one check below covers both failures. Declared
    // after the window, it is also destroyed before it.
    auto renderer = window ? GlRenderer::Create() : nullptr;
    if (!renderer) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    Scene scene;
    BuildBoxes(scene);
    BuildCanvas(scene);
    bench_support::BenchText benchText;
    engine::TextRenderer& text = benchText.font();
    CanvasDrawer drawer(text);
    CanvasBatch batch;
    Viewport vp{0, 0, 720, 1280};
    for (auto _ : state) {
        renderer->BeginFrame(720, 1280, vp);
        if (boxes) renderer->DrawScene(scene);
        if (ui) {
            // The batch is filled inside the loop, so gathering the widgets and texts counts
            // towards the frame time.
            drawer.Draw(scene, batch);
            renderer->DrawCanvas(batch);
        }
        renderer->EndFrame();
        renderer->Finish();
        window->SwapBuffers();
    }
    state.counters["draws"] = renderer->stats().drawCalls;
    state.counters["triangles"] = renderer->stats().triangles;
    // The settings outlive this scene; without the reset, the fog would carry over to whatever
    // runs next in the process. The early returns above come before BuildBoxes changes them.
    RenderSettings::Reset();
}
BENCHMARK(BM_Frame720x1280)->Arg(3)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
