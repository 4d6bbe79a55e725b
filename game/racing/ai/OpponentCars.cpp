/*
 * Assembles the scene objects for a race against AI cars: the opponents and the crown. An opponent
 * is a root object that carries physics, colliders and the AI driver, with the car model
 * instantiated under its transform. The root comes first because the model needs it as parent, so
 * a missing model means undoing the root.
 */
#include "game/racing/ai/OpponentCars.h"

#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/services/TimerManager.h"
#include "game/core/util/UtilTools.h"
#include "game/economy/grid/SlotManager.h"
#include "game/racing/ai/CarControllerAI.h"
#include "game/racing/car/CarModels.h"
#include "game/racing/hub/GameController.h"
#include "game/track/road/MapCreater.h"

namespace game {

engine::GameObject* CreateOpponentCar(engine::Scene& scene, const track::OpponentSpec& spec) {
    SlotManager* tables = SlotManager::Instance();
    if (!tables) return nullptr;
    const CarItem row = tables->GetCarItemById(spec.carLevel);
    engine::GameObject& root = scene.CreateObject("AICar" + std::to_string(spec.index));
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.setMass(1);
    body.setAngularDrag(5);
    car_models::AddCarColliders(root);
    CarControllerAI& ai = root.AddComponent<CarControllerAI>();
    const std::string path = GameController::LoadCarItem(row);
    engine::GameObject* model =
        path.empty() ? nullptr : engine::Instantiate(scene, path, &root.transform(), false);
    // Covers both an empty path and a failed instantiation; destroying the root keeps a car
    // without a model out of the scene.
    if (!model) {
        scene.Destroy(root);
        return nullptr;
    }
    ai.TakeModel(row, *model);
    ai.mapCreater = spec.map;
    ai.aiName = spec.name;
    UtilTools::SetLayer(root, 0);
    ai.ChangePeople();
    engine::Ref<CarControllerAI> self(&ai);
    engine::Ref<engine::GameObject> modelRef(model);
    // The index keeps timer names distinct per car: index 2 gives "SetStartRotate2". The model's
    // angles are read when the timer fires, not now, and both references are tested because either
    // object may be gone by then.
    TimerManager::AddDelayTimer(
        "SetStartRotate" + std::to_string(spec.index), 0.1, [self, modelRef](const TimerArgs&) {
            if (self && modelRef) self->startRotate = modelRef->transform().localEulerAngles();
        });
    return &root;
}

engine::GameObject& BuildCrown(engine::Scene& scene) {
    engine::GameObject& crown = scene.CreateObject("Crown");
    crown.AddComponent<engine::MeshFilter>().mesh =
        engine::Mesh::Cone(0.45f, 0.7f, 5, engine::Color::FromHex(0xFFC300));
    crown.AddComponent<engine::MeshRenderer>();
    crown.SetActive(false);
    return crown;
}

}  // namespace game
