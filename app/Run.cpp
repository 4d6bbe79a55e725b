#include "app/Run.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/ScriptDriver.h"
#include "app/TestScene.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/CanvasBatch.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace app {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;

// Reads and parses the script of the command line; false (with the reasons on stderr) when it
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
    for (const std::string& e : parsed.errors)
        engine::Log::Error("Script " + options.scriptFile + " " + e);
    if (!parsed.errors.empty()) return false;
    out.emplace(std::move(parsed.actions));
    return true;
}

// The clock of the run and how a frame advances it.
struct RunClock {
    std::unique_ptr<engine::Clock> clock;
    engine::ManualClock* manual = nullptr;
    explicit RunClock(bool fixedStep) {
        if (fixedStep) {
            auto m = std::make_unique<engine::ManualClock>();
            manual = m.get();
            clock = std::move(m);
        } else {
            clock = std::make_unique<engine::RealClock>();
        }
    }
    void BeforeFrame() {
        if (manual) manual->Advance(kFixedFrame);
    }
};

// Whether the frame and time budget of the command line is spent.
bool BudgetSpent(const Options& o, long frames) {
    if (o.frames && frames >= *o.frames) return true;
    if (o.seconds && engine::Time::unscaledTime() >= *o.seconds) return true;
    return false;
}

// The script's view of the app: pointer and keys go to the game's input, screenshots wait for
// the frame to be drawn.
class AppScriptTarget : public ScriptTarget {
  public:
    std::optional<engine::Vector2> ResolveWidget(std::string_view path) override {
        (void)path;
        return std::nullopt;
    }
    void PointerDown(engine::Vector2) override {}
    void PointerMove(engine::Vector2) override {}
    void PointerUp(engine::Vector2) override {}
    void RaceButton(bool) override {}
    void KeyDown(engine::Key) override {}
    void KeyUp(engine::Key) override {}
    void Screenshot(const std::string& file) override { screenshots.push_back(file); }
    void Quit() override { quit = true; }

    std::vector<std::string> screenshots;
    bool quit = false;
};

}  // namespace

void BuildContent(engine::Scene& scene, const Options& options) {
    if (!options.dataDir.empty()) engine::Audio::SetDataDir(options.dataDir);
    if (options.testScene) BuildTestScene(scene);
}

int RunHeadless(const Options& options) {
    std::optional<ScriptDriver> script;
    if (!LoadScript(options, script)) return 2;
    engine::Audio::SetBackend(nullptr);
    engine::Scene scene;
    scene.MakeCurrent();
    RunClock clock(options.fixedStep);
    engine::FrameLoop loop(scene, *clock.clock);
    AppScriptTarget target;
    loop.AddHook(engine::FrameLoop::Phase::Input, [&] {
        if (script) script->Step(target, engine::Time::unscaledTime());
    });
    loop.AddHook(engine::FrameLoop::Phase::EndOfFrame,
                 [] { engine::Audio::Advance(engine::Time::unscaledDeltaTime()); });
    BuildContent(scene, options);

    bool budget = options.frames || options.seconds;
    long frames = 0;
    while (!target.quit && !BudgetSpent(options, frames)) {
        // Without a budget or a script, a headless run is one frame.
        if (!budget && !script && frames >= 1) break;
        if (!budget && script && script->finished()) break;
        clock.BeforeFrame();
        loop.RunFrame();
        ++frames;
    }
    if (!target.screenshots.empty() || !options.screenshotFile.empty()) {
        engine::Log::Warning("Screenshots need a window; none taken in a headless run");
    }
    scene.Unload();
    return 0;
}

int RunWindowed(const Options& options) {
    std::optional<ScriptDriver> script;
    if (!LoadScript(options, script)) return 2;

    engine::WindowOptions wo;
    wo.width = options.windowWidth;
    wo.height = options.windowHeight;
    wo.vsync = !options.fixedStep;
    std::unique_ptr<engine::Window> window = engine::Window::Create(wo);
    if (!window) return 1;
    std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create();
    if (!renderer) return 1;
    engine::TextRenderer text;
    if (auto mixer = engine::CreateMixerBackend()) {
        engine::Audio::SetBackend(std::move(mixer));
    } else {
        engine::Audio::SetBackend(nullptr);
    }

    engine::Scene scene;
    scene.MakeCurrent();
    RunClock clock(options.fixedStep);
    engine::FrameLoop loop(scene, *clock.clock);
    AppScriptTarget target;
    bool quit = false;
    loop.AddHook(engine::FrameLoop::Phase::Input, [&] {
        for (const engine::WindowEvent& e : window->PollEvents()) {
            if (e.type == engine::WindowEvent::Type::Quit) quit = true;
        }
        if (script) script->Step(target, engine::Time::unscaledTime());
    });
    loop.AddHook(engine::FrameLoop::Phase::EndOfFrame,
                 [] { engine::Audio::Advance(engine::Time::unscaledDeltaTime()); });

    engine::CanvasBatch batch;
    auto draw = [&] {
        int w = window->drawableWidth(), h = window->drawableHeight();
        engine::Viewport full{0, 0, w, h};
        renderer->BeginFrame(w, h, full);
        renderer->DrawScene(scene);
        // The canvas keeps its aspect: the reference area fits the window, the rest extends it.
        engine::Viewport fit = engine::Viewport::Fit(w, h, 720, 1280);
        float scale = fit.width > 0 ? static_cast<float>(fit.width) / 720.0f : 1.0f;
        batch.Clear();
        batch.width = static_cast<float>(w) / scale;
        batch.height = static_cast<float>(h) / scale;
        scene.ForEachComponent([&](engine::Component& c) {
            if (auto* p = dynamic_cast<engine::CanvasPainter*>(&c); p && p->isActiveAndEnabled()) {
                p->Paint(batch, text);
            }
        });
        renderer->DrawCanvas(batch);
    };
    auto save = [&](const std::string& file) {
        std::error_code ec;
        std::filesystem::path parent = std::filesystem::path(file).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        engine::Bitmap shot = renderer->ReadPixels();
        if (engine::WritePng(file, shot)) engine::Log::Info("Screenshot: " + file);
    };
    loop.AddHook(engine::FrameLoop::Phase::Render, [&] {
        // Minimised: the game goes on, nothing is drawn.
        if (window->minimized()) {
            target.screenshots.clear();
            return;
        }
        draw();
        for (const std::string& f : target.screenshots)
            save(f);
        target.screenshots.clear();
        renderer->EndFrame();
        window->SwapBuffers();
    });
    BuildContent(scene, options);

    long frames = 0;
    while (!quit && !target.quit && !BudgetSpent(options, frames)) {
        clock.BeforeFrame();
        loop.RunFrame();
        ++frames;
    }
    if (!options.screenshotFile.empty()) {
        draw();  // the scene as the last frame left it
        save(options.screenshotFile);
    }
    scene.Unload();
    engine::Audio::SetBackend(nullptr);
    return 0;
}

}  // namespace app
