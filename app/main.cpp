#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace {

// Runs the loop until the frame or time budget of the command line is spent.
int RunHeadless(const app::Options& options) {
    engine::Scene scene;
    std::unique_ptr<engine::Clock> clock;
    engine::ManualClock* manual = nullptr;
    if (options.fixedStep) {
        auto m = std::make_unique<engine::ManualClock>();
        manual = m.get();
        clock = std::move(m);
    } else {
        clock = std::make_unique<engine::RealClock>();
    }
    engine::FrameLoop loop(scene, *clock);
    long frames = options.frames.value_or(-1);
    double seconds = options.seconds.value_or(-1);
    if (frames < 0 && seconds < 0) frames = 1;
    for (long n = 0;; ++n) {
        if (frames >= 0 && n >= frames) break;
        if (seconds >= 0 && engine::Time::unscaledTime() >= seconds) break;
        if (manual) manual->Advance(1.0 / 60.0);
        loop.RunFrame();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), app::Usage(argv[0]).c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::printf("%s", app::Usage(argv[0]).c_str());
        return 0;
    }
    return RunHeadless(*parsed.options);
}
