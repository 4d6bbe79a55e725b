#include "app/Run.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/Session.h"
#include "app/window/RedrawGate.h"
#include "app/window/ScreenDrawer.h"
#include "app/window/Screenshot.h"
#include "app/window/WindowInput.h"
#include "app/window/WindowPace.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDeviceOpener.h"
#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"

namespace app {
namespace {

// Texts measured with the real font while it lives (with the default guesses when there is
// none); the font is opened by the first text measured.
class MeasurerInstall {
  public:
    explicit MeasurerInstall(engine::TextRenderer& text) {
        engine::TextMeasurer::Install(std::make_shared<engine::FontTextMeasurer>(text));
    }
    ~MeasurerInstall() { engine::TextMeasurer::Install(nullptr); }
};

// Since Main began: the start-up figures of the log.
const auto kStarted = std::chrono::steady_clock::now();

long MillisecondsSinceStart() {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - kStarted)
                                 .count());
}

// The content's bot fed every frame, before the window's events and the script.
std::function<void()> FeedOf(RunBot* bot) {
    return bot ? std::function<void()>([bot] { bot->Feed(); }) : nullptr;
}

// One headless run of the content to its end (the bot's, the script's or the frame budget's).
// `reported`, when given, is set once the bot has printed its line.
int RunHeadlessOnce(const Options& options, const MakeContent& make, bool* reported = nullptr) {
    Session session(options);
    if (const int refused = session.Start()) return refused;
    std::unique_ptr<Content> content = make(options);
    session.SetContent(*content);
    RunBot* bot = content->bot();
    session.AttachHooks(FeedOf(bot));
    if (!content->Build(session.scene(), [&session] { session.Quit(); })) return 1;
    if (content->showsProfileNotice()) session.ShowNotice();
    session.SetScreen(engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight);
    if (bot && !bot->Start([&session](const std::string& f) { session.Screenshot(f); })) return 1;
    const auto began = std::chrono::steady_clock::now();
    session.Run(bot ? std::function<bool()>([bot] { return bot->Done(); }) : nullptr);
    if (bot) {
        bot->Report(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        if (reported) *reported = true;
    }
    content->Quit();  // a last save, whatever ended the run
    if (!session.TakeScreenshots().empty() || !options.screenshotFile.empty()) {
        engine::Log::Warning("Screenshots need a window; none taken in a headless run");
    }
    return bot ? bot->ExitStatus() : 0;
}

// --levels: every level of the range in turn, each a run of its own on a new profile, in this
// one process (a sweep of thousands of races pays the process's start once). A level that
// cannot start (or whose bot had nothing to race) says so on its line and the next goes on; the
// exit code is the first such level's.
int RunHeadlessLevels(const Options& options, const MakeContent& make) {
    int status = 0;
    for (int level = options.botLevel; level <= options.botLevelTo; ++level) {
        Options one = options;
        one.botLevel = level;
        one.botLevelTo = 0;
        std::filesystem::path profile;
        if (!options.profileDir.empty()) {
            profile = std::filesystem::path(options.profileDir) / std::to_string(level);
            std::filesystem::remove_all(profile);
            one.profileDir = profile.string();
        } else {
            one.temporaryProfile = true;
        }
        std::printf("%d %d ", level, options.botCar);
        std::fflush(stdout);
        bool reported = false;
        const int code = RunHeadlessOnce(one, make, &reported);
        if (code != 0 && !reported) {
            std::printf("no race: exit %d\n", code);
            std::fflush(stdout);
        }
        if (status == 0) status = code;
        if (!profile.empty()) std::filesystem::remove_all(profile);
    }
    return status;
}

}  // namespace

int RunHeadless(const Options& options, const MakeContent& make) {
    engine::Audio::SetBackend(nullptr);
    engine::TextRenderer text;
    MeasurerInstall measurer(text);
    return options.botLevelTo > 0 ? RunHeadlessLevels(options, make)
                                  : RunHeadlessOnce(options, make);
}

int RunWindowed(const Options& options, const MakeContent& make) {
    // Without a session bus the window's video start asks the bus library for one, and it forks
    // a launcher while the content is being built on another thread: a fork in the middle of an
    // allocation deadlocks the sanitizers' allocator in the child, and a game has no business
    // starting a bus. "disabled:" tells the library there is none; a session's own bus is kept.
    // Set here, before any thread of the run exists.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    engine::WindowOptions wo;
    wo.title = options.windowTitle;
    wo.width = options.windowWidth;
    wo.height = options.windowHeight;
    wo.vsync = !options.fixedStep;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::optional<engine::TextRenderer> text;
    std::optional<MeasurerInstall> measurer;
    int status = 0;
    {
        // The sound device opens after the first frame, on a thread of its own: a slow or
        // missing device delays nothing on screen.
        std::optional<engine::AudioDeviceOpener> sound;
        std::optional<Session> session;
        std::unique_ptr<Content> content;
        RunBot* bot = nullptr;
        bool closed = false;

        // The window and its GL context take the longest part of the start (a software GL
        // above all). What else the first frame needs (the font, the profile, the content
        // built) is made meanwhile on a thread of its own, which touches nothing of the window
        // and hands it all over, joined, before the first frame.
        int prepared = 0;
        std::exception_ptr failure;
        std::thread preparing([&] {
            try {
                text.emplace();
                text->Open();  // here rather than in the first frame
                measurer.emplace(*text);
                session.emplace(options);
                if ((prepared = session->Start())) return;
                content = make(options);
                session->SetContent(*content);
                bot = content->bot();
                session->AttachHooks([&, feedBot = FeedOf(bot)] {
                    if (feedBot) feedBot();
                    if (PumpWindowEvents(*window)) closed = true;
                    session->SetScreen(static_cast<float>(window->drawableWidth()),
                                       static_cast<float>(window->drawableHeight()));
                });
                if (!content->Build(session->scene(), [&session] { session->Quit(); })) {
                    prepared = 1;
                    return;
                }
                if (content->showsProfileNotice()) session->ShowNotice();
                // The size asked for; the window's own follows once it is there.
                session->SetScreen(static_cast<float>(options.windowWidth),
                                   static_cast<float>(options.windowHeight));
            } catch (...) {
                failure = std::current_exception();
            }
        });
        window = engine::Window::Create(wo);
        if (window) renderer = engine::GlRenderer::Create();
        preparing.join();
        if (failure) std::rethrow_exception(failure);
        if (!renderer) return 1;
        if (prepared) return prepared;

        ScreenDrawer drawer(*renderer, *text);
        auto draw = [&](bool picture, bool exposed) {
            return drawer.Draw(session->scene(), window->drawableWidth(), window->drawableHeight(),
                               session->canvasScale(), picture, exposed);
        };
        WindowPace pace(*window, options.fixedStep, options.realPace);
        RedrawGate gate;
        bool firstShown = false;
        bool undrawn = false;  // a frame went undrawn since the last one drawn (--draw-shots-only)
        session->loop().AddHook(engine::FrameLoop::Phase::Render, [&] {
            // Minimised: the game goes on, nothing is drawn.
            if (window->minimized()) {
                if (!session->TakeScreenshots().empty()) {
                    engine::Log::Warning("Screenshot skipped: the window is minimised");
                }
                pace.Wait(false);
                return;
            }
            // A frame in which nothing visible changed is neither drawn nor presented; one that
            // changed draws what changed. A picture asked for is always taken. With
            // --draw-shots-only no other frame is drawn, and the next one drawn is drawn whole.
            const std::vector<std::string> shots = session->TakeScreenshots();
            const bool picture = !shots.empty() || engine::ScreenCapture::pending() > 0;
            bool presents = false;
            if (options.drawShotsOnly && !picture) {
                undrawn = true;
            } else {
                const bool exposed = window->TakeExposed() || std::exchange(undrawn, false);
                presents = gate.Due(session->scene(), picture || exposed, drawer.worldHidden()) &&
                           draw(picture, exposed);
            }
            if (presents) {
                for (const std::string& f : shots)
                    SaveScreenshot(*renderer, f);
                drawer.Present(*window);
                if (!firstShown) {
                    firstShown = true;
                    engine::Log::Info("Window: first frame shown " +
                                      std::to_string(MillisecondsSinceStart()) + " ms after start");
                }
            }
            if (sound) {
                sound->Poll();
            } else {
                sound.emplace([](std::vector<std::string>& notes) {
                    return engine::CreateMixerBackend(&notes);
                });
            }
            pace.Wait(presents);
        });
        session->SetScreen(static_cast<float>(window->drawableWidth()),
                           static_cast<float>(window->drawableHeight()));
        if (bot && !bot->Start([&session](const std::string& f) { session->Screenshot(f); })) {
            return 1;
        }
        session->Run([&] { return closed || (bot && bot->Done()); });
        const ScreenDrawer::Counts& counts = drawer.counts();
        engine::Log::Info(
            "Window: " + std::to_string(counts.whole + counts.part) + " of " +
            std::to_string(gate.frames()) + " frames drawn (" + std::to_string(counts.part) +
            " in part, " + std::to_string(counts.rects) + " rectangles), " +
            std::to_string(counts.pixels / 1000000) + " million pixels, " +
            std::to_string(gate.frames() - gate.drawn() + counts.unchanged) + " unchanged");
        if (bot) bot->Report(0);  // the window's pace is the display's, not the game's
        std::fflush(stdout);
        status = bot ? bot->ExitStatus() : 0;
        content->Quit();  // window closed or quit: a last save
        if (!options.screenshotFile.empty()) {
            draw(true, false);  // the scene as the last frame left it
            SaveScreenshot(*renderer, options.screenshotFile);
        }
    }
    engine::Audio::SetBackend(nullptr);
    return status;
}

int Main(int argc, char** argv, const MakeContent& make, const std::string& windowTitle,
         const CommandLine& commandLine) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    // A refused option is named as such even where its value or company was wrong: the parser's
    // words would point at options the executable does not take.
    if (commandLine.refuse) {
        const std::string refused = commandLine.refuse(parsed.given);
        if (!refused.empty()) {
            std::fprintf(stderr, "%s\n", refused.c_str());
            return 2;
        }
    }
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), commandLine.usage(argv[0]).c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::printf("%s", commandLine.usage(argv[0]).c_str());
        return 0;
    }
    parsed.options->windowTitle = windowTitle;
    return parsed.options->headless ? RunHeadless(*parsed.options, make)
                                    : RunWindowed(*parsed.options, make);
}

}  // namespace app
