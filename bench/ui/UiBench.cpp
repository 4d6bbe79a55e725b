/*
 * Times one canvas crowded with widgets: laying it out, clicking it, dragging across it, running
 * its widgets' frame steps and building its draw list. Each benchmark builds its own Fixture
 * before the timed loop, so construction and the first layout go unmeasured and no state passes
 * from one benchmark to the next.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
namespace {

// 500 widgets: 20 panels, each a backdrop, a title, a grid of 12 buttons with a label, and a
// close button; the last panel lies on top.
struct Fixture {
    // Declared first because members are built in this order, and the canvas and the event system
    // both need the scene.
    Scene scene;
    Canvas& canvas = Canvas::Create(scene);
    EventSystem events{scene};
    int clicks = 0;
    int widgets = 0;

    Fixture() {
        GameObject& root = canvas.gameObject();
        // The widget count ends the loop. A full panel adds 28 (3, then 12 x 2, then 1), so 17
        // panels make 476; the next adds 3, eleven labelled buttons take it from 479 to 501, and
        // its close button makes 502.
        for (int p = 0; widgets < 500; ++p) {
            GameObject& panel =
                ui::AddImage(root, "Panel" + std::to_string(p), {640, 900}).gameObject();
            ui::AddText(panel, "Title", "标题", 44, {600, 60}, {0, 400});
            GameObject& grid = ui::AddRect(panel, "Grid", {600, 700});
            auto& layout = grid.AddComponent<GridLayout>();
            layout.setCellSize({180, 150});
            layout.setSpacing({20, 20});
            layout.setChildAlignment(TextAnchor::MiddleCenter);
            widgets += 3;
            for (int i = 0; i < 12 && widgets < 500; ++i) {
                Button& b = ui::AddButton(grid, "Btn" + std::to_string(i), {180, 150});
                b.onClick().AddListener([this] { ++clicks; });
                ui::AddText(b.gameObject(), "Label", "Lv" + std::to_string(i), 32, {180, 40})
                    .setRaycastTarget(false);
                widgets += 2;
            }
            ui::AddButton(panel, "Close", {96, 96}, {300, 430});
            ++widgets;
        }
        canvas.UpdateLayout();
    }
};

void BM_LayoutCanvas500(benchmark::State& state) {
    Fixture f;
    bool wide = false;
    for (auto _ : state) {
        // A window resize: every rectangle and grid is placed again.
        f.canvas.SetScreenSize(wide ? 1440 : 720, 1280);
        wide = !wide;
        f.canvas.UpdateLayout();
    }
    state.counters["widgets"] = f.widgets;
}
BENCHMARK(BM_LayoutCanvas500);

void BM_ClickCanvas500(benchmark::State& state) {
    Fixture f;
    // Grid cells repeat every 200 across (180 + 20) and 170 along y (150 + 20). With three columns
    // and four rows around the centre (360, 640), this offset is the middle of a button, not a
    // gap.
    Vector2 p = f.canvas.CanvasToScreen({360 - 200, 640 + 85});
    for (auto _ : state) {
        f.events.PointerDown(p);
        f.events.PointerUp(p);
    }
    // Clicks that miss would still yield a timing, so a run without a single hit is reported as an
    // error.
    if (f.clicks == 0) state.SkipWithError("no click landed");
}
BENCHMARK(BM_ClickCanvas500);

void BM_DragCanvas500(benchmark::State& state) {
    Fixture f;
    Vector2 from = f.canvas.CanvasToScreen({160, 725}), to = f.canvas.CanvasToScreen({560, 555});
    for (auto _ : state) {
        f.events.PointerDown(from);
        for (int i = 1; i <= 8; ++i)
            f.events.PointerMove(from + (to - from) * (i / 8.0f));
        f.events.PointerUp(to);
    }
}
BENCHMARK(BM_DragCanvas500);

void BM_WidgetStepsCanvas500(benchmark::State& state) {
    // The widgets' own per-frame steps (press and disabled tints).
    Fixture f;
    f.scene.RunStarts();
    for (auto _ : state)
        f.scene.RunLateUpdate();
}
BENCHMARK(BM_WidgetStepsCanvas500);

void BM_DrawListCanvas500(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.canvas.DrawList());
}
BENCHMARK(BM_DrawListCanvas500);

}  // namespace
}  // namespace engine
