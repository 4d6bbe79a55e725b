#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Input.h"
#include "game/cake/CakeAnimations.h"
#include "game/cake/CakeLevel.h"
#include "game/cake/GameManager.h"
#include "game/cake/Gameplay.h"
#include "game/cake/UIGameManager.h"
#include "tests/game/cake/CakeWorld.h"

namespace game::cake {
namespace {

using engine::Vector2;
using engine::Vector3;

// Screen points over the player's cake, row after row across its picture with the direction
// turning at each row's end, as a finger zigzags over it.
std::vector<Vector2> Zigzag(engine::Scene& scene, const Cake& cake) {
    engine::Camera* camera = engine::Camera::main(&scene);
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vector3& r : cake.shell().rest()) {
        const Vector3 s = camera->WorldToScreenPoint(cake.transform().TransformPoint(r));
        lo = glm::min(lo, Vector2(s));
        hi = glm::max(hi, Vector2(s));
    }
    std::vector<Vector2> out;
    constexpr int kSteps = 12;
    for (int row = 0; row <= kSteps; ++row)
        for (int col = 0; col <= kSteps; ++col) {
            const float across = static_cast<float>(row % 2 ? kSteps - col : col) / kSteps;
            const float up = static_cast<float>(row) / kSteps;
            out.push_back(lo + (hi - lo) * Vector2(0.1f + 0.8f * across, 0.1f + 0.8f * up));
        }
    return out;
}

// How far the drawn cake leaves the box around its rest shape (0 when it stays inside).
float BeyondRestBounds(const Cake& cake) {
    const std::vector<Vector3>& rest = cake.shell().rest();
    Vector3 lo = rest.front(), hi = rest.front();
    for (const Vector3& r : rest) {
        lo = glm::min(lo, r);
        hi = glm::max(hi, r);
    }
    float beyond = 0;
    for (const Vector3& v : cake.gameObject().GetComponent<engine::MeshFilter>()->mesh->vertices) {
        const Vector3 out = glm::max(lo - v, v - hi);
        beyond = std::max({beyond, out.x, out.y, out.z});
    }
    return beyond;
}

TEST(CakeTools, HeldZigzagAcrossTheSwitchGoesOnSmoothingAndTheCakeKeepsItsShape) {
    CakeWorld world;
    Gameplay& tools = *Gameplay::Instance();
    Cake& cake = *tools.cake;
    const std::vector<Vector2> path = Zigzag(world.scene, cake);
    size_t at = 0;
    auto drag = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            const Vector2 p = path[at++ % path.size()];
            world.Feed([p] { engine::Input::FeedMousePosition(p); });
            world.Frames(1);
        }
    };
    auto button = [&](bool down) {
        world.Feed([down] { engine::Input::FeedMouseButton(0, down); });
    };
    button(true);
    for (int frame = 0; frame < 3000 && tools.instrument == Gameplay::Instrument::IcingBag; ++frame)
        drag(1);
    ASSERT_EQ(tools.instrument, Gameplay::Instrument::Smoother) << tools.currentIcingAmount;
    EXPECT_TRUE(UIGameManager::Instance()->gameStateAnim->IsPlaying(kPromptChange));
    EXPECT_TRUE(
        cake.gameObject().GetComponent<engine::MeshRenderer>()->enabled());  // the coat shows

    // The finger goes on zigzagging: the same press scrapes the coat, which only ever sinks
    // towards the cake.
    EXPECT_TRUE(tools.isPlacing);
    for (int frame = 0; frame < 120 && !GameManager::Instance()->gameOver; ++frame) {
        drag(1);
        ASSERT_LE(BeyondRestBounds(cake), CakeShell::kCoat + 1e-4f) << "frame " << frame;
    }
    EXPECT_LT(cake.shell().MeanOffset(), 0.9f);
    button(false);
    drag(1);
    EXPECT_LE(BeyondRestBounds(cake), CakeShell::kCoat + 1e-4f);
}

TEST(CakeTools, PressOnTheShopOverTheCakeStartsNoStroke) {
    CakeWorld world;
    Gameplay& tools = *Gameplay::Instance();
    const std::vector<Vector2> path = Zigzag(world.scene, *tools.cake);
    UIGameManager::Instance()->ShopShow();
    world.Feed([&] {
        engine::Input::FeedMousePosition(path[path.size() / 2]);
        engine::Input::FeedMouseButton(0, true);
    });
    world.Frames(1);
    for (const Vector2& p : path) {
        world.Feed([p] { engine::Input::FeedMousePosition(p); });
        world.Frames(1);
    }
    EXPECT_FALSE(tools.isPlacing);
    EXPECT_EQ(tools.currentIcingAmount, 0);
    EXPECT_FALSE(tools.gameStarted);
}

// A level that ends on one star while the finger is still down: the card shows for some seconds
// with that drag and then a fresh press going over the cake, then the three-star reward. The
// card reads the level's smoothing time, the reward's card 0 s, and under either the cake keeps
// its shape, the timer stays still and the tool no longer touches the cake.
TEST(CakeTools, StrokesUnderTheResultNeitherShapeTheCakeNorRunItsTime) {
    CakeWorld world;
    Gameplay& tools = *Gameplay::Instance();
    GameManager& manager = *GameManager::Instance();
    UIGameManager& hud = *UIGameManager::Instance();
    const Cake& cake = *tools.cake;
    const std::vector<Vector2> path = Zigzag(world.scene, cake);
    const Vector2 besideTheCake{2, 2};
    size_t at = 0;
    auto frame = [&](Vector2 p) {
        world.Feed([p] { engine::Input::FeedMousePosition(p); });
        world.Frames(1);
    };
    auto drag = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            frame(path[at++ % path.size()]);
    };
    auto button = [&](bool down) {
        world.Feed([down] { engine::Input::FeedMouseButton(0, down); });
    };
    tools.ChangeToSmoothing();
    button(true);
    frame(path[path.size() / 2]);  // one stroke starts the timer
    ASSERT_TRUE(tools.isStart);
    for (int i = 0; i < 210; ++i)  // 3.5 s held beside the cake: no stroke, the time runs
        frame(besideTheCake);
    manager.GameOver(0.3f);
    for (int i = 0; i < 180 && !hud.winAnimator->activeSelf(); ++i)
        frame(besideTheCake);
    ASSERT_TRUE(hud.winAnimator->activeSelf());
    ASSERT_TRUE(hud.threeStarBtn->activeSelf());
    EXPECT_EQ(hud.timeText->text(), "5秒");  // the stroke, the 3.5 s held and the 2 s wait
    const std::vector<Vector3> shape = cake.shell().vertices();

    drag(3);  // the drag that ended the level goes on over the cake
    EXPECT_FALSE(tools.isTouchingCake);
    button(false);
    drag(0.1);
    button(true);
    drag(2);  // a fresh press over the cake
    EXPECT_EQ(tools.timeCount, 0.0f);
    EXPECT_FALSE(tools.isStart);
    EXPECT_TRUE(cake.shell().vertices() == shape) << "the cake changed under the result";

    hud.GetThreeStar(true);  // no SDK: the ad pays at once
    EXPECT_EQ(hud.timeText->text(), "0秒");
    EXPECT_EQ(hud.matchText->text(), "相似度：100%");
    drag(1);
    EXPECT_TRUE(cake.shell().vertices() == shape);
    EXPECT_EQ(tools.timeCount, 0.0f);
}

}  // namespace
}  // namespace game::cake
