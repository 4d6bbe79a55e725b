/*
 * Checks what the streamer's Instance() returns as its object is missing, inactive, destroyed and
 * then replaced in one scene.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/track/endless/EndLessMapCreater.h"

namespace {

TEST(TrackStandIns, StreamerIsFoundWhileSwitchedOffAndLookedUpAgainOnceGone) {
    engine::Scene scene;
    scene.MakeCurrent();
    EXPECT_EQ(game::EndLessMapCreater::Instance(), nullptr);
    engine::GameObject& first = scene.CreateObject("EndLessMapCreater");
    auto& streamer = first.AddComponent<game::EndLessMapCreater>();
    // Switched off before any lookup has succeeded, so the next one has to find an inactive
    // object.
    first.SetActive(false);  // off outside the challenge
    EXPECT_EQ(game::EndLessMapCreater::Instance(), &streamer);
    scene.DestroyImmediate(first);
    // A pointer remembered from the lookup above would dangle here.
    EXPECT_EQ(game::EndLessMapCreater::Instance(), nullptr);
    auto& again = scene.CreateObject("EndLessMapCreater").AddComponent<game::EndLessMapCreater>();
    EXPECT_EQ(game::EndLessMapCreater::Instance(), &again);
}

}  // namespace
