#include "app/window/RedrawGate.h"

#include "engine/scene/VisibleChanges.h"

namespace app {

bool RedrawGate::Due(engine::Scene& scene, bool forced) {
    ++frames_;
    watch_.Look(scene);
    const uint64_t now = engine::VisibleChanges::count();
    if (!forced && drawnAt_ == now) return false;
    // Changes marked while this frame is drawn (a late layout) are drawn in the next frame.
    drawnAt_ = now;
    ++drawn_;
    return true;
}

}  // namespace app
