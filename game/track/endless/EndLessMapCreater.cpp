/*
 * Runs the endless road as a queue of units in mapRoot, oldest first. TestCreate empties the
 * queue, appends three units and only then places the car, because building unit 0 sets startPos.
 * After that the end markers drive the road: EndPoint::OnTriggerEnter calls PassRemoveTrigger,
 * which drops an old unit and appends a new one, and then UpdateWeather. CreatNext joins each unit
 * to the mapEndPos of the one before it, with passes_ and the queue's length deciding its index.
 */
#include "game/track/endless/EndLessMapCreater.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/CachedLookup.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "game/track/road/RoadTemplates.h"
#include "game/track/road/TrackMarkers.h"
#include "game/track/services/Seams.h"

namespace game {

namespace {

// AppendedIndex carries on at 3, after the indices 0, 1 and 2 that these units get.
constexpr int kUnitsAhead = 3;

std::string_view LastPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

engine::Routine ShowCarAfter(engine::Ref<engine::GameObject> carRoot) {
    co_await engine::wait::Seconds(0.1);
    if (engine::GameObject* car = carRoot.get()) car->SetActive(true);
}

}  // namespace

void EndPoint::OnTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* body = other.attachedRigidbody();
    if (!body) return;
    const std::string& name = body->gameObject().name();
    engine::Log::Info("赛车触发器：" + name);
    // If several colliders of the car enter one marker, isGet lets the first count and ignores the
    // rest.
    if (isGet || name.find("CarParent") == std::string::npos) return;
    isGet = true;
    EndLessMapCreater* streamer = EndLessMapCreater::Instance();
    EndLessMapUnit* unit = nullptr;
    // The marker hangs below the unit's end holder, so the unit is found by climbing the parents.
    for (engine::Transform* t = &transform(); t && !unit; t = t->parent())
        unit = t->gameObject().GetComponent<EndLessMapUnit>();
    if (!streamer || !unit) return;
    // The pass comes first because it shifts the queue: at the second pass it drops unit 0, so
    // mapRoot[1] is unit 2, the one the car is entering, when UpdateWeather reads it.
    streamer->PassRemoveTrigger(*unit);
    streamer->UpdateWeather();
}

EndLessMapCreater* EndLessMapCreater::Instance() {
    return engine::FindCached(instance_, kObjectName, engine::Lookup::IncludingInactive);
}

std::map<std::string, std::string, std::less<>> EndLessMapCreater::TemplatesByName() const {
    std::map<std::string, std::string, std::less<>> byName;
    for (const std::string& path : objs)
        byName[std::string(LastPart(path))] = path;
    return byName;
}

void EndLessMapCreater::RetireAll() {
    for (const engine::Ref<EndLessMapUnit>& unit : mapRoot) {
        if (EndLessMapUnit* u = unit.get()) u->DestroyRoads();
    }
    mapRoot.clear();
}

void EndLessMapCreater::TestCreate() {
    getCoin = engine::Decimal(0);
    getDiamond = engine::Decimal(0);
    RetireAll();
    // While passes_ is 0, CreatNext uses the queue's length as the index, so both must be reset
    // before the loop for it to give 0, 1 and 2.
    passes_ = 0;
    for (int i = 0; i < kUnitsAhead; ++i)
        CreatNext();

    engine::GameObject* car = carRoot.get();
    if (!car) return;
    StopCoroutine("DelayShow");
    StartCoroutine("DelayShow", ShowCarAfter(carRoot));
    car->SetActive(true);
    car->transform().setPosition(startPos);
    car->transform().setEulerAngles({0, 90, 0});
    track::InitCamera();
    const EndLessMapUnit* first = mapRoot.empty() ? nullptr : mapRoot.front().get();
    if (first && first->m_roadData) {
        track::ReadyEndlessCar(*car, *first->m_roadData);
    } else {
        engine::Log::Error("endless: no road row for the first unit, the car is not readied");
    }
    track::InitEndlessProgress(startPos, *car);
}

void EndLessMapCreater::CreatNext() {
    engine::Scene& scene = *this->scene();
    const EndLessMapUnit* last = mapRoot.empty() ? nullptr : mapRoot.back().get();
    const engine::Vector3 start = last ? last->mapEndPos : engine::Vector3(0);
    const int index =
        passes_ == 0 ? static_cast<int>(mapRoot.size()) : endless::AppendedIndex(passes_);
    engine::GameObject* object = engine::Instantiate(scene, unitTemplate, &transform(), false);
    if (!object) {
        engine::Log::Error("no endless unit template \"" + unitTemplate + "\"");
        // The unit component goes on a bare object as well, so a missing template does not break
        // the chain of units.
        object = &scene.CreateObject("EndLessUnit", &transform());
    }
    auto& unit = object->AddComponent<EndLessMapUnit>();
    unit.Init(*this, index, start);
    mapRoot.emplace_back(&unit);
}

void EndLessMapCreater::PassRemoveTrigger(EndLessMapUnit& _needremove) {
    // The unit passed the time before lies a whole unit behind the car now: it goes at every
    // pass, so a run keeps four units however long it lasts.
    if (EndLessMapUnit* previous = needremove.get(); previous && !previous->hasDes) {
        // needremove outlives RetireAll, so the hasDes test above skips a unit that an earlier run
        // already retired.
        previous->DestroyRoads();
        std::erase_if(mapRoot,
                      [&](const engine::Ref<EndLessMapUnit>& u) { return u.get() == previous; });
    }
    needremove = &_needremove;
    // Counted before CreatNext, which reads it: passes 1 and 2 append index 3, passes 3 and 4
    // index 4.
    passes_ += 1;
    CreatNext();
    const EndLessMapUnit* first = mapRoot.empty() ? nullptr : mapRoot.front().get();
    engine::GameObject* car = carRoot.get();
    if (car && first && first->m_roadData) track::SetTopSpeed(*car, first->m_roadData->speedmax);
}

void EndLessMapCreater::UpdateWeather() {
    roadTimes += 1;
    // Starting from 0, the first pass makes this 1 and clears the weather; the second makes it 2,
    // resets it and draws weather 1 to 4, the upper bound 5 being left out.
    if (roadTimes > 1) {
        roadTimes = 0;
        const int weather = engine::Random::Shared().Range(1, 5);
        track::ChangeWeather(weather);
        return;
    }
    if (mapRoot.size() > 1) {
        if (EndLessMapUnit* second = mapRoot[1].get()) second->ChangeEnvironment();
    }
    track::ClearWeather();
}

void EndLessMapCreater::SureCarStart() {
    engine::GameObject* car = carRoot.get();
    if (car) track::StartCar(*car);
}

void EndLessMapCreater::DestroyCoinObj() {
    RetireAll();
}

bool EndLessMapCreater::HasStreamedRoad() const {
    const EndLessMapUnit* first = mapRoot.empty() ? nullptr : mapRoot.front().get();
    // roadObjs also holds the end marker, so a size of 1 means a road row without a single piece.
    return first && first->m_roadData && first->roadObjs.size() > 1;
}

EndLessMapCreater& BuildEndlessStreamer(engine::Scene& scene, engine::GameObject& carRoot,
                                        std::vector<std::string> pickups) {
    endless::RegisterUnitTemplate();
    auto& streamer = scene.CreateObject(std::string(EndLessMapCreater::kObjectName))
                         .AddComponent<EndLessMapCreater>();
    streamer.objs = road::LevelRoadTemplatePaths();
    streamer.objs.push_back(road::kJointPath);
    streamer.objs.push_back(road::kSegmentEndPath);
    streamer.coins = std::move(pickups);
    streamer.carRoot = &carRoot;
    return streamer;
}

}  // namespace game
