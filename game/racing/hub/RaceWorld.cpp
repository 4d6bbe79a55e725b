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
#include "game/racing/world/WorldFacing.h"
#include "game/track/road/MapCreater.h"
#include "game/track/scene/Fog.h"

namespace game {
namespace {

CarController* CarOn(engine::GameObject& root) {
    return root.GetComponent<CarController>();
}

using Look = engine::ParticleSystem::Look;

// An effect that rides on the race camera and fills its view: its particles live in the
// emitter's frame, so they stay in view however fast the camera travels.
engine::ParticleSystem& ViewParticles(engine::GameObject& camera, const char* name,
                                      const engine::Vector3& at, const engine::Vector3& box) {
    engine::GameObject& o = camera.scene()->CreateObject(name);
    o.transform().SetParent(&camera.transform(), false);
    o.transform().setLocalPosition(at);
    auto& particles = o.AddComponent<engine::ParticleSystem>();
    particles.shape = engine::ParticleSystem::Shape::Box;
    particles.boxSize = box;
    particles.simulationSpace = engine::ParticleSystem::Space::Local;
    o.SetActive(false);
    return particles;
}

// Across the race camera's view: the camera looks along (21, -19, -15) from behind the car.
constexpr float kAcrossView = 35;

// Weather falls the world's way whatever the camera does: `slant` degrees off straight down,
// leaning towards the compass `heading` (degrees about Y from +Z). Its box is a cube before
// the camera, large enough to fill the view at any turn.
engine::ParticleSystem& Weather(engine::GameObject& camera, const char* name, Look look,
                                float slant, float heading) {
    engine::ParticleSystem& particles = ViewParticles(camera, name, {0, 0, 20}, {44, 44, 44});
    particles.look = look;
    // Straight down is forward turned 90 degrees about X.
    particles.gameObject().AddComponent<WorldFacing>().rotation =
        engine::math::Euler(90 - slant, heading, 0);
    return particles;
}

void BuildWeather(CarChallengeControl& weather, engine::GameObject& camera) {
    weather.cam = camera.GetComponent<engine::Camera>();
    if (engine::GameObject* sun = camera.scene()->Find("Directional Light"))
        weather.dirLight = sun->GetComponent<engine::Light>();
    if (engine::GameObject* air = camera.scene()->Find("Fog"))
        weather.fog = air->GetComponent<Fog>();

    // Rain: thin streaks, slanted by the wind.
    engine::ParticleSystem& rain = Weather(camera, "Rain", Look::Streak, 14, kAcrossView);
    rain.startSpeed = 30;
    rain.startSize = 0.09f;
    rain.streakSeconds = 0.06f;
    rain.startLifetime = 1.3f;
    rain.rateOverTime = 2400;
    rain.coneAngle = 2;
    rain.maxParticles = 3200;
    // The drops that pass right by the lens would cross the view as long pale bars.
    rain.cameraFadeNear = 5;
    rain.cameraFadeFar = 14;
    // Blue-grey, so the streaks show over a pale road as over the grass.
    rain.startColor = rain.endColor = engine::Color::FromHex(0x8FA6C4, 0.75f);
    weather.weatherObjs[0] = &rain.gameObject();

    // Snow: slow white flakes that wander as they fall.
    engine::ParticleSystem& snow = Weather(camera, "Snow", Look::Flake, 8, kAcrossView);
    snow.startSpeed = 2.6f;
    snow.startSize = 0.42f;
    snow.startLifetime = 7;
    snow.rateOverTime = 150;
    snow.coneAngle = 30;
    snow.maxSpinSpeed = 40;
    snow.maxParticles = 1200;
    snow.startColor = snow.endColor = engine::Color{1, 1, 1, 0.95f};
    weather.weatherObjs[1] = &snow.gameObject();

    // Wind: leaves and dust blown across the view.
    engine::ParticleSystem& wind = Weather(camera, "Wind", Look::Card, 80, kAcrossView + 180);
    wind.startSpeed = 9;
    wind.startSize = 0.45f;
    wind.startLifetime = 4;
    wind.rateOverTime = 130;
    wind.coneAngle = 20;
    wind.maxSpinSpeed = 300;
    wind.maxParticles = 400;
    wind.startColors = {engine::Color::FromHex(0xB08A4A), engine::Color::FromHex(0x8DA34A),
                        engine::Color::FromHex(0xC9A66B)};
    wind.startColor = wind.endColor = engine::Color{1, 1, 1, 0.9f};
    weather.weatherObjs[2] = &wind.gameObject();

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
    // Streaks rushing past the camera, around the middle of the view.
    engine::ParticleSystem& speed =
        ViewParticles(camera, "AddSpeedEffect", {0, 0, 26}, {30, 40, 8});
    speed.look = Look::Streak;
    speed.gameObject().transform().setLocalEulerAngles({180, 0, 0});  // towards the camera
    speed.startSpeed = 40;
    speed.startSize = 0.09f;
    speed.streakSeconds = 0.06f;
    speed.startLifetime = 0.6f;
    speed.rateOverTime = 160;
    speed.coneAngle = 0;
    speed.maxParticles = 200;
    speed.startColor = engine::Color{1, 1, 1, 0.55f};
    speed.endColor = engine::Color{1, 1, 1, 0};
    follow.addSpeedEffect = &speed.gameObject();

    // Confetti: coloured cards that flutter down over the whole view from above its top.
    engine::ParticleSystem& confetti =
        ViewParticles(camera, "CongratulationPs", {0, 11, 22}, {30, 4, 14});
    confetti.look = Look::Card;
    confetti.startSpeed = 1.5f;
    confetti.coneAngle = 180;
    confetti.gravityModifier = 0.22f;
    confetti.startSize = 0.55f;
    confetti.startLifetime = 4.5f;
    confetti.rateOverTime = 70;
    confetti.maxSpinSpeed = 420;
    confetti.maxParticles = 400;
    confetti.startColors = {engine::Color::FromHex(0xFFC300), engine::Color::FromHex(0x4CC9F0),
                            engine::Color::FromHex(0xE63946), engine::Color::FromHex(0xFF9F1C),
                            engine::Color::FromHex(0x3A86FF), engine::Color::FromHex(0x2EC4B6)};
    confetti.startColor = confetti.endColor = engine::Color{1, 1, 1, 1};
    follow.congratulationPs = &confetti.gameObject();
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
