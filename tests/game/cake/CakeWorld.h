#pragma once

#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Input.h"
#include "game/cake/CakeScene.h"
#include "game/core/data/TextAssets.h"

namespace game::cake {

// The mini-game's scene as the executable builds it, on a manual clock with an in-memory store
// (prepared by `prepare` before the first level is built).
class CakeWorld {
  public:
    template <class Prepare>
    explicit CakeWorld(Prepare prepare) {
        engine::Input::Reset();
        engine::PlayerPrefs::Bind(store.get());
        TextAssets::SetRoot(ZORVAN_SOURCE_DATA_DIR);
        scene.MakeCurrent();
        physics.Attach(loop);
        prepare();
        StartCakeGame(scene);
        Frames(2);
    }
    CakeWorld() : CakeWorld([] {}) {}
    ~CakeWorld() {
        scene.Unload();
        physics.Detach();
        engine::PlayerPrefs::Bind(nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1.0 / 60);
            loop.RunFrame();
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60) + 1); }

    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    engine::Scene scene;
    engine::ManualClock clock;
    engine::FrameLoop loop{scene, clock};
    engine::PhysicsWorld physics{scene};
};

}  // namespace game::cake
