/*
 * Checks that the seeded random generator repeats its sequence and keeps to its bounds, and that
 * generated identifiers have the expected text form. The range tests use local generators with
 * fixed seeds, so a failure can be repeated. New identifiers go through the same validity check
 * that is then tried by itself on malformed strings.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/base/Guid.h"
#include "engine/base/Random.h"

namespace engine {
namespace {

TEST(Random, SameSeedGivesSameSequence) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
        ASSERT_EQ(a.NextDouble(), b.NextDouble());
    }
    // Seeding with 7 again must restart the shared generator, so the first draw after each seeding
    // is the same.
    Random::Shared().Seed(7);
    int first = Random::Shared().Range(0, 1 << 30);
    Random::Shared().Seed(7);
    EXPECT_EQ(Random::Shared().Range(0, 1 << 30), first);
}

TEST(Random, IntegerRangeExcludesItsMaximum) {
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = random.Range(3, 7);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 7);
        seen.insert(value);
    }
    // With 2000 draws over four values each is practically certain to turn up, so this also
    // catches a minimum that is never drawn.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(random.Range(5, 5), 5);
    // Empty and reversed ranges both give the first argument.
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(random.Range(-4, -3), -4);
        // The width of this range does not fit in an int.
        int wide = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(Random, FloatRangesIncludeBothEnds) {
    Random random(2);
    double sum = 0;
    for (int i = 0; i < 5000; ++i) {
        float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
        float ranged = random.Range(-2.5f, 4.0f);
        ASSERT_GE(ranged, -2.5f);
        ASSERT_LE(ranged, 4.0f);
        float reversed = random.Range(4.0f, -2.5f);
        ASSERT_GE(reversed, -2.5f);
        ASSERT_LE(reversed, 4.0f);
        double canonical = random.NextDouble();
        ASSERT_GE(canonical, 0.0);
        ASSERT_LT(canonical, 1.0);
    }
    // The mean of 5000 even draws strays by about 0.004, so 0.05 only catches a skewed generator.
    EXPECT_NEAR(sum / 5000, 0.5, 0.05);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(Guid, NewTextIsThirtyTwoLowerHexDigitsOfAVersionFourId) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string text = Guid::NewText();
        ASSERT_TRUE(Guid::IsValidText(text)) << text;
        // Counted from zero, digit 12 is the version and digit 16 starts with the variant bits 10,
        // which leaves 8, 9, a or b.
        EXPECT_EQ(text[12], '4') << text;
        EXPECT_NE(std::string_view("89ab").find(text[16]), std::string_view::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Guid, IsValidTextAcceptsOnlyTheCompactLowerCaseForm) {
    EXPECT_TRUE(Guid::IsValidText("0123456789abcdef0123456789abcdef"));
    for (const char* bad :
         {"", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0",
          "0123456789ABCDEF0123456789abcdef", "01234567-89ab-cdef-0123-456789abcdef",
          "0123456789abcdeg0123456789abcdef"}) {
        EXPECT_FALSE(Guid::IsValidText(bad)) << bad;
    }
}

}  // namespace
}  // namespace engine
