/*
 * Re-aims the test camera at the road in each late update, taking the builder's first road object
 * as the start, or the origin while the list is empty, and warns once when no road can be framed.
 */
#include "game/track/road/RoadTestView.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "game/track/road/MapCreater.h"
#include "game/track/road/RoadPreview.h"
#include "game/track/scene/Fog.h"

namespace game {

void RoadTestView::LateUpdate() {
    MapCreater* builder = map.get();
    engine::Camera* view = camera.get();
    if (!builder || !view) return;
    const engine::Vector3 start = builder->roadObjs.empty()
                                      ? engine::Vector3{}
                                      : builder->roadObjs.front()->transform().position();
    // The call comes before the warned_ test, so the view is still updated after the warning.
    if (!ViewRoadFromAbove(*builder, *view, fog.get(), start) && !warned_) {
        engine::Log::Warning("Road test: no road to look at");
        warned_ = true;
    }
}

}  // namespace game
