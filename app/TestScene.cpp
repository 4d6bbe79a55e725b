#include "app/TestScene.h"

#include "engine/render/Camera.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace app {
namespace {

using namespace test_scene;

class TestPanel : public engine::CanvasPainter {
  public:
    void Paint(engine::CanvasBatch& batch, engine::TextRenderer& text) override {
        batch.AddQuad({kPanelX, kPanelY, kPanelW, kPanelH}, kPanelColor);
        engine::TextStyle title;
        title.size = 44;
        title.anchor = engine::TextAlign::MiddleCenter;
        text.Draw(batch, text.Layout(kTitle, title, kTitleW, kTitleH), {kTitleX, kTitleY},
                  kTextColor);
        engine::TextStyle body;
        body.size = 32;
        body.anchor = engine::TextAlign::MiddleLeft;
        text.Draw(batch, text.Layout(kBody, body, kBodyW, kBodyH), {kBodyX, kBodyY}, kTextColor);
        batch.AddQuad({kBarX, kBarY, kBarW * kBarFill, kBarH}, kBarColor);
    }
};

}  // namespace

void BuildTestScene(engine::Scene& scene) {
    engine::RenderSettings& rs = engine::RenderSettings::Get();
    rs.fog = true;
    rs.fogMode = engine::FogMode::Linear;
    rs.fogStartDistance = kFogStart;
    rs.fogEndDistance = kFogEnd;
    rs.fogColor = kFog;
    rs.ambientLight = kAmbient;

    engine::GameObject& cam = scene.CreateObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(kCameraPosition);
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.backgroundColor = kBackground;

    engine::GameObject& light = scene.CreateObject("Directional Light");
    light.transform().setEulerAngles(kLightEuler);
    auto& l = light.AddComponent<engine::Light>();
    l.color = {1, 1, 1, 1};

    for (const Box& b : kBoxes) {
        engine::GameObject& box = scene.CreateObject(b.name);
        box.transform().setPosition(b.position);
        box.AddComponent<engine::MeshFilter>().mesh =
            engine::Mesh::Box({kBoxSize, kBoxSize, kBoxSize}, b.color);
        box.AddComponent<engine::MeshRenderer>();
    }
    scene.CreateObject("Panel").AddComponent<TestPanel>();
}

}  // namespace app
