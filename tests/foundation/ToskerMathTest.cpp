/*
 * Checks the rounding, unit conversion, force text and angle functions of CToskerMath, along with
 * NormalizeAngle, largely through tables of inputs and expected results. Forces pass through
 * newtons, so conversions and the text round trips share the same factors. Tests that expect a
 * message put a CScopedMessageRecorder in scope first and count what it caught. The tests on
 * display units and on locale change program-wide state and put it back before they end.
 */
#include "foundation/ToskerMath.h"

#include "platform/MessageFacade.h"
#include "support/ScopedFrameOptions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Newtons in one UNITS_LB; expected values are written as multiples of it so that they carry the
// full precision of the conversion.
constexpr double kLb = 4.4482216152605;

TEST(ToskerMathRound, Table)
{
    struct Case { double value, step, expected; };
    // The step has three meanings: positive rounds to a multiple of it, zero to a whole number,
    // and negative to that many decimals, so -2 turns 1234.5678 into 1234.57. Ties go away from
    // zero: -17.5 / 5 is -3.5, which becomes -4 and gives -20. A NaN value gives 0, while a NaN
    // step acts like zero.
    static const Case cases[] = {
        //  value        step     expected
        {2.5,           0,       3},
        {-2.5,          0,       -3},
        {0,             5,       0},
        {0,             -3,      0},
        {1234.5678,     -2,      1234.57},
        {1234.5678,     -0.5,    1235},      // -0.5 truncates to no decimals
        {17,            5,       15},
        {17.5,          5,       20},
        {-17.5,         5,       -20},
        {0.049,         0.1,     0},
        {2147483000.4,  1,       2147483000},
        // Beyond a 32-bit quotient the value keeps its magnitude instead of wrapping.
        {1e12 + 0.6,    1,       1e12 + 1},
        {-1e300,        1,       -1e300},
        {5,             -1e300,  5},         // more decimals than a double holds
        {kNaN,          1,       0},
        {5.4,           kNaN,    5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CToskerMath::Round(c.value, c.step), c.expected) << c.value << " step " << c.step;
    EXPECT_EQ(CToskerMath::Round(kInf, 1), kInf);
}

TEST(ToskerMathRound, ForDisplayAndDecimalPlaces)
{
    struct Case { double value; int maxDecimals; double expected; };
    // Larger values are rounded to a coarser grid: 12345 goes to hundreds, 4567 to tens, 567.4 to
    // ones. Small values keep about three figures within the decimal limit, so 0.012345 becomes
    // 0.0123 with five decimals allowed but 0.012 with three.
    static const Case display[] = {
        {12345,    3, 12300},
        {4567,     3, 4570},
        {567.4,    3, 567},
        {-12345,   3, -12345},   // the signed value picks the grid
        {0.012345, 3, 0.012},
        {12.3456,  3, 12.3},
        {0.012345, 5, 0.0123},
    };
    for (const Case& c : display)
        EXPECT_DOUBLE_EQ(CToskerMath::RoundForDisplay(c.value, c.maxDecimals), c.expected) << c.value;

    struct Places { double value; int maxDecimals, expected; };
    // Each step down by a factor of ten adds a decimal until the limit is reached: 100 needs none,
    // 99.99 one, 0.01 four. The limit cuts 9.99 to one. Here the magnitude decides, so -5 gets two
    // decimals.
    static const Places places[] = {
        {0.01, 5, 4}, {0.0099, 5, 5}, {99.99, 5, 1}, {100, 5, 0}, {0.001, 3, 3}, {-5, 5, 2}, {9.99, 1, 1},
    };
    for (const Places& p : places)
        EXPECT_EQ(CToskerMath::GetDecimalPlaces(p.value, p.maxDecimals), p.expected) << p.value;
}

TEST(ToskerMathRound, MultiplesClampAndNearlyEqual)
{
    EXPECT_DOUBLE_EQ(CToskerMath::RoundDownToMultiple(17, 5), 15);
    EXPECT_DOUBLE_EQ(CToskerMath::RoundUpToMultiple(17, 5), 20);
    // Down means towards minus infinity and not towards zero, so -17 goes to -20, and rounding up
    // gives -15.
    EXPECT_DOUBLE_EQ(CToskerMath::RoundDownToMultiple(-17, 5), -20);
    EXPECT_DOUBLE_EQ(CToskerMath::RoundUpToMultiple(-17, 5), -15);
    EXPECT_DOUBLE_EQ(CToskerMath::RoundUpToMultiple(20, 5), 20);
    EXPECT_DOUBLE_EQ(CToskerMath::RoundDownToMultiple(17, 0), 17);   // recorded, value kept

    EXPECT_DOUBLE_EQ(CToskerMath::Clamp(5, 0, 10), 5);
    EXPECT_DOUBLE_EQ(CToskerMath::Clamp(-1, 0, 10), 0);
    EXPECT_DOUBLE_EQ(CToskerMath::Clamp(11, 0, 10), 10);
    EXPECT_DOUBLE_EQ(CToskerMath::Clamp(5, 10, 0), 10);   // inverted bounds give low

    struct Case { double a, b, abs, rel; bool expected; };
    // Meeting either tolerance is enough. The relative one scales with the values: at 0.001,
    // numbers near 100 may differ by about 0.1, so 100.05 passes and 101 does not. With both at
    // zero only equal values pass.
    static const Case cases[] = {
        {1, 1, 0, 0, true},     {1, 1.5, 0.6, 0, true},  {1, 1.6, 0.6, 0, false},
        {100, 100.05, 0, 0.001, true}, {100, 101, 0, 0.001, false}, {0, 1e-9, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CToskerMath::IsNearlyEqual(c.a, c.b, c.abs, c.rel), c.expected) << c.a << " " << c.b;
}

TEST(ToskerMathRound, ConversionsToIntAreRangeChecked)
{
    struct Case { double value; int truncated, rounded; };
    // Casting a double outside the int range is undefined in C++, so such values have to stop at
    // INT_MAX or INT_MIN, infinity included, and NaN becomes 0.
    static const Case cases[] = {
        {2.5, 2, 3},   {-2.5, -2, -3},  {2147483647.4, INT_MAX, INT_MAX}, {-2147483648.4, INT_MIN, INT_MIN},
        {1e300, INT_MAX, INT_MAX}, {-1e300, INT_MIN, INT_MIN}, {kInf, INT_MAX, INT_MAX}, {kNaN, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CToskerMath::ToInt(c.value), c.truncated) << c.value;
        EXPECT_EQ(CToskerMath::RoundToInt(c.value), c.rounded) << c.value;
    }
}

TEST(ToskerMathUnits, KnownValuesAndRoundTripsInEveryUnit)
{
    EXPECT_DOUBLE_EQ(CToskerMath::ConvertUnits(1, UNITS_KG, UNITS_N), 9.81);
    EXPECT_DOUBLE_EQ(CToskerMath::ConvertUnits(1, UNITS_LB, UNITS_N), kLb);
    EXPECT_DOUBLE_EQ(CToskerMath::ConvertUnits(1, UNITS_KN, UNITS_N), 1000);
    EXPECT_DOUBLE_EQ(CToskerMath::ConvertUnits(1000, UNITS_KG, UNITS_KN), 9.81);
    // Conversion goes through newtons: multiply by the source factor, then divide by the target's,
    // here 1000 / kLb.
    EXPECT_DOUBLE_EQ(CToskerMath::ConvertUnits(1, UNITS_KN, UNITS_LB), 1000 / kLb);
    EXPECT_DOUBLE_EQ(CToskerMath::ConvertUnits(9.81, UNITS_N, UNITS_KG), 1);
    EXPECT_DOUBLE_EQ(CToskerMath::ConvertUnits(10, UNITS_LB, UNITS_KG), 10 * kLb / 9.81);

    // Counting from UNITS_KG to UNITS_N relies on the unit constants being consecutive. The 1 in
    // the tolerance keeps it above zero when v is 0.
    for (int from = UNITS_KG; from <= UNITS_N; ++from)
        for (int to = UNITS_KG; to <= UNITS_N; ++to)
            for (double v : {0.0, 1.0, -3.5, 12345.678})
                EXPECT_NEAR(CToskerMath::ConvertUnits(CToskerMath::ConvertUnits(v, from, to), to, from), v,
                            1e-9 * (1 + std::fabs(v)))
                    << from << "->" << to << " " << v;
}

TEST(ToskerMathUnits, UnknownUnitsAreReported)
{
    CScopedMessageRecorder rec;
    EXPECT_DOUBLE_EQ(CToskerMath::ConvertUnits(5, 9, 9), 5);   // equal units: no check at all
    EXPECT_TRUE(rec.shown.empty());
    EXPECT_DOUBLE_EQ(CToskerMath::ConvertUnits(5, UNITS_KG, 7), 0);
    EXPECT_DOUBLE_EQ(CToskerMath::ConvertUnits(5, -1, UNITS_N), 0);
    EXPECT_EQ(CToskerMath::GetUnitsString(4), "");
    // Two failed conversions and one unknown unit string make three; the valid look-ups below must
    // not add to them.
    ASSERT_EQ(rec.shown.size(), 3u);
    EXPECT_TRUE(rec.shown[0].text.StartsWith("An \"invalid case\" error occurred.")) << rec.shown[0].text;

    EXPECT_EQ(CToskerMath::GetUnitsString(UNITS_KG), "kg");
    EXPECT_EQ(CToskerMath::GetUnitsString(UNITS_KN), "kN");
    EXPECT_EQ(CToskerMath::GetUnitsString(UNITS_LB), "lb");
    EXPECT_EQ(CToskerMath::GetUnitsString(UNITS_N), "N");
    EXPECT_EQ(rec.shown.size(), 3u);
}

TEST(ToskerMathForceText, Format)
{
    struct Case { double newtons; int units; bool withUnits, forDisplay; const char* expected; };
    // The value is converted first: 9810 N / 9.81 is 1000 kg. Display form rounds large numbers to
    // three figures, so 1234.5 lb shows as 1230, while the plain form keeps 1234 for 1234.4. Zeros
    // are trimmed only after a decimal point.
    static const Case cases[] = {
        {9810,          UNITS_KG, true,  false, "1000 kg"},     // integer zeros stay
        {9810,          UNITS_KG, true,  true,  "1000 kg"},
        {1000,          UNITS_KN, true,  true,  "1 kN"},
        {12.5 * kLb,    UNITS_LB, true,  true,  "12.5 lb"},
        {1234.5 * kLb,  UNITS_LB, false, true,  "1230"},
        {1234.4 * kLb,  UNITS_LB, false, false, "1234"},
        {1.2345 * kLb,  UNITS_LB, false, false, "1.23"},
        {kLb / 3,       UNITS_LB, false, false, "0.333"},
        {1.23456,       UNITS_KN, true,  true,  "0.00123 kN"},
        {-9810,         UNITS_KG, true,  true,  "-1000 kg"},
        {0,             UNITS_LB, true,  true,  "0 lb"},
        {1,             UNITS_N,  false, false, "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CToskerMath::FormatForce(c.newtons, c.units, c.withUnits, c.forDisplay), c.expected) << c.expected;
}

TEST(ToskerMathForceText, Parse)
{
    struct Case { const char* text; int defaultUnits; double expected; };
    // Unit words and abbreviations are matched without regard to case, with or without a space
    // before them. The default unit counts only when the text has none, so "7" is 7 * 9.81 N under
    // UNITS_KG. Text with no finite leading number gives 0.
    static const Case cases[] = {
        {"100 lb",           UNITS_KN, 100 * kLb},
        {"2 kN",             UNITS_LB, 2000},      // the program's own unit text reads back
        {"2 KN",             UNITS_LB, 2000},
        {"2 kn",             UNITS_LB, 2000},
        {"5 KG",             UNITS_LB, 5 * 9.81},
        {"3 Pounds",         UNITS_KG, 3 * kLb},
        {"4 LBS",            UNITS_KG, 4 * kLb},
        {"1.5 Kilograms",    UNITS_KN, 1.5 * 9.81},
        {"12.5kilonewtons",  UNITS_KG, 12500},
        {"7",                UNITS_KG, 7 * 9.81},
        {"  7  ",            UNITS_KN, 7000},
        {"-2 kg",            UNITS_LB, -2 * 9.81},
        {"abc",              UNITS_KG, 0},
        {"kg 5",             UNITS_LB, 0},          // the number must lead
        {"",                 UNITS_LB, 0},
        {"1e400 kg",         UNITS_LB, 0},          // no infinite forces
        {"nan",              UNITS_LB, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CToskerMath::ParseForceText(c.text, c.defaultUnits), c.expected) << c.text;
}

TEST(ToskerMathForceText, RoundTripsInEveryDisplayUnit)
{
    for (int units = UNITS_KG; units <= UNITS_LB; ++units)
        for (double newtons : {9810.0, 1000.0, 444.82216152605, 123.456, 0.5, 98765.4})
        {
            const wxString text = CToskerMath::FormatForce(newtons, units, true, false);
            // The default passed is a different display unit from the one in the text, so the
            // result is right only if the unit text is really read.
            const double parsed = CToskerMath::ParseForceText(text, (units + 1) % 3);
            // At least three significant figures are shown, and the text reads back to itself.
            EXPECT_TRUE(CToskerMath::IsNearlyEqual(parsed, newtons, 0, 5e-3)) << text << " from " << newtons;
            EXPECT_EQ(CToskerMath::FormatForce(parsed, units, true, false), text);
        }
}

TEST(ToskerMathForceText, IndependentOfTheLocale)
{
    // The returned pointer may be overwritten by the next setlocale call, so the name is copied
    // before the locale changes.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    bool german = false;
    // The same locale is registered under different names on different systems; the first one
    // accepted is used.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if (std::setlocale(LC_ALL, name))
        {
            german = true;
            break;
        }
    EXPECT_EQ(CToskerMath::FormatForce(12.5 * kLb, UNITS_LB, true, true), "12.5 lb");
    EXPECT_DOUBLE_EQ(CToskerMath::ParseForceText("1.5 kN", UNITS_LB), 1500);
    // 12.25 is exact in binary, so this is a true tie and goes to the even digit, 12.2, unlike
    // Round, which moves ties away from zero.
    EXPECT_EQ(CToskerMath::FormatAngle(12.25), wxString::FromUTF8("12.2\xC2\xB0"));
    // The locale is restored before the skip, because GTEST_SKIP returns from the test. Without a
    // German locale the checks above have still run, but prove nothing about a decimal comma.
    std::setlocale(LC_ALL, saved.c_str());
    if (!german)
        GTEST_SKIP() << "no German locale installed";
}

TEST(ToskerMathAngles, ParseRotationText)
{
    struct Case { const char* text; double expected; bool notified; };
    // The text is read as degrees, rounded to a whole number and wrapped, so -30 becomes 330. Only
    // rounding raises the notice; wrapping alone, or text that gives no finite number, does not.
    static const Case cases[] = {
        {"45",      45,  false},
        {"0.5",     1,   true},    // as typed, not a percentage
        {"0.2",     0,   true},
        {"370.4",   10,  true},
        {"-30",     330, false},
        {" 90 deg", 90,  false},
        {"abc",     0,   false},
        {"1e400",   0,   false},
    };
    for (const Case& c : cases)
    {
        CScopedMessageRecorder rec;
        EXPECT_DOUBLE_EQ(CToskerMath::ParseRotationText(c.text, true), c.expected) << c.text;
        EXPECT_EQ(rec.shown.size(), c.notified ? 1u : 0u) << c.text;
    }

    const double huge = CToskerMath::ParseRotationText("1e300", false);
    // At this size single degrees can no longer be told apart, so only the range is checked.
    EXPECT_TRUE(huge >= 0 && huge <= 360) << huge;

    CScopedMessageRecorder rec;
    CToskerMath::ParseRotationText(" 370.4 ", true);
    ASSERT_EQ(rec.shown.size(), 1u);
    // The message uses the character C2 BA, not the C2 B0 that FormatAngle appends, so the two
    // cannot share a constant. It also quotes the input without its surrounding spaces.
    EXPECT_EQ(rec.shown[0].text,
              wxString::FromUTF8("The rotation must be divisible by 1.0\xC2\xBA. Rounded 370.4\xC2\xBA to 10.0\xC2\xBA."));
    // The style may carry button bits as well; the mask leaves just the icon to compare.
    EXPECT_EQ(rec.shown[0].style & MB_ICONMASK, unsigned(MB_ICONINFORMATION));
    CToskerMath::ParseRotationText("370.4", false);
    // Still one, since passing false rounds in silence.
    EXPECT_EQ(rec.shown.size(), 1u);
}

TEST(ToskerMathAngles, FormatAngleAndTrim)
{
    const wxString deg = wxString::FromUTF8("\xC2\xB0");
    struct Case { double angle; const char* expected; };
    // One decimal is kept and a trailing zero dropped, so 12.04 passes through 12.0 to "12". Large
    // values are written in full, without an exponent.
    static const Case cases[] = {
        {45, "45"}, {45.26, "45.3"}, {12.04, "12"}, {-7, "-7"}, {0, "0"}, {1e12, "1000000000000"}, {kNaN, "nan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CToskerMath::FormatAngle(c.angle), wxString(c.expected) + deg) << c.expected;

    struct Trim { const char* text; const char* expected; };
    // Zeros go only when they follow a point, so "1200" is untouched, and a point left at the end
    // goes too.
    static const Trim trims[] = {
        {"1200", "1200"}, {"12.500", "12.5"}, {"12.000", "12"}, {"0.0", "0"}, {"100.", "100"}, {"1.2.0", "1.2"},
    };
    for (const Trim& t : trims)
        EXPECT_EQ(CToskerMath::TrimTrailingZeros(t.text), t.expected) << t.text;
}

TEST(ToskerMathAngles, NormalizeAngle)
{
    struct Case { double angle, expected; };
    // The result lies from 0 up to but not including 360. A negative remainder is lifted by one
    // turn: -725 leaves -5, which gives 355. Infinity has no remainder and is mapped to 0.
    static const Case cases[] = {
        {-30, 330}, {360, 0}, {720, 0}, {0, 0}, {359.5, 359.5}, {-360, 0}, {1080.5, 0.5}, {-725, 355},
        {1e20, std::fmod(1e20, 360.0)}, {-1e20, std::fmod(-1e20, 360.0) + 360}, {DBL_MAX, std::fmod(DBL_MAX, 360.0)},
        {kInf, 0}, {-kInf, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(NormalizeAngle(c.angle), c.expected) << c.angle;
    // Tested apart from the table because NaN never compares equal, not even to itself.
    EXPECT_TRUE(std::isnan(NormalizeAngle(kNaN)));

    // Wrapping far-off angles by remainder gives what steps of 360 give.
    for (double a = -5000; a <= 5000; a += 7.3)
    {
        double stepped = a;
        while (stepped >= 360)
            stepped -= 360;
        while (stepped < 0)
            stepped += 360;
        // Compared without a tolerance. For -5000, fourteen additions of 360 give 40, and so does
        // the remainder -320 plus 360.
        EXPECT_EQ(NormalizeAngle(a), stepped) << a;
    }
}

TEST(ToskerMathUnits, DisplayUnitsComeFromTheMainFrame)
{
    // With no main frame registered, the answer falls back to pounds.
    EXPECT_EQ(CToskerMath::GetDisplayUnits(), UNITS_LB);
    CFrameOptions frame;
    kvtest::ScopedFrameOptions scoped(&frame);
    frame.m_iForceDisplayUnits = UNITS_KN;
    EXPECT_EQ(CToskerMath::GetDisplayUnits(), UNITS_KN);
    frame.m_iForceDisplayUnits = UNITS_N;   // not a display unit
    EXPECT_EQ(CToskerMath::GetDisplayUnits(), UNITS_LB);
}

} // namespace
