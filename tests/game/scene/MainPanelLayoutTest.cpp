#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/MainPanelTemplate.h"

namespace {

using engine::Rect;

struct Layout {
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    Layout() {
        scene.MakeCurrent();
        engine::Canvas& canvas = engine::Canvas::Create(scene);
        root = &canvas.gameObject().AddChild("MainPanel");
        root->AddComponent<engine::RectTransform>().SetStretch();
        game::BuildMainPanelLayout(*root);
        canvas.UpdateLayout();
    }
    Rect RectAt(std::string_view path) {
        return engine::RectTransform::Of(root->transform().Find(path)->gameObject())->WorldRect();
    }
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST(MainPanelLayout, ButtonsAreLargeEnoughInsideTheCanvasAndApart) {
    Layout l;
    std::vector<std::pair<std::string, Rect>> buttons;
    for (engine::Button* b : l.root->GetComponentsInChildren<engine::Button>(true)) {
        Rect r = engine::RectTransform::Of(b->gameObject())->WorldRect();
        const std::string& name = b->gameObject().name();
        EXPECT_GE(r.xMin(), 0) << name;
        EXPECT_LE(r.xMax(), 720) << name;
        EXPECT_GE(r.yMin(), 0) << name;
        EXPECT_LE(r.yMax(), 1280) << name;
        if (name != "AddBtn") {
            EXPECT_GE(r.width, 96) << name;
            EXPECT_GE(r.height, 72) << name;
        }
        buttons.emplace_back(name, r);
    }
    EXPECT_GE(buttons.size(), 16u);
    // A face that takes the taps of its own button (a locked face) lies inside it.
    auto nested = [&](size_t i, size_t j) {
        return buttons[i].first == "Locked" || buttons[j].first == "Locked";
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            if (nested(i, j)) continue;
            EXPECT_FALSE(Overlap(buttons[i].second, buttons[j].second))
                << buttons[i].first << " and " << buttons[j].first;
        }
    }
    // The grid's place keeps clear of every button, of the level strip and of the top bar.
    Rect place = l.RectAt("GridRoot");
    for (auto& [name, r] : buttons)
        EXPECT_FALSE(Overlap(place, r)) << name;
    for (const char* dot : {"LevelStrip/LevelLeft", "LevelStrip/LevelCurrent"})
        EXPECT_FALSE(Overlap(place, l.RectAt(dot))) << dot;
    EXPECT_FALSE(Overlap(place, l.RectAt("TopBar")));
}

TEST(MainPanelLayout, TheControlsCodeBindsAreWhereItLooks) {
    Layout l;
    engine::Transform& t = l.root->transform();
    for (const char* path : {"TopBar/CoinBg/CoinBgTxt/CoinTxt",
                             "TopBar/CoinBg/CoinIcon",
                             "TopBar/DiamondBg/DiamondTxt",
                             "TopBar/DiamondBg/DiamondIcon",
                             "TopBar/DiamondBg/AddBtn",
                             "TopBar/CurrencyTxt",
                             "TopBar/LevelBadge/LevelTxt",
                             "TopBar/ExpBar/ExpFill",
                             "TopBar/CoinSpeedTxt",
                             "TopBar/SpeedText",
                             "TopBar/SpeedTime",
                             "TopBar/Speed5Eff",
                             "LeftSide/QianDaoBtn/QianDaoTip",
                             "LeftSide/TaskBtn/TaskUnlockTip",
                             "LeftSide/TimePropBtn",
                             "RightSide/ShopBtn/FreeShop",
                             "RightSide/LuckyBtn/FreeLottery",
                             "RightSide/UpSpeedBtn",
                             "RightSide/FastSpeedBtn",
                             "RightSide/SelectCarBtn",
                             "CritGold/Charged/CritRate",
                             "CritGold/Charged/CritTimes",
                             "GridRoot",
                             "LevelStrip/LevelRight/Text",
                             "Bottom/BuyCarBtn/BuyCarImage",
                             "Bottom/BuyCarBtn/BuyCarText",
                             "Bottom/StartBtn/Try/TryTxt",
                             "Bottom/StartBtn/Try/TryImg",
                             "Bottom/ChallengeBtn/Open/DistanceTxt",
                             "AirBag",
                             "EffectRoot",
                             "Preview"})
        EXPECT_NE(t.Find(path), nullptr) << path;
    // Two-faced controls: child 0 the normal (open, charged) face, child 1 the other one.
    const std::tuple<const char*, const char*, const char*> faces[] = {
        {"Bottom/StartBtn", "Normal", "Try"},
        {"Bottom/ChallengeBtn", "Open", "Locked"},
        {"Bottom/MultiBtn", "Open", "Locked"},
        {"CritGold", "Charged", "Empty"},
    };
    for (auto [path, first, second] : faces) {
        engine::Transform* b = t.Find(path);
        ASSERT_NE(b, nullptr) << path;
        EXPECT_EQ(b->GetChild(0)->gameObject().name(), first) << path;
        EXPECT_EQ(b->GetChild(1)->gameObject().name(), second) << path;
    }
}

}  // namespace
