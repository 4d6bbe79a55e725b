#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/game/scene/GameWorld.h"
#include "tests/game/scene/SideButtonsProfile.h"
#include "tests/support/FileText.h"

namespace {

struct Shape {
    int slots, width, height;
};

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.slots << "-slots-" << s.width << "x" << s.height;
}

// Every canvas fills a screen of that shape, as a window's would.
void FitScreen(game_test::GameWorld& world, const Shape& shape) {
    for (engine::Canvas* canvas : engine::Canvas::AllIn(world.scene()))
        canvas->SetScreenSize(static_cast<float>(shape.width), static_cast<float>(shape.height));
}

class SideButtonsHit : public ::testing::TestWithParam<Shape> {};

// The window test's script, played headless on screens of every shape: each tap lands at the
// centre of its button on screen and goes to whatever is on top there, so a grid that covers a
// button takes its tap and the button's handler never runs.
TEST_P(SideButtonsHit, EveryButtonAroundTheGridTakesATapAtItsCentre) {
    const Shape shape = GetParam();
    engine::TempFolder folder;
    zorvan_test::PrepareSideButtonsProfile(folder.Path(), shape.slots);
    game_test::GameWorld world(folder.Path());
    ASSERT_TRUE(world.Start());
    FitScreen(world, shape);
    engine::LogCapture log;
    std::istringstream script(zorvan_test::ReadFile(ZORVAN_SIDE_BUTTONS_SCRIPT));
    for (std::string line; std::getline(script, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string verb, what;
        words >> verb >> what;
        if (verb == "wait") {
            world.Run(std::stod(what));
        } else if (verb == "tap") {
            FitScreen(world, shape);
            EXPECT_TRUE(world.events().Click(what)) << "no widget " << what;
            world.Frame();
        }
    }
    for (const char* handler :
         {"opens MoneyPanel", "opens SettingPanel", "the sign-in calendar", "opens TaskPanel",
          "the gift-code dialog", "opens TimePropPanel", "opens ShopPanel", "opens LotteryPanel",
          "opens UpSpeedPanel", "opens FastSpeedPanel", "opens SelectCarPanel"})
        EXPECT_TRUE(log.Contains(handler)) << handler << " did not run";
}

INSTANTIATE_TEST_SUITE_P(Portrait, SideButtonsHit,
                         ::testing::Values(Shape{4, 450, 800}, Shape{5, 450, 800},
                                           Shape{8, 450, 800}, Shape{12, 450, 800}),
                         [](const auto& info) { return std::to_string(info.param.slots); });
INSTANTIATE_TEST_SUITE_P(Landscape, SideButtonsHit,
                         ::testing::Values(Shape{4, 1280, 720}, Shape{8, 1280, 720},
                                           Shape{12, 1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.slots); });

}  // namespace
