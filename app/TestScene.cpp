#include "app/TestScene.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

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

// Drives its object round a circle, so that its trail draws a ribbon.
class Circler : public engine::Component {
  public:
    void Update() override {
        angle_ += 3.0f * engine::Time::deltaTime();
        transform().setLocalPosition({1.5f * std::sin(angle_), 0, 1.5f * std::cos(angle_)});
    }

  private:
    float angle_ = 0;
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

    // Effects below the boxes: a ribbon going round and a fountain of sparks.
    engine::GameObject& centre = scene.CreateObject("TrailCentre");
    centre.transform().setPosition(kTrailCentre);
    engine::GameObject& head = centre.AddChild("TrailHead");
    head.AddComponent<Circler>();
    auto& trail = head.AddComponent<engine::TrailRenderer>();
    trail.time = 1.5f;
    trail.startWidth = 0.4f;
    trail.endWidth = 0.05f;
    trail.startColor = engine::Color::FromHex(0xFFFFFF);
    trail.endColor = engine::Color::FromHex(0xFF9F1C, 0.2f);
    trail.alignment = engine::TrailRenderer::Alignment::Flat;

    engine::GameObject& sparks = scene.CreateObject("Sparks");
    sparks.transform().setPosition(kSparksPosition);
    sparks.transform().setEulerAngles({-90, 0, 0});  // upwards
    auto& ps = sparks.AddComponent<engine::ParticleSystem>();
    ps.rateOverTime = 60;
    ps.startLifetime = 1;
    ps.startSpeed = 3;
    ps.startSize = 0.25f;
    ps.gravityModifier = 0.3f;
    ps.startColor = engine::Color::FromHex(0xFFC300);
    ps.endColor = engine::Color::FromHex(0xE63946, 0);
    ps.sizeOverLifetimeEnd = 0.3f;
}

}  // namespace app
