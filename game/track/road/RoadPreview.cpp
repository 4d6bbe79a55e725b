#include "game/track/road/RoadPreview.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "game/core/data/TableLoader.h"
#include "game/core/profile/GameData.h"
#include "game/core/util/ScriptsInstance.h"
#include "game/track/road/MapCreater.h"
#include "game/track/scene/ColorHelper.h"
#include "game/track/scene/Fog.h"
#include "game/track/scene/TrackScene.h"

namespace game {
namespace {

using engine::Vector3;

// Builds the road at the first frame (after the builder has read its templates) and puts the
// camera where the view asks.
class RoadPreviewDirector : public engine::Component {
  public:
    TrackSceneObjects track;
    RoadPreviewView view = RoadPreviewView::Race;

    void Start() override {
        MapCreater* map = track.mapCreater.get();
        engine::Camera* camera = track.camera.get();
        if (!map || !camera) return;
        const Vector3 first = map->StarGame();
        if (!map->HasPlayableRoad() || map->roadCornerList.empty()) return;
        if (view == RoadPreviewView::Race) {
            // Where the race camera starts a race: behind and above the start, looking along
            // the first run and down at the road.
            camera->transform().setPosition(Vector3(-20, 30, 10));
            camera->transform().setEulerAngles(Vector3(40, 110, 10));
            return;
        }
        ViewRoadFromAbove(*map, *camera, track.fog.get(), first);
    }
};

}  // namespace

bool ViewRoadFromAbove(const MapCreater& map, engine::Camera& camera, Fog* fog, Vector3 from) {
    if (map.roadObjs.empty() || map.roadCornerList.empty()) return false;
    const float w = map.roadCornerList.front().roadWidth;
    // Straight down, the road's overall direction (+x and -z alike) up the screen.
    Vector3 low = from, high = from;
    for (const engine::Ref<engine::GameObject>& object : map.roadObjs) {
        if (!object) continue;
        const Vector3 p = object->transform().position();
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const Vector3 centre = (low + high) * 0.5f;
    const float along = std::hypot(high.x - low.x, high.z - low.z) + 4 * w;
    const float height = along * 0.5f / std::tan(glm::radians(camera.fieldOfView / 2)) * 1.05f;
    camera.transform().setPosition(centre + Vector3(0, height, 0));
    camera.transform().LookAt(centre, glm::normalize(Vector3(1, 0, -1)));
    camera.farClipPlane = height * 2;
    camera.nearClipPlane = height * 0.5f;  // depth precision for the thin markings
    if (fog) {
        fog->fogStart = height;
        fog->fogEnd = height * 4;
    }
    return true;
}

bool BuildRoadPreview(engine::Scene& scene, int level, RoadPreviewView view) {
    scene.MakeCurrent();
    if (!TableLoader::LoadAll().empty()) {
        engine::Log::Error("Road preview: the tables did not load");
        return false;
    }
    TrackSceneObjects track = BuildTrackScene(scene);
    engine::GameObject& scripts = scene.CreateObject(std::string(kScriptsObject));
    scripts.SetActive(false);
    scripts.AddComponent<GameData>();
    SetColorHelperValues(scripts.AddComponent<ColorHelper>(), track);
    scripts.SetActive(true);
    GameData::Instance()->currentLevelID = std::clamp(level, 1, 3000);
    auto& director = scene.CreateObject("RoadPreview").AddComponent<RoadPreviewDirector>();
    director.track = track;
    director.view = view;
    return true;
}

}  // namespace game
