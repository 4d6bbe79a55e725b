#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Shader.h"
#include "engine/time/FrameEnd.h"

namespace engine {
namespace {

// A 4 x 3 frame whose pixel at column c, row r (from the top) has red c and green r.
Bitmap Frame() {
    Bitmap frame(4, 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            uint8_t* p = frame.Pixel(c, r);
            p[0] = static_cast<uint8_t>(c), p[1] = static_cast<uint8_t>(r), p[2] = 9, p[3] = 7;
        }
    }
    return frame;
}

TEST(ScreenCapture, CutsTheRectangleCountedFromTheBottomLeft) {
    const Bitmap frame = Frame();
    // The lower left 2 x 2: rows 1 and 2 from the top, columns 0 and 1.
    const Bitmap low = ScreenCapture::Cut(frame, {0, 0, 2, 2});
    ASSERT_EQ(low.width, 2);
    ASSERT_EQ(low.height, 2);
    EXPECT_EQ(low.Pixel(0, 0)[1], 1);
    EXPECT_EQ(low.Pixel(1, 1)[0], 1);
    EXPECT_EQ(low.Pixel(1, 1)[1], 2);
    EXPECT_EQ(low.Pixel(0, 0)[3], 255);  // opaque
    // Reaching past the frame's right and top edges: black there.
    const Bitmap over = ScreenCapture::Cut(frame, {3, 2, 2, 2});
    EXPECT_EQ(over.Pixel(0, 1)[0], 3);
    EXPECT_EQ(over.Pixel(0, 1)[1], 0);
    const uint8_t* outside = over.Pixel(1, 0);
    EXPECT_EQ(outside[0] + outside[1] + outside[2], 0);
    EXPECT_EQ(outside[3], 255);
    EXPECT_TRUE(ScreenCapture::Cut(frame, {0, 0, 0, 5}).empty());
}

TEST(ScreenCapture, ADrawnFrameAnswersEveryRequestOnceAndAnUndrawnOneWithNothing) {
    std::vector<std::optional<Bitmap>> answers;
    auto keep = [&answers](std::optional<Bitmap> picture) {
        answers.push_back(std::move(picture));
    };
    int reads = 0;
    ScreenCapture::FrameDrawn([&] { return ++reads, Frame(); });  // nobody waits: no read
    ScreenCapture::Request({1, 1, 1, 1}, keep);
    ScreenCapture::Request({0, 0, 4, 3}, keep);
    ScreenCapture::FrameDrawn([&] { return ++reads, Frame(); });
    FrameEnd::Run();
    EXPECT_EQ(reads, 1);
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_TRUE(answers[0] && answers[1]);
    EXPECT_EQ(answers[0]->Pixel(0, 0)[0], 1);
    EXPECT_EQ(answers[1]->width, 4);

    LogCapture log;
    ScreenCapture::Request({0, 0, 2, 2}, keep);
    FrameEnd::Run();  // a frame that nothing drew
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(answers[2]);
    EXPECT_TRUE(log.Contains("no frame was drawn"));
    EXPECT_EQ(ScreenCapture::pending(), 0u);
}

TEST(Shader, TheCatalogueHoldsTheRenderersProgramsAndMaterialsNameTheMeshOne) {
    for (const char* name : {"Zorvan/Mesh", "Zorvan/Effect", "Zorvan/Canvas"}) {
        const auto shader = Shader::Find(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_TRUE(shader->isSupported()) << name;
    }
    EXPECT_EQ(Shader::Find("Standard"), nullptr);
    Material material;
    EXPECT_EQ(material.shader(), Shader::Default());
    EXPECT_EQ(Shader::Default()->name(), "Zorvan/Mesh");
    // A program beyond GLSL 3.30 cannot run here.
    Shader::Register("Test/Compute", 43);
    EXPECT_FALSE(Shader::Find("Test/Compute")->isSupported());
    EXPECT_FALSE(GraphicsCaps::Current().depthTextures);
}

}  // namespace
}  // namespace engine
