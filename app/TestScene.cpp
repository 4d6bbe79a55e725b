/*
 * Fills a scene with a fixed set of objects: fog and ambient light, a camera, a light, three
 * boxes, a canvas panel and two effects. Positions, sizes and colours of the boxes and the panel
 * come from the header's constants, so a check of the picture can use the same figures.
 * BuildTestScene makes the 3D part and calls BuildPanel for the canvas. Afterwards the only code
 * here that still runs is Circler's Update, once a frame, and the listener on the panel's button.
 */
#include "app/TestScene.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace app {
namespace {

using namespace test_scene;

// Drives its object round a circle, so that its trail draws a ribbon.
class Circler : public engine::Component {
  public:
    // The angle is in radians and grows by 3 a second whatever the frame rate, so a turn takes 2π
    // / 3, about 2.1 seconds. It needs no wrapping, as sine and cosine repeat. The position is
    // local: the circle of radius 1.5 lies round the parent object.
    void Update() override {
        angle_ += 3.0f * engine::Time::deltaTime();
        transform().setLocalPosition({1.5f * std::sin(angle_), 0, 1.5f * std::cos(angle_)});
    }

  private:
    float angle_ = 0;
};

// The panel, its texts and its bar, placed from the top-left figures of the header.
void BuildPanel(engine::Scene& scene) {
    engine::Canvas& canvas = engine::Canvas::Create(scene);
    // The panel (60, 80, 600 x 380) gives x = 60 + 300 - 360 = 0 and y = 640 - (80 + 190) = 370:
    // centred across, 370 units above the middle.
    auto centre = [](float x, float y, float w, float h) {
        // Canvas centre (360, 640) to a box centre, y up.
        return engine::Vector2(x + w / 2 - 360, 640 - (y + h / 2));
    };
    engine::Vector2 panelAt = centre(kPanelX, kPanelY, kPanelW, kPanelH);
    engine::Image& panel = engine::ui::AddImage(canvas.gameObject(), "Panel", {kPanelW, kPanelH},
                                                panelAt, kPanelColor);
    // Children are placed from the panel's centre, while the header gives their boxes from the
    // canvas corner, hence the subtraction. The title's centre is (0, 495) on the canvas, so (0,
    // 125) in the panel.
    auto inPanel = [&](float x, float y, float w, float h) { return centre(x, y, w, h) - panelAt; };
    engine::Text& title =
        engine::ui::AddText(panel.gameObject(), "Title", kTitle, 44, {kTitleW, kTitleH},
                            inPanel(kTitleX, kTitleY, kTitleW, kTitleH));
    title.setAlignment(engine::TextAnchor::MiddleCenter);
    title.setColor(kTextColor);
    engine::Text& body =
        engine::ui::AddText(panel.gameObject(), "Body", kBody, 32, {kBodyW, kBodyH},
                            inPanel(kBodyX, kBodyY, kBodyW, kBodyH));
    body.setAlignment(engine::TextAnchor::MiddleLeft);
    body.setColor(kTextColor);

    // The bar is a picture with pixels of its own, shown filled from the left.
    std::vector<uint8_t> pixels;
    // Sixteen equal RGBA pixels, the 4 x 4 that Sprite::Create is told below; change both
    // together. Adding 0.5 rounds to nearest, as the cast alone would cut 158.99 down to 158.
    for (int i = 0; i < 16; ++i) {
        pixels.insert(pixels.end(), {static_cast<uint8_t>(kBarColor.r * 255 + 0.5f),
                                     static_cast<uint8_t>(kBarColor.g * 255 + 0.5f),
                                     static_cast<uint8_t>(kBarColor.b * 255 + 0.5f), 255});
    }
    engine::Image& bar = engine::ui::AddImage(panel.gameObject(), "Bar", {kBarW, kBarH},
                                              inPanel(kBarX, kBarY, kBarW, kBarH));
    bar.setSprite(engine::Sprite::Create("Bar", 4, 4, std::move(pixels)));
    bar.setType(engine::Image::Type::Filled);
    bar.setFillMethod(engine::Image::FillMethod::Horizontal);
    bar.setFillOrigin(engine::Image::Left);
    bar.setFillAmount(kBarFill);

    // Tapping the button fills the bar completely.
    engine::Button& fill =
        engine::ui::AddButton(panel.gameObject(), "FillButton", {kButtonW, kButtonH},
                              inPanel(kButtonX, kButtonY, kButtonW, kButtonH), kButtonColor);
    // The listener runs long after this function has returned, so it keeps its own Ref and tests
    // it before touching the bar.
    engine::Ref<engine::Image> barRef(&bar);
    fill.onClick().AddListener([barRef] {
        if (barRef) barRef->setFillAmount(1);
    });
}

}  // namespace

void BuildTestScene(engine::Scene& scene) {
    // These settings are not part of `scene`: building the test scene overwrites the shared ones.
    // The fog grows linearly from 5 to 40 units, so the boxes' centres, 10 units in front of the
    // camera, are (10 - 5) / 35, about 14%, fogged.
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

    // Boxes 1.5 wide stand 2.5 apart, which leaves gaps of 1 between them. The colour goes into
    // the mesh, so each box gets a mesh of its own.
    for (const Box& b : kBoxes) {
        engine::GameObject& box = scene.CreateObject(b.name);
        box.transform().setPosition(b.position);
        box.AddComponent<engine::MeshFilter>().mesh =
            engine::Mesh::Box({kBoxSize, kBoxSize, kBoxSize}, b.color);
        box.AddComponent<engine::MeshRenderer>();
    }
    BuildPanel(scene);

    // Effects below the boxes: a ribbon going round and a fountain of sparks.
    engine::GameObject& centre = scene.CreateObject("TrailCentre");
    centre.transform().setPosition(kTrailCentre);
    // The parent stays put and only the head moves, so the ribbon circles kTrailCentre.
    engine::GameObject& head = centre.AddChild("TrailHead");
    head.AddComponent<Circler>();
    auto& trail = head.AddComponent<engine::TrailRenderer>();
    // In 1.5 seconds the head covers 4.5 of the circle's 6.28 radians, so the ribbon's tail ends
    // before the head comes round to it again.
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
    // At 60 a second, each living one second, about 60 sparks are alive at a time. The end
    // colour's zero alpha lets them fade out instead of vanishing at full strength.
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
