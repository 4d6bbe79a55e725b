#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Clock;
class ManualClock;
}  // namespace engine

namespace app {

class Content;

// The parts of a run shared by the headless and the windowed one: the scene, its clock and
// loop, the UI's input and events, the profile's store and the script. The scene becomes the
// current one and the input starts empty; on destruction the scene unloads, the store commits
// and closes, and the clock of --clock is let go.
class Session : public ScriptTarget {
  public:
    explicit Session(const Options& options);
    ~Session() override;

    // The script, then the profile: 0, or the exit code of a run that cannot go on (2: the
    // script; 1: the profile is in use by another copy of the game).
    int Start();
    // The content the script's "open" reaches; it must outlive the frames run.
    void SetContent(Content& content) { content_ = &content; }
    // The content is up: tell the player when this run's progress is not kept, now and from
    // the frame after the profile's file is found gone (each frame follows the store).
    void ShowNotice();

    engine::Scene& scene() { return scene_; }
    engine::FrameLoop& loop() { return loop_; }

    // The size of the screen the canvases fill, in pixels.
    void SetScreen(float width, float height);
    engine::Vector2 screen() const { return screen_; }
    // Screen pixels per canvas unit.
    float canvasScale() const;

    // The frame's hooks (AttachFrameHooks); the bot's and the window's input comes in through
    // `feed`, then the script acts.
    void AttachHooks(std::function<void()> feed);
    // Runs frames until the budget, the script or `stop` ends the run, then logs its pace.
    void Run(const std::function<bool()>& stop);

    // The pictures asked for since the last call.
    std::vector<std::string> TakeScreenshots() { return std::exchange(screenshots_, {}); }

    // ScriptTarget: points are canvas units from the top left; the UI's are screen pixels
    // from the bottom left.
    std::optional<engine::Vector2> ResolveWidget(std::string_view path) override;
    void PointerDown(engine::Vector2 p) override;
    void PointerMove(engine::Vector2 p) override;
    void PointerUp(engine::Vector2 p) override;
    void RaceButton(bool down) override;
    void KeyDown(engine::KeyCode k) override;
    void KeyUp(engine::KeyCode k) override;
    void TypeText(const std::string& utf8) override;
    void Screenshot(const std::string& file) override { screenshots_.push_back(file); }
    void Quit() override { quit_ = true; }
    bool OpenPanel(std::string_view name) override;

  private:
    std::unique_ptr<engine::Clock> MakeClock(bool fixedStep);
    bool OpenStore();
    // Tells the player when a commit found the profile's file gone, and what became of it.
    void FollowStore();
    // Sizes the canvases made or shown since the last sizing; the others fit the screen already.
    void SizeNewCanvases();
    engine::Vector2 ToScreen(engine::Vector2 canvas) const;

    const Options& options_;
    engine::ManualClock* manual_ = nullptr;
    engine::Scene scene_;
    std::unique_ptr<engine::Clock> clock_;
    engine::FrameLoop loop_;
    engine::EventSystem events_;
    engine::PhysicsWorld physics_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::string notice_;
    bool noticeWanted_ = false;
    engine::KeyValueStore::FileState storeStateShown_ = engine::KeyValueStore::FileState::Kept;
    std::optional<ScriptDriver> script_;
    Content* content_ = nullptr;
    engine::Vector2 screen_;
    std::vector<std::string> screenshots_;
    bool quit_ = false;
};

}  // namespace app
