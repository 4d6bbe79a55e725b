#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/SourceData.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Input.h"
#include "game/cake/CakeScene.h"
#include "game/core/data/TextAssets.h"
#include "game/platform/services/Seams.h"

namespace game::cake {

// The mini-game's scene as the executable builds it, on a manual clock with an in-memory store
// (prepared by `prepare` before the first level is built), or the store of a profile folder;
// `quits` counts the program's ends that the game asked for. Input goes in through Feed, as the
// window's events do: after the frame's input reset, so a press is a press for exactly one
// frame. As the program does, the end of every frame commits the store's writes.
class CakeWorld {
  public:
    template <class Prepare>
    explicit CakeWorld(Prepare prepare, std::unique_ptr<engine::KeyValueStore> profile =
                                            engine::KeyValueStore::OpenInMemory())
        : store(std::move(profile)) {
        engine::Input::Reset();
        engine::PlayerPrefs::Bind(store.get());
        TextAssets::SetRoot(engine::SourceDataDir());
        scene.MakeCurrent();
        loop.AddHook(engine::FrameLoop::Phase::Input, [this] {
            engine::Input::BeginFrame();
            for (auto& feed : pending_)
                feed();
            pending_.clear();
        });
        physics.Attach(loop);
        loop.AddHook(engine::FrameLoop::Phase::EndOfFrame, [this] {
            if (beforeCommit) beforeCommit();
            if (store) store->CommitPending();
        });
        prepare();
        StartCakeGame(scene, [this] { ++quits; });
        Frames(2);
    }
    CakeWorld() : CakeWorld([] {}) {}
    ~CakeWorld() {
        scene.Unload();
        physics.Detach();
        engine::PlayerPrefs::Bind(nullptr);
        platform::Core().quit = nullptr;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1.0 / 60);
            loop.RunFrame();
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60) + 1); }
    // Input of the next frame.
    void Feed(std::function<void()> feed) { pending_.push_back(std::move(feed)); }

    std::unique_ptr<engine::KeyValueStore> store;
    // Runs at the end of every frame just before the store's commit.
    std::function<void()> beforeCommit;
    engine::Scene scene;
    engine::ManualClock clock;
    engine::FrameLoop loop{scene, clock};
    engine::PhysicsWorld physics{scene};
    int quits = 0;

  private:
    std::vector<std::function<void()>> pending_;
};

}  // namespace game::cake
