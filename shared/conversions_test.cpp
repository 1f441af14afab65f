// The shared conversions: the worked examples in one table, the faults, and
// the negative D.M.S. form reading back to the same angle.
#include "shared/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/exceptions.h"
#include "platform/testing.h"

namespace {

// The degree sign is the two UTF-8 bytes C2 B0. Keeping it in a string of its own also ends the
// hex escape, which would otherwise swallow a following digit such as the 3 of 30.
const std::string Deg = "\xC2\xB0";

// The call is stored as a function and not as a result, so it runs inside the loop's try block and
// an exception can be reported under the row's name.
struct Example {
    const char* call;
    std::function<std::string()> run;
    std::string expected;
};

}  // namespace

TEST(Conversions, WorkedExamples) {
    // Tapers count both sides: 0.6 per foot is 2 * atan(0.6 / 24) = 2.8641924 degrees, and 20 per
    // metre is 2 * atan(20 / 2000) = 1.1458774. The last digit of 3.0480001 for ten feet shows
    // that the factor in use is not exactly 0.3048. In "10 30 15" the second blank is dropped, so
    // the minutes read as 3015 and the result is 10 + 3015 / 60 = 60.25. For 29.99999999 the
    // seconds, 59.999964, round to 60 and carry up to 30 whole degrees.
    const Example examples[] = {
        {"InchToMM 1", [] { return InchToMM("1", 15, 7); }, "25.4000000"},
        {"MMToInch 25.4", [] { return MMToInch("25.4", 10, 5); }, "1.00000"},
        {"FeetToMeters 10", [] { return FeetToMeters("10", 15, 7); }, "3.0480001"},
        {"MetersToFeet 1", [] { return MetersToFeet("1", 15, 7); }, "3.2808398"},
        {"TaperFtToAngle 0.6", [] { return TaperFtToAngle("0.6", 15, 7); }, "2.8641924"},
        {"AngleToTaperFt 2.5", [] { return AngleToTaperFt("2.5", 15, 7); }, "0.5236819"},
        {"TaperMToAngle 20", [] { return TaperMToAngle("20", 15, 7); }, "1.1458774"},
        {"AngleToTaperM 0.5", [] { return AngleToTaperM("0.5", 15, 7); }, "8.7267016"},
        {"TPIToPitch 20", [] { return TPIToPitch("20", 4); }, "1.2700"},
        {"PitchToTPI 1.25", [] { return PitchToTPI("1.25", 3); }, "20.320"},
        {"DegToDMS 45", [] { return DegToDMS("45"); }, "45" + Deg + "0'0\""},
        {"DegToDMS 0.5", [] { return DegToDMS("0.5"); }, "0" + Deg + "30'0\""},
        {"DegToDMS 10.1", [] { return DegToDMS("10.1"); }, "10" + Deg + "6'0\""},
        {"DegToDMS 12.5125", [] { return DegToDMS("12.5125"); }, "12" + Deg + "30'45\""},
        {"DegToDMS seconds near 60", [] { return DegToDMS("29.99999999"); }, "30" + Deg + "0'0\""},
        {"DegToDMS large", [] { return DegToDMS("12345.5"); }, "1.235E4" + Deg + "30'0\""},
        {"DegToDMS already D.M.S.", [] { return DegToDMS("10 20"); }, "10 20"},
        {"DMSToDeg plain", [] { return DMSToDeg("45", 15, 10); }, "45"},
        {"DMSToDeg degree sign only", [] { return DMSToDeg("45" + Deg, 15, 10); }, "45" + Deg},
        {"DMSToDeg blanks", [] { return DMSToDeg("   ", 15, 10); }, "0.0000000000"},
        {"DMSToDeg signs", [] { return DMSToDeg("10" + Deg + "30'15\"", 15, 10); }, "10.5041666667"},
        {"DMSToDeg blank and marks", [] { return DMSToDeg("10 30'15\"", 15, 10); }, "10.5041666667"},
        {"DMSToDeg decimal minutes", [] { return DMSToDeg("10 30.25", 15, 10); }, "10.5041666667"},
        {"DMSToDeg blank only", [] { return DMSToDeg("10 30", 15, 7); }, "10.5000000"},
        {"DMSToDeg second blank ignored", [] { return DMSToDeg("10 30 15", 15, 7); }, "60.2500000"},
        {"DMSToDeg empty degree mark", [] { return DMSToDeg(Deg + "10 20'", 15, 7); }, "10.3333333"},
        {"DMSToDeg leading blanks", [] { return DMSToDeg("  10 30", 15, 7); }, "10.5000000"},
        {"SizeToDec screw number", [] { return SizeToDec("#10", 5, 3); }, "0.190"},
        {"SizeToDec #0", [] { return SizeToDec("#0", 5, 3); }, "0.060"},
        {"SizeToDec fraction", [] { return SizeToDec("1/4", 5, 3); }, "0.250"},
        {"SizeToDec decimal", [] { return SizeToDec("0.5", 5, 3); }, "0.500"},
        {"SizeToDec mixed", [] { return SizeToDec("1 3/64", 15, 6); }, "1.046875"},
    };
    for (const Example& e : examples) {
        try {
            EXPECT_EQ(e.run(), e.expected) << e.call;
        } catch (const std::exception& x) {
            // An unexpected exception fails this row alone, and the remaining rows still run.
            ADD_FAILURE() << e.call << ": " << x.what();
        }
    }
}

TEST(Conversions, EmptyTextStaysEmpty) {
    // The listed functions must share one signature for the loop variable's type to be deduced.
    // The three conversions with other parameters are therefore checked separately below.
    for (auto f : {MMToInch, InchToMM, FeetToMeters, MetersToFeet, TaperFtToAngle, AngleToTaperFt, TaperMToAngle,
                   AngleToTaperM, DMSToDeg, SizeToDec})
        EXPECT_EQ(f("", 15, 7), "");
    EXPECT_EQ(TPIToPitch("", 4), "");
    EXPECT_EQ(PitchToTPI("", 4), "");
    EXPECT_EQ(DegToDMS(""), "");
}

TEST(Conversions, PosOfAnyGivesThePositionOfTheFirstListedEntryFound) {
    const std::vector<std::string> marks = {" ", "'", "\""};
    EXPECT_EQ(PosOfAny(marks, "10'30"), 3);
    EXPECT_EQ(PosOfAny(marks, "10 30'15"), 3);
    // The minute mark is the seventh byte, because the degree sign takes two, but the sixth
    // character.
    EXPECT_EQ(PosOfAny(marks, "10" + Deg + "30'"), 6);  // characters, not bytes
    EXPECT_EQ(PosOfAny(marks, "10.5"), 0);
    // An empty entry counts as not found. A plain substring search would match it at the start and
    // give 1 in place of 4.
    EXPECT_EQ(PosOfAny({"", "5"}, "10.5"), 4);
}

TEST(Conversions, TrigonometricRoutines) {
    const Extended pi = std::acos(-1.0L);
    // EXPECT_NEAR compares its arguments as double, so with a tolerance of 1e-18 both sides must
    // round to the same double here.
    EXPECT_NEAR(Tan(pi / 4), 1, 1e-18);
    EXPECT_NEAR(Cot(pi / 4), 1, 1e-18);
    EXPECT_EQ(Hypotenuse(3, 4), 5);
    EXPECT_EQ(Leg(5, 4), 3);
    EXPECT_NEAR(ArcCos(0.5L), pi / 3, 1e-18);
    // The principal arccosine of -0.5 is 2 pi / 3; the routine's result is that angle less pi, so
    // callers with a negative cosine must allow for the half turn.
    EXPECT_NEAR(ArcCos(-0.5L), -pi / 3, 1e-18);  // not the obtuse angle
    EXPECT_NEAR(ArcSin(0.5L), pi / 6, 1e-18);
    EXPECT_EQ(ArcSin(1), pi / 2);
    // An argument above 1 gives the same quarter turn as 1 itself, while -1 and -1.5 raise errors
    // in the faults test below.
    EXPECT_EQ(ArcSin(7), pi / 2);
}

TEST(Conversions, FaultsRaiseTheClassLibrarysErrors) {
    auto message = [](const std::function<void()>& f) -> std::string {
        // The floating-point status is cleared before the call so that a fault left by one case
        // does not count against the next.
        ClearFPUStatus();
        try {
            f();
        } catch (const Exception& e) {
            return e.what();
        }
        // Returned when nothing was raised, so a missing error shows up as a text mismatch under
        // the case's name.
        return "no error";
    };
    const std::string zero = "Floating point division by zero", invalid = "Invalid floating point operation";
    // The conversion messages pin down how a size is split and in what order it is read. "1/2 3"
    // is cut at the blank, so '1/2' is refused as the whole number; a leading blank leaves that
    // part empty; and in "x/y" the numerator is read before the denominator.
    const std::pair<const char*, std::pair<std::function<void()>, std::string>> cases[] = {
        {"TPIToPitch 0", {[] { TPIToPitch("0", 4); }, zero}},
        {"PitchToTPI 0", {[] { PitchToTPI("0", 4); }, zero}},
        {"size 1/0", {[] { SizeToDec("1/0", 5, 3); }, zero}},
        {"Cot 0", {[] { Cot(0); }, zero}},
        {"ArcCos 0", {[] { ArcCos(0); }, zero}},
        {"ArcSin -1", {[] { ArcSin(-1); }, zero}},
        {"Leg short", {[] { Leg(1, 2); }, invalid}},
        {"ArcCos 1.5", {[] { ArcCos(1.5L); }, invalid}},
        {"ArcSin -1.5", {[] { ArcSin(-1.5L); }, invalid}},
        {"not a number", {[] { InchToMM("1,5x", 15, 7); }, "'1,5x' is not a valid floating point value"}},
        {"blank after slash", {[] { SizeToDec("1/2 3", 5, 3); }, "'1/2' is not a valid floating point value"}},
        {"leading blank", {[] { SizeToDec(" 1/2", 5, 3); }, "'' is not a valid floating point value"}},
        {"bad numerator first", {[] { SizeToDec("x/y", 5, 3); }, "'x' is not a valid floating point value"}},
        {"bad D.M.S. part", {[] { DMSToDeg("1.2.3 4'", 15, 7); }, "'1.2.3' is not a valid floating point value"}},
    };
    for (const auto& [what, c] : cases) EXPECT_EQ(message(c.first), c.second) << what;
}

TEST(Conversions, NegativeAnglesReadBackFromTheirDMSForm) {
    EXPECT_EQ(DegToDMS("-10.5"), "-10" + Deg + "30'0\"");
    // The sign has to be written even when the whole degrees are zero, or -0.25 would read back as
    // a positive angle.
    EXPECT_EQ(DegToDMS("-0.25"), "-0" + Deg + "15'0\"");
    for (const char* angle : {"-10.5", "-0.25", "-123.4575", "-359.9991666666667", "0.0125", "45.5125"}) {
        std::string dms = DegToDMS(angle);
        // Both sides are rounded to seven decimals, since the seconds are themselves rounded. For
        // example, -359.9991666666667 becomes 359 degrees, 59 minutes and 57 seconds with a
        // leading minus.
        EXPECT_EQ(DMSToDeg(dms, 15, 7), FormatFixed(ParseNumber(angle), 15, 7)) << angle << " as " << dms;
    }
    // Typed by hand with blanks before the sign, and the old minus inside the parts, which is ignored.
    EXPECT_EQ(DMSToDeg("  -10 30", 15, 7), "-10.5000000");
    EXPECT_EQ(DMSToDeg("10" + Deg + "-30'0\"", 15, 7), "10.5000000");
}

// The other region's decimal mark in a D.M.S. number is refused with the
// whole text, in either region, rather than dropped or read as a part.
TEST(Conversions, TheOtherDecimalMarkInADMSTextIsRefusedWithTheWholeText) {
    struct Case {
        char separator;
        std::string text;
        std::string expected;  // DMSToDeg with 15 and 7, or the message
    };
    // The quoted text is the whole input, not the part that failed, such as 15,5 alone.
    const auto refused = [](const std::string& text) { return "'" + text + "' is not a valid floating point value"; };
    const Case cases[] = {
        {'.', "10 30'15,5\"", refused("10 30'15,5\"")},  // not 10 30'155
        {'.', "10,5 30'", refused("10,5 30'")},
        {'.', "10 30,25", refused("10 30,25")},
        {'.', "10" + Deg + "30'15\",", refused("10" + Deg + "30'15\",")},
        {'.', "10 30'15.5\"", "10.5043056"},
        {',', "10 30'15.5\"", refused("10 30'15.5\"")},
        {',', "10.5 30'", refused("10.5 30'")},
        {',', "10 30.25", refused("10 30.25")},
        {',', "10 30'15,5\"", "10,5043056"},
    };
    for (const Case& c : cases) {
        // The decimal mark is set for each row before the call because it decides the outcome: 10
        // 30'15.5" gives 10.5043056 with a point and is refused with a comma.
        testing_platform::RegionalSeparator region(c.separator);
        try {
            // If a text that should be refused is accepted, its number is compared with the
            // expected message and the row fails.
            EXPECT_EQ(DMSToDeg(c.text, 15, 7), c.expected) << c.separator << " " << c.text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.expected) << c.separator << " " << c.text;
        }
    }
}

TEST(Conversions, DMSReadsBackInACommaRegion) {
    testing_platform::RegionalSeparator comma(',');
    struct Case {
        const char* text;
        std::string expected;  // DMSToDeg with 15 and 10, or the failing part's message
    };
    // In the last row the degrees begin with the decimal mark: 0,5 degrees and 30 minutes make 1.
    const Case cases[] = {
        {"112\xC2\xB0" "37'11,64\"", "112,6199000000"},
        {"10 30'15,5\"", "10,5043055556"},
        {"10 30,25", "10,5041666667"},
        {",5 30'", "1,0000000000"},
    };
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(DMSToDeg(c.text, 15, 10), c.expected) << c.text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.expected) << c.text;
        }
    }
    // What DegToDMS writes reads back as the same angle, to the seconds' six digits.
    for (const char* angle : {"36,8698976458", "112,6199", "0,0001", "-47,123456", "359,9999"}) {
        const std::string dms = DegToDMS(angle);
        // Six significant digits leave an error of at most 0.00005 in two-digit seconds, about
        // 1.4e-8 degrees, which is well within the tolerance.
        EXPECT_NEAR(ParseNumber(DMSToDeg(dms, 15, 10)), ParseNumber(angle), 1e-7L) << angle << " as " << dms;
    }
    EXPECT_EQ(DegToDMS("36,8698976458"), "36" + Deg + "52'11,6315\"");
    // The rounding of the seconds shows here: 52 minutes and 11,6315 seconds are 3131,6315 / 3600
    // = 0,8698976389 degrees, about 7e-9 below the angle that went in.
    EXPECT_EQ(DMSToDeg(DegToDMS("36,8698976458"), 15, 10), "36,8698976389");
}
