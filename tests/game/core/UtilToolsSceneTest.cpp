/*
 * Tests helpers that work on a scene, on the end of a frame and on files. Random helpers take a
 * seeded generator, so each run draws the same values. One fixture builds a chain of three objects
 * with the last inactive, to show which helpers reach inactive children. Another steps a frame
 * loop by hand and records the order of rendering and callbacks. The file tests build their own
 * temporary data folder and compare full paths.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameEnd.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/core/util/MyExtension.h"
#include "game/core/util/UtilTools.h"
#include "game/platform/services/Seams.h"
#include "tests/game/core/TempDataDir.h"

namespace game {
namespace {

using engine::Vector3;

TEST(UtilToolsScene, RandomPositionsStayInTheirRanges) {
    engine::Random random(7);
    const Vector3 origin(10, 1, -4);
    for (int i = 0; i < 300; ++i) {
        const Vector3 p = UtilTools::GetRandomPos(origin, 2, 5, random);
        // The height is the origin's 1 plus a fixed lift of 0.3, whatever the angle and distance.
        EXPECT_FLOAT_EQ(p.y, 1.3f);
        const Vector3 flat(p.x - origin.x, 0, p.z - origin.z);
        const float d = glm::length(flat);
        // Distance goes through sines, cosines and a square root, so both limits allow a small
        // rounding error.
        EXPECT_GE(d, 2 - 1e-4f);
        EXPECT_LE(d, 5 + 1e-4f);
        // A whole angle from 0 to 358 degrees, clockwise from forward seen from above.
        float angle = std::atan2(flat.x, flat.z) * 180 / 3.14159265f;
        // atan2 gives -180 to 180, so negative angles are moved up by a full turn. The small
        // margin keeps a 0 that came out slightly negative from turning into 360, which would
        // break the limit below.
        if (angle < -1e-3f) angle += 360;
        EXPECT_NEAR(angle, std::round(angle), 1e-2f);
        EXPECT_LE(angle, 358.01f);
    }

    // A quarter turn about y points forward along +x and right along -z. From (1, 0, 1), 2 forward
    // gives x = 3 and 1 to the right gives z = 0.
    const engine::Quaternion quarter = engine::math::Euler(0, 90, 0);
    const Vector3 box = UtilTools::GetBoxObjectPos({1, 0, 1}, quarter, 2, 1);
    EXPECT_NEAR(box.x, 3, 1e-5f);
    EXPECT_NEAR(box.y, 0.3f, 1e-5f);
    EXPECT_NEAR(box.z, 0, 1e-5f);

    // Two generators with one seed: b replays the draws that the helper makes from a. Drawing z
    // before x would change both values.
    engine::Random a(3), b(3);
    const float x = b.Range(-1.0f, 1.0f);  // x is drawn first
    const float z = b.Range(4.0f, 6.0f);
    const Vector3 r =
        UtilTools::GetBoxObjectRandomPos({0, 0, 0}, engine::Quaternion(1, 0, 0, 0), 4, 6, -1, 1, a);
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.z, z);
}

TEST(UtilToolsScene, ListsChancesAndLoadFlags) {
    engine::Random random(11);
    std::vector<int> source(20);
    std::iota(source.begin(), source.end(), 0);
    std::vector<int> shuffled = UtilTools::GetRandomList(source, random);
    // The seed is fixed, so this does not fail by chance; sorting afterwards shows that no element
    // was lost or doubled.
    EXPECT_NE(shuffled, source);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, source);
    EXPECT_TRUE(UtilTools::GetRandomList(std::vector<int>{}, random).empty());

    int heads = 0;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(MyExtension::GetBool(random, 0));
        EXPECT_TRUE(MyExtension::GetBool(random, 1));
        heads += MyExtension::GetBool(random, 0.5f);
    }
    // 1000 even draws have a standard deviation of about 16, so 80 is a margin of about five.
    EXPECT_NEAR(heads, 500, 80);

    int calls = 0;
    const std::function<void()> count = [&calls] { ++calls; };
    const bool done[] = {true, true}, waiting[] = {true, false};
    // The count of 99 is larger than the flag list and the callback still runs. With a flag still
    // false it does not, with no flags at all it does, and a null callback is skipped, which makes
    // 2 calls.
    UtilTools::OnStringFileLoaded(count, 99, done);
    UtilTools::OnStringFileLoaded(count, 2, waiting);
    UtilTools::OnStringFileLoaded(count, 0, {});
    UtilTools::OnStringFileLoaded(nullptr, 2, done);
    EXPECT_EQ(calls, 2);
}

TEST(UtilToolsScene, QuitGameTakesThePlatformsQuit) {
    int quits = 0;
    platform::Core().quit = [&quits] { ++quits; };
    UtilTools::QuitGame();
    // The hook is shared state and its lambda refers to a local, so it must be cleared before the
    // test returns.
    platform::Core().quit = nullptr;
    EXPECT_EQ(quits, 1);
}

class SceneHelpers : public ::testing::Test {
  protected:
    SceneHelpers() {
        root = &scene.CreateObject("root");
        child = &root->AddChild("child");
        hidden = &child->AddChild("hidden");
        // Inactive on purpose: the shader and particle helpers must still reach it.
        hidden->SetActive(false);
    }
    // Takes the material as a shared pointer, so several renderers can hold the same one, or none.
    engine::MeshRenderer& Renderer(engine::GameObject& go, std::shared_ptr<engine::Material> m) {
        auto& r = go.AddComponent<engine::MeshRenderer>();
        r.sharedMaterial = std::move(m);
        return r;
    }
    engine::Scene scene;
    engine::GameObject *root, *child, *hidden;
};

TEST_F(SceneHelpers, ScaleByParentMultipliesTheChain) {
    root->transform().setLocalScale({2, 1, 1});
    child->transform().setLocalScale({1, 3, 1});
    hidden->transform().setLocalScale({1, 1, 0.5f});
    // Each axis is multiplied on its own: x = 2*1*1, y = 1*3*1, z = 1*1*0.5. A null transform
    // gives the neutral scale of 1.
    EXPECT_EQ(UtilTools::GetScaleByParent(&hidden->transform()), Vector3(2, 3, 0.5f));
    EXPECT_EQ(UtilTools::GetScaleByParent(nullptr), Vector3(1));
}

TEST_F(SceneHelpers, ChangeShaderGivesMatchingRenderersTheirOwnMaterial) {
    const auto mesh = engine::Shader::Find("Zorvan/Mesh");
    const auto effect = engine::Shader::Find("Zorvan/Effect");
    const auto canvas = engine::Shader::Find("Zorvan/Canvas");
    // Gets no shader here; the check further down relies on a new material starting with the mesh
    // shader.
    auto shared = std::make_shared<engine::Material>("Shared");
    auto other = std::make_shared<engine::Material>("Other");
    other->setShader(canvas);
    auto& top = Renderer(*root, shared);
    auto& inactive = Renderer(*hidden, shared);
    auto& untouched = Renderer(*child, other);
    auto& bare = Renderer(child->AddChild("bare"), nullptr);

    engine::LogCapture log;
    // Without a shader the call logs an error and leaves the renderers' materials as they were.
    UtilTools::ChangeShader(root, nullptr, "Zorvan/Mesh", "");
    EXPECT_TRUE(log.Contains("ChangeShader::LoadError"));
    EXPECT_EQ(top.sharedMaterial, shared);

    // Renderers whose shader has one of the given names are switched; the unknown name matches
    // none here.
    UtilTools::ChangeShader(root, effect, "Zorvan/Mesh", "Zorvan/Unknown");
    EXPECT_EQ(top.sharedMaterial->shader(), effect);
    EXPECT_EQ(inactive.sharedMaterial->shader(), effect);
    EXPECT_EQ(bare.sharedMaterial->shader(), effect);  // no material: the mesh program
    EXPECT_EQ(shared->shader(), mesh);                 // the shared one is left alone
    EXPECT_EQ(untouched.sharedMaterial, other);
    // A null root is accepted and does nothing.
    UtilTools::ChangeShader(nullptr, effect, "Zorvan/Mesh", "");
}

TEST_F(SceneHelpers, HideParticlesReachesInactiveObjects) {
    auto& near = root->AddComponent<engine::ParticleSystem>();
    auto& deep = hidden->AddComponent<engine::ParticleSystem>();
    // Started first, so that the check below proves emission was stopped and not merely never
    // begun.
    near.Play();
    UtilTools::HideParticles(root);
    EXPECT_FALSE(near.isEmitting());
    EXPECT_FALSE(near.enabled());
    EXPECT_FALSE(deep.enabled());
    UtilTools::HideParticles(nullptr);
}

class Owner : public engine::Component {};

// Routines on a component of a scene run by the frame loop, with a render hook standing in
// for the window: it draws `frame` when one is set.
class FrameEndRoutines : public ::testing::Test {
  protected:
    FrameEndRoutines() {
        owner = &scene.CreateObject("owner").AddComponent<Owner>();
        loop.AddHook(engine::FrameLoop::Phase::Render, [this] {
            order.push_back("render");
            // The lambda returns the bitmap by value, so a capture gets its own copy of the
            // picture.
            if (frame) engine::ScreenCapture::FrameDrawn([this] { return *frame; });
        });
    }
    // Clears the static frame-end and time state. This body runs before the members are destroyed,
    // so no waiting callback is left holding a dead fixture.
    ~FrameEndRoutines() override {
        engine::FrameEnd::Clear();
        engine::Time::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            loop.StepManual(clock, 1.0 / 60);
    }
    engine::Scene scene;
    engine::ManualClock clock;
    // Built from the scene and the clock, so both must stay declared above it.
    engine::FrameLoop loop{scene, clock};
    Owner* owner;
    std::vector<std::string> order;
    std::optional<engine::Bitmap> frame;
};

TEST_F(FrameEndRoutines, WaitForEndOfFrameCallsBackOnceTheFrameIsDrawn) {
    const engine::RoutineHandle h = owner->StartCoroutine(
        UtilTools::WaitForEndOfFrame([this] { order.push_back("callback"); }));
    // A single frame is enough: the callback comes in the same frame, after the render hook.
    Frames(1);
    EXPECT_THAT(order, ::testing::ElementsAre("render", "callback"));
    Frames(1);
    EXPECT_FALSE(owner->IsRunning(h));

    order.clear();
    owner->StartCoroutine("stopped",
                          UtilTools::WaitForEndOfFrame([this] { order.push_back("callback"); }));
    // Stopped by name before any frame has run, so the callback must be dropped.
    owner->StopCoroutine("stopped");
    Frames(1);
    EXPECT_THAT(order, ::testing::ElementsAre("render"));
}

TEST_F(FrameEndRoutines, CaptureScreenshotCutsTheDrawnFrameAndSavesIt) {
    engine::LogCapture log;
    int captures = 0;
    owner->StartCoroutine(UtilTools::CaptureScreenshot(
        {0, 0, 2, 2}, [&captures](const engine::Bitmap&) { ++captures; }));
    // The routine gives up with a log message and does not call back with an empty picture.
    Frames(2);  // nothing draws: no picture
    EXPECT_EQ(captures, 0);
    EXPECT_TRUE(log.Contains("no frame was drawn"));

    frame = engine::Bitmap(4, 4);
    // Bitmap rows count from the top, while the capture rectangle starts at the lower left. Row 3
    // of 4 is therefore the bottom row, and it shows up as row 1 of the 2-high cut.
    frame->Pixel(0, 3)[0] = 200;  // the lower left pixel
    std::optional<engine::Bitmap> shot;
    owner->StartCoroutine(UtilTools::CaptureScreenshot(
        {0, 0, 2, 2}, [&shot](const engine::Bitmap& picture) { shot = picture; }));
    Frames(1);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 2);
    EXPECT_EQ(shot->Pixel(0, 1)[0], 200);

    const TempDataDir dir;
    const std::string file = (dir.Path() / "shot.png").string();
    // The file already exists, so saving must replace its content.
    std::ofstream(file) << "old";
    ASSERT_TRUE(UtilTools::SaveScreenShot(file, *shot));
    engine::Bitmap back;
    ASSERT_TRUE(engine::ReadPng(file, back));
    EXPECT_EQ(back.rgba, shot->rgba);
    // The parent folder does not exist; saving reports false and does not create it.
    EXPECT_FALSE(UtilTools::SaveScreenShot((dir.Path() / "none" / "x.png").string(), *shot));
}

TEST(UtilToolsFiles, WildcardsBecomeRegularExpressions) {
    // "#" stands for one path part without a slash and "*" for any run, slashes included. Other
    // special characters such as the dot are escaped.
    EXPECT_EQ(UtilTools::ProcessWildcard("UI/#/*.png"), ".*/UI/[^/]+/.*\\.png$");
    EXPECT_EQ(UtilTools::ProcessWildcard("a+(b)"), ".*/a\\+\\(b\\)$");
    std::vector<std::string> patterns{"*", "#"};
    // The list form rewrites the caller's vector in place and returns that same vector.
    std::vector<std::string>& same = UtilTools::ProcessWildcard(patterns);
    EXPECT_EQ(&same, &patterns);
    EXPECT_EQ(patterns, (std::vector<std::string>{".*/.*$", ".*/[^/]+$"}));
}

TEST(UtilToolsFiles, BuildListsStayInsideTheDataFolder) {
    const TempDataDir dir;
    for (const char* file : {"Sounds/a.wav", "Sounds/b.txt", "Sounds/sub/c.wav", "UI/x/icon.png"}) {
        std::filesystem::create_directories((dir.Path() / file).parent_path());
        std::ofstream(dir.Path() / file) << "x";
    }
    // Written with forward slashes, as the expected paths below are.
    const std::string root = dir.Path().generic_string();
    // The wildcard also reaches the subfolder, and the plain entry is kept although no such file
    // exists. The last two lead out of the data folder, so each is dropped with a warning.
    const std::vector<std::string> entries{"Sounds/*.wav", "Tables/none", "../*", "/etc/passwd"};
    engine::LogCapture log;
    EXPECT_EQ(UtilTools::ProcessBuildList(entries, true),
              (std::vector<std::string>{root + "/Sounds/a.wav", root + "/Sounds/sub/c.wav",
                                        root + "/Tables/none"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    // Here folders are matched, not files. Results follow the order of the patterns, and a pattern
    // without a match adds nothing.
    const std::vector<std::string> folders{"UI/#", "Sounds/#", "Missing/*"};
    EXPECT_EQ(UtilTools::ProcessBuildArray(folders),
              (std::vector<std::string>{root + "/UI/x", root + "/Sounds/sub"}));
    // As a plain wildcard, forty stars would match every file, so an empty result means the
    // pattern itself is refused.
    const std::vector<std::string> greedy{std::string(40, '*')};
    EXPECT_TRUE(UtilTools::ProcessBuildList(greedy, true).empty());
}

}  // namespace
}  // namespace game
