/*
 * Builds one unit of endless road in the scene and later takes it down. Init draws a road for the
 * unit's block, CreateRoad finds its row and gives the unit its material, _create has
 * endless::PlanUnit work out the positions and instantiates what the plan lists, and CombineMesh
 * merges the result. The streamer afterwards reads mapEndPos as the start of the next unit, and
 * unit 0 also writes the streamer's startPos. DestroyRoads runs its body once, guarded by hasDes.
 */
#include "game/track/endless/EndLessMapUnit.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/data/Table.h"
#include "game/core/util/TextForm.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "game/track/road/RoadMeshMerge.h"
#include "game/track/road/RoadPlan.h"
#include "game/track/scene/ColorHelper.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Destroys at the end of the frame: a unit is retired from the car's trigger step.
void Retire(GameObject* object) {
    if (!object || object->destroyPending() || !object->scene()) return;
    // Switched off now, as it would otherwise stay active until the end of the frame.
    object->SetActive(false);
    object->scene()->Destroy(*object);
}

}  // namespace

namespace endless {
void RegisterUnitTemplate() {
    engine::Templates::Register(kUnitTemplatePath, [](GameObject& root) {
        root.AddComponent<engine::MeshFilter>();
        root.AddComponent<engine::MeshRenderer>();
    });
}
}  // namespace endless

void EndLessMapUnit::Init(EndLessMapCreater& creater, int _MapIndex, const Vector3& _mapStartPos) {
    creater_ = &creater;
    objsDic = creater.TemplatesByName();
    MapIndex = endless::BlockOf(_MapIndex);
    mapStartPos = _mapStartPos;
    CreateRoad(GetRoadByIndex());
    if (_MapIndex == 0) {
        // An empty first unit leaves the start where it was.
        if (roadObjs.empty() || !roadObjs.front()) {
            engine::Log::Error("endless: the first unit has no road, the start stays at " +
                               ToText(creater.startPos.x) + ", " + ToText(creater.startPos.z));
            return;
        }
        const engine::Transform& first = roadObjs.front()->transform();
        // The start lies 12 along x and 0.5 above the first object, and 6 towards -z per unit of
        // its z scale: an object at the origin with z scale 1.5 gives (12, 0.5, -9).
        creater.startPos = first.position() + Vector3(12, 0.5f, -6 * first.localScale().z);
    }
}

int EndLessMapUnit::GetRoadByIndex() const {
    return endless::ChooseRoad(MapIndex,
                               [](int n) { return engine::Random::Shared().Range(0, n); });
}

void EndLessMapUnit::CreateRoad(int roadID) {
    m_gridGroup.clear();
    m_roadData = Table<roadData>::Find(roadID);
    if (!m_roadData) {
        engine::Log::Error("没有这条路:" + std::to_string(roadID));
        return;
    }
    ColorHelper* colors = ColorHelper::Instance();
    // Only block 0 sets the scene colours while it is built; later units wait for
    // ChangeEnvironment, so a road built far ahead does not recolour the scene around the car.
    if (MapIndex == 0 && colors) colors->LoadEnvironment(m_roadData->sceneColor);
    if (colors && colors->m_roadMat) {
        // A copy, so tinting this unit leaves the shared road material and the other units alone.
        material = std::make_shared<engine::Material>(*colors->m_roadMat);
        if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
            renderer->sharedMaterial = material;
        colors->LoadEnvironmentMaterial(material.get(), m_roadData->sceneColor);
    }
    // The order is fixed: _create plans from m_gridGroup, and CombineMesh merges the pieces
    // _create has placed.
    Initgridgroup();
    _create();
    CombineMesh();
}

void EndLessMapUnit::Initgridgroup() {
    m_gridGroup = m_roadData ? road::ResolveGroups(*m_roadData) : std::vector<gridgroupData*>{};
    engine::Log::Info("m_gridGroup.Count:" + std::to_string(m_gridGroup.size()));
}

void EndLessMapUnit::_create() {
    engine::Scene& scene = *this->scene();
    safePoints.clear();
    engine::Transform& unit = transform();
    engine::Transform* streamer = unit.parent();
    endless::UnitDraws draws;
    // Range leaves out its upper bound, giving 0 to 9; PlanUnit lays a pickup on 0, 1 or 2, so on
    // three digits in ten.
    draws.digit = [] { return engine::Random::Shared().Range(0, 10); };
    draws.toWorld = [streamer](const Vector3& local) {
        return streamer ? streamer->TransformPoint(local) : local;
    };
    plan_ = endless::PlanUnit(m_gridGroup, mapStartPos, draws);

    std::vector<GameObject*> groups;
    for (const endless::UnitGroup& group : plan_.groups) {
        GameObject& object = scene.CreateObject(std::to_string(group.id), &unit);
        // Group origins are in the streamer's frame but are set relative to the unit, which agrees
        // only while the unit keeps an identity transform under the streamer.
        object.transform().setLocalPosition(group.origin);
        roadParents.emplace_back(&object);
        groups.push_back(&object);
    }
    for (const endless::UnitObject& planned : plan_.objects) {
        // planned.group is a position in plan_.groups, not a group id, so groups must keep that
        // order.
        engine::Transform& parent = groups[planned.group]->transform();
        GameObject* object = nullptr;
        if (const auto path = objsDic.find(planned.templateName); path != objsDic.end())
            object = engine::Instantiate(scene, path->second, &parent, false);
        if (!object) {
            engine::Log::Error("no road template \"" + std::string(planned.templateName) + "\"");
            // An empty object keeps roadObjs in step with the plan, whose first entry is what Init
            // measures the start from.
            object = &scene.CreateObject("", &parent);
        }
        if (planned.piece) {
            object->setName(std::to_string(planned.piece->id));
        } else {
            engine::Log::Info("NeedAdd:" + std::to_string(planned.pieceId));
        }
        object->transform().setLocalPosition(planned.localPosition);
        object->transform().setLocalScale(planned.localScale);
        object->SetActive(true);
        roadObjs.emplace_back(object);
    }
    if (plan_.hasPickup && creater_ && !creater_->coins.empty()) {
        const auto pick =
            engine::Random::Shared().Range(0, static_cast<int>(creater_->coins.size()));
        // The pickup sits at the scene root, so its planned position must be turned into a world
        // position.
        const Vector3 at = streamer ? streamer->TransformPoint(plan_.pickup) : plan_.pickup;
        needDescoins = engine::Instantiate(scene, creater_->coins[static_cast<size_t>(pick)], at,
                                           engine::Quaternion(1, 0, 0, 0));
    }

    mapEndPos = plan_.end;
    GameObject& end = scene.CreateObject(endless::kSegmentEnd, &unit);
    end.transform().setLocalPosition(mapEndPos);
    roadParents.emplace_back(&end);
    GameObject* marker = nullptr;
    if (const auto path = objsDic.find(endless::kSegmentEnd); path != objsDic.end())
        marker = engine::Instantiate(scene, path->second, &end.transform(), false);
    if (!marker) {
        engine::Log::Error("no segment end template \"StepEndPoint\"");
        marker = &scene.CreateObject(endless::kSegmentEnd, &end.transform());
    }
    marker->transform().setLocalPosition(plan_.endMarkerLocalPosition);
    marker->transform().setLocalScale(plan_.endMarkerLocalScale);
    marker->SetActive(true);
    roadObjs.emplace_back(marker);
}

void EndLessMapUnit::CombineMesh() {
    road::MergeRoadMeshes(gameObject(), true);
}

void EndLessMapUnit::DestroyRoads() {
    if (hasDes) return;
    hasDes = true;
    for (const engine::Ref<GameObject>& parent : roadParents)
        Retire(parent.get());
    roadParents.clear();
    roadObjs.clear();
    safePoints.clear();
    // Not a child of the unit, so retiring the unit's object would leave it behind.
    Retire(needDescoins.get());
    needDescoins = nullptr;
    // Takes this component along, so it comes last.
    Retire(&gameObject());
}

void EndLessMapUnit::ChangeEnvironment() {
    ColorHelper* colors = ColorHelper::Instance();
    if (colors && m_roadData) colors->ChangeEnvironment(m_roadData->sceneColor);
}

}  // namespace game
