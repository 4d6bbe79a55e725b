#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/WindowRun.h"

namespace engine {
namespace {

constexpr int kSize = 64;

// Draws scenes with the real renderer in a hidden window. Each case runs in a child of this test
// binary, on the display or under a virtual X server, as the game's window tests do (the software
// GL driver leaves allocations at exit that the leak checker would blame on the case); the case
// passes when the child does.
class GlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RenderSettings::Reset();
        if (zorvan_test::RanCaseInWindow()) {
            rerun_ = true;
            return;
        }
        WindowOptions wo;
        wo.width = wo.height = kSize;
        wo.hidden = true;
        wo.vsync = false;
        window_ = Window::Create(wo);
        renderer_ = window_ ? GlRenderer::Create() : nullptr;
        if (!renderer_) GTEST_SKIP() << "no OpenGL 3.3 window";
    }
    void TearDown() override {
        renderer_.reset();
        window_.reset();
        RenderSettings::Reset();
    }
    bool ran() const { return rerun_ || !renderer_; }

    Camera& AddCamera(const char* name, Color background, float depth = 0) {
        GameObject& go = scene_.CreateObject(name);
        auto& cam = go.AddComponent<Camera>();
        cam.backgroundColor = background;
        cam.depth = depth;
        cam.fieldOfView = 60;
        return cam;
    }
    void AddMesh(std::shared_ptr<Mesh> mesh, const Vector3& at) {
        GameObject& go = scene_.CreateObject("Mesh");
        go.transform().setPosition(at);
        go.AddComponent<MeshFilter>().mesh = std::move(mesh);
        go.AddComponent<MeshRenderer>();
    }
    Bitmap Draw() {
        renderer_->BeginFrame(kSize, kSize, {0, 0, kSize, kSize});
        renderer_->DrawScene(scene_);
        renderer_->EndFrame();
        renderer_->Finish();
        return renderer_->ReadPixels();
    }
    // One white particle standing still at `at`, alive for long.
    ParticleSystem& StillPuff(float size, const Vector3& at) {
        auto& ps = scene_.CreateObject("Puff").AddComponent<ParticleSystem>();
        ps.Stop();
        ps.startSpeed = 0;
        ps.startSize = size;
        ps.startLifetime = 100;
        ps.startColor = ps.endColor = Color{1, 1, 1, 1};
        ps.transform().setPosition(at);
        ps.Emit(1);
        return ps;
    }
    static Color At(const Bitmap& img, int x, int y) {
        const uint8_t* p = img.Pixel(x, y);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
    // Unlit meshes show their colour times the ambient light: full ambient keeps it.
    static void FullAmbient() { RenderSettings::Get().ambientLight = Color{1, 1, 1, 1}; }

    Scene scene_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    bool rerun_ = false;
};

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f &&
           std::abs(a.b - b.b) < 0.02f;
}

TEST_F(GlRendererTest, MeshesOutOfViewAreLeftOutAndTheNearestSurfaceShows) {
    if (ran()) return;
    FullAmbient();
    const Color red = Color::FromHex(0xFF0000), green = Color::FromHex(0x00FF00);
    const Color sky = Color::FromHex(0x0000FF);
    AddCamera("Cam", sky);  // at the origin, looking along +Z
    // A wall far ahead, made first, and a small box before it: the box hides the wall's middle.
    AddMesh(Mesh::Box({24, 24, 1}, green), {0, 0, 30});
    AddMesh(Mesh::Box({1, 1, 1}, red), {0, 0, 5});
    // Behind the camera, far to the side and beyond the far plane.
    AddMesh(Mesh::Box({1, 1, 1}, red), {0, 0, -5});
    AddMesh(Mesh::Box({1, 1, 1}, red), {200, 0, 5});
    AddMesh(Mesh::Box({1, 1, 1}, red), {0, 0, 2000});
    Bitmap img = Draw();
    EXPECT_EQ(renderer_->stats().culled, 3);
    EXPECT_EQ(renderer_->stats().drawCalls, 2);
    EXPECT_TRUE(Near(At(img, kSize / 2, kSize / 2), red));
    EXPECT_TRUE(Near(At(img, kSize / 4, kSize / 2), green));
    EXPECT_TRUE(Near(At(img, 0, 0), sky));

    // A box reaching into the view from outside it still draws.
    AddMesh(Mesh::Box({40, 1, 1}, red), {20, -2, 8});
    Draw();
    EXPECT_EQ(renderer_->stats().culled, 3);
    EXPECT_EQ(renderer_->stats().drawCalls, 3);
}

TEST_F(GlRendererTest, ExactlyCoplanarFacesResolveByTheOrderTheMeshesWereMade) {
    if (ran()) return;
    FullAmbient();
    const Color red = Color::FromHex(0xFF0000), green = Color::FromHex(0x00FF00);
    AddCamera("Cam", Color::FromHex(0x0000FF));
    auto first = Mesh::Box({4, 4, 1}, red);
    auto second = Mesh::Box({4, 4, 1}, green);
    // The objects come in the other order: the meshes' order decides, frame after frame.
    AddMesh(second, {0, 0, 10});
    AddMesh(first, {0, 0, 10});
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(Near(At(Draw(), kSize / 2, kSize / 2), red)) << frame;

    // Within one mesh the triangle made first shows (a merged road's pieces): here the blue
    // box's faces, in front of the other two and coplanar with a yellow one made after them.
    const Color blue = Color::FromHex(0x0000FF), yellow = Color::FromHex(0xFFFF00);
    auto blueBox = Mesh::Box({2, 2, 1}, blue), yellowBox = Mesh::Box({2, 2, 1}, yellow);
    AddMesh(Mesh::Combine({{blueBox.get(), Matrix4(1.0f)}, {yellowBox.get(), Matrix4(1.0f)}}),
            {0, 0, 8});
    EXPECT_TRUE(Near(At(Draw(), kSize / 2, kSize / 2), blue));
}

TEST_F(GlRendererTest, CamerasClearedOverByALaterOneDoNotDraw) {
    if (ran()) return;
    FullAmbient();
    const Color red = Color::FromHex(0xFF0000);
    AddMesh(Mesh::Box({1, 1, 1}, red), {0, 0, 5});
    AddCamera("Under", Color::FromHex(0x00FF00), 0);
    Camera& over = AddCamera("Over", Color::FromHex(0x0000FF), 1);
    over.transform().setEulerAngles({0, 180, 0});  // away from the box
    Bitmap img = Draw();
    EXPECT_EQ(renderer_->stats().cameras, 1);
    EXPECT_TRUE(Near(At(img, kSize / 2, kSize / 2), Color::FromHex(0x0000FF)));

    // Clearing depth only keeps the picture beneath: both draw.
    over.clearFlags = Camera::ClearFlags::Depth;
    img = Draw();
    EXPECT_EQ(renderer_->stats().cameras, 2);
    EXPECT_TRUE(Near(At(img, kSize / 2, kSize / 2), red));
    EXPECT_TRUE(Near(At(img, 0, 0), Color::FromHex(0x00FF00)));
}

// A camera given a part of the viewport clears and draws only there, with the aspect of that
// part, and does not hide the cameras before it elsewhere.
TEST_F(GlRendererTest, ACameraWithAPartOfTheViewportDrawsOnlyThere) {
    if (ran()) return;
    FullAmbient();
    const Color green = Color::FromHex(0x00FF00), blue = Color::FromHex(0x0000FF);
    const Color red = Color::FromHex(0xFF0000);
    AddCamera("Under", green, 0);
    Camera& part = AddCamera("Part", blue, 1);
    part.transform().setPosition({100, 0, 0});
    part.rect = {0.5f, 0, 0.5f, 0.25f};  // the lower right: 32 x 16 pixels
    // A box right ahead of the part's camera, as wide as its view is high.
    AddMesh(Mesh::Box({1, 1, 1}, red), {100, 0, 3});
    Bitmap img = Draw();
    EXPECT_EQ(renderer_->stats().cameras, 2);
    EXPECT_FLOAT_EQ(part.aspect, 2.0f);
    EXPECT_EQ(part.pixelSize, Vector2(32, 16));
    EXPECT_TRUE(Near(At(img, 48, 56), red));   // the part's middle (rows top-down)
    EXPECT_TRUE(Near(At(img, 34, 49), blue));  // its corner: its own background
    EXPECT_TRUE(Near(At(img, 16, 56), green));
    EXPECT_TRUE(Near(At(img, 48, 40), green));
}

// Particles are shaped, not square: a soft puff leaves its quad's corners clear, and a streak
// runs along its motion, long and thin, however small it is across.
TEST_F(GlRendererTest, ParticlesDrawAsSoftPuffsAndAsStreaksAlongTheirMotion) {
    if (ran()) return;
    const Color sky = Color::FromHex(0x000000);
    AddCamera("Cam", sky);  // at the origin, looking along +Z
    ParticleSystem& ps = StillPuff(4, {0, 0, 10});
    Bitmap img = Draw();
    // The quad spans about 25 px around the middle.
    EXPECT_GT(At(img, kSize / 2, kSize / 2).r, 0.9f);
    EXPECT_LT(At(img, kSize / 2 + 11, kSize / 2 + 11).r, 0.05f);

    ps.Clear();
    ps.look = ParticleSystem::Look::Streak;
    ps.startSize = 1;     // about 5 px across
    ps.startSpeed = 100;  // along its forward
    ps.streakSeconds = 0.1f;
    ps.transform().setEulerAngles({-90, 0, 0});  // up the screen
    ps.coneAngle = 0;
    ps.Emit(1);
    img = Draw();
    // Three times as far along its motion as it is wide, and dark beside it.
    EXPECT_GT(At(img, kSize / 2, kSize / 2 - 15).r, 0.3f);
    EXPECT_GT(At(img, kSize / 2, kSize / 2 + 15).r, 0.3f);
    EXPECT_LT(At(img, kSize / 2 + 8, kSize / 2).r, 0.05f);
}

// A puff is drawn as a ball would look, not as a flat card: floating just over the ground, its
// lower half shows as much as its upper half instead of being cut off by the ground. A particle
// nearer the eye than its fade distance draws nothing.
TEST_F(GlRendererTest, APuffOverTheGroundShowsWholeAndParticlesNearTheEyeFade) {
    if (ran()) return;
    FullAmbient();
    Camera& cam = AddCamera("Cam", Color::FromHex(0x000000));
    cam.transform().setPosition({0, 5, -5});
    cam.transform().setEulerAngles({45, 0, 0});  // looking down at the origin
    AddMesh(Mesh::Box({40, 1, 40}, Color::FromHex(0x202020)), {0, -0.5f, 0});
    ParticleSystem& ps = StillPuff(2, {0, 0.3f, 0});
    const Vector3 centre = cam.WorldToScreenPoint({0, 0.3f, 0}, {kSize, kSize});
    const int x = static_cast<int>(centre.x);
    // Down the puff's middle column: as bright a little below its brightest row as above it.
    Bitmap img = Draw();
    int row = 0;
    for (int y = 0; y < kSize; ++y)
        if (At(img, x, y).r > At(img, x, row).r) row = y;
    const float above = At(img, x, row - 4).r, below = At(img, x, row + 4).r;
    EXPECT_GT(above, 0.4f);
    EXPECT_NEAR(below, above, 0.1f);

    // Nearer than its fade distance it is gone; at the far one it shows in full.
    ps.cameraFadeNear = 8;
    ps.cameraFadeFar = 9;
    EXPECT_NEAR(At(Draw(), x, row).r, 0x20 / 255.0f, 0.02f);
    ps.cameraFadeNear = 1;
    ps.cameraFadeFar = 2;
    EXPECT_GT(At(Draw(), x, row).r, 0.9f);
}

// A camera with a light of its own is lit by it and its ambient, the others by the scene's: a
// face turned away from the scene's light is dark in the main view and lit in the window.
TEST_F(GlRendererTest, ACameraWithItsOwnLightIsLitApartFromTheScene) {
    if (ran()) return;
    RenderSettings::Get().ambientLight = Color{0.1f, 0.1f, 0.1f, 1};
    GameObject& sun = scene_.CreateObject("Sun");
    sun.transform().setEulerAngles({0, 180, 0});  // shining towards the cameras
    sun.AddComponent<Light>().color = Color{1, 1, 1, 1};
    const Color white{1, 1, 1, 1};
    AddCamera("Main", Color::FromHex(0x0000FF));
    AddMesh(Mesh::Box({6, 6, 1}, white), {0, 0, 4});  // filling each view
    Camera& window = AddCamera("Window", Color::FromHex(0x00FF00), 1);
    window.transform().setPosition({100, 0, 0});
    window.rect = {0.5f, 0, 0.5f, 0.5f};  // the lower right quarter
    window.ownLight = Camera::OwnLight{{0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.25f, 0.25f, 0.25f, 1}};
    AddMesh(Mesh::Box({6, 6, 1}, white), {100, 0, 4});
    const Bitmap img = Draw();
    EXPECT_NEAR(At(img, kSize / 4, kSize / 4).r, 0.1f, 0.02f);           // the scene's ambient only
    EXPECT_NEAR(At(img, 3 * kSize / 4, 3 * kSize / 4).r, 0.75f, 0.02f);  // own light and ambient
}

// An additive mesh adds its light over what lies behind and hides none of it, near or far.
TEST_F(GlRendererTest, AdditiveMeshesAddLightAndHideNothing) {
    if (ran()) return;
    FullAmbient();
    AddCamera("Cam", Color::FromHex(0x000000));
    AddMesh(Mesh::Box({24, 24, 1}, Color::FromHex(0x400000)), {0, 0, 30});
    GameObject& glow = scene_.CreateObject("Glow");
    glow.transform().setPosition({0, 0, 10});
    glow.AddComponent<MeshFilter>().mesh = Mesh::Box({2, 2, 1}, Color(0, 0.5f, 1, 0.5f));
    auto material = std::make_shared<Material>("Glow");
    material->blend = Material::Blend::Additive;
    glow.AddComponent<MeshRenderer>().sharedMaterial = material;
    // Drawn opaque after it, a box behind the glow still shows through it.
    AddMesh(Mesh::Box({4, 4, 1}, Color::FromHex(0x004000)), {0, 0, 20});
    Color c = At(Draw(), kSize / 2, kSize / 2);
    EXPECT_NEAR(c.r, 0, 0.02f);
    EXPECT_NEAR(c.g, 0.25f + 0.25f, 0.03f);  // the box behind plus the glow's green times alpha
    EXPECT_NEAR(c.b, 0.5f, 0.03f);
    EXPECT_TRUE(Near(At(Draw(), kSize / 2 + 14, kSize / 2), Color::FromHex(0x400000)));
}

TEST_F(GlRendererTest, AScreenCaptureGetsItsRectangleOfTheDrawnFrame) {
    if (ran()) return;
    FullAmbient();
    const Color red = Color::FromHex(0xFF0000), sky = Color::FromHex(0x0000FF);
    AddCamera("Cam", sky);
    // A box filling the lower left quarter of the view.
    AddMesh(Mesh::Box({4, 4, 1}, red), {-2, -2, 4.2f});
    std::optional<Bitmap> shot;
    ScreenCapture::Request({0, 0, kSize / 2, kSize / 2},
                           [&shot](std::optional<Bitmap> picture) { shot = std::move(picture); });
    const Bitmap frame = Draw();  // its EndFrame answers the request
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, kSize / 2);
    // The picture's top row is the frame's middle row.
    EXPECT_TRUE(Near(At(*shot, kSize / 4, kSize / 4), At(frame, kSize / 4, 3 * kSize / 4)));
    EXPECT_TRUE(Near(At(*shot, 0, 0), At(frame, 0, kSize / 2)));
    EXPECT_TRUE(Near(At(*shot, kSize / 4, kSize / 4), red));
}

// A picture of two pixels, black and white, stretched over the canvas: the filter decides what
// lies between their centres and the wrap what the left edge blends with.
TEST_F(GlRendererTest, CanvasPicturesAreSampledAsTheyAsk) {
    if (ran()) return;
    struct Case {
        Sampling sampling;
        float middle;  // grey at the pixel left of the middle
        float edge;    // grey at the leftmost pixel
    };
    const Case cases[] = {
        {{FilterMode::Point, TextureWrapMode::Clamp}, 0, 0},
        {{FilterMode::Bilinear, TextureWrapMode::Clamp}, 0.48f, 0},
        {{FilterMode::Bilinear, TextureWrapMode::Repeat}, 0.48f, 0.48f},
        {{FilterMode::Bilinear, TextureWrapMode::Mirror}, 0.48f, 0},
        {{FilterMode::Trilinear, TextureWrapMode::Clamp}, 0.48f, 0},
    };
    for (const Case& c : cases) {
        SpriteRef picture = Sprite::Create("two", 2, 1, {0, 0, 0, 255, 255, 255, 255, 255},
                                           {0, 0, 0, 0}, c.sampling);
        CanvasBatch batch;
        batch.width = batch.height = kSize;
        batch.AddQuad({0, 0, kSize, kSize}, Color{1, 1, 1, 1},
                      {picture->id, 1, 2, 1, picture->pixels.data(), false, picture->sampling});
        renderer_->BeginFrame(kSize, kSize, {0, 0, kSize, kSize});
        renderer_->DrawCanvas(batch);
        renderer_->EndFrame();
        renderer_->Finish();
        const Bitmap img = renderer_->ReadPixels();
        const int filter = static_cast<int>(c.sampling.filterMode);
        const int wrap = static_cast<int>(c.sampling.wrapMode);
        EXPECT_NEAR(At(img, kSize / 2 - 1, kSize / 2).r, c.middle, 0.03f) << filter << wrap;
        EXPECT_NEAR(At(img, 0, kSize / 2).r, c.edge, 0.03f) << filter << wrap;
        EXPECT_NEAR(At(img, kSize - 1, kSize / 2).r,
                    c.sampling.wrapMode == TextureWrapMode::Repeat ? 0.52f : 1, 0.03f)
            << filter << wrap;
    }
}

}  // namespace
}  // namespace engine
