/*
 * Exercises the base class of the screen effects through a fog effect held by a base pointer. The
 * checks follow two results that must be told apart: whether the effect is still enabled and
 * whether it counts as supported. Both persist on the object between calls, so the tests set them
 * again before a check that an earlier refusal would otherwise decide. Border drawing is static
 * and is tested on a plain bitmap.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "game/track/scene/Fog.h"
#include "game/track/scene/PEBase.h"

namespace game_test {
namespace {

class PEBaseTest : public ::testing::Test {
  protected:
    PEBaseTest() { effect = &scene.CreateObject("Fog").AddComponent<game::Fog>(); }
    engine::Scene scene;
    game::PEBase* effect = nullptr;
};

TEST_F(PEBaseTest, SupportChecksAnswerForThisRenderer) {
    EXPECT_TRUE(effect->supportHDRTextures);  // as constructed
    EXPECT_EQ(game::PEBase::useDepthTick, 0);
    // Effects on the global shader values run: the base check passes.
    EXPECT_TRUE(effect->CheckSupport());
    // The check itself clears this flag, which was true after construction.
    EXPECT_FALSE(effect->supportHDRTextures);
    EXPECT_FALSE(effect->Dx11Support());
    EXPECT_TRUE(effect->CheckSupport(false, false));
    EXPECT_TRUE(effect->enabled());

    const struct { bool depth, hdr; } refused[] = {{true, false}, {false, true}, {true, true}};
    for (const auto& c : refused) {
        // A refusal disables the effect, so each round enables it again to show that its own
        // request switches it off.
        effect->setEnabled(true);
        EXPECT_FALSE(effect->CheckSupport(c.depth, c.hdr)) << c.depth << c.hdr;
        EXPECT_FALSE(effect->isSupported);
        EXPECT_FALSE(effect->enabled());
    }
    effect->setEnabled(true);
    EXPECT_FALSE(effect->CheckSupport(true));
    EXPECT_TRUE(effect->CheckSupport());  // asking again refreshes isSupported
    EXPECT_TRUE(effect->isSupported);
}

TEST_F(PEBaseTest, ShadersAndMaterialsComeOnlyFromProgramsThatRun) {
    const auto mesh = engine::Shader::Find("Zorvan/Mesh");
    const auto effectProgram = engine::Shader::Find("Zorvan/Effect");
    // A program that can be found by name but that the checks below must refuse, unlike a null
    // shader, which is missing altogether.
    engine::Shader::Register("Test/Tessellated", 40);
    const auto beyond = engine::Shader::Find("Test/Tessellated");
    engine::LogCapture log;

    EXPECT_TRUE(effect->CheckShader(mesh));
    EXPECT_FALSE(effect->CheckShader(nullptr));
    EXPECT_TRUE(effect->enabled());  // a missing shader is only logged

    auto own = std::make_shared<engine::Material>();
    EXPECT_EQ(effect->CreateMaterial(mesh, own), own);  // already of that program
    // The material passed in belongs to another program, so a new one is made and the old one is
    // not handed back.
    const auto made = effect->CreateMaterial(effectProgram, own);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, own);
    EXPECT_EQ(made->shader(), effectProgram);
    EXPECT_EQ(effect->CreateMaterial(beyond, own), nullptr);
    EXPECT_EQ(effect->CreateMaterial(nullptr, own), nullptr);
    EXPECT_TRUE(effect->enabled());

    EXPECT_EQ(effect->CheckShaderAndCreateMaterial(mesh, own), own);
    // The combined call is stricter than CheckShader alone: a missing shader disables the effect
    // here, where above it stayed enabled.
    EXPECT_EQ(effect->CheckShaderAndCreateMaterial(nullptr, own), nullptr);
    EXPECT_FALSE(effect->enabled());
    EXPECT_TRUE(effect->isSupported);  // missing is not unsupported
    effect->setEnabled(true);
    EXPECT_EQ(effect->CheckShaderAndCreateMaterial(beyond, own), nullptr);
    EXPECT_FALSE(effect->isSupported);
    EXPECT_FALSE(effect->enabled());
    effect->ReportAutoDisable();
    EXPECT_TRUE(log.Contains("Fog: effect switched off"));

    // Both flags are false after the refusal above; without this reset the last check would pass
    // whatever CheckShader did.
    effect->setEnabled(true);
    effect->isSupported = true;
    EXPECT_FALSE(effect->CheckShader(beyond));
    EXPECT_FALSE(effect->isSupported);
}

TEST(PEBase, DrawBorderPaintsTheOutermostPixels) {
    engine::Bitmap picture(4, 3);
    engine::Material material("Border", engine::Color{1, 0, 0, 1});
    game::PEBase::DrawBorder(picture, material);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // In a 4 by 3 picture only (1,1) and (2,1) lie inside the border and must stay
            // untouched.
            const bool edge = x == 0 || y == 0 || x == 3 || y == 2;
            EXPECT_EQ(picture.Pixel(x, y)[0], edge ? 255 : 0) << x << "," << y;
        }
    }
    // An empty bitmap has no edge to paint; the call only has to return.
    engine::Bitmap none;
    game::PEBase::DrawBorder(none, material);
}

}  // namespace
}  // namespace game_test
