/*
 * Pins down a decimal number that holds up to 96 bits of digits, a sign and a scale of 0 to 28
 * decimals. Most tests read their operands from text through D and compare the printed result,
 * because equality ignores the scale and would not notice a lost or added zero. Arithmetic and
 * narrowing conversions throw when a result does not fit, whereas Parse returns an empty optional.
 * The tables cover three roundings: half to even in parsing and arithmetic, half away from zero in
 * fixed text, and a cut toward zero for integers.
 */
#include "engine/base/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

Decimal D(std::string_view text) {
    std::optional<Decimal> value = Decimal::Parse(text);
    // A fatal assertion cannot be used in a function that returns a value. This records the
    // failure and goes on with zero, so the optional is never read while empty.
    if (!value) ADD_FAILURE() << "test literal does not parse: " << text;
    return value.value_or(Decimal());
}

constexpr const char* kMax = "79228162514264337593543950335";  // 2^96 - 1
// These two words share the result column with printed numbers, so one table can hold both sums
// and failures.
constexpr const char* kOverflow = "overflow";
constexpr const char* kDivideByZero = "divide by zero";

TEST(Decimal, ParsePrintsBackWithItsScale) {
    struct Case {
        const char* text;
        const char* printed;
    };
    // Digits after the point are kept, zeros included, and an exponent shifts the scale: 150e-1 is
    // 15.0. The scale cannot fall below 0, so 2e3 is written out as 2000. In
    // 7922816251426433759354395033.56 one decimal would need the digits
    // 79228162514264337593543950336, one above kMax. The number therefore drops to no decimals,
    // rounded once from .56.
    const Case cases[] = {
        {"0", "0"},
        {"1.50", "1.50"},
        {"-0.001", "-0.001"},
        {"-0", "0"},
        {"0.000", "0.000"},
        {"+7", "7"},
        {" 42 ", "42"},
        {".5", "0.5"},
        {"5.", "5"},
        {"1.5e+20", "150000000000000000000"},
        {"1.5E+20", "150000000000000000000"},
        {"2e3", "2000"},
        {"2.5e+15", "2500000000000000"},
        {"1.5e-3", "0.0015"},
        {"150e-1", "15.0"},
        {kMax, kMax},
        {"-79228162514264337593543950335", "-79228162514264337593543950335"},
        {"1.2345678901234567890123456789", "1.2345678901234567890123456789"},
        // Beyond 28 decimals or 29 digits the rest is rounded half to even.
        {"0.12345678901234567890123456789", "0.1234567890123456789012345679"},
        {"1.23456789012345678901234567890123", "1.2345678901234567890123456789"},
        {"0.00000000000000000000000000005", "0.0000000000000000000000000000"},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
        {"0.000000000000000000000000000250001", "0.0000000000000000000000000003"},
        {"79228162514264337593543950335.4", kMax},
        {"7922816251426433759354395033.56", "7922816251426433759354395034"},
        {"1e-1000", "0.0000000000000000000000000000"},
    };
    for (const Case& c : cases) {
        std::optional<Decimal> value = Decimal::Parse(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->ToString(), c.printed) << c.text;
    }
}

TEST(Decimal, ParseRejectsGarbageAndOverflow) {
    // kMax ends in an odd digit, so a further .5 rounds up to the even neighbour and no longer
    // fits, while .4 in the table above still does. The last number has an exponent too large for
    // 32 bits, which must not wrap to a small one.
    for (const char* text : {"",
                             " ",
                             "-",
                             ".",
                             "abc",
                             "1.2.3",
                             "1e",
                             "e5",
                             "1,000",
                             "--1",
                             "+-1",
                             "0x10",
                             "1.5e+",
                             "1 2",
                             "1e+20x",
                             "79228162514264337593543950336",
                             "1e29",
                             "79228162514264337593543950335.5",
                             "1e100000000000",
                             "NaN"}) {
        EXPECT_FALSE(Decimal::Parse(text)) << text;
    }
}

TEST(Decimal, IntegerConstructorsAreExactOverTheWholeRange) {
    // The magnitude of this value does not fit in int64_t, so negating it in that type would
    // overflow.
    EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(std::numeric_limits<uint64_t>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ(Decimal(-3).ToString(), "-3");
    EXPECT_EQ(Decimal(0u).ToString(), "0");
    EXPECT_EQ(Decimal::MaxValue().ToString(), kMax);
    // The range is symmetric, so negating the largest value gives the smallest.
    EXPECT_EQ(Decimal::MinValue(), -Decimal::MaxValue());
}

TEST(Decimal, PowersOfTenAreExactUpToTwentyEight) {
    EXPECT_EQ(Decimal::PowerOfTen(0).ToString(), "1");
    EXPECT_EQ(Decimal::PowerOfTen(28).ToString(), "10000000000000000000000000000");
    // A power of ten has scale 0, so the product keeps the one decimal of 2.5.
    EXPECT_EQ((D("2.5") * Decimal::PowerOfTen(15)).ToString(), "2500000000000000.0");
    // 10^28 is the largest power of ten below kMax. A power that is too large counts as an
    // overflow, a negative one as a bad argument.
    EXPECT_THROW(Decimal::PowerOfTen(29), DecimalOverflow);
    EXPECT_THROW(Decimal::PowerOfTen(-1), std::out_of_range);
}

// Runs one binary operation and gives its text, or the kind of failure.
std::string Apply(char op, const Decimal& a, const Decimal& b) {
    try {
        switch (op) {
            case '+':
                // A sum takes the larger scale of the two operands: 1.50 + 2 is 3.50. If the
                // digits do not fit, decimals are given up: 0.1234567890123456789012345678 + 10
                // would need 30 digits and keeps 27 decimals.
                return (a + b).ToString();
            case '-':
                return (a - b).ToString();
            case '*':
                // The scales add up, so 1.5 * 2 is 3.0 and -1.25 * 4 is -5.00. Past 28 decimals
                // the product is rounded: 3 units of the last place times 0.5 is 1.5 units, a tie
                // that goes to 2.
                return (a * b).ToString();
            case '/':
                // The quotient gets as many decimals as it needs, up to 28: 1 / 8 is 0.125 and 1 /
                // 0.5 is 2, but 1.00 / 2 stays 0.50.
                return (a / b).ToString();
            case '%':
                // The remainder takes the sign of the left operand, so -7 % 3 is -1. For 5 % 0.3
                // it is 5 - 16 * 0.3 = 0.2.
                return (a % b).ToString();
        }
    } catch (const DecimalOverflow&) {
        return kOverflow;
    } catch (const DecimalDivideByZero&) {
        return kDivideByZero;
    }
    // Reached only when op matches none of the cases. It equals no expected result, so a mistyped
    // operator in a table fails its row.
    return "bad operator";
}

// Rounding happens once, on the exact result. kMax + 0.4 falls back to kMax, while kMax + 0.5 is a
// tie whose even neighbour is out of range. The tiny products show the same rule: 2.5 units of the
// last place go to 2, but 2.55 go to 3. In the remainder of kMax by 0.00000000000000000000000123
// the whole quotient is far larger than the type can hold, so the remainder cannot be taken from a
// Decimal quotient.
TEST(Decimal, ArithmeticIsExactThenRoundsHalfToEven) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* result;
    };
    const Case cases[] = {
        {"1.50", '+', "2", "3.50"},
        {"0.1", '+', "0.2", "0.3"},
        {"1", '-', "1.00", "0.00"},
        {"-5", '+', "3", "-2"},
        {"3", '-', "5.5", "-2.5"},
        {"0.1234567890123456789012345678", '+', "1", "1.1234567890123456789012345678"},
        {"0.1234567890123456789012345678", '+', "10", "10.123456789012345678901234568"},
        {kMax, '+', "0.4", kMax},
        {kMax, '+', "0.5", kOverflow},
        {kMax, '+', "1", kOverflow},
        {"-79228162514264337593543950335", '-', "1", kOverflow},
        {kMax, '-', kMax, "0"},

        {"1.5", '*', "2", "3.0"},
        {"-1.25", '*', "4", "-5.00"},
        {"1000000000000", '*', "1000000000000", "1000000000000000000000000"},
        {kMax, '*', "0.1", "7922816251426433759354395033.5"},
        {kMax, '*', "0.9999999999999999999999999999", "79228162514264337593543950327"},
        {"1.2345678901234567890123456789", '*', "1.2345678901234567890123456789",
         "1.5241578753238836750495351563"},
        {"12345678901234567890.123456789", '*', "3.3", "40740740374074074037.407407404"},
        {"0.0000000000000000000000000001", '*', "0.5", "0.0000000000000000000000000000"},
        {"0.0000000000000000000000000003", '*', "0.5", "0.0000000000000000000000000002"},
        {"0.0000000000000000000000000005", '*', "0.5", "0.0000000000000000000000000002"},
        {"0.0000000000000000000000000005", '*', "0.51", "0.0000000000000000000000000003"},
        {kMax, '*', "2", kOverflow},
        {"100000000000000", '*', "1000000000000000", kOverflow},

        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"10", '/', "3", "3.3333333333333333333333333333"},
        {"22", '/', "7", "3.1428571428571428571428571429"},
        {"1", '/', "8", "0.125"},
        {"1.00", '/', "2", "0.50"},
        {"1", '/', "0.5", "2"},
        {"-7", '/', "2", "-3.5"},
        {"2500", '/', "1000", "2.5"},
        {kMax, '/', "10", "7922816251426433759354395033.5"},
        {"0.0000000000000000000000000001", '/', "2", "0.0000000000000000000000000000"},
        {"0.0000000000000000000000000003", '/', "2", "0.0000000000000000000000000002"},
        {kMax, '/', "0.1", kOverflow},
        {"1", '/', "0", kDivideByZero},
        {"0", '/', "0.00", kDivideByZero},

        {"7", '%', "3", "1"},
        {"-7", '%', "3", "-1"},
        {"7.5", '%', "2", "1.5"},
        {"5", '%', "0.3", "0.2"},
        {kMax, '%', "12.3456789", "8.2543365"},
        {kMax, '%', "0.00000000000000000000000123", "0.00000000000000000000000006"},
        {"1", '%', "0", kDivideByZero},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Apply(c.op, D(c.a), D(c.b)), c.result) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST(Decimal, CompoundAssignmentAndMixedIntegers) {
    // The steps give 2.5, 7.5, 7.25 and 1.45.
    Decimal total = D("0.5");
    total += 2;
    total *= 3;
    total -= D("0.25");
    total /= 5;
    EXPECT_EQ(total.ToString(), "1.45");
    EXPECT_EQ((10 - Decimal(4)).ToString(), "6");
    EXPECT_THROW(total /= 0, DecimalDivideByZero);
    // A failed division leaves its target as it was.
    EXPECT_EQ(total.ToString(), "1.45");
}

TEST(Decimal, ComparesValuesNotRepresentations) {
    EXPECT_EQ(D("1.5"), D("1.50"));
    EXPECT_EQ(D("-0.00"), D("0"));
    EXPECT_LT(D("-1"), D("0.5"));
    EXPECT_LT(D("-2"), D("-1.99"));
    EXPECT_GT(D("0.0000000000000000000000000001"), 0);
    // Both have the same digits and differ only in scale, so comparing digits alone would call
    // them equal. Bringing kMax to one decimal needs more than 96 bits.
    EXPECT_GT(Decimal::MaxValue(), D("7922816251426433759354395033.5"));
    EXPECT_LT(D("7922816251426433759354395033.5"), D("7922816251426433759354395034"));
    EXPECT_GT(D("1.0000000000000000000000000001"), 1);
    EXPECT_NE(D("0.1"), D("0.10000000000000000000000001"));
    EXPECT_TRUE(D("-0.5").IsNegative());
    // A zero result has no sign, even when it comes from a negative operand.
    EXPECT_FALSE((D("-0.5") + D("0.5")).IsNegative());
    EXPECT_TRUE(D("0.000").IsZero());
    // Zero still remembers its scale, although it equals every other zero.
    EXPECT_EQ(D("0.000").Scale(), 3);
}

TEST(Decimal, RoundingHelpers) {
    using R = Decimal::Rounding;
    struct Case {
        const char* value;
        int decimals;
        R mode;
        const char* result;
    };
    // 1.005 is held exactly, so it is a true tie: 1.01 away from zero, 1.00 to even. Rounding
    // never adds decimals, so 1.5 to three places stays 1.5, and -0.4 loses its sign when it
    // becomes zero.
    const Case cases[] = {
        {"2.5", 0, R::HalfEven, "2"},           {"3.5", 0, R::HalfEven, "4"},
        {"-2.5", 0, R::HalfEven, "-2"},         {"2.5", 0, R::HalfAwayFromZero, "3"},
        {"-2.5", 0, R::HalfAwayFromZero, "-3"}, {"1.005", 2, R::HalfAwayFromZero, "1.01"},
        {"1.005", 2, R::HalfEven, "1.00"},      {"1.2000", 2, R::HalfEven, "1.20"},
        {"1.5", 3, R::HalfEven, "1.5"},         {"-0.4", 0, R::HalfAwayFromZero, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decimal::Round(D(c.value), c.decimals, c.mode).ToString(), c.result)
            << c.value << " to " << c.decimals;
    }
    // The scale stops at 28, so a request for 29 decimals is refused even though 1 would not
    // change.
    EXPECT_THROW(Decimal::Round(D("1"), 29), std::out_of_range);

    struct Whole {
        const char* value;
        const char* truncated;
        const char* floor;
        const char* ceiling;
    };
    // Truncation goes toward zero and floor goes down, so they part for negative fractions: -1.7
    // gives -1 and -2. The decimals are dropped even when they are zero, as 2.00 shows.
    for (const Whole& w : {Whole{"1.7", "1", "1", "2"}, Whole{"-1.7", "-1", "-2", "-1"},
                           Whole{"2.00", "2", "2", "2"}, Whole{"-0.5", "0", "-1", "0"}}) {
        EXPECT_EQ(Decimal::Truncate(D(w.value)).ToString(), w.truncated) << w.value;
        EXPECT_EQ(Decimal::Floor(D(w.value)).ToString(), w.floor) << w.value;
        EXPECT_EQ(Decimal::Ceiling(D(w.value)).ToString(), w.ceiling) << w.value;
    }
}

// Unlike Round, the fixed text always has the requested number of decimals and fills up with
// zeros: 1.5 becomes 1.50. A carry may add a digit, as from 999.5 to 1000, and a value that rounds
// to zero prints no minus sign.
TEST(Decimal, FixedTextRoundsHalfAwayFromZero) {
    struct Case {
        const char* value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {"999.4", 0, "999"},        {"999.5", 0, "1000"},   {"-999.5", 0, "-1000"},
        {"1.5", 2, "1.50"},         {"1000", 2, "1000.00"}, {"0.125", 2, "0.13"},
        {"1234.565", 2, "1234.57"}, {"-0.004", 2, "0.00"},  {"0.5", 0, "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(D(c.value).ToFixedString(c.decimals), c.text) << c.value;
    }
}

TEST(Decimal, FromBinaryKeepsFifteenOrSevenDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // A double is first cut to 15 significant digits, which hides its binary error: 0.1 comes out
    // as 0.1. Digits beyond that become zeros, so 123456789012345678 ends in 6000. 1e-30 lies
    // below the 28th decimal and gives a plain 0.
    const Case doubles[] = {
        {0.1, "0.1"},
        {0.3, "0.3"},
        {-2.5, "-2.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {1.23456789012345678, "1.23456789012346"},
        {123456789012345678.0, "123456789012346000"},
        {1e20, "100000000000000000000"},
        {1.5e-20, "0.000000000000000000015"},
        {1e-30, "0"},
        {-0.0, "0"},
    };
    for (const Case& c : doubles) {
        EXPECT_EQ(Decimal::FromDouble(c.value).ToString(), c.text) << c.value;
    }
    EXPECT_EQ(Decimal::FromFloat(0.1f).ToString(), "0.1");
    // A float keeps 7 digits, so 1.2345678 rounds to 1.234568.
    EXPECT_EQ(Decimal::FromFloat(1.2345678f).ToString(), "1.234568");
    EXPECT_EQ(Decimal::FromFloat(1e20f).ToString(), "100000000000000000000");

    // NaN and the infinities have no decimal form and are reported as overflow too. The two finite
    // values lie just outside the range of about 7.9e28 either way.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e29, -8e28}) {
        EXPECT_THROW(Decimal::FromDouble(bad), DecimalOverflow) << bad;
    }
    EXPECT_THROW(Decimal::FromFloat(std::numeric_limits<float>::infinity()), DecimalOverflow);
}

TEST(Decimal, ToBinaryAndIntegerConversions) {
    // Equality is exact on purpose: the conversion must give the same double that the compiler
    // gives for the literal.
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("1.5e+20").ToDouble(), 1.5e20);
    EXPECT_EQ(D("-2.5").ToFloat(), -2.5f);
    EXPECT_EQ(D("0.1").ToFloat(), 0.1f);
    EXPECT_EQ(D("1234567.89").ToInt64(), 1234567);
    EXPECT_EQ(D("-7.9").ToInt64(), -7);
    // The fraction is cut off before the range is checked, so a value up to just under one above
    // the maximum still converts. The same holds below the minimum for -2147483648.5.
    EXPECT_EQ(D("9223372036854775807.9").ToInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(D("-9223372036854775808").ToInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_THROW(D("9223372036854775808").ToInt64(), DecimalOverflow);
    EXPECT_THROW(D("2147483648").ToInt32(), DecimalOverflow);
    EXPECT_EQ(D("-2147483648.5").ToInt32(), std::numeric_limits<int32_t>::min());
}

}  // namespace
}  // namespace engine
