#include "game/racing/preview/PreviewShowroom.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/racing/car/CarModels.h"
#include "game/racing/preview/PreviewAI.h"
#include "game/racing/preview/PreviewCam.h"
#include "game/racing/preview/PreviewWindow.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

const Color kBackdrop = Color::FromHex(0xC9D8EE);
const Color kFloor = Color::FromHex(0xDCE4EF);
const Color kStage = Color::FromHex(0xF4F8FF);

void AddMesh(GameObject& o, std::shared_ptr<engine::Mesh> mesh) {
    o.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.AddComponent<engine::MeshRenderer>();
}

// The floor the car stands on (its top at the showroom's height), and a round stage under the
// car.
void BuildFloor(engine::Scene& scene) {
    GameObject& floor = scene.CreateObject("ShowroomFloor");
    floor.transform().setPosition(kShowroomOrigin + Vector3(0, -0.5f, 0));
    AddMesh(floor, engine::Mesh::Box({40, 1, 40}, kFloor));
    floor.AddComponent<engine::BoxCollider>().setSize({40, 1, 40});
    // Its top stays clear below the car's shadow blob, so the two never fight for a pixel.
    GameObject& stage = floor.AddChild("Stage");
    stage.transform().setLocalPosition({0, 0.502f, 0});
    AddMesh(stage, engine::Mesh::Cylinder(3.2f, 0.004f, 48, kStage));
}

// A three-quarter view of the car's front from above, framing a car of any level in the wide
// window.
void BuildCamera(engine::Scene& scene, engine::Rigidbody& carBody) {
    GameObject& eye = scene.CreateObject("ShowroomCamera");
    eye.transform().setPosition(kShowroomOrigin + Vector3(3.2f, 2.4f, -6.6f));
    eye.transform().setEulerAngles({11, -26, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.backgroundColor = kBackdrop;
    // The showroom is lit apart from the race world, whose sun comes from behind the car as the
    // camera sees it: a warm key light from above the camera's left lights the side, the front
    // and the top in three shades, and a cool fill keeps the faces turned away from dark.
    camera.ownLight = engine::Camera::OwnLight{
        {-0.42f, -0.71f, 0.57f}, {0.8f, 0.78f, 0.74f, 1}, {0.46f, 0.48f, 0.53f, 1}};
    camera.fieldOfView = 24;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 60;
    // Over the race camera, in the window only; off until the main screen shows.
    camera.depth = 1;
    camera.rect = {0, 0, 0, 0};
    camera.setEnabled(false);
    eye.AddComponent<PreviewWindow>().carBody = &carBody;
}

}  // namespace

PreviewCam& BuildGaragePreview(engine::Scene& scene) {
    GameObject& holder = scene.CreateObject("PreviewCar");
    holder.transform().setPosition(kShowroomOrigin);
    PreviewCam& cam = holder.AddComponent<PreviewCam>();
    GameObject& root = holder.AddChild("CarRoot");
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.setMass(1);
    body.setAngularDrag(5);
    car_models::AddCarColliders(root);
    // The car stands on the floor: its colliders touch it from the first physics step on.
    root.AddComponent<PreviewAI>().startPos = kShowroomOrigin;
    BuildFloor(scene);
    BuildCamera(scene, body);
    return cam;
}

}  // namespace game
