#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Input.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "game/GameScene.h"
#include "tests/engine/store/TempFolder.h"

namespace game {
class MainPanel;
}

namespace game_test {

// The real game scene, headless, on a manual clock and a profile in a temporary folder. Start
// and Close act as a start and an end of the program: a second Start reads what the first left.
class GameWorld {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    GameWorld();
    // On the profile in `folder`, which outlives the world (a kill test's shared folder).
    explicit GameWorld(std::filesystem::path folder);
    ~GameWorld();

    // Builds the scene and runs its first frame; false when the game would not start. Unless
    // told otherwise, a new player's consent screen is then accepted as a player would.
    bool Start(const game::GameSceneOptions& options = {}, bool acceptConsent = true);
    // Ticks the consent box and enters the game; false when there is no consent screen up.
    bool AcceptConsent();
    static constexpr const char* kConsent = "Canvas/Panel/FirstStart(Clone)";
    // Closes the window: the last save, then everything of the run is gone.
    void Close();

    // Runs frames of `kFrame` for `seconds` of game time.
    void Run(double seconds);
    void Frame() { Run(kFrame); }
    // One frame `seconds` long, as after a stall: the run's own time, and so the game's clock
    // and the timers, moves by all of it, scaled time by at most the frame loop's largest step.
    void Stall(double seconds);
    // A key pressed and released within the next frame.
    void PressKey(engine::KeyCode key) { keys_.push_back(key); }

    // A profile without a tutorial record starts with the tutorial done and today's sign-in
    // taken, as a returning player's would; tutorial tests clear it (set before Start).
    bool tutorialDone = true;

    // Runs at the end of every frame just before the store's commit (set before Start).
    std::function<void()> beforeCommit;

    engine::Scene& scene() { return *scene_; }
    engine::FrameLoop& loop() { return *loop_; }
    // Runs in every frame's input step, after the frame's input began (a test driver's hand).
    std::function<void()> onInput;
    game::GameScene& game() { return *game_; }
    engine::EventSystem& events() { return *events_; }
    game::MainPanel& Main();

    // The path of a control of the main screen.
    static std::string MainPath(std::string_view control);
    static std::string CellPath(int index);
    bool Click(std::string_view control) { return events().Click(MainPath(control)); }
    // The shown text of a control of the main screen.
    std::string TextOf(std::string_view control);
    bool ActiveSelf(std::string_view control);

    const std::filesystem::path& profileFolder() const {
        return sharedFolder_.empty() ? folder_.Path() : sharedFolder_;
    }
    engine::KeyValueStore& store() { return *store_; }

  private:
    engine::TempFolder folder_;
    std::filesystem::path sharedFolder_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<engine::Scene> scene_;
    engine::ManualClock clock_;
    std::unique_ptr<engine::FrameLoop> loop_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::EventSystem> events_;
    std::unique_ptr<game::GameScene> game_;
    std::vector<engine::KeyCode> keys_;
};

}  // namespace game_test
