/*
 * Runs the game scene for tests without a window, one hand-stepped frame at a time. Start resets
 * the process-wide statics, binds the stored profile to PlayerPrefs, builds the scene and attaches
 * the frame hooks; Run and Stall then drive that loop. Close tears the run down but leaves the
 * profile folder, so the next Start continues from it. The path and text helpers look up controls
 * on the main panel and need a started world.
 */
#include "tests/game/scene/GameWorld.h"

#include "app/FrameHooks.h"

#include "engine/base/DateTime.h"
#include "engine/base/SourceData.h"
#include "engine/java/JavaBridge.h"
#include "engine/time/FrameEnd.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/Slot.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/racing/hub/GameController.h"
#include "tests/support/SignedInToday.h"

namespace game_test {
namespace {

// What a new process starts with: the statics of the game's services back to their start.
void ResetProcess() {
    game::UIManager::Instance().Reset();
    game::TimerManager::ClearTimer();
    game::SlotPanel::hasInited = false;
    game::Slot::goldNum = 0;
    game::Slot::basevalue = 0;
    engine::TweenManager::Instance().Reset();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::FrameEnd::Clear();
}

}  // namespace

GameWorld::GameWorld() = default;
GameWorld::GameWorld(std::filesystem::path folder) : sharedFolder_(std::move(folder)) {}

GameWorld::~GameWorld() {
    // After an explicit Close game_ is null, so the game isn't quit twice.
    if (game_) Close();
}

bool GameWorld::Start(const game::GameSceneOptions& options, bool acceptConsent) {
    ResetProcess();
    store_ = engine::KeyValueStore::Open(profileFolder());
    if (!store_) return false;
    engine::PlayerPrefs::Bind(store_.get());
    // Seeds only a profile that lacks the key, so a second Start keeps what the earlier run
    // stored.
    if (tutorialDone && !engine::PlayerPrefs::HasKey(game::profile_keys::kIsGuide)) {
        engine::PlayerPrefs::SetInt(game::profile_keys::kIsGuide, 1);
        // A returning player who has signed in today: the calendar stays shut.
        if (!engine::PlayerPrefs::HasKey("QianDaoTime"))
            zorvan_test::SignedInToday(engine::PlayerPrefs::Store());
    }
    scene_ = std::make_unique<engine::Scene>();
    clock_.Set(0);
    loop_ = std::make_unique<engine::FrameLoop>(*scene_, clock_);
    physics_ = std::make_unique<engine::PhysicsWorld>(*scene_);
    game::GameSceneOptions o = options;
    if (o.dataDir.empty()) o.dataDir = engine::SourceDataDir();
    game_ = game::GameScene::Build(*scene_, o);
    if (!game_) return false;
    // The frame the program runs around the game.
    events_ = std::make_unique<engine::EventSystem>(*scene_);
    // Added before AttachFrameHooks so that it runs ahead of the store's commit.
    if (beforeCommit) {
        loop_->AddHook(engine::FrameLoop::Phase::EndOfFrame, [this] { beforeCommit(); });
    }
    app::AttachFrameHooks(*loop_, {*events_, *physics_, store_.get(), [this] {
                                       if (onInput) onInput();
                                       // The exchange empties keys_ before feeding, so a queued
                                       // key reaches one frame only, with its press and release
                                       // together.
                                       for (engine::KeyCode key : std::exchange(keys_, {})) {
                                           engine::Input::FeedKey(key, true);
                                           engine::Input::FeedKey(key, false);
                                       }
                                   }});
    Frame();
    if (acceptConsent) {
        // A profile that shows no consent screen still counts as a successful start.
        engine::GameObject* consent = scene_->Find(kConsent);
        if (consent && !AcceptConsent()) return false;
    }
    return true;
}

bool GameWorld::AcceptConsent() {
    const std::string consent = kConsent;
    if (!events().Click(consent + "/Body/Agree/HasRead")) return false;
    // Lets the game process the ticked box before Enter is clicked.
    Frame();
    if (!events().Click(consent + "/Body/Enter")) return false;
    Frame();
    return true;
}

void GameWorld::Close() {
    if (game_) game_->Quit();
    game_.reset();
    events_.reset();
    if (scene_) scene_->Unload();
    physics_.reset();
    loop_.reset();
    scene_.reset();
    // Unbound before the store is freed, or PlayerPrefs would keep a dangling pointer.
    engine::PlayerPrefs::Bind(nullptr);
    store_.reset();
}

void GameWorld::Run(double seconds) {
    // Whole frames: a run of 30 s is 1800 frames.
    long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < std::max(1L, frames); ++i)
        loop_->StepManual(clock_, kFrame);
}

void GameWorld::Stall(double seconds) {
    loop_->StepManual(clock_, seconds);
}

game::MainPanel& GameWorld::Main() {
    return *game::UIManager::Instance().GetPanel<game::MainPanel>(game::PanelType::MainPanel);
}

std::string GameWorld::MainPath(std::string_view control) {
    return "Canvas/Panel/MainPanel(Clone)/" + std::string(control);
}

std::string GameWorld::CellPath(int index) {
    // Already a full scene path, so pass it to events().Click or Drag; GameWorld::Click would
    // prefix the main panel a second time.
    return MainPath("GridRoot/MergeGrid(Clone)/Cells/Slot" + std::to_string(index));
}

std::string GameWorld::TextOf(std::string_view control) {
    engine::Transform* t = Main().transform().Find(control);
    engine::Text* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
    // A missing control yields a marker with its name, so a failed text comparison shows which
    // path was wrong.
    return text ? text->text() : "<no text at " + std::string(control) + ">";
}

bool GameWorld::ActiveSelf(std::string_view control) {
    engine::Transform* t = Main().transform().Find(control);
    // False also means the control wasn't found, so a false result alone doesn't prove that it
    // exists and is hidden.
    return t && t->gameObject().activeSelf();
}

}  // namespace game_test
