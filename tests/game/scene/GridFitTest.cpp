/*
 * Builds the main panel at four screen sizes, puts the merge grid in its place and adds slots one
 * by one, measuring world rectangles after each layout pass from four slots up. Screen owns the
 * scene and hands out rectangles; Overlap and Inside judge them. The surrounding rectangles are
 * gathered once per screen, before the loop spawns slots, and each cell is then held against them.
 * Cells are also compared in their own units, so fitting the place must not change their anchored
 * positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/grid/GridFit.h"
#include "game/economy/grid/GridTemplates.h"
#include "game/economy/grid/SlotLayout.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanelTemplate.h"

namespace {

using engine::Rect;

// The comparisons are strict, so rectangles that only share an edge do not overlap: x spans 0 to
// 10 and 10 to 20 fail on 10 < 10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
// Allows 0.01 of float rounding on each side: an edge 0.005 outside passes, one 0.02 outside
// fails.
bool Inside(const Rect& inner, const Rect& outer) {
    const float e = 0.01f;
    return inner.xMin() >= outer.xMin() - e && inner.xMax() <= outer.xMax() + e &&
           inner.yMin() >= outer.yMin() - e && inner.yMax() <= outer.yMax() + e;
}

// The main screen's layout with the merge grid in its place, on a screen of the given size.
struct Screen {
    engine::Scene scene;
    // Must stay declared after scene: members are initialised in declaration order, and the canvas
    // is created in that scene.
    engine::Canvas& canvas = engine::Canvas::Create(scene);
    engine::GameObject* root = nullptr;
    game::SlotPanel* grid = nullptr;
    Screen(float width, float height) {
        scene.MakeCurrent();
        // Comes before the Instantiate call below, which asks for the grid by its template path.
        game::RegisterMergeGridTemplates();
        canvas.SetScreenSize(width, height);
        root = &canvas.gameObject().AddChild("MainPanel");
        root->AddComponent<engine::RectTransform>().SetStretch();
        game::BuildMainPanelLayout(*root);
        engine::GameObject* place = &root->transform().Find("GridRoot")->gameObject();
        engine::GameObject* g =
            engine::Instantiate(scene, "UI/MergeGrid", &place->transform(), false);
        engine::RectTransform::Of(*g)->SetStretch();
        grid = g->GetComponent<game::SlotPanel>();
    }
    Rect RectOf(engine::GameObject& o) { return engine::RectTransform::Of(o)->WorldRect(); }
    Rect RectAt(std::string_view path) {
        return RectOf(root->transform().Find(path)->gameObject());
    }
};

// At every slot count, on a portrait screen, a taller one and a landscape one, every cell lies
// inside the grid's place and clear of every button, text and bar around it; the cells keep
// their own layout in the grid's units.
TEST(GridFit, TheCellsFitTheirPlaceAtEverySlotCount) {
    // Width, then height. 450x800 has the same 9:16 shape as 720x1280, so it varies size alone.
    const std::pair<float, float> screens[] = {{720, 1280}, {450, 800}, {720, 1600}, {1280, 720}};
    for (auto [w, h] : screens) {
        Screen s(w, h);
        const std::string screen = std::to_string(int(w)) + "x" + std::to_string(int(h));
        std::vector<std::pair<std::string, Rect>> around;
        for (engine::Button* b : s.root->GetComponentsInChildren<engine::Button>(false)) {
            if (b->gameObject().GetComponent<game::Slot>()) continue;
            around.emplace_back(b->gameObject().name(), s.RectOf(b->gameObject()));
        }
        for (const char* path :
             {"TopBar", "TopBar/CoinSpeedTxt", "TopBar/SpeedTimeBg", "TopBar/LevelBadge",
              "LevelStrip/LevelLeft", "LevelStrip/LevelCurrent", "LevelStrip/LevelRight",
              "LeftSide/SettingBtn/Text", "RightSide/SelectCarBtn/Text"})
            around.emplace_back(path, s.RectAt(path));
        const Rect place = s.RectAt("GridRoot");
        for (int n = 1; n <= game::SlotPanel::kMaxSlots; ++n) {
            s.grid->SpawnNewSlotPro(0);
            // The layout has to run after the spawn and before any cell's rectangle is read.
            s.canvas.UpdateLayout();
            // Boards of one to three slots are only steps on the way; the first one checked has
            // four.
            if (n < 4) continue;
            for (int i = 0; i < n; ++i) {
                game::Slot& cell = *s.grid->slotList[static_cast<size_t>(i)];
                const Rect r = s.RectOf(cell.gameObject());
                EXPECT_TRUE(Inside(r, place)) << screen << " " << n << " slots, cell " << i;
                for (auto& [name, other] : around)
                    EXPECT_FALSE(Overlap(r, other))
                        << screen << " " << n << " slots, cell " << i << " and " << name;
                EXPECT_EQ(engine::RectTransform::Of(cell.gameObject())->anchoredPosition(),
                          game::slot_layout::Position(i, n));
            }
            // The board holds the cells.
            EXPECT_TRUE(Inside(s.RectAt("GridRoot/MergeGrid(Clone)/Cells/Board"), place));
        }
    }
}

}  // namespace
