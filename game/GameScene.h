#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// Named creation steps, each naming the steps it needs. Run creates them so that every step
// follows all it needs (declaration order otherwise), which makes the order of dependence a
// property of the code rather than of the order in which steps happen to be written down.
// A plan that names an unknown step or goes round in a circle is refused before anything is
// created; a step that fails stops the run there.
class CreationPlan {
  public:
    // Creates the step's objects; false (after logging why) when the game cannot go on.
    using Create = std::function<bool()>;

    void Add(std::string name, std::vector<std::string> needs, Create create);

    struct Result {
        bool ok = false;
        std::vector<std::string> created;  // the steps run, in their order
        std::string error;
    };
    Result Run();

    // The order Run would use; empty, with `error` set, when the plan is refused.
    std::vector<std::string> Order(std::string* error = nullptr) const;

  private:
    struct Step {
        std::string name;
        std::vector<std::string> needs;
        Create create;
    };
    std::vector<Step> steps_;
};

// What the program around the game gives the scene builder.
struct GameSceneOptions {
    // The text assets (tables, car and level tables, name lists); empty: the build tree's data.
    std::filesystem::path dataDir;
    // Ends the program (the SDK's quit); unset: a log line only.
    std::function<void()> quit;
    // Opens a web address; unset: the desktop's browser (unless one is wired already).
    std::function<void(const std::string& url)> openUrl;
    // Shows the tester panel's button whatever the remote configuration says.
    bool testerPanel = false;
    // The level road builder's test mode from this road on (0: off): road after road, 10 s
    // each, a scene reload between two, seen from above with the panels out of sight; no race
    // starts.
    int roadTest = 0;
};

// The game's one scene, with the seams of every subsystem wired (WireSeams): the SDK's
// persistent objects, the canvas, the timer and ad services, the road builders, the car roots,
// the table loader and the scene object "Scripts" with its managers, created in their order of
// dependence (a CreationPlan), with every scene value set here. The race hub's creation opens the
// main screen, which makes the merge grid; the first frame then starts the screen's clock, the
// autosave and the badges.
//
// The program owns the key-value store (bound with engine::PlayerPrefs::Bind before Build and
// committed at the end of every frame), the frame loop with its hooks (app::AttachFrameHooks:
// the UI's event system, the Java bridge's answers, physics, the canvas layout, the tweens),
// the window and the input, and calls:
//   auto game = GameScene::Build(scene, options);   // null: the game cannot start
//   ... loop.RunFrame() every frame ...
//   game->Quit();                                    // when the window closes: a last save
//
// The scene's builder builds the same game again after a reload (Scene::RequestReload, as the
// road builder's test mode asks for): every object not kept across reloads goes and the
// creation steps run again, the profile read again from the store.
class GameScene {
  public:
    // Builds the game into `scene`, which becomes the current scene. Null, after logging why,
    // when the game cannot start (a data table that cannot be read, say).
    static std::unique_ptr<GameScene> Build(engine::Scene& scene, const GameSceneOptions& options);

    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // The window is closing: the profile is saved and flushed.
    void Quit();

    engine::Scene& scene() { return scene_; }

    // The creation steps in the order they ran.
    const std::vector<std::string>& created() const { return created_; }

  private:
    explicit GameScene(engine::Scene& scene);

    engine::Scene& scene_;
    std::vector<std::string> created_;
    bool quit_ = false;
};

}  // namespace game
