#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/window/RedrawGate.h"
#include "app/window/ScreenDrawer.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/WindowRun.h"

namespace app {
namespace {

// A quarter of the canvas's reference size: 4 canvas units a pixel.
constexpr int kWidth = 180, kHeight = 320;
constexpr float kScale = 0.25f;

// The window's frames as the game runs them: the gate decides whether a frame is drawn, the
// drawer draws what changed and presents it. Every frame is checked against the same scene
// drawn whole by a drawer of its own, so a part drawn wrong, or a change left unshown, shows as
// pixels that differ from the whole frame.
class RedrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (zorvan_test::RanCaseInWindow()) {
            rerun_ = true;
            return;
        }
        engine::RenderSettings::Reset();
        engine::WindowOptions wo;
        wo.width = kWidth;
        wo.height = kHeight;
        wo.hidden = true;
        wo.vsync = false;
        window_ = engine::Window::Create(wo);
        renderer_ = window_ ? engine::GlRenderer::Create() : nullptr;
        if (!renderer_) GTEST_SKIP() << "no OpenGL 3.3 window";
        drawer_.emplace(*renderer_, text_);
        whole_.emplace(*renderer_, text_);
        Build();
    }
    void TearDown() override {
        drawer_.reset();
        whole_.reset();
        renderer_.reset();
        window_.reset();
        engine::RenderSettings::Reset();
    }
    bool ran() const { return rerun_ || !renderer_; }

    engine::Transform& AddBox(const char* name, engine::Vector3 at, uint32_t color) {
        engine::GameObject& box = scene_.CreateObject(name);
        box.transform().setPosition(at);
        box.AddComponent<engine::MeshFilter>().mesh =
            engine::Mesh::Box({2, 2, 2}, engine::Color::FromHex(color));
        box.AddComponent<engine::MeshRenderer>();
        return box.transform();
    }
    // A box before the camera and, over it, a counter and a marker on a panel that covers the
    // top of the screen; in the lower middle, a window: a camera of its own in a part of the
    // screen, looking the other way at a box of its own.
    void Build() {
        engine::GameObject& cam = scene_.CreateObject("Camera");
        camera_ = &cam.AddComponent<engine::Camera>();
        camera_->aspect = static_cast<float>(kWidth) / kHeight;
        box_ = &AddBox("Box", {0, -1, 6}, 0xFF9F1C);

        engine::GameObject& windowCam = scene_.CreateObject("WindowCamera");
        windowCam.transform().setPosition({0, 0, -20});
        windowCam.transform().setEulerAngles({0, 180, 0});
        windowCamera_ = &windowCam.AddComponent<engine::Camera>();
        windowCamera_->depth = 1;
        windowCamera_->rect = {0.3f, 0.2f, 0.4f, 0.25f};
        windowCamera_->backgroundColor = engine::Color::FromHex(0x8AC926);
        windowBox_ = &AddBox("WindowBox", {0, 0, -26}, 0x6A4C93);
        // Sparks before the window's camera: behind the other one.
        engine::GameObject& sparks = scene_.CreateObject("Sparks");
        sparks.transform().setPosition({1.2f, 0.5f, -24});
        sparks_ = &sparks.AddComponent<engine::ParticleSystem>();
        sparks_->playOnAwake = false;
        sparks_->startLifetime = 10;
        sparks_->startSpeed = 0.5f;
        sparks_->startSize = 0.5f;
        sparks_->startColor = sparks_->endColor = engine::Color::FromHex(0xFFCA3A);

        engine::Canvas& canvas = engine::Canvas::Create(scene_);
        canvas.SetScreenSize(kWidth, kHeight);
        engine::Image& panel = engine::ui::AddImage(canvas.gameObject(), "Panel", {720, 500},
                                                    {0, 390}, engine::Color::FromHex(0xF4F8FF));
        counter_ =
            &engine::ui::AddText(panel.gameObject(), "Counter", "0", 120, {400, 160}, {-100, 80});
        counter_->setColor(engine::Color::FromHex(0x1D2A3A));
        marker_ = &engine::ui::AddImage(panel.gameObject(), "Marker", {80, 80}, {200, -120},
                                        engine::Color::FromHex(0x3A86FF));
        // A pop-up's card over the whole window, shown later.
        card_ = &engine::ui::AddImage(canvas.gameObject(), "Card", {400, 400}, {0, -224},
                                      engine::Color::FromHex(0xF4F8FF));
        card_->gameObject().SetActive(false);
    }

    struct Frame {
        bool drawn = false;
        bool part = false;  // drawn as parts over the frame shown before
        long rects = 0;     // how many
    };
    // One frame of the window: drawn and presented when the gate says so.
    Frame Step() {
        Frame f;
        if (!gate_.Due(scene_, false, drawer_->worldHidden())) return f;
        const ScreenDrawer::Counts before = drawer_->counts();
        f.drawn = drawer_->Draw(scene_, kWidth, kHeight, kScale);
        f.part = drawer_->counts().part > before.part;
        f.rects = drawer_->counts().rects - before.rects;
        renderer_->Finish();
        shown_ = renderer_->ReadPixels();
        drawer_->Present(*window_);
        return f;
    }
    // The scene as it is, drawn whole into the back buffer (not presented).
    engine::Bitmap Whole() {
        whole_->Draw(scene_, kWidth, kHeight, kScale, true, true);
        renderer_->Finish();
        engine::Bitmap b = renderer_->ReadPixels();
        renderer_->EndFrame();
        return b;
    }

    engine::Scene scene_;
    engine::TextRenderer text_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    std::optional<ScreenDrawer> drawer_, whole_;
    RedrawGate gate_;
    engine::Bitmap shown_;
    engine::Camera* camera_ = nullptr;
    engine::Camera* windowCamera_ = nullptr;
    engine::Transform* box_ = nullptr;
    engine::Transform* windowBox_ = nullptr;
    engine::ParticleSystem* sparks_ = nullptr;
    engine::Text* counter_ = nullptr;
    engine::Image* marker_ = nullptr;
    engine::Image* card_ = nullptr;
    bool rerun_ = false;
};

bool SamePixels(const engine::Bitmap& a, const engine::Bitmap& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

TEST_F(RedrawTest, EveryChangeIsOnScreenTheFrameItHappensAndAPartGivesTheWholeFramesPixels) {
    if (ran()) return;
    int ticks = 0;
    auto tick = [&] { counter_->setText(std::to_string(++ticks)); };
    enum Drawn { None, Part, All };
    float turn = 0;
    auto turnInWindow = [&] { windowBox_->setEulerAngles({0, turn += 20, 0}); };
    struct Change {
        const char* what;
        std::function<void()> make;
        Drawn drawn;
        long rects = 1;  // drawn as parts: how many rectangles, where the window shows parts
    };
    const Change changes[] = {
        {"the first frame", [] {}, All},
        {"nothing", [] {}, None},
        // The first part is drawn whole (a swap leaves the back buffer undefined) and shown as
        // a part; from then on the back buffer holds what is shown and parts are drawn alone.
        {"the counter ticks", tick, Part},
        {"the counter ticks again", tick, Part},
        {"nothing again", [] {}, None},
        {"the marker moves",
         [&] {
             engine::RectTransform::Of(marker_->gameObject())->setAnchoredPosition({-200, -120});
         },
         Part},
        {"the marker's colour", [&] { marker_->setColor(engine::Color::FromHex(0xE63946)); }, Part},
        {"the counter ticks to a wider text", [&] { counter_->setText("1000"); }, Part},
        {"the same text again", [&] { counter_->setText("1000"); }, None},
        {"the marker is switched off", [&] { marker_->gameObject().SetActive(false); }, Part},
        {"the box in the window turns", turnInWindow, Part},
        {"sparks fly up in the window",
         [&] {
             sparks_->Emit(4);
             sparks_->Simulate(0.1f);
         },
         Part},
        {"the sparks fly on", [&] { sparks_->Simulate(0.1f); }, Part},
        // Far apart: each is drawn on its own, not the bounds of both.
        {"a tick and the box in the window turning",
         [&] {
             tick();
             turnInWindow();
         },
         Part, 2},
        // A mesh that moves alone redraws its bounds on the screen, before and after.
        {"the box turns",
         [&] {
             box_->setEulerAngles({0, 30, 0});
         },
         Part},
        {"the camera's colour, written into its field",
         [&] { camera_->backgroundColor = engine::Color::FromHex(0x204020); }, All},
        {"a tick after the world changed", tick, Part},
        {"the window's own light, written into its camera's field",
         [&] {
             windowCamera_->ownLight =
                 engine::Camera::OwnLight{{0, 0, 1}, {0.6f, 0.6f, 0.6f, 1}, {0.3f, 0.3f, 0.3f, 1}};
         },
         Part},
        {"its ambient alone",
         [&] {
             windowCamera_->ownLight->ambient = {0.5f, 0.5f, 0.5f, 1};
         },
         Part},
        {"a tick and the box turning",
         [&] {
             tick();
             box_->setEulerAngles({0, 60, 0});
         },
         Part, 2},
        {"the camera moves",
         [&] {
             camera_->transform().setPosition({0, 0.5f, 0});
         },
         All},
        // A change that an opaque card hides is not drawn; the card's going shows it.
        {"a card comes over the window", [&] { card_->gameObject().SetActive(true); }, Part},
        {"the box in the window turns under the card", turnInWindow, None},
        {"the card goes", [&] { card_->gameObject().SetActive(false); }, Part},
        {"nothing at the end", [] {}, None},
    };
    bool partsDrawnAlone = false;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        const Frame f = Step();
        EXPECT_EQ(f.drawn, c.drawn != None);
        if (c.drawn == All) {
            EXPECT_FALSE(f.part);
        }
        partsDrawnAlone = partsDrawnAlone || f.part;
        if (f.part) {
            EXPECT_EQ(f.rects, c.rects);
        }
        // Drawn or not, the screen shows the scene as it is now.
        EXPECT_TRUE(SamePixels(shown_, Whole()));
    }
    // Where the window shows parts, they were drawn on their own and not whole every time.
    if (window_->presentsParts()) {
        EXPECT_TRUE(partsDrawnAlone);
    }
}

}  // namespace
}  // namespace app
