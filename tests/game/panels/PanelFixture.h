#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/core/ui/UIManager.h"

namespace game::testing {

// A fresh scene with a manual clock driving the tweens, an in-memory store, and a reset panel
// manager.
class SceneTest : public ::testing::Test {
  protected:
    SceneTest() {
        engine::Time::Reset();
        scene.MakeCurrent();
        engine::PlayerPrefs::Bind(store.get());
        UIManager::Instance().Reset();
        engine::TweenManager::Instance().Reset();
        engine::TweenManager::Instance().Attach(loop);
        engine::Audio::Reset();
        loop.AddHook(engine::FrameLoop::Phase::EndOfFrame,
                     [] { engine::Audio::Advance(engine::Time::unscaledDeltaTime()); });
    }
    ~SceneTest() override {
        engine::TweenManager::Instance().Reset();
        UIManager::Instance().Reset();
        engine::Audio::Reset();
        engine::PlayerPrefs::Bind(nullptr);
        engine::Time::Reset();
    }
    void Frame(double dt = 0.02) { loop.StepManual(clock, dt); }
    void Run(double seconds, double dt = 0.02) {
        for (double t = 0; t < seconds - 1e-9; t += dt)
            Frame(dt);
    }

    // A clip of `seconds` under its name, without a file (the null backend plays none).
    static std::shared_ptr<engine::AudioClip> Clip(std::string_view path, double seconds) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = std::string(path.substr(path.rfind('/') + 1));
        clip->length = seconds;
        return clip;
    }

    // A press at the centre of the widget at `path` (from a scene root), through hit-testing.
    bool Press(std::string_view path) { return engine::EventSystem::Click(scene, path); }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    engine::Scene scene;
    engine::ManualClock clock;
    engine::FrameLoop loop{scene, clock};
};

}  // namespace game::testing
