#pragma once

#include "engine/scene/Math.h"

namespace engine {
class Scene;
}

namespace app {

// A small scene that shows what the renderer does: three lit boxes in linear fog in front of a
// plain background, and a panel with Chinese and Latin text and a part-filled bar. Built by
// `zorvan --test-scene`; its facts are public so that a test can check a screenshot of it.
namespace test_scene {

inline const engine::Color kBackground = engine::Color::FromHex(0x334D80);
inline const engine::Color kFog = engine::Color::FromHex(0x8090B0);
inline const engine::Color kAmbient = {0.3f, 0.3f, 0.3f, 1};
inline constexpr float kFogStart = 5, kFogEnd = 40;
inline const engine::Vector3 kCameraPosition{0, 1.5f, -10};
inline const engine::Vector3 kLightEuler{50, 0, 0};  // shines down and forward (+Z)

struct Box {
    const char* name;
    engine::Vector3 position;
    engine::Color color;
};
inline const Box kBoxes[] = {
    {"RedBox", {-2.5f, 0, 0}, engine::Color::FromHex(0xFF0000)},
    {"GreenBox", {0, 0, 0}, engine::Color::FromHex(0x00FF00)},
    {"YellowBox", {2.5f, 0, 0}, engine::Color::FromHex(0xFFCC00)},
};
inline constexpr float kBoxSize = 1.5f;
// A ribbon circling on the ground and a fountain of sparks, below the boxes.
inline const engine::Vector3 kTrailCentre{-0.5f, -2, -2};
inline const engine::Vector3 kSparksPosition{2.5f, -3, 2};

// The panel and its parts, in canvas units (720 x 1280, origin top left, y down).
inline constexpr float kPanelX = 60, kPanelY = 80, kPanelW = 600, kPanelH = 380;
inline const engine::Color kPanelColor = engine::Color::FromHex(0xF4F8FF);
inline const engine::Color kTextColor = engine::Color::FromHex(0x1D2A3A);
inline const char* const kTitle = "赛车 Zorvan";
inline const char* const kBody = "Latin text 与中文";
inline constexpr float kTitleX = 100, kTitleY = 110, kTitleW = 520, kTitleH = 70;
inline constexpr float kBodyX = 100, kBodyY = 210, kBodyW = 520, kBodyH = 60;
inline constexpr float kBarX = 100, kBarY = 330, kBarW = 520, kBarH = 60;
inline const engine::Color kBarColor = engine::Color::FromHex(0xFF9F1C);
inline constexpr float kBarFill = 0.6f;  // filled from the left
// "Canvas/Panel/FillButton" fills the bar completely when tapped.
inline constexpr float kButtonX = 560, kButtonY = 400, kButtonW = 60, kButtonH = 40;
inline const engine::Color kButtonColor = engine::Color::FromHex(0x3A86FF);

}  // namespace test_scene

// Builds the test scene into `scene`.
void BuildTestScene(engine::Scene& scene);

}  // namespace app
