#include "app/window/RedrawGate.h"

#include "engine/scene/VisibleChanges.h"

namespace app {

bool RedrawGate::Due(engine::Scene& scene, bool forced, bool worldHidden) {
    ++frames_;
    watch_.Look(scene);
    const uint64_t all = engine::VisibleChanges::count();
    const uint64_t canvas = engine::VisibleChanges::canvasCount();
    const bool changed = drawnAt_ != all && !(worldHidden && canvasAt_ == canvas);
    if (!forced && !changed) return false;
    // Changes marked while this frame is drawn (a late layout) are drawn in the next frame.
    drawnAt_ = all;
    canvasAt_ = canvas;
    ++drawn_;
    return true;
}

}  // namespace app
