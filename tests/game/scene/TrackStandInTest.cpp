#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/track/EndLessMapCreater.h"

namespace {

TEST(TrackStandIns, StreamerIsFoundWhileSwitchedOffAndLookedUpAgainOnceGone) {
    engine::Scene scene;
    scene.MakeCurrent();
    EXPECT_EQ(game::EndLessMapCreater::Instance(), nullptr);
    engine::GameObject& first = scene.CreateObject("EndLessMapCreater");
    auto& streamer = first.AddComponent<game::EndLessMapCreater>();
    first.SetActive(false);  // off outside the challenge
    EXPECT_EQ(game::EndLessMapCreater::Instance(), &streamer);
    scene.DestroyImmediate(first);
    EXPECT_EQ(game::EndLessMapCreater::Instance(), nullptr);
    auto& again = scene.CreateObject("EndLessMapCreater").AddComponent<game::EndLessMapCreater>();
    EXPECT_EQ(game::EndLessMapCreater::Instance(), &again);
}

TEST(TrackStandIns, EndlessStartSaysThatNoRoadIsStreamed) {
    engine::Scene scene;
    scene.MakeCurrent();
    auto& streamer =
        scene.CreateObject("EndLessMapCreater").AddComponent<game::EndLessMapCreater>();
    engine::LogCapture log;
    streamer.TestCreate();
    streamer.DestroyCoinObj();
    EXPECT_TRUE(log.Contains("TestCreate"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
