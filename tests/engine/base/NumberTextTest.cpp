/*
 * Checks how binary numbers become text and how text becomes numbers again. FormatGeneral writes
 * 15 significant digits for a double and 7 for a float, and FormatFixed rounds that shortened
 * value rather than the binary one. The parsers accept a whole text or nothing, allowing only
 * spaces around it, and report failure with an empty optional. The test of the extremes joins both
 * directions, since rounding to 15 digits can write a value slightly above the largest double.
 */
#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(NumberText, GeneralDoubleUsesFifteenDigitsAndExponentOutsideMinusFiveToFifteen) {
    struct Case {
        double value;
        const char* text;
    };
    // The choice of form follows the rounded digits: 9999999999999999 has 16 digits, rounds up and
    // becomes 1E+16, while 999999999999999 still prints in full. Exponents have a sign and at
    // least two digits. Negative zero prints without its sign.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {-3.0, "-3"},
        {12.5, "12.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {9999999999999999.0, "1E+16"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {123456789012345678901.0, "1.23456789012346E+20"},
        {-1.5e100, "-1.5E+100"},
        {5e-324, "4.94065645841247E-324"},
        {std::nan(""), "NaN"},
        {HUGE_VAL, "Infinity"},
        {-HUGE_VAL, "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGeneral(c.value), c.text) << c.text;
}

TEST(NumberText, GeneralFloatUsesSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Plain notation ends at seven whole digits: 1234567 prints in full, but 16777216 has eight
    // and becomes 1.677722E+07.
    const Case cases[] = {
        {0.1f, "0.1"},     {3.14159265f, "3.141593"},     {1234567.0f, "1234567"},
        {1e7f, "1E+07"},   {16777216.0f, "1.677722E+07"}, {1.5e-5f, "1.5E-05"},
        {-0.25f, "-0.25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGeneral(c.value), c.text) << c.text;
}

TEST(NumberText, FixedRoundsTheFifteenDigitTextHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Rounding happens twice, first to 15 digits and then to the requested decimals. The first
    // step also limits what long forms can show: a third to 20 decimals has 15 threes and then
    // zeros. A value that rounds to zero loses its minus sign.
    const Case cases[] = {
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {0.4999, 0, "0"},
        {0.125, 2, "0.13"},  // exact in binary: a true half
        {1.005, 2, "1.01"},  // binary value lies below the half, its 15-digit text on it
        {2.675, 2, "2.68"},
        {999.6, 0, "1000"},
        {1234.5678, 1, "1234.6"},
        {123456789.125, 2, "123456789.13"},
        {0.000001234, 8, "0.00000123"},
        {0.0, 2, "0.00"},
        {-0.001, 2, "0.00"},
        {1e20, 2, "100000000000000000000.00"},
        {1.0 / 3.0, 20, "0.33333333333333300000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " f" << c.decimals;
    }
    EXPECT_EQ(FormatFixed(999.6f, 0), "1000");
    EXPECT_EQ(FormatFixed(999.4f, 0), "999");
    EXPECT_EQ(FormatFixed(1.5f, 2), "1.50");
    // The seven-digit text of this float is 1.005, so the tie is decided there, as it is for
    // doubles.
    EXPECT_EQ(FormatFixed(1.005f, 2), "1.01");
    EXPECT_EQ(FormatFixed(0.1f, 10), "0.1000000000");  // a float keeps 7 digits
}

TEST(NumberText, FormatInt) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-42), "-42");
    // Its magnitude does not fit in int64_t, so the digits cannot come from a plain negation.
    EXPECT_EQ(FormatInt(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(NumberText, ParseDoubleAndFloat) {
    EXPECT_EQ(ParseDouble("1.5"), 1.5);
    EXPECT_EQ(ParseDouble(" -2e3 "), -2000.0);
    EXPECT_EQ(ParseDouble("+.5"), 0.5);
    EXPECT_EQ(ParseDouble("7."), 7.0);
    EXPECT_EQ(ParseDouble("1.23456789012346E+20"), 1.23456789012346e20);
    EXPECT_EQ(ParseDouble(FormatGeneral(0.1)), 0.1);
    std::optional<double> tiny = ParseDouble("-1e-400");
    ASSERT_TRUE(tiny);
    EXPECT_EQ(*tiny, 0.0);
    // -0.0 equals 0.0, so the comparison above cannot tell whether the sign survived.
    EXPECT_TRUE(std::signbit(*tiny));
    EXPECT_EQ(ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(ParseFloat("1e-50"), 0.0f);
    // A number too small for a double becomes zero, as above, but one too large is refused. Names
    // of infinities, hexadecimal and a trailing f are refused as well.
    for (const char* bad : {"", " ", "-", "+", ".", "abc", "1,5", "inf", "-Infinity", "nan", "0x10",
                            "1e", "1 2", "--1", "+-1", "1.5f", "1e400", "-1e400"}) {
        EXPECT_FALSE(ParseDouble(bad)) << bad;
    }
    EXPECT_FALSE(ParseFloat("1e39"));
}

// Every value the general format writes reads back as the value it stands for: the largest
// values too, whose 15 (7) digits round just past the largest value there is.
TEST(NumberText, GeneralTextOfTheExtremesReadsBack) {
    using D = std::numeric_limits<double>;
    for (double v : {D::max(), D::lowest(), D::min(), D::denorm_min(), -D::denorm_min(), 1e308,
                     1.7976931348623e308}) {
        const std::optional<double> back = ParseDouble(FormatGeneral(v));
        ASSERT_TRUE(back) << FormatGeneral(v);
        // Fifteen digits do not always identify one double, so the texts are compared and not the
        // values.
        EXPECT_EQ(FormatGeneral(*back), FormatGeneral(v));
    }
    // The text is 1.79769313486232E+308, slightly above the largest double, and must still read as
    // that double.
    EXPECT_EQ(ParseDouble(FormatGeneral(D::max())), D::max());
    using F = std::numeric_limits<float>;
    for (float v : {F::max(), F::lowest(), F::min(), F::denorm_min()}) {
        const std::optional<float> back = ParseFloat(FormatGeneral(v));
        ASSERT_TRUE(back) << FormatGeneral(v);
        EXPECT_EQ(FormatGeneral(*back), FormatGeneral(v));
    }
    // Past the rounding of the largest value, a text is still out of range.
    EXPECT_FALSE(ParseDouble("1.79769313486233E+308"));
    // One step in the seventh digit above 3.402823E+38, the text of the largest float.
    EXPECT_FALSE(ParseFloat("3.402824E+38"));
}

TEST(NumberText, ParseIntegers) {
    EXPECT_EQ(ParseInt("42"), 42);
    EXPECT_EQ(ParseInt(" -7 "), -7);
    EXPECT_EQ(ParseInt("+5"), 5);
    EXPECT_EQ(ParseInt("2147483647"), 2147483647);
    EXPECT_EQ(ParseInt("-2147483648"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ParseInt64("639016128000000000"), 639016128000000000);
    // Only digits after an optional sign count as an integer, so 1.0 and 1e3 are refused although
    // their values are whole. 2147483648 is one past the 32-bit maximum.
    for (const char* bad : {"", "-", "4x", "1.0", "2147483648", "+-1", "1 2", "1e3", "0x1"}) {
        EXPECT_FALSE(ParseInt(bad)) << bad;
    }
    EXPECT_FALSE(ParseInt64("9223372036854775808"));
}

}  // namespace
}  // namespace engine
