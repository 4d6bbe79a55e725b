/*
 * Builds the player's car root with its marker and joins race set-up on the track side to the car,
 * the camera and the HUD. The join is the callback table returned by track::Race(): the callbacks
 * look up the component they need when they are called, and do nothing or return a neutral value
 * when it is absent. WireRace sets the object references before it fills the table. The car root
 * must already carry its CarController by then, otherwise the car's own references stay unset.
 */
#include "game/racing/RaceWiring.h"

#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/ui/UIManager.h"
#include "game/racing/CarChallengeControl.h"
#include "game/racing/CarController.h"
#include "game/racing/CarModels.h"
#include "game/racing/GameCameraFllow.h"
#include "game/racing/GameController.h"
#include "game/racing/GamePanel.h"
#include "game/track/MapCreater.h"
#include "game/track/RaceLinks.h"

namespace game {
namespace {

CarController* CarOn(engine::GameObject& root) {
    return root.GetComponent<CarController>();
}

GamePanel* Hud() {
    // Looked up afresh on each call and tested by the callers, so wiring may run before the HUD
    // panel exists.
    return UIManager::Instance().GetPanel<GamePanel>(PanelType::GamePanel);
}

void WireRaceLinks(engine::GameObject& camera) {
    track::RaceLinks& links = track::Race();
    links.readyCar = [](engine::GameObject& root) {
        if (CarController* car = CarOn(root)) car->GameReady(GameModel::normal);
    };
    links.setRaceValues = [](engine::GameObject& root, int offers, float finishAngle) {
        if (CarController* car = CarOn(root)) {
            car->continueTimes = offers;
            car->finishAngle = finishAngle;
        }
    };
    links.leavePoint = [](engine::GameObject& root) {
        CarController* car = CarOn(root);
        return car ? car->lastLeavePos : engine::Vector3(0);
    };
    links.reviveCar = [](engine::GameObject& root) {
        if (CarController* car = CarOn(root)) car->ContinueGame();
    };
    links.startCar = [](engine::GameObject& root) {
        if (CarController* car = CarOn(root)) car->CarStart();
    };
    // The table can outlive the camera, so the callbacks hold a handle they can test instead of a
    // plain reference.
    engine::Ref<engine::GameObject> cam(&camera);
    links.initCamera = [cam] {
        if (!cam) return;
        // The follow component is initialised before the view is enabled, so the camera does not
        // start drawing ahead of its set-up.
        if (auto* follow = cam->GetComponent<GameCameraFllow>()) follow->Init();
        if (auto* view = cam->GetComponent<engine::Camera>()) view->setEnabled(true);
    };
    links.initProgress = [](const engine::Vector3& start, const engine::Vector3& finish,
                            engine::GameObject& root) {
        if (GamePanel* hud = Hud()) hud->InitGrogress(start, finish, root, GameModel::normal);
    };
    links.startCountdown = [] {
        if (GamePanel* hud = Hud()) hud->StartTimer();
    };
    links.weather = [cam](int level) {
        CarChallengeControl* weather = cam ? cam->GetComponent<CarChallengeControl>() : nullptr;
        // Without a camera or a weather component, set-up gets weather 0.
        return weather ? weather->NormalModelWeather(level) : 0;
    };
    links.nightLights = [cam] {
        if (!cam) return;
        if (auto* weather = cam->GetComponent<CarChallengeControl>())
            weather->SetLightNoTweener(true);
    };
}

}  // namespace

engine::GameObject& BuildRaceCar(engine::Scene& scene) {
    engine::GameObject& marker = scene.CreateObject("PlayerMarker");
    marker.AddComponent<engine::MeshFilter>().mesh =
        engine::Mesh::Cone(0.4f, 0.6f, 12, engine::Color::FromHex(0xFF9F1C));
    marker.AddComponent<engine::MeshRenderer>();
    marker.SetActive(false);

    engine::GameObject& root = scene.CreateObject(std::string(kCarRootName));
    root.SetActive(false);  // on the road only during a race
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.setMass(1);
    body.setAngularDrag(5);
    car_models::AddCarColliders(root);
    // The marker is a scene object of its own, not a child of the car; the controller reaches it
    // only through this pointer, which is why it is created first.
    root.AddComponent<CarController>().heartTrans = &marker;
    return root;
}

void WireRace(MapCreater& map, engine::GameObject& carRoot, engine::GameObject& camera) {
    auto& weather = camera.GetOrAddComponent<CarChallengeControl>();
    auto& follow = camera.GetOrAddComponent<GameCameraFllow>();
    // The target has to be set before links.initCamera runs Init on this component.
    follow.followTarget = &carRoot;
    if (CarController* car = CarOn(carRoot)) {
        car->carChallenge = &weather;
        car->mapCreater = &map;
    }
    map.carCam = &camera;
    WireRaceLinks(camera);
}

}  // namespace game
