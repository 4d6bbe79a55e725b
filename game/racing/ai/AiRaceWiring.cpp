/*
 * Fills the callback table of track::Opponents(), through which race set-up creates, readies,
 * starts, revives and clears the AI cars and resets the hub's ranking. The callbacks take a car's
 * root object and look up its component on each call: the AI driver, the player's controller, or
 * the motion class common to both. A missing component, hub or HUD turns the call into a no-op or
 * a fallback value. An opponent has to be created before it is readied, and readied before it is
 * started.
 */
#include "game/racing/ai/AiRaceWiring.h"

#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/panels/NameCreater.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/UtilTools.h"
#include "game/economy/grid/SlotManager.h"
#include "game/racing/ai/CarControllerAI.h"
#include "game/racing/car/CarController.h"
#include "game/racing/car/CarModels.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/GamePanel.h"
#include "game/track/race/OpponentLinks.h"
#include "game/track/road/MapCreater.h"

namespace game {
namespace {

CarControllerAI* DriverOf(engine::GameObject& root) {
    return root.GetComponent<CarControllerAI>();
}

// Any car of the race: the player's or an opponent.
CarMotion* CarOf(engine::GameObject& root) {
    return root.GetComponent<CarMotion>();
}

CarController* PlayerOf(engine::GameObject& root) {
    return root.GetComponent<CarController>();
}

GamePanel* Hud() {
    return UIManager::Instance().GetPanel<GamePanel>(PanelType::GamePanel);
}

// Builds one opponent from its car table row. Returns null, and leaves nothing in the scene, when
// the tables or the car model are missing.
engine::GameObject* CreateOpponent(engine::Scene& scene, const track::OpponentLinks::Spec& spec) {
    SlotManager* tables = SlotManager::Instance();
    if (!tables) return nullptr;
    const CarItem row = tables->GetCarItemById(spec.carLevel);
    engine::GameObject& root = scene.CreateObject("AICar" + std::to_string(spec.index));
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.setMass(1);
    body.setAngularDrag(5);
    car_models::AddCarColliders(root);
    CarControllerAI& ai = root.AddComponent<CarControllerAI>();
    // The model goes under the root before ChangePeople adds the name label, because the driver
    // later takes child 0 of the root as the model.
    engine::GameObject* model =
        engine::Instantiate(scene, car_models::PathOf(row.ID), &root.transform(), false);
    if (!model) {
        scene.Destroy(root);
        return nullptr;
    }
    ai.TakeModel(row, *model);
    ai.mapCreater = spec.map;
    // The name must be set before ChangePeople, which copies it into the label.
    ai.aiName = spec.name;
    UtilTools::SetLayer(root, 0);
    ai.ChangePeople();
    engine::Ref<CarControllerAI> self(&ai);
    engine::Ref<engine::GameObject> modelRef(model);
    // The index in the key gives every opponent its own timer. The model's rotation is read 0.1 s
    // later, and both handles are tested because the car may be gone by then.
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

}  // namespace

void WireAiRace(MapCreater& map, engine::Scene& scene) {
    map.crownObj = &BuildCrown(scene);
    track::OpponentLinks& links = track::Opponents();
    // The callback keeps a plain pointer, so the scene must live as long as links.create can be
    // called.
    engine::Scene* world = &scene;
    links.create = [world](const track::OpponentLinks::Spec& spec) {
        return CreateOpponent(*world, spec);
    };
    links.ready = [](engine::GameObject& root, const engine::Vector3& origin, char16_t letter,
                     float finishAngle) {
        CarControllerAI* ai = DriverOf(root);
        if (!ai) return;
        // These values come before GameReady, which derives the drift threshold and the start
        // boost from the skill letter.
        ai->originPos = origin;
        ai->AILevel = letter;
        ai->finishAngle = finishAngle;
        ai->GameReady();
        if (GamePanel* hud = Hud()) hud->AddNPC(root);
    };
    links.start = [](engine::GameObject& root) {
        if (CarControllerAI* ai = DriverOf(root)) ai->CarStart();
    };
    links.leavePoint = [](engine::GameObject& root) {
        CarMotion* car = CarOf(root);
        return car ? car->lastLeavePos : engine::Vector3(0);
    };
    links.originPoint = [](engine::GameObject& root) {
        CarMotion* car = CarOf(root);
        // A root without a motion component counts its present position as its origin.
        return car ? car->originPos : root.transform().position();
    };
    links.revive = [](engine::GameObject& root) {
        if (CarControllerAI* ai = DriverOf(root)) {
            // The state and speed are reset first; only then is the body brought back from its
            // drift lean.
            ai->ContinueGame();
            ai->CarBoxGetBack(false);
        }
    };
    links.clear = [](engine::GameObject& root) {
        if (CarControllerAI* ai = DriverOf(root)) {
            ai->StopCarTurn();
            ai->ClearDriftTrail();
        }
    };
    links.finished = [](engine::GameObject& root) {
        CarMotion* car = CarOf(root);
        return car && car->isFinish;
    };
    links.resetRanking = [] {
        GameController* hub = GameController::Instance();
        if (!hub) return;
        // The next place to hand out. Each finishing opponent takes this value and raises it by
        // one, so the first gets 1 and the second 2.
        hub->MultiRank = 1;
        hub->isDiaplayResult = false;
        // Both lists are filled anew for each race; names left over would show up in the next
        // ranking.
        hub->rankNameList.clear();
        hub->aiNames.clear();
        // The player's row of the ranking needs a name even before the name panel gave one.
        if (hub->playName.empty()) hub->playName = NameCreater::GetPlayerName();
    };
    links.setNames = [](const std::vector<std::string>& names) {
        if (GameController* hub = GameController::Instance()) hub->aiNames = names;
    };
    links.readyPlayer = [](engine::GameObject& root) {
        if (CarController* car = PlayerOf(root)) car->GameReady(GameModel::Multiplayer);
    };
    links.finishAngle = [](engine::GameObject& root) {
        CarController* car = PlayerOf(root);
        // The fallback of 90 is the heading of a road that runs along +x.
        return car ? car->finishAngle : 90.0f;
    };
    links.setPlayerOrigin = [](engine::GameObject& root, const engine::Vector3& origin) {
        if (CarController* car = PlayerOf(root)) car->originPos = origin;
    };
    links.initProgress = [](const engine::Vector3& start, const engine::Vector3& finish,
                            engine::GameObject& root) {
        if (GamePanel* hud = Hud()) hud->InitGrogress(start, finish, root, GameModel::Multiplayer);
    };
}

}  // namespace game
