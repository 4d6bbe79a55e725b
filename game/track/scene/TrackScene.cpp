#include "game/track/scene/TrackScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/data/Table.h"
#include "game/track/race/GuideTrigger.h"
#include "game/track/road/BuildCreater.h"
#include "game/track/road/MapCreater.h"
#include "game/track/road/RoadPlan.h"
#include "game/track/road/RoadTemplates.h"
#include "game/track/scene/ColorHelper.h"
#include "game/track/scene/Fog.h"
#include "game/track/scene/MusicEff.h"
#include "game/track/scene/MusicEffBars.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// From the second tutorial race on, each trigger pauses the game until the player presses or
// releases, and that input turns the car at once: the triggers lie where the level-1 car has
// to turn to end its drift on the next leg (measured with the race bot, 12.7 to 13.6 units
// before most corners' centres, the car's front reaching the trigger 2 units ahead of it).
// Measured from the corner block's near edge.
constexpr float kFirstRaceLead = 0.7f;

// The level-2 hints do not pause: a player acts on each as it shows. A drift turns the car's
// direction of travel a radian in the car's drift control (0.588 s for the level-2 car, the one
// a player races with after the merge tutorial), so at the road's top speed v a drift started
// at the press reaches v x 0.588 along the incoming leg before it ends, on the next leg's
// centre line when the press came at the right place. The trigger lies so that acting at once
// is a tenth of a second early and acting 0.2 s late as much late; it fires when the car's
// front, 2 units ahead of the car, reaches its near side, 1 unit before its middle.
constexpr float kLevelTwoCarControl = 0.588f;
constexpr float kHintReaction = 0.1f;
constexpr float kTriggerReach = 3;

// Where a corner's hint trigger lies on the incoming leg: `lead` before the corner block's
// near edge, or before the next leg's centre line.
struct GuidePlace {
    float lead = 0;
    bool fromNextCentre = false;
};

// One hint trigger before every turn of the road `roadId` as level race `level` builds it:
// "hold" before turns onto -z, "release" before turns onto +x.
std::vector<engine::Ref<GameObject>> LayOutGuides(engine::Scene& scene, const char* rootName,
                                                  int roadId, int level, bool onRaceHud,
                                                  GuidePlace place) {
    std::vector<engine::Ref<GameObject>> guides;
    const roadData* road = Table<roadData>::Find(roadId);
    if (!road) return guides;
    const road::RoadPlan plan = road::PlanLevelRoad(road::ResolveGroups(*road), level, {});
    GameObject& root = scene.CreateObject(rootName);
    // Corner records after the start's, one for each corner block in order.
    size_t corner = 1;
    for (const road::PlannedObject& block : plan.objects) {
        if (block.piece) continue;
        const bool ontoZ = block.templateName == road::kCornerOntoZ;
        const Vector3 c = plan.groups[block.group].origin + block.localPosition;
        // The incoming road's width is the block's scale along the incoming run's cross axis.
        const float p = (ontoZ ? block.localScale.z : block.localScale.x) * road::kBlockSize;
        Vector3 at =
            ontoZ ? c + Vector3(-place.lead, 0, -p / 2) : c + Vector3(p / 2, 0, place.lead);
        if (place.fromNextCentre && corner < plan.corners.size()) {
            const RoadCorner& turn = plan.corners[corner];
            const Vector3 centre = (turn.insidePoint + turn.outsidePoint) * 0.5f;
            if (ontoZ) {
                at.x = centre.x - place.lead;
            } else {
                at.z = centre.z + place.lead;
            }
        }
        ++corner;
        GameObject* guide = engine::Instantiate(scene, road::kGuideTriggerPath, &root.transform());
        if (!guide) break;
        guide->transform().setPosition(at);
        guide->transform().setLocalScale(ontoZ ? Vector3(1, 1, p / 2) : Vector3(p / 2, 1, 1));
        auto* trigger = guide->GetComponent<GuideTrigger>();
        trigger->ChangeRight = ontoZ;
        trigger->isGamePanelGuide = onRaceHud;
        guide->SetActive(false);
        guides.emplace_back(guide);
    }
    return guides;
}

}  // namespace

TrackSceneObjects BuildTrackScene(engine::Scene& scene) {
    road::RegisterRoadTemplates();
    RegisterMusicBarTemplates();
    TrackSceneObjects track;

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({-20, 30, 20});
    cameraObject.transform().setEulerAngles({45, 135, 0});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = Color::FromHex(0x7EC8FF);
    camera.farClipPlane = 600;
    track.camera = &camera;

    GameObject& light = scene.CreateObject("Directional Light");
    light.transform().setEulerAngles({50, 120, 0});
    light.AddComponent<engine::Light>().color = Color{1, 0.97f, 0.9f, 1};

    GameObject& fogObject = scene.CreateObject("Fog");
    Fog& fog = fogObject.AddComponent<Fog>();
    fog.fogStart = 40;
    fog.fogEnd = 320;
    fog.linearFogColor = camera.backgroundColor;
    track.fog = &fog;

    track.roadMaterial = std::make_shared<engine::Material>("Road", Color{1, 1, 1, 1});

    auto& trees = scene.CreateObject("BuildCreater").AddComponent<BuildCreater>();
    trees.treedis = 14;
    trees.Trees = road::TreeTemplatePaths();
    auto& bars = scene.CreateObject("MusicEff").AddComponent<MusicEff>();
    bars.musicPrefabLeft = kMusicBarLeftPath;
    bars.musicPrefabRight = kMusicBarRightPath;
    bars.camera = &camera;

    GameObject& builderObject = scene.CreateObject(std::string(MapCreater::kObjectName));
    builderObject.AddComponent<engine::MeshFilter>();
    builderObject.AddComponent<engine::MeshRenderer>().sharedMaterial = track.roadMaterial;
    MapCreater& builder = builderObject.AddComponent<MapCreater>();
    builder.objs = road::LevelRoadTemplatePaths();
    builder.speedCubePerfab = road::kSpeedStripPath;
    builder.speedCubePerfabLeft = road::kSpeedStripLeftPath;
    builder.musicEff = &bars;
    builder.buildCreater = &trees;
    const roadData* second = Table<roadData>::Find(2);
    const float secondSpeed = second ? second->speedmax : 0;
    builder.levelGuides =
        LayOutGuides(scene, "LevelGuides", 2, 2, true,
                     {secondSpeed * (kLevelTwoCarControl + kHintReaction) - kTriggerReach, true});
    track.mapCreater = &builder;
    track.firstRaceGuides =
        LayOutGuides(scene, "FirstRaceGuides", 1, 1, false, {kFirstRaceLead, false});

    engine::Instantiate(scene, road::kKillPlanePath, Vector3(0, -20, 0),
                        engine::Quaternion(1, 0, 0, 0));
    return track;
}

void SetColorHelperValues(ColorHelper& colors, const TrackSceneObjects& track) {
    colors.camColor = {Color::FromHex(0x7EC8FF), Color::FromHex(0xFFC98C),
                       Color::FromHex(0xB8A8FF)};
    colors.roadColor = {Color::FromHex(0xFFFFFF), Color::FromHex(0xFFF0D8),
                        Color::FromHex(0xEEE6FF)};
    colors.roadTextures = {
        {"road_asphalt", Color{1, 1, 1, 1}},           {"road_sand", Color{1, 0.94f, 0.82f, 1}},
        {"road_mint", Color{0.88f, 1, 0.94f, 1}},      {"road_dusk", Color{1, 0.87f, 0.82f, 1}},
        {"road_lilac", Color{0.93f, 0.89f, 1, 1}},     {"road_snow", Color{0.93f, 0.97f, 1, 1}},
        {"road_slate", Color{0.82f, 0.86f, 0.93f, 1}}, {"road_night", Color{0.66f, 0.7f, 0.86f, 1}},
    };
    colors.m_camera = track.camera;
    colors.m_roadMat = track.roadMaterial;
    colors.m_fog = track.fog;
}

}  // namespace game
