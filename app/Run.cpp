#include "app/Run.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "app/FrameHooks.h"
#include "app/FramePacer.h"
#include "app/ProfileNotice.h"
#include "app/ScriptDriver.h"
#include "app/TestScene.h"
#include "engine/audio/Audio.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/java/JavaBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Bitmap.h"
#include "engine/render/CanvasBatch.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "game/GameScene.h"
#include "game/SeamWiring.h"
#include "game/core/data/TextAssets.h"
#include "game/core/panels/PanelPreview.h"
#include "game/core/services/UrlOpener.h"
#include "game/core/ui/PanelType.h"
#include "game/core/ui/UIManager.h"
#include "game/platform/sdk/RuxCfgApi.h"
#include "game/platform/services/PlatformServices.h"
#include "game/racing/bot/BotRace.h"
#include "game/track/road/RoadPreview.h"

namespace app {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;

// Reads and parses the script of the command line; false (with the reasons logged) when it
// cannot be used.
bool LoadScript(const Options& options, std::optional<ScriptDriver>& out) {
    if (options.scriptFile.empty()) return true;
    std::ifstream in(options.scriptFile);
    if (!in) {
        engine::Log::Error("Script: cannot read " + options.scriptFile);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScriptDriver::ParseResult parsed = ScriptDriver::Parse(text.str());
    for (const std::string& e : parsed.errors) {
        engine::Log::Error("Script " + options.scriptFile + " " + e);
    }
    if (!parsed.errors.empty()) return false;
    out.emplace(std::move(parsed.actions));
    return true;
}

// The parts of a run shared by the headless and the windowed one: the scene, its clock and
// loop, the UI's input and events, and the script.
class Session : public ScriptTarget {
  public:
    explicit Session(const Options& o)
        : options_(o),
          clock_(MakeClock(o.fixedStep || (o.bot && o.headless))),
          loop_(scene_, *clock_),
          events_(scene_),
          physics_(scene_) {
        scene_.MakeCurrent();
        engine::Input::Reset();
    }
    ~Session() override {
        scene_.Unload();
        engine::Input::Reset();
        // The store commits what is pending, durably, when it closes.
        engine::PlayerPrefs::Bind(nullptr);
        store_.reset();
        if (options_.clock) engine::DateTime::SetNowOverride(std::nullopt);
    }

    // The script, then the profile: 0, or the exit code of a run that cannot go on (2: the
    // script; 1: the profile is in use by another copy of the game).
    int Start() {
        if (!LoadScript(options_, script_)) return 2;
        if (!OpenStore()) return 1;
        if (options_.clock) engine::DateTime::SetNowOverride(options_.clock);
        engine::PlayerPrefs::Bind(store_.get());
        return 0;
    }
    // The game's content is up: tell the player when this run's progress is not kept.
    void ShowNotice() {
        if (!notice_.empty()) ShowProfileNotice(scene_, notice_);
    }
    engine::Scene& scene() { return scene_; }
    engine::FrameLoop& loop() { return loop_; }

    // The size of the screen the canvases fill, in pixels.
    void SetScreen(float width, float height) {
        screen_ = {width, height};
        for (engine::Canvas* c : engine::Canvas::AllIn(scene_))
            c->SetScreenSize(width, height);
    }
    // Sizes the canvases made or shown since the last sizing; the others fit the screen already.
    void SizeNewCanvases() {
        for (engine::Canvas* c : engine::Canvas::AllIn(scene_))
            if (c->screenSize() != screen_) c->SetScreenSize(screen_.x, screen_.y);
    }
    engine::Vector2 screen() const { return screen_; }
    float canvasScale() const {
        return std::min(screen_.x / engine::Canvas::kReferenceWidth,
                        screen_.y / engine::Canvas::kReferenceHeight);
    }

    // The frame's hooks (AttachFrameHooks); the window's events come in through `feed`, then
    // the script acts.
    void AttachHooks(std::function<void()> feed) {
        AttachFrameHooks(loop_,
                         {events_, physics_, store_.get(), [this, feed] {
                              SizeNewCanvases();
                              if (options_.clock)
                                  engine::DateTime::SetNowOverride(
                                      options_.clock->AddSeconds(engine::Time::unscaledTime()));
                              if (feed) feed();
                              if (script_) script_->Step(*this, engine::Time::unscaledTime());
                          }});
    }

    // Runs frames until the budget, the script or `stop` ends the run.
    void Run(const std::function<bool()>& stop) {
        bool budget = options_.frames || options_.seconds;
        long frames = 0;
        while (!quit_ && !(stop && stop())) {
            if (options_.frames && frames >= *options_.frames) break;
            if (options_.seconds && engine::Time::unscaledTime() >= *options_.seconds) break;
            // Without a budget a headless run ends with its script, or after one frame.
            if (!budget && options_.headless && !options_.bot &&
                (script_ ? script_->finished() : frames >= 1)) {
                break;
            }
            if (manual_) manual_->Advance(kFixedFrame);
            loop_.RunFrame();
            ++frames;
        }
        // The run's pace, for checks of the frame rate and the idle load.
        const double seconds = engine::Time::unscaledTime();
        engine::Log::Info("Run: " + std::to_string(frames) + " frames in " +
                          std::to_string(seconds) + " s" +
                          (seconds > 0 ? " (" + std::to_string(frames / seconds) + " per second)"
                                       : std::string()));
    }

    std::vector<std::string> TakeScreenshots() { return std::exchange(screenshots_, {}); }

    // ScriptTarget: points are canvas units from the top left; the UI's are screen pixels
    // from the bottom left.
    std::optional<engine::Vector2> ResolveWidget(std::string_view path) override {
        engine::Vector2 s;
        if (!events_.ScreenPointOf(path, s)) return std::nullopt;
        float k = canvasScale();
        return engine::Vector2(s.x / k, (screen_.y - s.y) / k);
    }
    void PointerDown(engine::Vector2 p) override {
        engine::Input::FeedMousePosition(ToScreen(p));
        engine::Input::FeedMouseButton(0, true);
    }
    void PointerMove(engine::Vector2 p) override { engine::Input::FeedMousePosition(ToScreen(p)); }
    void PointerUp(engine::Vector2 p) override {
        engine::Input::FeedMousePosition(ToScreen(p));
        engine::Input::FeedMouseButton(0, false);
    }
    void RaceButton(bool down) override { engine::Input::FeedKey(engine::KeyCode::Space, down); }
    void KeyDown(engine::KeyCode k) override { engine::Input::FeedKey(k, true); }
    void KeyUp(engine::KeyCode k) override { engine::Input::FeedKey(k, false); }
    void TypeText(const std::string& utf8) override { engine::Input::FeedText(utf8); }
    void Screenshot(const std::string& file) override { screenshots_.push_back(file); }
    void Quit() override { quit_ = true; }
    bool OpenPanel(std::string_view name) override {
        for (size_t i = 0; i < game::kPanelTypeNames.size(); ++i) {
            if (game::kPanelTypeNames[i] != name) continue;
            game::BasePanel* panel =
                game::UIManager::Instance().GetPanel(static_cast<game::PanelType>(i));
            if (!panel) return false;
            panel->OnEnter();
            return true;
        }
        return false;
    }

  private:
    std::unique_ptr<engine::Clock> MakeClock(bool fixedStep) {
        if (!fixedStep) return std::make_unique<engine::RealClock>();
        auto m = std::make_unique<engine::ManualClock>();
        manual_ = m.get();
        return m;
    }
    // The player's store: --profile, else the user's data folder, locked for this process. In
    // memory, with a notice, when asked for, when the profile may not be written (it is loaded,
    // never changed) or when it cannot be opened; false when another copy of the game has it.
    // The renderer's test scene and the panel preview keep nothing.
    bool OpenStore() {
        if (options_.testScene || options_.panelPreview) {
            store_ = engine::KeyValueStore::OpenInMemory();
            return true;
        }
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
        if (error == engine::KeyValueStore::OpenError::InUse) {
            const std::string message =
                "The profile in " + folder.string() +
                " is in use by another copy of the game. Close it first, or start with "
                "--temporary-profile to play without saving.";
            engine::Log::Error("Profile: " + message);
            std::fprintf(stderr, "zorvan: %s\n", message.c_str());
            return false;
        }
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
    engine::Vector2 ToScreen(engine::Vector2 canvas) const {
        float k = canvasScale();
        return {canvas.x * k, screen_.y - canvas.y * k};
    }

    const Options& options_;
    engine::ManualClock* manual_ = nullptr;
    engine::Scene scene_;
    std::unique_ptr<engine::Clock> clock_;
    engine::FrameLoop loop_;
    engine::EventSystem events_;
    engine::PhysicsWorld physics_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::string notice_;
    std::optional<ScriptDriver> script_;
    engine::Vector2 screen_{engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};
    std::vector<std::string> screenshots_;
    bool quit_ = false;
};

// Texts measured with the real font while it lives.
class MeasurerInstall {
  public:
    explicit MeasurerInstall(engine::TextRenderer& text) {
        if (text.ok())
            engine::TextMeasurer::Install(std::make_shared<engine::FontTextMeasurer>(text));
    }
    ~MeasurerInstall() { engine::TextMeasurer::Install(nullptr); }
};

}  // namespace

Content::Content() = default;
Content::Content(Content&&) noexcept = default;
Content& Content::operator=(Content&&) noexcept = default;
Content::~Content() = default;

Content BuildContent(engine::Scene& scene, const Options& options, std::function<void()> quit) {
    Content content;
    if (!options.dataDir.empty()) {
        engine::Audio::SetDataDir(options.dataDir);
        game::TextAssets::SetRoot(options.dataDir);
    }
    if (options.testScene) {
        BuildTestScene(scene);
        return content;
    }
    if (options.panelPreview) {
        game::UseSystemBrowser();  // the legal links open in the desktop's browser
        game::BuildPanelPreview(scene);
        return content;
    }
    if (options.seed) engine::Random::Shared().Seed(static_cast<uint32_t>(*options.seed));
    if (!options.promoConsole.empty())
        game::platform::Settings().promoConsoleUrl = options.promoConsole;
    if (options.roadPreview > 0) {
        content.ok = game::BuildRoadPreview(
            scene, options.roadPreview,
            options.roadFromAbove ? game::RoadPreviewView::Above : game::RoadPreviewView::Race);
        return content;
    }
    game::GameSceneOptions go;
    go.dataDir = options.dataDir;
    go.quit = std::move(quit);
    go.testerPanel = options.testerPanel;
    go.openUrl = [](const std::string& url) { game::OpenInBrowser(url); };
    content.game = game::GameScene::Build(scene, go);
    content.ok = content.game != nullptr;
    return content;
}

// The revive offer needs ad buttons, which a desktop build without the store's
// configuration keeps hidden; a crash run lifts that as a store build would.
static void AllowRevives() {
    game::Rux::CFG::Api::setShield(false);
}

int RunHeadless(const Options& options, const ContentBuilder& build) {
    engine::Audio::SetBackend(nullptr);
    engine::TextRenderer text;
    MeasurerInstall measurer(text);
    Session session(options);
    if (const int refused = session.Start()) return refused;
    game::BotRace bot;
    bot.crashFirst = options.botCrash;
    bot.endless = options.botEndless;
    if (options.botEndless) bot.limit = options.botMinutes > 0 ? 60.0 * options.botMinutes : 1e9;
    bot.multiplayer = options.botMulti;
    if (options.botCrash) AllowRevives();
    session.AttachHooks(options.bot ? std::function<void()>([&bot] { bot.Feed(); }) : nullptr);
    Content content = build(session.scene(), options, [&session] { session.Quit(); });
    if (!content.ok) return 1;
    if (content.game) session.ShowNotice();
    session.SetScreen(engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight);
    if (options.bot) {
        if (!content.game || !bot.Start(options.botLevel, options.botCar)) return 1;
        const auto began = std::chrono::steady_clock::now();
        session.Run([&bot] { return bot.Done(); });
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        for (const game::BotRace::Sample& sample : bot.samples())
            std::printf("%s\n", game::BotRace::SampleLine(sample).c_str());
        std::printf("%s\n", game::BotRace::Line(bot.result(), wall).c_str());
        std::fflush(stdout);
    } else {
        session.Run(nullptr);
    }
    if (content.game) content.game->Quit();  // a last save, whatever ended the run
    if (!session.TakeScreenshots().empty() || !options.screenshotFile.empty()) {
        engine::Log::Warning("Screenshots need a window; none taken in a headless run");
    }
    return 0;
}

int RunWindowed(const Options& options, const ContentBuilder& build) {
    engine::WindowOptions wo;
    wo.width = options.windowWidth;
    wo.height = options.windowHeight;
    wo.vsync = !options.fixedStep;
    std::unique_ptr<engine::Window> window = engine::Window::Create(wo);
    if (!window) return 1;
    std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create();
    if (!renderer) return 1;
    engine::TextRenderer text;
    MeasurerInstall measurer(text);
    auto mixer = engine::CreateMixerBackend();
    engine::Audio::SetBackend(std::move(mixer));  // none: the null backend

    {
        Session session(options);
        if (const int refused = session.Start()) return refused;
        bool closed = false;
        game::BotRace bot;
        bot.multiplayer = options.botMulti;
        session.AttachHooks([&] {
            if (options.bot) bot.Feed();
            for (const engine::WindowEvent& e : window->PollEvents()) {
                using T = engine::WindowEvent::Type;
                // Window pixels (y down) to screen pixels (y up).
                engine::Vector2 p{e.position.x,
                                  static_cast<float>(window->drawableHeight()) - e.position.y};
                switch (e.type) {
                    case T::Quit:
                        closed = true;
                        break;
                    case T::PointerDown:
                        engine::Input::FeedMousePosition(p);
                        engine::Input::FeedMouseButton(0, true);
                        break;
                    case T::PointerUp:
                        engine::Input::FeedMousePosition(p);
                        engine::Input::FeedMouseButton(0, false);
                        break;
                    case T::PointerMove:
                        engine::Input::FeedMousePosition(p);
                        break;
                    case T::KeyDown:
                        if (!e.repeat) engine::Input::FeedKey(e.key, true);
                        break;
                    case T::KeyUp:
                        engine::Input::FeedKey(e.key, false);
                        break;
                    case T::Resized:
                        break;
                }
            }
            session.SetScreen(static_cast<float>(window->drawableWidth()),
                              static_cast<float>(window->drawableHeight()));
        });

        engine::CanvasDrawer drawer(text);
        engine::CanvasBatch batch;
        auto draw = [&] {
            int w = window->drawableWidth(), h = window->drawableHeight();
            renderer->BeginFrame(w, h, engine::Viewport{0, 0, w, h});
            renderer->DrawScene(session.scene());
            drawer.Draw(session.scene(), batch);
            if (batch.width <= 0 || batch.height <= 0 ||
                engine::Canvas::AllIn(session.scene()).empty()) {
                float k = session.canvasScale();
                batch.width = static_cast<float>(w) / k;
                batch.height = static_cast<float>(h) / k;
            }
            session.scene().ForEachComponent([&](engine::Component& c) {
                auto* p = dynamic_cast<engine::CanvasPainter*>(&c);
                if (p && p->isActiveAndEnabled()) p->Paint(batch, text);
            });
            batch.RefreshTexture(text.atlasTexture());
            renderer->DrawCanvas(batch);
        };
        auto save = [&](const std::string& file) {
            std::error_code ec;
            std::filesystem::path parent = std::filesystem::path(file).parent_path();
            if (!parent.empty()) std::filesystem::create_directories(parent, ec);
            engine::Bitmap shot = renderer->ReadPixels();
            if (engine::WritePng(file, shot)) engine::Log::Info("Screenshot: " + file);
        };
        // A run on the manual clock goes as fast as it can; a real one never outpaces the
        // display.
        std::optional<FramePacer> pacer;
        if (!options.fixedStep) {
            pacer.emplace(window->refreshRate(), window->vsync());
            engine::Log::Info("Window: " + std::to_string(1.0 / pacer->period()) + " Hz, vsync " +
                              (window->vsync() ? "asked" : "off"));
        }
        auto pace = [&] {
            if (!pacer) return;
            using Clock = std::chrono::steady_clock;
            const bool capped = pacer->capping();
            const double now =
                std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
            const double sleep = pacer->Wait(now);
            if (pacer->capping() && !capped)
                engine::Log::Info("Window: the swap does not wait for the display; frames capped");
            if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
        };
        session.loop().AddHook(engine::FrameLoop::Phase::Render, [&] {
            // Minimised: the game goes on, nothing is drawn.
            if (window->minimized()) {
                if (!session.TakeScreenshots().empty()) {
                    engine::Log::Warning("Screenshot skipped: the window is minimised");
                }
                pace();
                return;
            }
            draw();
            for (const std::string& f : session.TakeScreenshots())
                save(f);
            renderer->EndFrame();
            window->SwapBuffers();
            pace();
        });
        Content content = build(session.scene(), options, [&session] { session.Quit(); });
        if (!content.ok) return 1;
        if (content.game) session.ShowNotice();
        session.SetScreen(static_cast<float>(window->drawableWidth()),
                          static_cast<float>(window->drawableHeight()));
        if (!options.botShots.empty()) {
            bot.onMoment = [&session, &options](const std::string& moment) {
                session.Screenshot(options.botShots + "-" + moment + ".png");
            };
        }
        // With a script the bot drives whatever race the script starts, unless --level names
        // its own (started once the script has passed the consent screen).
        if (options.bot && (options.scriptFile.empty() || options.botLevelGiven) &&
            !(content.game && bot.Start(options.botLevel, options.botCar))) {
            return 1;
        }
        bot.crashFirst = options.botCrash;
        bot.races = options.botRaces;
        bot.endless = options.botEndless;
        // A window run drives for the minutes given and then lets go, so the run ends.
        if (options.botEndless && options.botMinutes > 0) bot.limit = 60.0 * options.botMinutes;
        bot.afterConsent = !options.scriptFile.empty();
        if (options.botCrash) AllowRevives();
        // A bot run that takes pictures ends with the last, back on the main screen.
        session.Run([&] {
            return closed || (options.bot && !options.botShots.empty() && bot.mainShotTaken());
        });
        if (options.bot) std::printf("%s\n", game::BotRace::Line(bot.result(), 0).c_str());
        std::fflush(stdout);
        if (content.game) content.game->Quit();  // window closed or quit: a last save
        if (!options.screenshotFile.empty()) {
            draw();  // the scene as the last frame left it
            save(options.screenshotFile);
        }
    }
    engine::Audio::SetBackend(nullptr);
    return 0;
}

int Main(int argc, char** argv, const ContentBuilder& build) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), Usage(argv[0]).c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::printf("%s", Usage(argv[0]).c_str());
        return 0;
    }
    return parsed.options->headless ? RunHeadless(*parsed.options, build)
                                    : RunWindowed(*parsed.options, build);
}

}  // namespace app
