// The solver's stored settings and the options of a debug run: what the window opens with, what
// it refuses, what closing stores, and the iteration window it gives the solver.
#include "forces/SolverTestWorld.h"

#include "forces/CalcOptions.h"
#include "support/SolverWindowsRecorder.h"

#include <gtest/gtest.h>

#include <climits>

using kvtest::SolverTestWorld;

namespace
{

// Follows the solver's settings from the stored "Settings" section, through the options object,
// into a solver and back. The first tests call single steps directly: loading and storing, text
// parsing, filling the window, closing it and applying the debug choices. The last three run a
// whole debug calculation, with a scripted callback in place of the user or with no window at all.
// Test worlds are built fresh, so the store starts without values and the message list starts
// empty.
const char* const kSection = "Settings";

// Installs a scripted options window for one test.
struct ScopedOptionsWindow : kvtest::SolverWindowsRecorder
{
    // The callback plays the user: it edits the options it is handed, and its result decides the
    // run. False means dismissed, true means the calculation goes on. The object must stay in
    // scope until CalculateForces returns.
    explicit ScopedOptionsWindow(std::function<bool(CCalcOptions&)> fn) { fnOptions = std::move(fn); }
};

TEST(CalcSettings, DefaultsAndRoundTrip)
{
    // The world comes first because Load and Store take no argument and work on the settings this
    // world holds.
    SolverTestWorld w;
    const CCalcSettings d = CCalcSettings::Load();
    EXPECT_EQ(d.m_iMaxSeconds, 10);
    EXPECT_TRUE(d.m_bEnableGearMovement && d.m_bCheckConvergence && d.m_bCheckStability &&
                d.m_bPerformStabilityMinMax && d.m_bClearCompressiveEachIt && d.m_bSmartDistribution);
    EXPECT_EQ(d.m_sStartingPixelMovement, "0.001");

    CCalcSettings s;
    s.m_iMaxSeconds = 42;
    s.m_bEnableGearMovement = false;
    s.m_bCheckStability = false;
    s.m_bSmartDistribution = false;
    s.m_sStartingPixelMovement = "0.25";
    s.Store();
    // The fallback of -1 is a value no setting here uses, so a key that was never written cannot
    // pass for a stored 0.
    EXPECT_EQ(w.settings.Store().GetInt(kSection, "Forces Max Seconds", -1), 42);
    EXPECT_EQ(w.settings.Store().GetInt(kSection, "Forces Debug Enable Gear Movement", -1), 0);
    EXPECT_EQ(w.settings.Store().GetInt(kSection, "Forces Debug Check Convergence", -1), 1);
    EXPECT_EQ(w.settings.Store().GetInt(kSection, "Forces Debug Check Stability", -1), 0);
    EXPECT_EQ(w.settings.Store().GetInt(kSection, "Forces Debug Perform Stability Min/Max", -1), 1);
    EXPECT_EQ(w.settings.Store().GetInt(kSection, "Forces Debug Clear Compressive Each It", -1), 1);
    EXPECT_EQ(w.settings.Store().GetString(kSection, "Forces Debug Starting Pixel Movement", ""), "0.25");
    EXPECT_EQ(w.settings.Store().GetInt(kSection, "Forces Debug Enable Smart Distribution", -1), 0);
    const CCalcSettings r = CCalcSettings::Load();
    EXPECT_EQ(r.m_iMaxSeconds, 42);
    EXPECT_FALSE(r.m_bEnableGearMovement);
    EXPECT_FALSE(r.m_bCheckStability);
    EXPECT_TRUE(r.m_bCheckConvergence);
    EXPECT_EQ(r.GetStartingPixelMovement(), 0.25);

    // Values out of their range leave what was stored.
    s.m_iMaxSeconds = 0;
    // Both bad values stay in s itself; only the store keeps the earlier 42 and "0.25".
    s.m_sStartingPixelMovement = "fast";
    s.Store();
    EXPECT_EQ(w.settings.Store().GetInt(kSection, "Forces Max Seconds", -1), 42);
    EXPECT_EQ(w.settings.Store().GetString(kSection, "Forces Debug Starting Pixel Movement", ""), "0.25");
}

TEST(CalcSettings, StartingPixelMovementText)
{
    // The whole text must be a number from 0 to 1000, with blanks around it allowed; anything else
    // gives the default 0.001. So "1000" stands while "1000.5" and "0.5x" fall back. "nan" needs
    // its own row because it compares false with both limits, so a plain below-or-above test would
    // let it through.
    struct
    {
        const char* text;
        double value;
    } cases[] = {{"0.5", 0.5},   {" 2 ", 2},      {"0", 0},       {"1000", 1000}, {"1000.5", 0.001}, {"-1", 0.001},
                 {"abc", 0.001}, {"0.5x", 0.001}, {"nan", 0.001}, {"inf", 0.001}, {"", 0.001}};
    for (const auto& c : cases)
    {
        CCalcSettings s;
        s.m_sStartingPixelMovement = c.text;
        EXPECT_EQ(s.GetStartingPixelMovement(), c.value) << c.text;
    }
    // A debug run's solver takes the stored step; a zero step is a real choice (nothing moves).
    SolverTestWorld w;
    // Zero is also what a failed conversion often yields, so this checks that a valid "0" is not
    // replaced by 0.001.
    w.settings.Store().SetString(kSection, "Forces Debug Starting Pixel Movement", "0");
    CCalcForces calc(&w.doc, true);
    calc.LoadCalcSettings();
    EXPECT_EQ(calc.m_dStartingPixelMovement, 0.0);
}

TEST(CalcOptions, LeadingIntegerText)
{
    // Unlike the step text, trailing characters are tolerated: "20abc" gives 20. Text without
    // leading digits gives 0, and numbers too large for an int stop at its limits instead of
    // wrapping round.
    struct
    {
        const char* text;
        int value;
    } cases[] = {{"12", 12},
                 {"  7", 7},
                 {"-3", -3},
                 {"+4", 4},
                 {"20abc", 20},
                 {"abc", 0},
                 {"", 0},
                 {"99999999999999", INT_MAX},
                 {"-99999999999999", INT_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseLeadingInt(c.text), c.value) << c.text;
}

TEST(CalcOptions, OpensWithTheSolversValuesAndTheGearBoxChecked)
{
    SolverTestWorld w;
    w.settings.Store().SetInt(kSection, "Forces Debug Enable Gear Movement", 0);
    w.settings.Store().SetInt(kSection, "Forces Debug Check Stability", 0);
    w.settings.Store().SetString(kSection, "Forces Debug Starting Pixel Movement", "0.5");
    w.settings.Store().SetInt(kSection, "Forces Max Seconds", 30);
    // The friction box follows the frame's flag, not a key in the settings store.
    w.frame.m_bEnableFriction = 1;
    CCalcForces calc(&w.doc, true);
    calc.LoadCalcSettings();
    CCalcOptions o;
    o.Fill(calc);
    EXPECT_EQ(o.m_sMaxSeconds, "30");
    EXPECT_TRUE(o.m_bEnableFriction);
    EXPECT_FALSE(o.m_bCheckStability);
    EXPECT_TRUE(o.m_bCheckConvergence);
    // The store holds 0 for gear movement, yet the box opens checked, unlike the stability box,
    // which shows its stored 0.
    EXPECT_TRUE(o.m_bEnableGearMovement);
    // The step reaches the window as a number turned back into text with six decimals, so "0.5"
    // does not come back as it was typed.
    EXPECT_EQ(o.m_sStartingPixelMovement, "0.500000");
    EXPECT_EQ(o.m_sDebugStartIteration, "");
    EXPECT_EQ(o.m_sDebugStopIteration, "4000");
    EXPECT_FALSE(o.m_bDebugText || o.m_bDebugCsv);

    // The dependent fields follow their boxes.
    EXPECT_FALSE(o.IsMinMaxEnabled());
    EXPECT_TRUE(o.IsStartingPixelMovementEnabled());
    // Both answers are worked out from the boxes when asked, so changing a box needs no further
    // call.
    o.m_bCheckStability = true;
    o.m_bEnableGearMovement = false;
    EXPECT_TRUE(o.IsMinMaxEnabled());
    EXPECT_FALSE(o.IsStartingPixelMovementEnabled());
}

TEST(CalcOptions, CloseRefusesSecondsAndStepsOutOfRange)
{
    // Both limits are inclusive for both fields: 5 and 600 seconds pass, 4 and 601 do not, and
    // steps of 0 and 1000 pass. Closing is stricter than reading the stored text: "abc" is refused
    // here instead of becoming 0.001.
    struct
    {
        const char* seconds;
        const char* step;
        bool bGearMovement;
        CCalcOptions::EField focus;
    } cases[] = {
        {"10", "0.001", true, CCalcOptions::EField::None},
        {"5", "0", true, CCalcOptions::EField::None},
        {"600", "1000", true, CCalcOptions::EField::None},
        {"4", "0.001", true, CCalcOptions::EField::MaxSeconds},
        {"601", "0.001", true, CCalcOptions::EField::MaxSeconds},
        {"", "0.001", true, CCalcOptions::EField::MaxSeconds},
        {"10", "abc", true, CCalcOptions::EField::StartingPixelMovement},
        {"10", "-0.5", true, CCalcOptions::EField::StartingPixelMovement},
        // A disabled step box is not held against the user.
        {"10", "abc", false, CCalcOptions::EField::None},
    };
    for (const auto& c : cases)
    {
        SolverTestWorld w;
        CCalcOptions o;
        o.m_sMaxSeconds = c.seconds;
        o.m_sStartingPixelMovement = c.step;
        o.m_bEnableGearMovement = c.bGearMovement;
        // A refusal has three parts that must agree: the false result, the field to focus and the
        // message naming the range.
        const bool bOk = o.OnClose();
        EXPECT_EQ(bOk, c.focus == CCalcOptions::EField::None) << c.seconds << " " << c.step;
        EXPECT_EQ(o.GetFocusField(), c.focus) << c.seconds << " " << c.step;
        if (c.focus == CCalcOptions::EField::MaxSeconds)
            EXPECT_EQ(w.messages.LastText(), "The seconds must be between 5 and 600.");
        else if (c.focus == CCalcOptions::EField::StartingPixelMovement)
            EXPECT_EQ(w.messages.LastText(), "The starting pixel movement must be a number from 0 to 1000.");
        else
            EXPECT_TRUE(w.messages.shown.empty());
    }
}

TEST(CalcOptions, TheIterationWindowNeedsAnOutput)
{
    // A start above the stop is an empty window. Without an output, 10..20 becomes 4001..4000,
    // while 30..20 is already empty and stays. With an output, an empty or unreadable start counts
    // as 0, a negative start becomes 4001, and a stop of 0 or unreadable text becomes 4000.
    struct
    {
        const char* start;
        const char* stop;
        bool bText;
        bool bCsv;
        int iStart;
        int iStop;
    } cases[] = {
        {"10", "20", false, false, 4001, 4000}, {"10", "20", true, false, 10, 20},   {"10", "20", false, true, 10, 20},
        {"", "4000", true, false, 0, 4000},     {"-3", "20", true, false, 4001, 20}, {"10", "0", true, false, 10, 4000},
        {"x", "y", false, true, 0, 4000},       {"30", "20", false, false, 30, 20},
    };
    for (const auto& c : cases)
    {
        SolverTestWorld w;
        CCalcForces calc(&w.doc, true);
        CCalcOptions o;
        o.m_sDebugStartIteration = c.start;
        o.m_sDebugStopIteration = c.stop;
        o.m_bDebugText = c.bText;
        o.m_bDebugCsv = c.bCsv;
        o.ApplyDebugChoices(calc);
        EXPECT_EQ(calc.m_iDebugStartIteration, c.iStart) << c.start << ".." << c.stop;
        EXPECT_EQ(calc.m_iDebugStopIteration, c.iStop) << c.start << ".." << c.stop;
        EXPECT_EQ(calc.m_bDebugText, c.bText);
        EXPECT_EQ(calc.m_bDebugCsv, c.bCsv);
    }
}

// A load hanging straight below an anchor on one rope, a system the solver can solve. When a run
// here yields nothing, the cause is the window and not the system.
struct OptionsWorld : SolverTestWorld
{
    OptionsWorld()
    {
        CTool* pA = Gear("anchor", 300, 100, 0, true);
        CTool* pL = Gear("load", 300, 400, 1000);
        Rope({pA, pL});
    }
};

TEST(CalcOptions, DismissedOptionsRunNothingAndStoreNothing)
{
    OptionsWorld w;
    ScopedOptionsWindow window([](CCalcOptions& o) {
        // The edit differs from the default, and HasValue below looks for the key itself, so even
        // storing an unchanged value would be noticed.
        o.m_bCheckConvergence = false;
        return false;
    });
    CCalcForces calc(&w.doc, true);
    calc.CalculateForces();
    EXPECT_EQ(calc.m_iTotalIterations, 0);
    EXPECT_FALSE(w.doc.m_bForcesCalculated);
    EXPECT_FALSE(w.settings.Store().HasValue(kSection, "Forces Debug Check Convergence"));
    EXPECT_EQ(calc.m_pDebugFile, nullptr);
    EXPECT_TRUE(w.messages.shown.empty());
}

TEST(CalcOptions, ClosedOptionsAreStoredAndTakenByTheRun)
{
    OptionsWorld w;
    // 20 differs from both the default 10 and the 45 typed later, so the interval checked after
    // the run shows which source it came from.
    w.settings.Store().SetInt(kSection, "Forces Max Seconds", 20);
    int iShown = 0;
    ScopedOptionsWindow window([&](CCalcOptions& o) {
        ++iShown;
        o.m_sMaxSeconds = "4";
        EXPECT_FALSE(o.OnClose()); // the window stays open
        o.m_sMaxSeconds = "45";
        o.m_bEnableGearMovement = false;
        o.m_bSmartDistribution = false;
        o.m_sStartingPixelMovement = "0.25";
        // The accepted close stores the choices, and its true result lets the calculation
        // continue.
        return o.OnClose();
    });
    CCalcForces calc(&w.doc, true);
    calc.CalculateForces();
    EXPECT_EQ(iShown, 1);
    EXPECT_TRUE(calc.m_bSolved);
    EXPECT_TRUE(w.doc.m_bForcesCalculated);
    EXPECT_EQ(w.settings.Store().GetInt(kSection, "Forces Max Seconds", -1), 45);
    EXPECT_EQ(w.settings.Store().GetInt(kSection, "Forces Debug Enable Gear Movement", -1), 0);
    EXPECT_EQ(w.settings.Store().GetString(kSection, "Forces Debug Starting Pixel Movement", ""), "0.25");
    // The run keeps the interval it started with, and takes the rest at once.
    EXPECT_EQ(calc.m_iMaxSeconds, 20);
    EXPECT_FALSE(calc.m_bEnableGearMovement);
    EXPECT_FALSE(calc.m_bSmartDistribution);
    EXPECT_EQ(calc.m_dStartingPixelMovement, 0.25);
    // No output was chosen: no debug text, only the summary box.
    EXPECT_EQ(calc.m_pDebugFile, nullptr);
    // This has to be an ASSERT, since the next lines index both entries. The first message comes
    // from the refused "4", the second from the finished run.
    ASSERT_EQ(w.messages.shown.size(), 2u);
    EXPECT_EQ(w.messages.shown[0].text, "The seconds must be between 5 and 600.");
    EXPECT_TRUE(w.messages.shown[1].text.StartsWith("SOLVED ")) << w.messages.shown[1].text;
    // A later ordinary run has gear movement off too.
    EXPECT_FALSE(CCalcForces(&w.doc, false).m_bEnableGearMovement);
}

TEST(CalcOptions, WithoutAWindowTheDebugRunGoesOnWithTheStoredSettings)
{
    // No scripted window is installed here. That differs from a dismissed one: the run continues,
    // but nothing is written to the store.
    OptionsWorld w;
    w.settings.Store().SetString(kSection, "Forces Debug Starting Pixel Movement", "0.5");
    CCalcForces calc(&w.doc, true);
    calc.CalculateForces();
    EXPECT_TRUE(calc.m_bSolved);
    EXPECT_EQ(calc.m_dStartingPixelMovement, 0.5);
    EXPECT_EQ(calc.m_pDebugFile, nullptr);
    EXPECT_FALSE(w.settings.Store().HasValue(kSection, "Forces Debug Check Convergence"));
}

} // namespace
