#pragma once

#include <benchmark/benchmark.h>

#include "engine/ui/Canvas.h"
#include "tests/game/scene/GameWorld.h"

namespace bench_support {

// Starts `world` with every canvas laid out for a screen of `width` x `height`; false, with
// `state` skipped and told why, when the game did not start.
inline bool StartGameOnScreen(game_test::GameWorld& world, benchmark::State& state, int width,
                              int height) {
    if (!world.Start()) {
        state.SkipWithError("the game did not start");
        return false;
    }
    for (engine::Canvas* c : engine::Canvas::AllIn(world.scene()))
        c->SetScreenSize(width, height);
    return true;
}

}  // namespace bench_support
