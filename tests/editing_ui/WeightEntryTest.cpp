// The weight box's value: how it is shown in each unit, read back, and carried across unit switches.
#include "editing_ui/WeightEntry.h"

#include <gtest/gtest.h>

namespace {

// Values are held in newtons and converted for display only: 1000 N is 1000 / 9.81 = 101.94 kg,
// shown as "102". Zeros at the end are dropped, so 1000 N in kilonewtons is "1".
TEST(WeightEntry, ShowsThreeSignificantDigitsBelowAHundredAndWholeNumbersAbove)
{
    const struct
    {
        double dNewtons;
        int iUnits;
        const char* sText;
    } cases[] = {
        {1000, UNITS_KG, "102"},   {1000, UNITS_KN, "1"},         {1000, UNITS_LB, "225"},
        {50, UNITS_KN, "0.05"},    {28913.440499193246, UNITS_KN, "28.9"}, {28913.440499193246, UNITS_LB, "6500"},
        {0, UNITS_KG, "0"},        {100000, UNITS_LB, "22481"},   {0.489304377678655, UNITS_LB, "0.11"},
        {117.72, UNITS_KN, "0.118"}, {5, UNITS_KN, "0.005"},      {-1000, UNITS_KN, "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CWeightEntry::FormatValue(c.dNewtons, c.iUnits), c.sText) << c.dNewtons << " " << c.iUnits;
}

// The text shows "28.9", which read back would be 28900 N. The exact value must be returned as
// long as nothing was typed.
TEST(WeightEntry, UntouchedValueComesBackExactly)
{
    CWeightEntry box;
    box.Show(28913.440499193246, UNITS_KN);
    EXPECT_EQ(box.GetText(), "28.9");
    EXPECT_EQ(box.GetValue(), 28913.440499193246);
    // Switching without typing keeps the exact value too.
    box.SwitchUnits();
    // Three switches go through kN, lb and kg and arrive back at kN.
    box.SwitchUnits();
    box.SwitchUnits();
    EXPECT_EQ(box.GetUnits(), UNITS_KN);
    EXPECT_EQ(box.GetValue(), 28913.440499193246);
}

TEST(WeightEntry, TypedValueIsStoredOnceAndSurvivesSwitches)
{
    CWeightEntry box;
    box.Show(0, UNITS_KG);
    box.OnTextEdited("12");
    // The switch reads the typed 12 kg once, as 12 x 9.81 = 117.72 N. Each later text is made from
    // that value: reading "0.118" kN back would give 118 N and lose the exact figure.
    box.SwitchUnits();
    EXPECT_EQ(box.GetUnitsText(), "kN");
    EXPECT_EQ(box.GetText(), "0.118");
    box.SwitchUnits();
    EXPECT_EQ(box.GetUnitsText(), "lb");
    EXPECT_EQ(box.GetText(), "26.5");
    box.SwitchUnits();
    EXPECT_EQ(box.GetUnitsText(), "kg");
    EXPECT_EQ(box.GetText(), "12");
    EXPECT_DOUBLE_EQ(box.GetValue(), 117.72);
}

// Typed text is rounded as it would be shown before it is converted: 1.23456 kN becomes 1.23, so
// 1230 N. "5 lb" in a box set to kilograms is read as 5 kg, 49.05 N.
TEST(WeightEntry, TypedTextIsReadToItsShownPrecision)
{
    const struct
    {
        const char* sTyped;
        int iUnits;
        double dNewtons;
    } cases[] = {
        {"1.23456", UNITS_KN, 1230},  // below 10: two decimals
        {"100.01", UNITS_KN, 100000}, // from 100 up: whole numbers
        {"5 lb", UNITS_KG, 49.05},    // unit words are not read
        {"", UNITS_KG, 0},
        {"heavy", UNITS_LB, 0},
        {"  2", UNITS_KN, 2000},
    };
    for (const auto& c : cases)
    {
        CWeightEntry box;
        // Starts from a value other than zero, so that a result of 0 shows that the empty or
        // unreadable text was read and not ignored.
        box.Show(777, c.iUnits);
        box.OnTextEdited(c.sTyped);
        EXPECT_NEAR(box.GetValue(), c.dNewtons, 1e-9) << c.sTyped;
        // Asking for the value takes in the typed text, after which the box no longer counts as
        // edited.
        EXPECT_FALSE(box.IsTextEdited());
    }
}

}
