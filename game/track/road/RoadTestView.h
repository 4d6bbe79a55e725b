#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class Fog;
class MapCreater;

// The window's view of the level road builder's test mode: the scene camera straight above the
// road the builder shows, held there every frame after the race camera's own step (which would
// follow the idle car). After every reload a new view frames the next road.
class RoadTestView : public engine::Component {
  public:
    // Scene values.
    engine::Ref<MapCreater> map;
    engine::Ref<engine::Camera> camera;
    engine::Ref<Fog> fog;

    void LateUpdate() override;

  private:
    bool warned_ = false;
};

}  // namespace game
