#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"

namespace bench_support {

// A hidden window of `width` x `height` without vsync, and a renderer drawing into it.
struct HiddenGlWindow {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
};

// Empty, with `state` skipped and told why, when there is no display or no OpenGL 3.3.
inline std::optional<HiddenGlWindow> OpenHiddenGlWindow(benchmark::State& state, int width,
                                                        int height) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return std::nullopt;
    }
    engine::WindowOptions wo;
    wo.width = width;
    wo.height = height;
    wo.hidden = true;
    wo.vsync = false;
    HiddenGlWindow out;
    out.window = engine::Window::Create(wo);
    out.renderer = out.window ? engine::GlRenderer::Create() : nullptr;
    if (!out.renderer) {
        state.SkipWithError("no OpenGL 3.3 window");
        return std::nullopt;
    }
    return out;
}

}  // namespace bench_support
