/*
 * Pins the conversions between text, the 80-bit extended and the 6-byte real, the cuts to whole
 * numbers, and the exceptions raised on the way. Tables pair an input with the exact result
 * expected, and nearly all numbers are compared for equality, so a change in the last bit fails.
 * Some tests chain the steps, parsing a text, storing it in a Real48 and formatting it again, as a
 * box does. Two things are shared between tests: DecimalSeparator, which most rows expect to be a
 * point, and the sticky floating point flags, which a test clears before it relies on them.
 */
#include "shared/numbers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/exceptions.h"
#include "platform/sysutils.h"
#include "platform/testing.h"

namespace {

// Gives the text of the conversion error. A text that parses gives "(no error)", so a wrongly
// accepted input shows up as a plain string mismatch. Exceptions of other types pass through and
// fail the test.
std::string ConvertMessage(const std::string& text)
{
    try {
        ParseNumber(text);
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return "(no error)";
}

// ---- ParseNumber ----

struct ParseCase {
    const char* text;
    // Expected values need the L suffix: 0.1 without it is the nearest double, which differs from
    // the nearest extended.
    long double value;
};

TEST(ParseNumber, AcceptsTheNumberForms)
{
    // Blanks may stand on both sides. A separator without digits is the number 0, so ".E5" is 0
    // times 10^5. An E with no digits after it means exponent 0: "1E+" is 1. Leading zeros of an
    // exponent do not count toward its limit, and a result too small for the format becomes 0.
    const ParseCase cases[] = {
        {"25.4", 25.4L},
        {"0", 0.0L},
        {"  -12.5  ", -12.5L},
        {"+3", 3.0L},
        {".", 0.0L},
        {"-.", 0.0L},
        {".5", 0.5L},
        {"5.", 5.0L},
        {"1e3", 1000.0L},
        {"2.5E-3", 0.0025L},
        {"1e", 1.0L},
        {"1E+", 1.0L},
        {"1e-", 1.0L},
        {".E5", 0.0L},
        {"000123.4500", 123.45L},
        {"1E500", 1e500L},
        {"1E0000000000000000000001", 10.0L},
        {"1E-4999", 0.0L},
        {"1E4932", 1e4932L},
        {"0.1", 0.1L},
        {"123456789.123456789", 123456789.123456789L},
        {"-0.00000004", -0.00000004L},
        {"1.18973149535723176502e4932", std::numeric_limits<long double>::max()},
    };
    // The comparison treats 0 and -0 as equal, so the row "-." does not fix the sign of its zero.
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
}

TEST(ParseNumber, RejectsBadTexts)
{
    // "E5" fails where ".E5" passes, because something must stand before the exponent. A tab is
    // not a blank, and the comma is refused while the separator is a point. "2E4932" has an
    // exponent that "1E4932" may use, but the value passes the largest extended, about 1.19E4932.
    const char* cases[] = {
        "", " ", "-", "+", "abc", "E5", "\t1", "1\t", "1 000", "1.2.3", "1,5", "0x10", "1e5x",
        "--1", "1-", "1E5000", "1E-5000", "1E4990", "1E4933", "2E4932", "1.2e3.4", "12ft",
    };
    for (const char* text : cases)
        EXPECT_THROW(ParseNumber(text), EConvertError) << '"' << text << '"';
}

TEST(ParseNumber, MessageQuotesTheWholeText)
{
    EXPECT_EQ(ConvertMessage(" "), "' ' is not a valid floating point value");
    EXPECT_EQ(ConvertMessage("12 mm"), "'12 mm' is not a valid floating point value");
    // 1 + 61 + 3 makes 65 characters, so the message has to carry more than 63 characters of the
    // input unchanged.
    const std::string longText = "1" + std::string(61, ' ') + "xyz";
    EXPECT_EQ(ConvertMessage(longText), "'" + longText + "' is not a valid floating point value");
}

TEST(ParseNumber, ReadsLongTextsWhole)
{
    // Beyond 63 characters a text is read as a short one is.
    struct LongCase {
        // Names the row when it fails, since the text itself can run to hundreds of characters.
        const char* what;
        std::string text;
        long double value;
    };
    // The last row shows that an exponent is still found behind many digits: 1 and 63 zeros is
    // 10^63, and E-60 brings it to 1000. Three hundred nines are 10^300 - 1, whose nearest
    // extended is the same as that of 10^300.
    const LongCase valid[] = {
        {"seventy ones", std::string(70, '1'), 1.1111111111111111111111111111111e69L},
        {"three hundred nines", std::string(300, '9'), 1e300L},
        {"blanks before", std::string(100, ' ') + "-2.5", -2.5L},
        {"blanks after", "3" + std::string(70, ' '), 3.0L},
        {"zeros before", std::string(200, '0') + "7", 7.0L},
        {"a long fraction", "0." + std::string(80, '0') + "1", 1e-81L},
        {"an exponent after 64 digits", "1" + std::string(63, '0') + "E-60", 1e3L},
    };
    for (const auto& c : valid)
        EXPECT_EQ(ParseNumber(c.text), c.value) << c.what;

    // The character that spoils each text lies beyond the 63rd. In the third row the x is exactly
    // the 64th, after 1 + 62 others, so a reader that stopped at 63 would accept the text as 1.
    const std::string bad[] = {
        "3" + std::string(70, ' ') + "x",
        std::string(70, '1') + "x",
        "1" + std::string(62, ' ') + "x",
        std::string(64, '1') + ".2.3",
    };
    for (const auto& text : bad)
        EXPECT_EQ(ConvertMessage(text), "'" + text + "' is not a valid floating point value") << text.size();

    // A long valid number beyond the extended range fails like a short one.
    EXPECT_EQ(ConvertMessage(std::string(5000, '9')), "'" + std::string(5000, '9') + "' is not a valid floating point value");
}

TEST(ParseNumber, ExponentStopsAtFiveHundred)
{
    // The exponent takes digits while it is below 500. "0500" ends at 500 with nothing left, while
    // "5001" reaches 500 with a 1 still to read, which makes the text bad. From 499 one more digit
    // fits, which is how exponents such as 4932 are reached.
    EXPECT_EQ(ParseNumber("1E499"), 1e499L);
    EXPECT_EQ(ParseNumber("1E0500"), 1e500L);
    EXPECT_EQ(ParseNumber("1E-500"), 1e-500L);
    EXPECT_THROW(ParseNumber("1E5001"), EConvertError);
    // 4999 is reached without a digit left over, then overflows.
    EXPECT_THROW(ParseNumber("1E4999"), EConvertError);
    // The same four digits with a minus give 0: the value is too small to hold, and that is not an
    // error.
    EXPECT_EQ(ParseNumber("1E-4999"), 0.0L);
}

TEST(ParseNumber, UsesTheDecimalSeparator)
{
    // The separator is replaced, not added to: under the comma "1.5" is refused, just as "1,5" is
    // under the point.
    testing_platform::RegionalSeparator comma(',');
    EXPECT_EQ(ParseNumber("1,5"), 1.5L);
    EXPECT_EQ(ParseNumber("-,25"), -0.25L);
    EXPECT_THROW(ParseNumber("1.5"), EConvertError);
}

TEST(ParseNumber, LeavesTheFloatingPointFlagsAlone)
{
    // 10^4999 lies beyond the extended range. A parse that left the overflow flag up after scaling
    // by such a power would make the next CheckFPU raise an error for a text that was accepted.
    ClearFPUStatus();
    ParseNumber("0.1");
    ParseNumber("1E-4999");
    EXPECT_NO_THROW(CheckFPU());
}

// ---- FormatFixed and FormatGeneral ----

struct FixedCase {
    long double value;
    // precision limits the significant digits and digits sets the decimals; the order is that of
    // FormatFixed's arguments.
    int precision;
    int digits;
    const char* text;
};

TEST(FormatFixed, WritesTheFixedForm)
{
    // Both limits work at once: 123456789.123456789 with 15 significant digits keeps six decimals,
    // 123456789.123457, and the seventh is filled with a 0. A value that rounds to zero loses its
    // minus sign. 100 needs three digits before the separator, more than a precision of 2 allows,
    // and so takes the exponent form.
    const FixedCase cases[] = {
        {25.4L, 15, 7, "25.4000000"},
        {0.5L, 15, 7, "0.5000000"},
        {-0.00000004L, 15, 7, "0.0000000"},
        {123456789.123456789L, 15, 7, "123456789.1234570"},
        {1.0L, 10, 5, "1.00000"},
        {0.19L, 5, 3, "0.190"},
        {0.25L, 5, 3, "0.250"},
        {1.046875L, 15, 6, "1.046875"},
        {0.0L, 15, 7, "0.0000000"},
        {-0.0L, 15, 2, "0.00"},
        {-25.4L, 15, 4, "-25.4000"},
        {1234.0L, 15, 0, "1234"},
        {100.0L, 2, 1, "1E2"},
        {0.0123L, 15, 5, "0.01230"},
        {1e-4000L, 15, 7, "0.0000000"},
        {std::numeric_limits<long double>::denorm_min(), 18, 18, "0.000000000000000000"},
    };
    // The cast to double serves the failure message alone; 1e-4000L would be printed there as 0.
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.precision, c.digits), c.text)
            << (double)c.value << " " << c.precision << " " << c.digits;
}

TEST(FormatFixed, RoundsAndCarries)
{
    // K is the number of digits kept. With four decimals 0.00006 has its first digit in the fifth
    // place, so K is 0 and the 6 rounds up to 0.0001. 0.000009 starts one place later still and
    // gives zero, although its digit is a 9. Precision is applied first: 0.995 at two digits
    // becomes 1.0, then gets its five decimals.
    const FixedCase cases[] = {
        {9.99L, 15, 1, "10.0"},
        {-9.99L, 15, 1, "-10.0"},
        {0.995L, 2, 5, "1.00000"},
        {1.25L, 15, 1, "1.3"},    // a five rounds up
        {-1.25L, 15, 1, "-1.3"},
        {1.24999L, 15, 1, "1.2"},
        {1234.5678L, 4, 2, "1235.00"},  // precision before decimals
        {12345.678L, 4, 2, "1.235E4"},
        // K = 0: the first digit decides.
        {0.00006L, 15, 4, "0.0001"},
        {-0.00006L, 15, 4, "-0.0001"},
        {0.00004L, 15, 4, "0.0000"},
        {-0.00004L, 15, 4, "0.0000"},
        {0.5L, 15, 0, "1"},
        {0.4L, 15, 0, "0"},
        {-0.4L, 15, 0, "0"},
        // K < 0: zero whatever the digits.
        {0.000009L, 15, 4, "0.0000"},
        {-0.000009L, 15, 4, "0.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.precision, c.digits), c.text)
            << (double)c.value << " " << c.precision << " " << c.digits;
}

TEST(FormatFixed, ExponentFormAboveThePrecision)
{
    // The exponent form is chosen after rounding. 999999999999999 has 15 digits and stays fixed,
    // but 999999999999999.9 rounds to 10^15, which has 16. In the exponent form the number of
    // decimals no longer counts and trailing zeros are dropped, hence "1.5E20".
    const FixedCase cases[] = {
        {1.5e20L, 15, 7, "1.5E20"},
        {-123456789012345678.0L, 15, 7, "-1.23456789012346E17"},
        {999999999999999.0L, 15, 2, "999999999999999.00"},
        {999999999999999.9L, 15, 2, "1E15"},  // the carry adds a digit
        {1e15L, 15, 2, "1E15"},
        {99.96L, 2, 1, "1E2"},
        {99.0L, 2, 1, "99.0"},
        {std::numeric_limits<long double>::max(), 15, 7, "1.18973149535723E4932"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.precision, c.digits), c.text)
            << (double)c.value << " " << c.precision << " " << c.digits;
}

TEST(FormatFixed, ClampsPrecisionAndDigits)
{
    // Precision is brought into 2..18 and the decimals into 0..18. So -3 decimals act as 0 and 1.5
    // becomes "2", while 25 decimals act as 18.
    EXPECT_EQ(FormatFixed(3.14159L, 1, 4), FormatFixed(3.14159L, 2, 4));
    EXPECT_EQ(FormatFixed(3.14159L, 1, 4), "3.1000");
    EXPECT_EQ(FormatFixed(1.5L, 15, -3), "2");
    EXPECT_EQ(FormatFixed(0.1L, 15, 25), "0.100000000000000000");
    EXPECT_EQ(FormatFixed(1.0L / 3, 40, 40), "0.333333333333333333");
}

struct GeneralCase {
    long double value;
    int precision;
    const char* text;
};

TEST(FormatGeneral, WritesTheShortestForm)
{
    // The fixed form holds from 0.0001 up to as many whole digits as the precision: 1234 at 4
    // digits is fixed, 12345 becomes "1.235E4". Rounding comes before the choice, so at 2 digits
    // 9.96 is "10" but 99.6 turns into 100 and is written "1E2". Precision is clamped as in
    // FormatFixed.
    const GeneralCase cases[] = {
        {10.0L, 15, "10"},
        {0.5L, 15, "0.5"},
        {0.0001L, 15, "0.0001"},
        {12.345678L, 6, "12.3457"},
        {0.00001L, 15, "1E-5"},
        {12345.0L, 4, "1.235E4"},
        {12345.5L, 4, "1.235E4"},
        {1234.0L, 4, "1234"},
        {0.0L, 15, "0"},
        {-0.0L, 15, "0"},
        {45.0L, 4, "45"},
        {30.0L, 2, "30"},
        {45.0L, 6, "45"},
        {-10.0L, 4, "-10"},
        {-30.0L, 2, "-30"},
        {25.4L, 15, "25.4"},
        {0.1L, 15, "0.1"},
        {0.1L, 18, "0.1"},
        {-0.00012345L, 3, "-0.000123"},
        {-0.000012345L, 3, "-1.23E-5"},
        {123456789012345.0L, 15, "123456789012345"},
        {1234567890123456.0L, 15, "1.23456789012346E15"},
        {1e15L, 15, "1E15"},
        {1e14L, 15, "100000000000000"},
        {9.96L, 2, "10"},
        {99.6L, 2, "1E2"},
        {1.0L / 3, 18, "0.333333333333333333"},
        {2.0L / 3, 18, "0.666666666666666667"},
        {std::numeric_limits<long double>::max(), 15, "1.18973149535723E4932"},
        {std::numeric_limits<long double>::denorm_min(), 15, "3.64519953188247E-4951"},
        {3.14159L, 1, "3.1"},
        {3.14159L, 40, "3.14159"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneral(c.value, c.precision), c.text) << (double)c.value << " " << c.precision;
    EXPECT_EQ(FloatToStr(1.0L / 3), "0.333333333333333");
}

TEST(FormatGeneral, RoundsTheEighteenDigitsFirst)
{
    // 2^62 + 5 holds 19 digits, 4611686018427387909: the 18-digit text ends in
    // ...791, and that text is what the shorter roundings start from.
    const long double v = 4611686018427387909.0L;
    // Whole numbers below 2^64 fit the 64-bit significand, so the digits in these literals are
    // exactly what is formatted.
    EXPECT_EQ(FormatGeneral(v, 18), "4.61168601842738791E18");
    // An exact tie at the 19th digit goes to the even 18th digit.
    EXPECT_EQ(FormatGeneral(1000000000000000005.0L, 18), "1E18");
    EXPECT_EQ(FormatGeneral(1000000000000000015.0L, 18), "1.00000000000000002E18");
    // Double rounding: ...4999... becomes ...5 at 18 digits, then rounds up.
    EXPECT_EQ(FormatGeneral(1000000000000000049.0L, 18), "1.00000000000000005E18");
    // Rounded once from the full value this would be 1E18, since the part cut off, 49, is less
    // than half of 100.
    EXPECT_EQ(FormatGeneral(1000000000000000049.0L, 17), "1.0000000000000001E18");
}

TEST(FormatNumbers, UseTheDecimalSeparator)
{
    testing_platform::RegionalSeparator comma(',');
    EXPECT_EQ(FormatFixed(25.4L, 15, 7), "25,4000000");
    EXPECT_EQ(FormatFixed(1.5e20L, 15, 7), "1,5E20");
    EXPECT_EQ(FormatGeneral(0.5L, 15), "0,5");
    EXPECT_EQ(FormatGeneral(0.000015L, 15), "1,5E-5");
    // What is written with the comma, "-12,750", must read back under the same setting.
    EXPECT_EQ(ParseNumber(FormatFixed(-12.75L, 15, 3)), -12.75L);
}

TEST(FormatNumbers, RefuseNanAndInfinity)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    // Neither has a text form. Infinity counts as an overflow and nan as an invalid operation, the
    // same division Real48 makes.
    EXPECT_THROW(FormatFixed(inf, 15, 7), EOverflow);
    EXPECT_THROW(FormatGeneral(-inf, 15), EOverflow);
    EXPECT_THROW(FormatFixed(nan, 15, 7), EInvalidOp);
    EXPECT_THROW(FormatGeneral(nan, 15), EInvalidOp);
}

TEST(FormatNumbers, EighteenDigitsAgreeWithTheCLibrary)
{
    // glibc converts exactly with ties to even; compare the 18-digit step on
    // a spread of values.
    std::srand(7);
    // The fixed seed repeats the same values on each run. A factor from 0.5 to 1.5 is scaled by
    // 2^-200 to 2^199, and odd rows are negative. The small term added last matters for the
    // tiniest values, where it changes the low bits.
    for (int i = 0; i < 2000; ++i) {
        const long double v = std::ldexp((long double)std::rand() / RAND_MAX + 0.5L, std::rand() % 400 - 200)
            * (i % 2 ? -1 : 1) + (long double)std::rand() * 1e-30L;
        char buf[64];
        // One digit before the point and 17 after it make the 18 significant digits to compare
        // with.
        std::snprintf(buf, sizeof buf, "%.17Le", v);
        // The two texts differ in form, so they are compared as numbers. That also sets
        // ParseNumber against strtold.
        EXPECT_EQ(ParseNumber(FormatGeneral(v, 18)), std::strtold(buf, nullptr)) << buf;
    }
    // The whole exponent range, denormals included.
    for (int i = 0; i < 300; ++i) {
        const long double v = std::ldexp((long double)std::rand() / RAND_MAX + 0.5L, std::rand() % 32830 - 16445);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17Le", v);
        const std::string mine = FormatGeneral(v, 18);
        // Near the top of the range 18 digits can round past the largest value:
        // 1.189731495357231765e4932 is written ending in 77. strtold then returns infinity where
        // ParseNumber throws, so such values are not compared.
        if (std::strtold(buf, nullptr) <= std::numeric_limits<long double>::max()) {
            EXPECT_EQ(ParseNumber(mine), std::strtold(buf, nullptr)) << buf << " " << mine;
        }
    }
}

// ---- Real48 ----

using Bytes = std::array<std::uint8_t, 6>;

TEST(Real48, StoresTheSixByteLayout)
{
    // 10 is 1.25 * 2^3: the first byte is 3 + 129 = 0x84, and the fraction 0.25 of the seven top
    // bits, 32, gives 0x20 in the last byte. For -25.4 the last byte is 0x4B with the sign bit
    // 0x80 added, 0xCB.
    const struct {
        long double value;
        Bytes bytes;
    } cases[] = {
        {0.0L, {0, 0, 0, 0, 0, 0}},
        {-0.0L, {0, 0, 0, 0, 0, 0}},
        {1.0L, {0x81, 0, 0, 0, 0, 0}},
        {-1.0L, {0x81, 0, 0, 0, 0, 0x80}},
        {0.5L, {0x80, 0, 0, 0, 0, 0}},
        {3.0L, {0x82, 0, 0, 0, 0, 0x40}},
        {10.0L, {0x84, 0, 0, 0, 0, 0x20}},
        {0.1L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        {-25.4L, {0x85, 0x33, 0x33, 0x33, 0x33, 0xCB}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Real48(c.value).Bytes(), c.bytes) << (double)c.value;
        if (c.bytes[0] != 0) {
            EXPECT_EQ(Real48::FromBytes(c.bytes).Value(), Real48(c.value).Value());
        }
    }
    // The leading 1 of the significand is not stored, because the sign takes its place: 0x4C is
    // read as 0xCC, giving a 40-bit integer. 2^-39 puts the point behind its first bit, and -4 is
    // the exponent, 0x7D - 129.
    EXPECT_EQ(Real48::FromBytes({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}).Value(),
        std::ldexp(0xCCCCCCCCCDL, -4 - 39));
    // Exponent zero means zero whatever the other bytes hold.
    EXPECT_EQ(Real48::FromBytes({0, 0xFF, 1, 2, 3, 0x84}).Value(), 0.0L);
    // Equality cannot tell -0 from 0, so the sign is looked at by itself.
    EXPECT_FALSE(std::signbit(Real48::FromBytes({0, 0, 0, 0, 0, 0x80}).Value()));
}

TEST(Real48, RoundsOnTheNextBitOnly)
{
    // For values from 1 to 2, ulp is the step between neighbouring 6-byte reals, half is the first
    // bit that gets dropped, and lowest is the last bit of the extended.
    const long double ulp = std::ldexp(1.0L, -39);
    const long double half = std::ldexp(1.0L, -40);
    const long double lowest = std::ldexp(1.0L, -63);
    EXPECT_EQ(Real48(1 + half).Value(), 1 + ulp);  // a half rounds away from zero
    EXPECT_EQ(Real48(-(1 + half)).Value(), -(1 + ulp));
    EXPECT_EQ(Real48(1 + half - lowest).Value(), 1.0L);  // lower bits are not looked at
    EXPECT_EQ(Real48(1 + 3 * half).Value(), 1 + 2 * ulp);
    EXPECT_NEAR((double)(Real48(25.4L).Value() - 25.4L), 0.0, 25.4 * std::ldexp(1.0, -40));
    // A carry out of the significand raises the exponent.
    EXPECT_EQ(Real48(2 - std::ldexp(1.0L, -40)).Bytes(), (Bytes{0x82, 0, 0, 0, 0, 0}));
    // Here the 39 fraction bits are all ones and nothing follows them, so the value is stored as
    // it is, without a carry.
    EXPECT_EQ(Real48(2 - std::ldexp(1.0L, -39)).Bytes(), (Bytes{0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
}

TEST(Real48, RangeEnds)
{
    // The largest exponent byte, 255, stands for 2^126, so the largest value lies one step below
    // 2^127.
    const long double two127 = std::ldexp(1.0L, 127);
    const long double largest = std::ldexp(2 - std::ldexp(1.0L, -39), 126);
    EXPECT_EQ(Real48(largest).Bytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(Real48(-largest).Value(), -largest);
    EXPECT_THROW(Real48{two127}, EOverflow);
    EXPECT_THROW(Real48{-two127}, EOverflow);
    EXPECT_THROW(Real48{1e300L}, EOverflow);
    // Just below 2^127 but rounding up to it.
    EXPECT_THROW(Real48{two127 - std::ldexp(1.0L, 127 - 41)}, EOverflow);
    EXPECT_THROW(Real48{std::numeric_limits<long double>::infinity()}, EOverflow);
    EXPECT_THROW(Real48{std::numeric_limits<long double>::quiet_NaN()}, EInvalidOp);

    // The smallest exponent byte that is not zero is 1, which stands for 2^(1 - 129) = 2^-128.
    const long double smallest = std::ldexp(1.0L, -128);
    EXPECT_EQ(Real48(smallest).Bytes(), (Bytes{1, 0, 0, 0, 0, 0}));
    // Rounding comes before the lower limit is applied: this value starts below the range, and the
    // carry lifts it back to the smallest real. Half the smallest stays below and becomes zero,
    // without its sign.
    EXPECT_EQ(Real48(smallest * (1 - std::ldexp(1.0L, -41))).Bytes(), (Bytes{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Real48(smallest / 2).Bytes(), (Bytes{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Real48(-smallest / 2).Bytes(), (Bytes{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Real48(1e-4000L).Value(), 0.0L);
    EXPECT_EQ(Real48(std::numeric_limits<long double>::denorm_min()).Value(), 0.0L);
}

TEST(Real48, StoredValueIsWrittenBackRounded)
{
    // The three roundings of a box: parse, store, format.
    EXPECT_EQ(FormatFixed(Real48(ParseNumber("25.4")), 15, 7), "25.4000000");
    // Forty bits hold about 12 decimal digits. At 11 the stored 0.1 reads as it was typed; at 15
    // the storing error of about 2.3E-14 comes into view.
    EXPECT_EQ(FormatGeneral(Real48(ParseNumber("0.1")), 11), "0.1");
    EXPECT_EQ(FormatGeneral(Real48(ParseNumber("0.1")), 15), "0.100000000000023");
    EXPECT_EQ(FormatGeneral(Real48(ParseNumber("0.1")), 18), "0.100000000000022737");
}

// ---- Int, Frac, Trunc, Round ----

TEST(Rounding, IntAndFracCutTowardZero)
{
    // The fraction keeps the sign of the value, so the two parts add up to it: -2 and -0.75 make
    // -2.75.
    EXPECT_EQ(Int(2.75L), 2.0L);
    EXPECT_EQ(Int(-2.75L), -2.0L);
    EXPECT_EQ(Frac(2.75L), 0.75L);
    EXPECT_EQ(Frac(-2.75L), -0.75L);
    // Far beyond any 64-bit integer, so Int cannot go through one. An extended this large has no
    // fraction bits left.
    EXPECT_EQ(Int(1e30L), 1e30L);
    EXPECT_EQ(Frac(1e30L), 0.0L);
}

TEST(Rounding, TruncAndRound)
{
    // Halves go to the even neighbour, 2.5 to 2 but 3.5 to 4, and 2.5000001 is no longer a half.
    // The lowest integer is written as a difference because 2147483648 does not fit an int.
    const struct {
        long double value;
        std::int32_t trunc, round;
    } cases[] = {
        {2.7L, 2, 3},
        {-2.7L, -2, -3},
        {2.5L, 2, 2},
        {3.5L, 3, 4},
        {-2.5L, -2, -2},
        {-3.5L, -3, -4},
        {0.5L, 0, 0},
        {-0.5L, 0, 0},
        {2.5000001L, 2, 3},
        {2147483647.4L, 2147483647, 2147483647},
        {-2147483648.4L, -2147483647 - 1, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trunc(c.value), c.trunc) << (double)c.value;
        EXPECT_EQ(Round(c.value), c.round) << (double)c.value;
    }
}

TEST(Rounding, OutsideTheIntegerRangeIsInvalid)
{
    // The result decides, not the argument: 2147483647.5 rounds to 2147483648, which does not fit,
    // but is cut to 2147483647, which does. In the same way -2147483648.9 can still be cut.
    EXPECT_THROW(Round(2147483647.5L), EInvalidOp);
    EXPECT_EQ(Trunc(2147483647.5L), 2147483647);
    EXPECT_THROW(Trunc(2147483648.0L), EInvalidOp);
    EXPECT_THROW(Round(-2147483648.6L), EInvalidOp);
    EXPECT_EQ(Trunc(-2147483648.9L), -2147483647 - 1);
    EXPECT_THROW(Trunc(-2147483649.0L), EInvalidOp);
    EXPECT_THROW(Trunc(1e20L), EInvalidOp);
    EXPECT_THROW(Round(std::numeric_limits<long double>::infinity()), EInvalidOp);
    EXPECT_THROW(Trunc(std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(Round(std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
}

TEST(Rounding, AQuotientWholeButForTheRoundingIsWhole)
{
    // Dividing 120 by this gives about 99.99999999994, which a plain cut would count as 99.
    const Extended stored12 = Real48(1.2L);  // 1.2000000000007
    // The tolerance grows with the quotient. A billion may be off by about 0.007 and still count
    // as whole, while 7 * 2^-34, about 4E-10, is too much for 7. Near zero nothing is rounded:
    // 1e-20 stays as it is.
    const struct {
        const char* what;
        long double quotient, expected;
    } cases[] = {
        {"120 in. by a stored 1.2", 120 / stored12, 100},
        {"just above", 7 * (1 + 0x1p-38L), 7},
        {"just below", 7 * (1 - 0x1p-38L), 7},
        {"negative", -3 * (1 + 0x1p-38L), -3},
        {"a large count", 1e9L * (1 + 0x1p-37L), 1e9L},
        {"whole already", 99, 99},
        {"a piece short by a real length", 99.9999L, 99.9999L},
        {"a millionth over", 100.000001L, 100.000001L},
        {"outside the tolerance", 7 * (1 + 0x1p-34L), 7 * (1 + 0x1p-34L)},
        {"a half", 2.5L, 2.5L},
        {"near zero", 1e-20L, 1e-20L},
        {"zero", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeUpToRounding(c.quotient), c.expected) << c.what;
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(WholeUpToRounding(inf), inf);
    EXPECT_TRUE(std::isnan(WholeUpToRounding(std::numeric_limits<long double>::quiet_NaN())));
}

// ---- exceptions and floating-point checks ----

TEST(Exceptions, InOutMessages)
{
    // A code without a text of its own, 0 included, is shown by its number.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {15, "Invalid drive"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        {103, "I/O error 103"},
        {0, "I/O error 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InOutMessage(c.code), c.text);
        EXPECT_EQ(EInOutError(c.code).Message(), c.text);
    }
    EXPECT_EQ(EInOutError(101).ErrorCode, 101);
}

TEST(Exceptions, ErrnoMapping)
{
    // Several errno values share one code, so the errno cannot be told from the code afterwards.
    // EIO has no counterpart and passes through unchanged.
    const struct {
        int err, code;
    } cases[] = {
        {ENOENT, 2}, {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {EISDIR, 3}, {EINVAL, 3},
        {EMFILE, 4}, {ENFILE, 4}, {EACCES, 5}, {EPERM, 5}, {EROFS, 5}, {ETXTBSY, 5}, {EBUSY, 5},
        {ENOSPC, 101}, {EDQUOT, 101}, {ENODEV, 15}, {ENXIO, 15}, {EIO, EIO},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InOutCodeFromErrno(c.err), c.code) << c.err;
    EXPECT_EQ(InOutErrorFromErrno(EACCES).Message(), "File access denied");
    EXPECT_EQ(InOutErrorFromErrno(ENOSPC).ErrorCode, 101);
}

TEST(Exceptions, MathMessages)
{
    // what() returns a pointer, so the characters have to be compared, not the addresses.
    EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
    EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
    EXPECT_STREQ(ERangeError().what(), "Range check error");
}

TEST(Exceptions, CheckFPUReportsTheStickyFlags)
{
    // volatile makes the operations happen at run time; a result worked out by the compiler would
    // raise no flag.
    volatile long double zero = 0, one = 1, minusOne = -1, big = std::numeric_limits<long double>::max();
    volatile long double r = 0;

    ClearFPUStatus();
    r = one / zero;
    EXPECT_THROW(CheckFPU(), EZeroDivide);
    EXPECT_NO_THROW(CheckFPU());  // raising cleared the flags

    ClearFPUStatus();
    r = zero / zero;
    EXPECT_THROW(CheckFPU(), EInvalidOp);

    ClearFPUStatus();
    r = std::sqrt(static_cast<long double>(minusOne));
    EXPECT_THROW(CheckFPU(), EInvalidOp);

    ClearFPUStatus();
    r = big * 2;
    EXPECT_THROW(CheckFPU(), EOverflow);

    ClearFPUStatus();
    r = std::numeric_limits<long double>::min() / 3 + one / 3;  // underflow and inexact
    EXPECT_NO_THROW(CheckFPU());
    (void)r;
}

TEST(Exceptions, CheckedValues)
{
    ClearFPUStatus();
    EXPECT_EQ(Checked(1.5L), 1.5L);
    // The nan and the infinity here are constants that raise no flag, so Checked has to look at
    // the value itself.
    EXPECT_THROW(Checked(std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(Checked(-std::numeric_limits<long double>::infinity()), EOverflow);
    volatile long double zero = 0, one = 1;
    // The quotient is an infinity as well, but this time the divide flag is up, and it decides the
    // exception ahead of the value.
    ClearFPUStatus();
    EXPECT_THROW(Checked(one / zero), EZeroDivide);
    ClearFPUStatus();
    EXPECT_THROW(Checked(std::sqrt(static_cast<long double>(zero - one))), EInvalidOp);
}

TEST(SysUtils, DecimalSeparatorLeavesTheCLocale)
{
    // The separator is global and is put back at the end, since other tests write their numbers
    // with a point.
    const char saved = DecimalSeparator;
    InitDecimalSeparator();
    EXPECT_TRUE(DecimalSeparator == '.' || DecimalSeparator == ',');
    // With a null pointer setlocale merely reports. Functions such as strtold and snprintf follow
    // this locale, and a comma there would change how they read and write a point.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    DecimalSeparator = saved;
}

}  // namespace
