/*
 * Clicks a picture on a canvas at two screen sizes and checks that the reported position is the
 * offset from the picture's pivot in canvas units, not in screen pixels. Each click goes through
 * the event system as a press and a release at one point.
 */
#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/promo/IPointer.h"

namespace game::testing {
namespace {

class IPointerTest : public PlatformTest {
  protected:
    IPointerTest() : events(scene) {
        canvas = &engine::Canvas::Create(scene);
        engine::GameObject& object = scene.CreateObject("Picture", &canvas->transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        // Reaches 200 units from the pivot on each side, so all the offsets in the table, at most
        // 60 units, hit the picture.
        rect.setSizeDelta({400, 400});
        rect.setAnchoredPosition({50, 100});
        object.AddComponent<engine::Image>();
        pointer = &object.AddComponent<IPointer>();
        pointer->onClick = [this] { ++clicks; };
    }
    void Click(engine::Vector2 screen) {
        events.PointerDown(screen);
        events.PointerUp(screen);
    }

    engine::EventSystem events;
    engine::Canvas* canvas = nullptr;
    IPointer* pointer = nullptr;
    int clicks = 0;
};

TEST_F(IPointerTest, ReportsTheClickFromTheElementInReferenceUnits) {
    struct Case {
        engine::Vector2 screen;
        engine::Vector2 click;     // screen pixels from the element's pivot
        engine::Vector2 expected;  // reference units
    };
    const Case cases[] = {
        {{720, 1280}, {0, 0}, {0, 0}},         {{720, 1280}, {30, -40}, {30, -40}},
        {{1440, 2560}, {0, 0}, {0, 0}},        {{1440, 2560}, {100, 0}, {50, 0}},
        {{1440, 2560}, {-60, 120}, {-30, 60}},
    };
    for (const Case& c : cases) {
        canvas->SetScreenSize(c.screen.x, c.screen.y);
        // The pivot (the rectangle's centre) lies 50, 100 canvas units off the canvas centre.
        float k = canvas->scaleFactor();
        // At 1440 by 2560 the factor is 2, so the pivot is at (720 + 100, 1280 + 200) = (820,
        // 1480). A click 100 pixels to its right must then read 50 units.
        engine::Vector2 pivot = c.screen * 0.5f + engine::Vector2(50, 100) * k;
        Click(pivot + c.click);
        EXPECT_NEAR(pointer->position.x, c.expected.x, 1e-3) << c.screen.x << " " << c.click.x;
        EXPECT_NEAR(pointer->position.y, c.expected.y, 1e-3) << c.screen.x << " " << c.click.y;
    }
    // One callback per case; a click that missed would leave the position of the case before it.
    EXPECT_EQ(clicks, 5);
}

}  // namespace
}  // namespace game::testing
