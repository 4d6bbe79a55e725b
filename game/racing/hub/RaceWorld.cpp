#include "game/racing/hub/RaceWorld.h"

#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/racing/ai/OpponentCars.h"
#include "game/racing/car/CarController.h"
#include "game/racing/car/CarModels.h"
#include "game/racing/world/CarChallengeControl.h"
#include "game/racing/world/GameCameraFllow.h"
#include "game/racing/world/Lightning.h"
#include "game/racing/world/PlaneFollowCam.h"
#include "game/track/road/MapCreater.h"

namespace game {
namespace {

CarController* CarOn(engine::GameObject& root) {
    return root.GetComponent<CarController>();
}

// A weather object before the camera: particles falling or blowing through the view.
engine::GameObject& WeatherParticles(engine::GameObject& camera, const char* name,
                                     const engine::Vector3& euler, float speed, float size,
                                     float rate, engine::Color color) {
    engine::GameObject& o = camera.scene()->CreateObject(name);
    o.transform().SetParent(&camera.transform(), false);
    o.transform().setLocalPosition({0, 8, 16});
    o.transform().setLocalEulerAngles(euler);
    auto& particles = o.AddComponent<engine::ParticleSystem>();
    particles.rateOverTime = rate;
    particles.startSpeed = speed;
    particles.startSize = size;
    particles.startLifetime = 2.5f;
    particles.shapeRadius = 14;
    particles.coneAngle = 8;
    particles.maxParticles = 600;
    particles.startColor = color;
    particles.endColor = color;
    o.SetActive(false);
    return o;
}

void BuildWeather(CarChallengeControl& weather, engine::GameObject& camera) {
    weather.cam = camera.GetComponent<engine::Camera>();
    if (engine::GameObject* sun = camera.scene()->Find("Directional Light"))
        weather.dirLight = sun->GetComponent<engine::Light>();
    weather.weatherObjs[0] = &WeatherParticles(camera, "Rain", {80, 0, 10}, 16, 0.15f, 260,
                                               engine::Color::FromHex(0x6F94C8, 0.85f));
    weather.weatherObjs[1] =
        &WeatherParticles(camera, "Snow", {90, 0, 0}, 2.5f, 0.3f, 90, {1, 1, 1, 0.95f});
    weather.weatherObjs[2] = &WeatherParticles(camera, "Wind", {10, 90, 0}, 9, 0.35f, 40,
                                               engine::Color::FromHex(0xB08A4A, 0.9f));
    // Rain comes with a thunderstorm: the sun flashes while it falls.
    Lightning& storm = weather.weatherObjs[0]->AddComponent<Lightning>();
    storm.sunLight = weather.dirLight;
    // Up to full brightness and straight back, within each of its two passes.
    storm.curve = [](float t) { return t < 0.25f ? t * 4 : (1 - t) * 4 / 3; };
}

// The ground far below the road, kept under the camera so no sky shows beneath the roadsides.
void BuildGround(engine::GameObject& camera) {
    engine::GameObject& ground = camera.scene()->CreateObject("FollowGround");
    ground.AddComponent<engine::MeshFilter>().mesh =
        engine::Mesh::Plane({900, 900}, engine::Color::FromHex(0x5F9A4E));
    ground.AddComponent<engine::MeshRenderer>();
    ground.AddComponent<PlaneFollowCam>().cam = &camera;
}

// The camera's speed-up streaks and the finish confetti.
void BuildCameraEffects(GameCameraFllow& follow, engine::GameObject& camera) {
    follow.addSpeedEffect =
        &WeatherParticles(camera, "AddSpeedEffect", {180, 0, 0}, 30, 0.1f, 160, {1, 1, 1, 0.7f});
    follow.congratulationPs = &WeatherParticles(camera, "CongratulationPs", {-60, 0, 0}, 8, 0.35f,
                                                120, engine::Color::FromHex(0xFFC300));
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
    root.AddComponent<CarController>().heartTrans = &marker;
    return root;
}

void BuildRaceWorld(MapCreater& map, engine::GameObject& carRoot, engine::GameObject& camera) {
    auto& weather = camera.GetOrAddComponent<CarChallengeControl>();
    BuildWeather(weather, camera);
    auto& follow = camera.GetOrAddComponent<GameCameraFllow>();
    follow.followTarget = &carRoot;
    BuildCameraEffects(follow, camera);
    BuildGround(camera);
    if (CarController* car = CarOn(carRoot)) {
        car->carChallenge = &weather;
        car->mapCreater = &map;
    }
    map.carCam = &camera;
    map.crownObj = &BuildCrown(*camera.scene());
}

}  // namespace game
