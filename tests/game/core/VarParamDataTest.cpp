/*
 * Tests a record that stores ints, floats, colours and vectors under names. One name holds one
 * value of one kind, so setting it again replaces both. Getters do not fail on an absent name, and
 * number getters convert between int and float.
 */
#include <gtest/gtest.h>

#include "game/core/data/VarParamData.h"

namespace game {
namespace {

TEST(VarParamData, AbsentNamesGiveTheirKindsDefaults) {
    const VarParamData data;
    EXPECT_EQ(data.GetInt("x"), 0);
    EXPECT_EQ(data.GetFloat("x"), 0);
    // A missing colour is opaque black, while a missing vector is zero in all four parts.
    EXPECT_EQ(data.GetColor("x"), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(data.GetVector("x"), (engine::Color{0, 0, 0, 0}));
}

TEST(VarParamData, SetReplacesValueAndKindAndGettersConvertNumbers) {
    VarParamData data;
    data.SetInt("n", 1);
    data.SetInt("n", 2);
    EXPECT_EQ(data.GetInt("n"), 2);
    data.SetInt("i", 3);
    EXPECT_FLOAT_EQ(data.GetFloat("i"), 3.0f);
    const struct {
        float value;
        // Halves round to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
        int rounded;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (const auto& c : cases) {
        data.SetFloat("f", c.value);
        EXPECT_EQ(data.GetInt("f"), c.rounded) << c.value;
    }
    // The name held an int until now, so it must not be counted twice below.
    data.SetColor("n", {0.1f, 0.2f, 0.3f, 0.4f});  // a new kind under an old name
    EXPECT_EQ(data.GetColor("n"), (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    data.SetVector("v", {1, 2, 3, 4});
    EXPECT_EQ(data.GetVector("v"), (engine::Color{1, 2, 3, 4}));
    // The names are n, i, f and v; repeated sets added none.
    EXPECT_EQ(data.varMap().size(), 4u);
}

TEST(VarParamData, AFogParameterSetRoundTrips) {
    VarParamData shared;
    shared.SetInt("_pLinearFogEnable", 1);
    shared.SetInt("_pExpFogEnable", 0);
    shared.SetInt("_pHeightFogEnable", 0);
    shared.SetColor("_pLinearFogColor", {0.5f, 0.6f, 0.7f, 1});
    shared.SetFloat("_pFogStart", 12.5f);
    shared.SetFloat("_pFogEnd", 80);
    // A reference and not a copy, so it reads the very values set above.
    const VarParamData& other = shared;  // a second effect holding the same record
    EXPECT_EQ(other.GetInt("_pLinearFogEnable"), 1);
    EXPECT_EQ(other.GetInt("_pHeightFogEnable"), 0);
    EXPECT_EQ(other.GetColor("_pLinearFogColor"), (engine::Color{0.5f, 0.6f, 0.7f, 1}));
    EXPECT_FLOAT_EQ(other.GetFloat("_pFogStart"), 12.5f);
    EXPECT_FLOAT_EQ(other.GetFloat("_pFogEnd"), 80);
}

}  // namespace
}  // namespace game
