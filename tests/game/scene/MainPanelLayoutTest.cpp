/*
 * Builds the main panel without the running game and checks its geometry, colours and child paths.
 * Layout does all the work in its constructor: scene, canvas size, panel, then one layout pass, so
 * the tests only read finished rectangles through RectAt. Most checks reduce to Overlap and Inside
 * on those rectangles, while the last test guards the names and child order that other code relies
 * on. Each test makes its own Layout, and the wide window test compares two of them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/main/MainPanelTemplate.h"

namespace {

using engine::Rect;

// The default size, 720 by 1280, is what the fixed limits in the tests assume. The root pointer
// refers to an object in the scene held here, so it must not be used after the Layout is gone.
struct Layout {
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    explicit Layout(float screenWidth = 720, float screenHeight = 1280) {
        scene.MakeCurrent();
        engine::Canvas& canvas = engine::Canvas::Create(scene);
        canvas.SetScreenSize(screenWidth, screenHeight);
        root = &canvas.gameObject().AddChild("MainPanel");
        root->AddComponent<engine::RectTransform>().SetStretch();
        game::BuildMainPanelLayout(*root);
        canvas.UpdateLayout();
    }
    // An empty path means the panel itself. Any other path must exist, because the result of Find
    // is dereferenced directly.
    Rect RectAt(std::string_view path) {
        engine::Transform* t = path.empty() ? &root->transform() : root->transform().Find(path);
        return engine::RectTransform::Of(t->gameObject())->WorldRect();
    }
};

// Touching edges do not count as overlap, so two buttons may sit flush against each other.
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
        // AddBtn is excused from the minimum size only; the canvas limits and the overlap checks
        // still apply to it.
        if (name != "AddBtn") {
            EXPECT_GE(r.width, 96) << name;
            EXPECT_GE(r.height, 72) << name;
        }
        buttons.emplace_back(name, r);
    }
    // Keeps the loops from passing on an almost empty panel, where there would be little to
    // compare.
    EXPECT_GE(buttons.size(), 16u);
    // A face that takes the taps of its own button (a locked face) lies inside it.
    auto nested = [&](size_t i, size_t j) {
        // The match is by name, so any pair with a button called Locked is skipped. Such a face is
        // still held to the canvas limits, the minimum size and the distance from the grid's
        // place.
        return buttons[i].first == "Locked" || buttons[j].first == "Locked";
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a button with itself.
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

// Has no tolerance, but edges may coincide, so a rectangle lies inside itself.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() &&
           inner.yMin() >= outer.yMin() && inner.yMax() <= outer.yMax();
}

TEST(MainPanelLayout, QuickBuyAndTheCurrencyReadClearly) {
    Layout l;
    // The coin mark sits beside the price, both on the button.
    const Rect button = l.RectAt("Bottom/BuyCarBtn");
    const Rect mark = l.RectAt("Bottom/BuyCarBtn/CoinMark");
    const Rect price = l.RectAt("Bottom/BuyCarBtn/BuyCarText");
    EXPECT_FALSE(Overlap(mark, price));
    EXPECT_TRUE(Inside(mark, button));
    EXPECT_TRUE(Inside(price, button));
    // Orange while it can buy, the disabled grey while it cannot; its texts outlined.
    auto* buy =
        l.root->transform().Find("Bottom/BuyCarBtn")->gameObject().GetComponent<engine::Button>();
    const engine::Color own = buy->gameObject().GetComponent<engine::Image>()->color();
    // The visible colour is taken as the image's colour times the button's tint, channel by
    // channel, so neither is tested alone. With a white image the tint shows unchanged. An orange
    // image with blue at 28 of 255 would need a tint of about 6.6 to reach the grey's 184, so
    // changing the image's colour can break the disabled look too.
    auto shown = [&](engine::Color tint) {
        return engine::Color{own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};
    };
    // 0.01 is about two and a half steps of 255: a channel off by 2 passes, one off by 3 fails.
    auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f &&
               std::abs(a.b - b.b) < 0.01f && std::abs(a.a - b.a) < 0.01f;
    };
    EXPECT_TRUE(near(shown(buy->colors().normal), engine::Color::FromHex(0xFF9F1C)));
    EXPECT_TRUE(near(shown(buy->colors().disabled), engine::Color::FromHex(0xB8B8B8)));
    for (const char* text : {"Bottom/BuyCarBtn/BuyCarText", "Bottom/BuyCarBtn/Caption"})
        EXPECT_NE(l.root->transform().Find(text)->gameObject().GetComponent<engine::Outline>(),
                  nullptr)
            << text;
    // The currency sits in its pill.
    EXPECT_TRUE(Inside(l.RectAt("TopBar/CurrencyTxt"), l.RectAt("TopBar/CurrencyBg")));
    EXPECT_TRUE(Inside(l.RectAt("TopBar/CurrencyCaption"), l.RectAt("TopBar/CurrencyBg")));
}

// The currency's pill sits under the diamond counter with a clear gap, and nothing around it
// (the multiplier, the experience bar, the air drop's bubble) runs into it.
TEST(MainPanelLayout, TheCurrencyKeepsClearOfTheCountersAroundIt) {
    Layout l;
    const Rect pill = l.RectAt("TopBar/CurrencyBg");
    constexpr float kGap = 8;
    for (const char* above : {"TopBar/DiamondBg", "TopBar/DiamondBg/DiamondIcon",
                              "TopBar/DiamondBg/AddBtn", "TopBar/CoinBg"}) {
        const Rect r = l.RectAt(above);
        // Clearance on one axis is enough: 8 units to the left or right, or 8 units above. With y
        // growing upwards, a pill whose top is at 100 needs the counter's bottom at 108 or higher,
        // unless the two are apart sideways.
        const bool apartSideways = r.xMax() + kGap <= pill.xMin() || pill.xMax() + kGap <= r.xMin();
        EXPECT_TRUE(apartSideways || r.yMin() >= pill.yMax() + kGap) << above;
    }
    for (const char* beside :
         {"TopBar/SpeedText", "TopBar/SpeedTimeBg", "TopBar/ExpBar", "TopBar/LevelBadge", "AirBag"})
        EXPECT_FALSE(Overlap(pill, l.RectAt(beside))) << beside;
    for (const char* beside : {"TopBar/SpeedTimeBg", "AirBag"})
        EXPECT_FALSE(Overlap(l.RectAt("TopBar/SpeedText"), l.RectAt(beside))) << beside;
}

// A wide window keeps the portrait layout together in its middle: the top bar's counters, the
// side columns, quick buy and the race starts keep their places around the grid.
TEST(MainPanelLayout, AWideWindowKeepsTheLayoutCentred) {
    Layout portrait, wide(1280, 720);
    // A centred layout moves right by half of the extra width: a panel 1280 units wide would give
    // (1280 - 720) / 2 = 280.
    const float shift = (wide.RectAt("").width - 720) / 2;
    // Without real widening the comparison below would prove nothing; a shift above 100 means a
    // panel wider than 920 units.
    ASSERT_GT(shift, 100);
    for (const char* path :
         {"TopBar/CoinBg", "TopBar/DiamondBg/AddBtn", "TopBar/LevelBadge", "LeftSide/SettingBtn",
          "RightSide/ShopBtn", "GridRoot", "CritGold", "LevelStrip", "Bottom/BuyCarBtn",
          "Bottom/StartBtn", "Bottom/ChallengeBtn", "Bottom/MultiBtn"}) {
        // Compares left edges only, within half a unit; heights and vertical places are free to
        // differ between the two windows.
        EXPECT_NEAR(wide.RectAt(path).xMin(), portrait.RectAt(path).xMin() + shift, 0.5f) << path;
    }
}

// Treats the paths as a contract: renaming or moving one of these objects in the template fails
// here, and each missing path is reported by its own name.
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
        // Stops the test here, since the lines below dereference the control.
        ASSERT_NE(b, nullptr) << path;
        // Checks by index as well as by name, because a lookup by path would still succeed if the
        // two faces were swapped.
        EXPECT_EQ(b->GetChild(0)->gameObject().name(), first) << path;
        EXPECT_EQ(b->GetChild(1)->gameObject().name(), second) << path;
    }
}

}  // namespace
