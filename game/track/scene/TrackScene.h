#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class ColorHelper;
class Fog;
class MapCreater;

// The race world's part of the game scene, with its scene values.
struct TrackSceneObjects {
    engine::Ref<MapCreater> mapCreater;
    engine::Ref<engine::Camera> camera;
    engine::Ref<Fog> fog;
    // The road material shared by the level road's merged mesh and the scene colours.
    std::shared_ptr<engine::Material> roadMaterial;
    // The hint triggers along the road of level race 1, switched off (the first-race
    // tutorial shows them).
    std::vector<engine::Ref<engine::GameObject>> firstRaceGuides;
};

// Creates the race world: the scene camera and light, the level road builder with its
// templates and dressers, the fog and the kill plane, and the hint triggers of the first two
// level races (laid out along roads 1 and 2 of the loaded tables). Registers the road
// templates first.
TrackSceneObjects BuildTrackScene(engine::Scene& scene);

// Sets the scene-colour service's scene values: its random colour pairs, the road looks the
// colour schemes name, the camera, the road material and the fog.
void SetColorHelperValues(ColorHelper& colors, const TrackSceneObjects& track);

}  // namespace game
