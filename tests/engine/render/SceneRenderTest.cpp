/*
 * Checks camera projection in both directions, the choice of the main camera, a renderer's own
 * material copy and the fog arithmetic. The camera and material tests each build their own Scene,
 * while the fog tests work on the shared RenderSettings, which their fixture resets around each
 * one. Fog takes two steps: Resolve() turns the current settings into a value and FogFactor()
 * applies that value to a depth, so the tests resolve again after changing a setting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

TEST(Camera, ProjectsWhatItLooksAtAndCastsRaysBack) {
    Scene scene;
    GameObject& go = scene.CreateObject("Cam");
    auto& cam = go.AddComponent<Camera>();
    // Matches the 360 x 720 screen below: 360 / 720 = 0.5.
    cam.aspect = 0.5f;
    go.transform().setPosition({0, 2, -10});
    go.transform().setEulerAngles({0, 90, 0});  // looking along +X
    Vector2 screen{360, 720};

    Vector3 ahead = cam.WorldToScreenPoint({10, 2, -10}, screen);
    // A point straight ahead lands mid-screen, at 360 / 2 and 720 / 2, and z holds its distance
    // from the camera, here 10 - 0.
    EXPECT_NEAR(ahead.x, 180, 1e-2);
    EXPECT_NEAR(ahead.y, 360, 1e-2);
    EXPECT_NEAR(ahead.z, 10, 1e-3);
    // A quarter turn about Y takes +X to -Z: that is the camera's right.
    Vector3 right = cam.WorldToScreenPoint({10, 2, -12}, screen);
    EXPECT_GT(right.x, 180);
    Vector3 up = cam.WorldToScreenPoint({10, 3, -10}, screen);
    EXPECT_GT(up.y, 360);

    Ray ray = cam.ScreenPointToRay({180, 360}, screen);
    EXPECT_NEAR(ray.direction.x, 1, 1e-4);
    EXPECT_NEAR(ray.origin.y, 2, 1e-4);
    // Round trip through an off-centre pixel: a point 10 along its ray must project back to that
    // pixel, so both directions have to use the same projection.
    Ray corner = cam.ScreenPointToRay({360, 720}, screen);
    Vector3 p = corner.GetPoint(10);
    Vector3 back = cam.WorldToScreenPoint(p, screen);
    EXPECT_NEAR(back.x, 360, 0.05);
    EXPECT_NEAR(back.y, 720, 0.05);
}

TEST(Camera, MainPrefersTheTaggedActiveCamera) {
    Scene scene;
    auto& first = scene.CreateObject("A").AddComponent<Camera>();
    GameObject& b = scene.CreateObject("B");
    b.setTag("MainCamera");
    auto& tagged = b.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(&scene), &tagged);
    b.SetActive(false);
    EXPECT_EQ(Camera::main(&scene), &first);
    // An inactive object and a disabled component both rule a camera out, so nothing is left to
    // return.
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(&scene), nullptr);
}

TEST(MeshRenderer, OwnMaterialIsACopyThatLeavesTheSharedOneAlone) {
    Scene scene;
    auto shared = std::make_shared<Material>("Road", Color::FromHex(0xDADDE3));
    auto& a = scene.CreateObject("A").AddComponent<MeshRenderer>();
    auto& b = scene.CreateObject("B").AddComponent<MeshRenderer>();
    a.sharedMaterial = b.sharedMaterial = shared;
    shared->SetColor("_Color", Color::FromHex(0xFF0000));
    EXPECT_EQ(b.sharedMaterial->color(), Color::FromHex(0xFF0000));

    // The first material() call puts a private copy into a.sharedMaterial, so the green never
    // reaches the object that b still uses.
    a.material().setColor(Color::FromHex(0x00FF00));
    EXPECT_EQ(shared->color(), Color::FromHex(0xFF0000));
    EXPECT_EQ(a.sharedMaterial->color(), Color::FromHex(0x00FF00));
    EXPECT_EQ(&a.material(), a.sharedMaterial.get());  // the copy is made once
}

class FogTest : public ::testing::Test {
  protected:
    void SetUp() override { RenderSettings::Reset(); }
    void TearDown() override { RenderSettings::Reset(); }
};

TEST_F(FogTest, LinearFogFromTheSettings) {
    RenderSettings& rs = RenderSettings::Get();
    EXPECT_FALSE(rs.Resolve().enabled);
    EXPECT_EQ(RenderSettings::FogFactor(rs.Resolve(), 1e5f), 1.0f);
    rs.fog = true;
    rs.fogStartDistance = 10;
    rs.fogEndDistance = 110;
    rs.fogColor = Color::FromHex(0x7481B2);
    auto fog = rs.Resolve();
    // A factor of 1 is no fog and 0 is full fog. Depth 60 gives (110 - 60) / (110 - 10) = 0.5;
    // depths 0 and 500 would give 1.1 and -3.9 and are clamped.
    struct Case {
        float depth, factor;
    } cases[] = {{0, 1}, {10, 1}, {60, 0.5f}, {110, 0}, {500, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(RenderSettings::FogFactor(fog, c.depth), c.factor, 1e-5) << c.depth;
    }
    EXPECT_EQ(fog.color, Color::FromHex(0x7481B2));
}

TEST_F(FogTest, GameFogValuesTakePrecedenceAndDegenerateRangesStayFinite) {
    RenderSettings& rs = RenderSettings::Get();
    rs.fog = true;
    rs.fogStartDistance = -50;
    rs.fogEndDistance = 1000;
    // The game's fog: factor = -1 / (e - s) * d + e / (e - s), here for s = 0, e = 200.
    rs.SetGlobalVector("custom_FogParams", {0, 0, -1.0f / 200, 1});
    rs.SetGlobalColor("linearFogColor", Color::FromHex(0x102030));
    rs.EnableKeyword("CUSTOM_FOG_LINEAR");
    auto fog = rs.Resolve();
    // -100 / 200 + 1 = 0.5, whereas the plain range would give 900 / 1050, about 0.86.
    EXPECT_NEAR(RenderSettings::FogFactor(fog, 100), 0.5f, 1e-5);
    EXPECT_EQ(fog.color, Color::FromHex(0x102030));
    rs.DisableKeyword("CUSTOM_FOG_LINEAR");
    // With the keyword off the plain range counts again: (1000 - 475) / (1000 + 50) = 0.5.
    EXPECT_NEAR(RenderSettings::FogFactor(rs.Resolve(), 475), 0.5f, 1e-5);

    // Equal start and end: a hard edge, never NaN.
    rs.fogStartDistance = rs.fogEndDistance = 50;
    fog = rs.Resolve();
    EXPECT_EQ(RenderSettings::FogFactor(fog, 49), 1.0f);
    EXPECT_EQ(RenderSettings::FogFactor(fog, 51), 0.0f);
    rs.SetGlobalVector("custom_FogParams", {0, 0, -INFINITY, INFINITY});
    rs.EnableKeyword("CUSTOM_FOG_LINEAR");
    fog = rs.Resolve();
    // Used as they are, these infinities would make -INFINITY * 10 + INFINITY, which is NaN.
    EXPECT_TRUE(std::isfinite(fog.scale) && std::isfinite(fog.offset));
    EXPECT_EQ(RenderSettings::FogFactor(fog, 10), 1.0f);
}

}  // namespace
}  // namespace engine
