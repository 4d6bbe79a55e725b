/*
 * Builds a headless race scene around one player car and steps it for tests. The constructor
 * resets the engine's shared state, hooks input, physics and tweens into one frame loop and hangs
 * the car model under its root; a test then adds boxes and calls Ready or StartAt. Time moves only
 * through Frame, which the other run methods repeat, and button edges wait in a queue until the
 * next frame's input phase.
 */
#include "tests/game/racing/RaceRig.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Input.h"
#include "game/core/data/TableLoader.h"
#include "game/core/services/TimerManager.h"
#include "game/racing/car/CarModels.h"
#include "game/racing/hub/RacingTemplates.h"

namespace game_test {

RaceRig::RaceRig(int carLevel, float topSpeed) : loop_(scene_, clock_), physics_(scene_) {
    scene_.MakeCurrent();
    // Time, input, tweens and timers outlive a single rig, so what an earlier test left in them is
    // cleared first.
    engine::Time::Reset();
    engine::Time::setFixedDeltaTime(kStep);
    engine::Input::Reset();
    engine::TweenManager::Instance().Reset();
    game::TimerManager::ClearTimer();
    // A negative index means the name is unknown; a later rig finds the layer already named.
    if (engine::LayerMask::NameToLayer("Road") < 0) engine::LayerMask::SetLayerName(8, "Road");
    game::RegisterRacingTemplates();
    scene_.CreateObject("TableLoader").AddComponent<game::TableLoader>();
    scene_.CreateObject("TimerManager").AddComponent<game::TimerManager>();
    loop_.AddHook(engine::FrameLoop::Phase::Input, [this] {
        // The new input frame opens before the queued edges are fed, so they belong to this frame.
        engine::Input::BeginFrame();
        for (auto& feed : pending_)
            feed();
        // Without this, old edges would be fed again every frame.
        pending_.clear();
    });
    physics_.Attach(loop_);
    engine::TweenManager::Instance().Attach(loop_);

    engine::GameObject& root = scene_.CreateObject("CarParent");
    root.AddComponent<engine::Rigidbody>().setAngularDrag(5);
    game::car_models::AddCarColliders(root);
    car_ = &root.AddComponent<game::CarController>();
    game::CarItem item;
    item.ID = carLevel;
    item.Speed = topSpeed;
    // Skips the path's first five characters and keeps the next five.
    item.car_path = game::car_models::PathOf(carLevel).substr(5, 5);
    engine::GameObject* model =
        engine::Instantiate(scene_, game::car_models::PathOf(carLevel), &root.transform());
    car_->TakeModel(item, *model);
}

RaceRig::~RaceRig() {
    // Physics leaves the loop before the scene it works on is unloaded.
    physics_.Detach();
    scene_.Unload();
    engine::TweenManager::Instance().Reset();
    engine::Input::Reset();
}

namespace {
engine::GameObject& MakeBox(engine::Scene& scene, const engine::Vector3& min,
                            const engine::Vector3& max, const char* name, int layer) {
    engine::GameObject& o = scene.CreateObject(name);
    // The box is centred between its corners: min (0, -1, -10) and max (20, 0, 0) give centre (10,
    // -0.5, -5) and size (20, 1, 10).
    o.transform().setPosition((min + max) * 0.5f);
    o.AddComponent<engine::BoxCollider>().setSize(max - min);
    o.setLayer(layer);
    return o;
}
}  // namespace

engine::GameObject& RaceRig::Road(const engine::Vector3& min, const engine::Vector3& max,
                                  const char* name) {
    return MakeBox(scene_, min, max, name, engine::LayerMask::NameToLayer("Road"));
}

engine::GameObject& RaceRig::Block(const engine::Vector3& min, const engine::Vector3& max,
                                   const char* name) {
    return MakeBox(scene_, min, max, name, 0);
}

void RaceRig::Ready(const engine::Vector3& position) {
    root().transform().setPosition(position);
    car_->GameReady(game::GameModel::normal);
    Run(0.2f);
}

void RaceRig::StartAt(const engine::Vector3& position) {
    Ready(position);
    car_->CarStart();
}

void RaceRig::Frame() {
    clock_.Advance(kStep);
    loop_.RunFrame();
}

void RaceRig::Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.2 s gives 10 frames even if the float quotient
    // falls just short.
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i)
        Frame();
}

int RaceRig::RunUntil(const std::function<bool()>& done, float limit) {
    const int frames = static_cast<int>(limit / kStep);
    for (int i = 1; i <= frames; ++i) {
        // The frame runs before the check, so a condition that already holds still returns 1.
        Frame();
        if (done()) return i;
    }
    return -1;
}

void RaceRig::Press() {
    pending_.push_back([] { engine::Input::FeedKey(engine::KeyCode::Space, true); });
}

void RaceRig::Release() {
    pending_.push_back([] { engine::Input::FeedKey(engine::KeyCode::Space, false); });
}

void RaceRig::Tap() {
    Press();
    Release();
}

}  // namespace game_test
