/*
 * Runs one play session: it sets up the scene, clock, frame loop and player's store, then drives
 * frames until something ends them. Start must come before AttachHooks, which passes the store's
 * pointer on, and Run comes last. In each frame the hook brings notice, canvas sizes and date up
 * to date, then lets the feed and the script act. The script's calls come back to this class as
 * its target and go on as engine input. Input, PlayerPrefs and the date override are shared by the
 * process, so they are reset for the next session.
 */
#include "app/Session.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/Content.h"
#include "app/FrameHooks.h"
#include "app/FramePacer.h"
#include "app/ProfileNotice.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"

namespace app {
namespace {

// The manual clock moves by this much each frame, however long the frame really took: 60 frames
// are one second of the run.
constexpr double kFixedFrame = 1.0 / 60.0;

// Reads and parses the script of the command line; false (with the reasons logged) when it
// cannot be used.
bool LoadScript(const Options& options, std::optional<ScriptDriver>& out) {
    // No script is a success that leaves `out` empty.
    if (options.scriptFile.empty()) return true;
    ScriptDriver::ParseResult parsed = ScriptDriver::Load(options.scriptFile);
    for (const std::string& e : parsed.errors) {
        engine::Log::Error("Script " + options.scriptFile + " " + e);
    }
    // One bad line refuses the whole script, after all its errors are logged.
    if (!parsed.errors.empty()) return false;
    out.emplace(std::move(parsed.actions));
    return true;
}

}  // namespace

// loop_ takes *clock_, so clock_ must be declared before it. MakeClock also sets manual_ while the
// members are being built; an initialiser of manual_ running after clock_ would undo that. A
// headless bot gets the manual clock even without fixedStep.
Session::Session(const Options& o)
    : options_(o),
      clock_(MakeClock(o.fixedStep || (o.bot && o.headless))),
      loop_(scene_, *clock_),
      events_(scene_),
      physics_(scene_),
      screen_(engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight) {
    scene_.MakeCurrent();
    engine::Input::Reset();
}

// The order matters: the scene goes first, while PlayerPrefs still has its store, and PlayerPrefs
// lets go of the store before it is destroyed.
Session::~Session() {
    scene_.Unload();
    engine::Input::Reset();
    // The store commits what is pending, durably, when it closes.
    engine::PlayerPrefs::Bind(nullptr);
    store_.reset();
    if (options_.clock) engine::DateTime::SetNowOverride(std::nullopt);
}

// Returns 0 or the exit status: 2 for a script that cannot be used, 1 for a profile in use. The
// script comes first, so a bad one ends the run before the profile is opened.
int Session::Start() {
    if (!LoadScript(options_, script_)) return 2;
    if (!OpenStore()) return 1;
    if (options_.clock) engine::DateTime::SetNowOverride(options_.clock);
    engine::PlayerPrefs::Bind(store_.get());
    return 0;
}

// Also lets FollowStore speak from now on; until this call it shows nothing.
void Session::ShowNotice() {
    noticeWanted_ = true;
    if (!notice_.empty()) ShowProfileNotice(scene_, notice_);
}

void Session::FollowStore() {
    if (!noticeWanted_ || !store_) return;
    const engine::KeyValueStore::FileState state = store_->fileState();
    // This runs every frame, so the band is touched only when the state differs from the last one
    // shown.
    if (state == storeStateShown_) return;
    storeStateShown_ = state;
    ShowProfileNotice(scene_, state == engine::KeyValueStore::FileState::Rewritten
                                  ? kRewrittenProfileNotice
                                  : kUnsavedProfileNotice);
}

// The size is kept as well, for canvases made after this call; SizeNewCanvases gives it to them.
void Session::SetScreen(float width, float height) {
    screen_ = {width, height};
    for (engine::Canvas* c : engine::Canvas::AllIn(scene_))
        c->SetScreenSize(width, height);
}

void Session::SizeNewCanvases() {
    for (engine::Canvas* c : engine::Canvas::AllIn(scene_))
        if (c->screenSize() != screen_) c->SetScreenSize(screen_.x, screen_.y);
}

// The smaller ratio lets the whole reference canvas fit. With a 720 x 1280 reference, a 1440 x
// 1280 screen gives min(2, 1) = 1.
float Session::canvasScale() const {
    return std::min(screen_.x / engine::Canvas::kReferenceWidth,
                    screen_.y / engine::Canvas::kReferenceHeight);
}

// The store's pointer is taken now and the hook keeps `this`, so the store must already be open
// and the session must stay where it is while the loop runs.
void Session::AttachHooks(std::function<void()> feed) {
    AttachFrameHooks(loop_, {events_, physics_, store_.get(), [this, feed] {
                                 FollowStore();
                                 SizeNewCanvases();
                                 // Worked out from the fixed starting date each time, so no error
                                 // adds up: 90 s into the run it is that date plus 90 s. Set
                                 // before the feed and the script, so both see this frame's date.
                                 if (options_.clock)
                                     engine::DateTime::SetNowOverride(
                                         options_.clock->AddSeconds(engine::Time::unscaledTime()));
                                 if (feed) feed();
                                 // Comes after the feed, which may change the screen size, so
                                 // paths and points are converted with the current one.
                                 if (script_) script_->Step(*this, engine::Time::unscaledTime());
                             }});
}

// Every limit is tested before a frame, so a budget of 3 frames runs exactly 3, and with two
// limits the first one reached ends the run. `stop` may be empty; a headless bot without a budget
// relies on it or on Quit to end.
void Session::Run(const std::function<bool()>& stop) {
    bool budget = options_.frames || options_.seconds;
    long frames = 0;
    // Headless on the real clock no swap waits for a display: the frames keep a window's pace
    // (its default rate) instead of spinning a core. The manual clock goes as fast as it can.
    std::optional<FramePacer> pace;
    if (options_.headless && !manual_) pace.emplace(FramePacer::kUnknownRefreshHz, false);
    while (!quit_ && !(stop && stop())) {
        if (options_.frames && frames >= *options_.frames) break;
        if (options_.seconds && engine::Time::unscaledTime() >= *options_.seconds) break;
        // Without a budget a headless run ends with its script, or after one frame.
        if (!budget && options_.headless && !options_.bot &&
            (script_ ? script_->finished() : frames >= 1)) {
            break;
        }
        // Moved before the frame, so the first frame already runs one step after the clock's
        // start.
        if (manual_) manual_->Advance(kFixedFrame);
        loop_.RunFrame();
        ++frames;
        if (pace) pace->Sleep();
    }
    // The run's pace, for checks of the frame rate and the idle load.
    const double seconds = engine::Time::unscaledTime();
    // The rate is left out when no time has passed, as it would divide by zero.
    engine::Log::Info("Run: " + std::to_string(frames) + " frames in " +
                      engine::FormatGeneral(seconds) + " s" +
                      (seconds > 0 ? " (" + engine::FormatGeneral(frames / seconds) + " per second)"
                                   : std::string()));
}

// The reverse of ToScreen: screen y runs up, canvas y down. On a 1440 x 2560 screen with scale 2,
// screen point (720, 560) becomes canvas point (360, 1000).
std::optional<engine::Vector2> Session::ResolveWidget(std::string_view path) {
    engine::Vector2 s;
    if (!events_.ScreenPointOf(path, s)) return std::nullopt;
    float k = canvasScale();
    return engine::Vector2(s.x / k, (screen_.y - s.y) / k);
}

// The position is fed before the button, so the press belongs to `p` and not to where the pointer
// was.
void Session::PointerDown(engine::Vector2 p) {
    engine::Input::FeedMousePosition(ToScreen(p));
    engine::Input::FeedMouseButton(0, true);
}

void Session::PointerMove(engine::Vector2 p) {
    engine::Input::FeedMousePosition(ToScreen(p));
}

void Session::PointerUp(engine::Vector2 p) {
    engine::Input::FeedMousePosition(ToScreen(p));
    engine::Input::FeedMouseButton(0, false);
}

// Shares the Space key with the script's `key` lines: pressing Space by such a line ends a hold
// when that key is let go.
void Session::RaceButton(bool down) {
    engine::Input::FeedKey(engine::KeyCode::Space, down);
}

void Session::KeyDown(engine::KeyCode k) {
    engine::Input::FeedKey(k, true);
}

void Session::KeyUp(engine::KeyCode k) {
    engine::Input::FeedKey(k, false);
}

void Session::TypeText(const std::string& utf8) {
    engine::Input::FeedText(utf8);
}

// Without content this is false, and the script reports the panel as missing.
bool Session::OpenPanel(std::string_view name) {
    return content_ && content_->OpenPanel(name);
}

// manual_ only points at the clock that the returned pointer owns. Run takes a set manual_ as the
// sign to advance time itself.
std::unique_ptr<engine::Clock> Session::MakeClock(bool fixedStep) {
    if (!fixedStep) return std::make_unique<engine::RealClock>();
    auto m = std::make_unique<engine::ManualClock>();
    manual_ = m.get();
    return m;
}

// The player's store: --profile, else the user's data folder, locked for this process. In
// memory, with a notice, when asked for, when the profile may not be written (it is loaded,
// never changed) or when it cannot be opened; false when another copy of the game has it.
// The renderer's test scene and the panel preview keep nothing.
bool Session::OpenStore() {
    if (options_.testScene || options_.panelPreview) {
        store_ = engine::KeyValueStore::OpenInMemory();
        return true;
    }
    // Tested before the folder is chosen, so a given profile folder is not opened.
    if (options_.temporaryProfile) {
        engine::Log::Warning(
            "Profile: a temporary profile in memory; nothing of this run is saved");
        store_ = engine::KeyValueStore::OpenInMemory();
        notice_ = kTemporaryProfileNotice;
        return true;
    }
    const std::filesystem::path folder = options_.profileDir.empty()
                                             ? engine::KeyValueStore::DefaultFolder()
                                             : std::filesystem::path(options_.profileDir);
    engine::KeyValueStore::OpenError error = engine::KeyValueStore::OpenError::None;
    store_ = engine::KeyValueStore::Open(folder, &error);
    // Must come before the test for a missing store, which would otherwise let the run go on in
    // memory instead of refusing it.
    if (error == engine::KeyValueStore::OpenError::InUse) {
        const std::string message =
            "The profile in " + folder.string() +
            " is in use by another copy of the game. Close it first, or start with "
            "--temporary-profile to play without saving.";
        engine::Log::Error("Profile: " + message);
        std::fprintf(stderr, "zorvan: %s\n", message.c_str());
        return false;
    }
    // Any other failure falls back to memory, so the run can still be played.
    if (!store_) {
        engine::Log::Error("Profile: cannot open the store in " + folder.string() +
                           "; the progress of this run cannot be saved");
        store_ = engine::KeyValueStore::OpenInMemory();
        notice_ = kNoProfileNotice;
    } else if (store_->ReadOnly()) {
        engine::Log::Warning("Profile: " + store_->FilePath().string() +
                             " may not be written; the progress of this run cannot be saved");
        notice_ = kReadOnlyProfileNotice;
    }
    return true;
}

engine::Vector2 Session::ToScreen(engine::Vector2 canvas) const {
    float k = canvasScale();
    return {canvas.x * k, screen_.y - canvas.y * k};
}

}  // namespace app
