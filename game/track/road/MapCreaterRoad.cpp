// The road-building half of MapCreater: placing, merging and removing a level road.
#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "game/core/data/Table.h"
#include "game/core/profile/GameData.h"
#include "game/track/road/BuildCreater.h"
#include "game/track/road/MapCreater.h"
#include "game/track/road/RoadMeshMerge.h"
#include "game/track/road/RoadPlan.h"
#include "game/track/road/StoredWallResults.h"
#include "game/track/road/TrackMarkers.h"
#include "game/track/scene/MusicEff.h"
#include "game/track/scene/RoadsideDresser.h"
#include "game/track/services/Seams.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Level 1 stands in when there is no profile, so a road can still be planned without one.
int CurrentLevel() {
    GameData* profile = GameData::Instance();
    return profile ? profile->currentLevelID : 1;
}

// Cuts after the last slash, so "a/b/Connect" gives "Connect"; a path without a slash comes back
// whole. The result is a view into `path` and must not outlive it, which is why Start copies it
// into a string for the key.
std::string_view LastPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void SetChildActive(GameObject& block, std::string_view child, bool on) {
    if (engine::Transform* wall = block.transform().Find(child)) wall->gameObject().SetActive(on);
}

}  // namespace

// Fills the template lookup before any road is built, since _create finds every piece, corner
// block and finish marker through it. When two paths end in the same name, the later one replaces
// the earlier.
void MapCreater::Start() {
    objsDic.clear();
    for (const std::string& path : objs)
        objsDic[std::string(LastPart(path))] = path;
    if (AutioNext) {
        // The id is static, so it outlives the scene reload that TestLoad asks for; `RoadID`
        // counts only while it is still -1.
        if (_RoadID == -1) _RoadID = RoadID;
        StartCoroutine("TestLoad", TestLoad());
        CreateRoad(_RoadID);
    }
}

engine::Routine MapCreater::DelayShow() {
    co_await engine::wait::Seconds(0.1);
    // The reference is read after the wait, so a car root that went away in the meantime is
    // skipped.
    if (GameObject* car = carRoot.get()) car->SetActive(true);
}

engine::Routine MapCreater::TestLoad() {
    co_await engine::wait::Seconds(10);
    // Raised before the reload is requested, so the Start of the rebuilt scene picks up the next
    // road.
    _RoadID += 1;
    // The game's only scene, built again by its builder.
    if (engine::Scene* current = scene()) current->RequestReload();
}

void MapCreater::OnDisable() {
    isCrown = false;
    // The disable step may run while the engine walks this object's children, so the road is
    // switched off now and destroyed at the end of the frame.
    disabling_ = true;
    DestroyRoads();
    disabling_ = false;
}

// Resolves the groups, places the objects, then merges their meshes, each step using the result of
// the one before. It does not remove an earlier road: _create appends to roadObjs and roadParents,
// so a rebuild has to call DestroyRoads first, as BuildRaceRoad does.
bool MapCreater::CreateRoad(int roadID, bool /*isSpeed*/) {
    for (const engine::Ref<GameObject>& guide : levelGuides)
        if (guide) guide->SetActive(false);
    // Emptied before the lookup, so an id without a row does not leave the previous road's groups
    // here.
    m_gridGroup.clear();
    m_roadData = Table<roadData>::Find(roadID);
    if (!m_roadData) {
        engine::Log::Error("没有这条路:" + std::to_string(roadID));
        playable_ = false;
        return false;
    }
    Initgridgroup();
    bool drawable = _create();
    CombineMesh();
    if (CurrentLevel() == 2) {
        for (const engine::Ref<GameObject>& guide : levelGuides)
            if (guide) guide->SetActive(true);
    }
    // A second build within 0.1 s restarts the wait instead of leaving two of them running.
    StopCoroutine("DelayShow");
    StartCoroutine("DelayShow", DelayShow());

    size_t pieces = 0;
    for (const gridgroupData* group : m_gridGroup)
        pieces += group->m_grids.size();
    // A plan without pieces reports no problems and the finish marker may still be found, so an
    // empty road has to be turned down by its own test.
    if (pieces == 0) {
        engine::Log::Error("road " + std::to_string(roadID) + " has no pieces");
        drawable = false;
    }
    playable_ = drawable;
    return playable_;
}

void MapCreater::Initgridgroup() {
    m_gridGroup = m_roadData ? road::ResolveGroups(*m_roadData) : std::vector<gridgroupData*>{};
    engine::Log::Info("m_gridGroup.Count:" + std::to_string(m_gridGroup.size()));
}

// PlanLevelRoad works out every position first and this method only turns the plan into objects.
// Failures along the way clear `drawable` but do not stop the build, so the later steps find their
// lists filled and the road's layout stays as planned.
bool MapCreater::_create() {
    engine::Scene& scene = *this->scene();
    lastDir = -1;
    safePoints.clear();
    roadCornerList.clear();
    // The strips hang under an object at the scene root that DestroyRoads does not touch, so the
    // previous set is removed here.
    if (GameObject* old = speedCubeParent.get()) scene.DestroyImmediate(*old);
    speedCubeParent = &scene.CreateObject("SpeedCubes");

    const road::WallResults results = road::StoredWallResults();
    const road::RoadPlan plan = road::PlanLevelRoad(m_gridGroup, CurrentLevel(), results);
    bool drawable = plan.problems.empty();
    for (const std::string& problem : plan.problems)
        engine::Log::Error("road " + std::to_string(m_roadData->ID) + ": " + problem);

    engine::Transform& builder = transform();
    // Runs parallel to plan.groups, so the group index of a planned object finds its parent here.
    std::vector<GameObject*> groups;
    for (const road::PlannedGroup& group : plan.groups) {
        GameObject& object = scene.CreateObject(std::to_string(group.id), &builder);
        object.transform().setLocalPosition(group.origin);
        roadParents.emplace_back(&object);
        groups.push_back(&object);
    }

    // The plan holds one log line per corner block in the order of the blocks, so a plain counter
    // pairs them up.
    size_t nextCornerLine = 0;
    for (const road::PlannedObject& planned : plan.objects) {
        engine::Transform& parent = groups[planned.group]->transform();
        GameObject* object = nullptr;
        if (const auto path = objsDic.find(planned.templateName); path != objsDic.end()) {
            object = engine::Instantiate(scene, path->second, &parent, false);
        }
        if (!object) {
            // An object without a piece is a corner block. A piece with an empty template name is
            // already logged through plan.problems and is not logged again here.
            if (!planned.piece) {
                engine::Log::Error("no road template \"" + std::string(planned.templateName) +
                                   "\"");
            } else if (!planned.templateName.empty()) {
                engine::Log::Error("no road template \"" + std::string(planned.templateName) +
                                   "\" for piece " + std::to_string(planned.piece->id));
            }
            drawable = false;
            object = &scene.CreateObject("", &parent);
        }
        if (planned.piece) {
            object->setName(std::to_string(planned.piece->id));
        } else {
            SetChildActive(*object, "IN", planned.walls.in);
            SetChildActive(*object, "OUT", planned.walls.out);
            if (nextCornerLine < plan.cornerLines.size())
                engine::Log::Info(plan.cornerLines[nextCornerLine++]);
        }
        object->transform().setLocalPosition(planned.localPosition);
        object->transform().setLocalScale(planned.localScale);
        object->SetActive(true);
        roadObjs.emplace_back(object);
    }
    // The plan is in the builder's space while the car controllers read world positions; each
    // corner is copied, so the plan itself stays unchanged.
    for (RoadCorner corner : plan.corners) {
        corner.insidePoint = builder.TransformPoint(corner.insidePoint);
        corner.outsidePoint = builder.TransformPoint(corner.outsidePoint);
        roadCornerList.push_back(corner);
    }
    for (const Vector3& point : plan.safePoints)
        safePoints.push_back(builder.TransformPoint(point));
    for (const road::PlannedSpeedStrip& strip : plan.speedStrips) {
        const bool alongX = strip.alongX;
        const std::string& path = alongX ? speedCubePerfab : speedCubePerfabLeft;
        const engine::Quaternion rotation = engine::math::Euler(0, alongX ? 0.0f : 90.0f, 0);
        GameObject* placed =
            engine::Instantiate(scene, path, builder.TransformPoint(strip.position), rotation,
                                &speedCubeParent->transform());
        // A missing strip is only logged: unlike a missing piece, it does not make the road unfit
        // to race.
        if (!placed) engine::Log::Error("no speed strip template \"" + path + "\"");
    }
    lastDir = plan.lastDir;

    GameObject& end = scene.CreateObject("End", &builder);
    end.transform().setLocalPosition(plan.end);
    _gridGroupObj = &end;
    roadParents.emplace_back(&end);
    GameObject* finish = nullptr;
    if (const auto path = objsDic.find(road::kFinishMarker); path != objsDic.end())
        finish = engine::Instantiate(scene, path->second, &end.transform(), false);
    if (!finish) {
        engine::Log::Error("no finish marker template \"EndPoint\"");
        drawable = false;
        finish = &scene.CreateObject(road::kFinishMarker, &end.transform());
    }
    finish->transform().setLocalPosition(plan.finishLocalPosition);
    finish->transform().setLocalScale(plan.finishLocalScale);
    finish->SetActive(true);
    roadObjs.emplace_back(finish);

    // Has to come before Createbuilds, whose tree choice draws from this seed.
    if (buildCreater) buildCreater->Reseed(static_cast<uint32_t>(m_roadData->ID));
    CreateMusicObj();
    Createbuilds();
    return drawable;
}

// Needs roadCornerList, lastDir and the "End" object of the current build, as the roadside is cut
// from the corners, the end position and the last direction. _create therefore calls it last,
// together with Createbuilds, which dresses the same segments with trees.
void MapCreater::CreateMusicObj() {
    if (!musicEff || !_gridGroupObj) return;
    road::Dress(*musicEff,
                road::CutRoadside(roadCornerList, _gridGroupObj->transform().position(), lastDir));
}

void MapCreater::Createbuilds() {
    if (!buildCreater || !_gridGroupObj) return;
    road::Dress(*buildCreater,
                road::CutRoadside(roadCornerList, _gridGroupObj->transform().position(), lastDir));
}

void MapCreater::CombineMesh() {
    // With false, holders that carry a box collider are left out of the merge and go on drawing
    // themselves.
    road::MergeRoadMeshes(gameObject(), false);
}

// Pieces, corner blocks and the finish marker are children of the group and "End" objects, so
// destroying those parents removes them all. Parents already waiting for destruction are skipped,
// and a second call finds an empty list.
void MapCreater::DestroyRoads() {
    for (const engine::Ref<GameObject>& ref : roadParents) {
        GameObject* parent = ref.get();
        if (!parent || parent->destroyPending()) continue;
        if (disabling_) {
            parent->SetActive(false);
            scene()->Destroy(*parent);
        } else {
            scene()->DestroyImmediate(*parent);
        }
    }
    roadParents.clear();
    roadObjs.clear();
    if (musicEff) musicEff->ClearAll();
    track::ClearHudMarkers();
}

}  // namespace game
