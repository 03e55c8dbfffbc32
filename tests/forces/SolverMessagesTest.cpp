// What the solver tells the user: the unbalanced-system report and the time question.
#include "forces/SolverTestWorld.h"

#include "forces/SolverMessages.h"
#include "support/SolverWindowsRecorder.h"
#include "foundation/Stopwatch.h"
#include "foundation/ToskerMath.h"

#include <gtest/gtest.h>

using kvtest::SolverTestWorld;

namespace
{

// Keeps reports for inspection while an object of this type exists; without one the same report
// appears as a message box, which the tests below use to check both routes.
struct ScopedReportWindow : kvtest::SolverWindowsRecorder
{
    ScopedReportWindow() { bKeepReports = true; }
};

// Passes the question to the given function, whose result says whether the calculation goes on.
struct ScopedTimeWindow : kvtest::SolverWindowsRecorder
{
    explicit ScopedTimeWindow(std::function<bool(CCalcTimeQuestion&)> fn) { fnTimeQuestion = std::move(fn); }
};

TEST(UnbalancedReport, ListsEveryHeavyItemThatWouldMoveAndSelectsIt)
{
    SolverTestWorld w;
    w.frame.m_iForceDisplayUnits = 1;
    CTool* pA = w.Gear("anchor", 100, 100, 0, true);
    CTool* pL1 = w.Gear("first load", 100, 300, 1000);
    CTool* pL2 = w.Gear("second load", 200, 300, 500);
    // Weighs nothing, so it is left out of the report although it has a direction. The next item
    // is the reverse case: it has weight but no direction.
    CTool* pLight = w.Gear("light", 300, 300, 0);
    CTool* pStill = w.Gear("still", 400, 300, 50);
    pL1->m_iMoveDirection = 'D';
    pL2->m_iMoveDirection = 'U';
    pLight->m_iMoveDirection = 'D';
    // Selected beforehand to show that the report replaces the selection instead of adding to it.
    pA->SetSelected(true);
    w.frame.m_bCalculatingForces = 1;
    ScopedReportWindow window;
    // The report shows over the listed items drawn selected.
    std::vector<bool> drawnBeforeTheReport;
    // Notes at each repaint whether both listed items were selected while no report had appeared
    // yet. Expecting exactly one true means a single repaint, made after selecting and before
    // reporting.
    window.fnRepaint = [&] { drawnBeforeTheReport.push_back(window.reports.empty() && pL1->m_bSelected && pL2->m_bSelected); };
    CCalcForces calc(&w.doc, false);
    calc.ShowUnbalancedForces();
    EXPECT_EQ(drawnBeforeTheReport, std::vector<bool>{true});

    ASSERT_EQ(window.reports.size(), 1u);
    const CSolverReport& r = window.reports[0];
    EXPECT_EQ(r.m_sTitle, "Unbalanced Forces");
    EXPECT_EQ(r.m_sHelpPage, "forces_unbalanced.php");
    EXPECT_EQ(r.m_sText, "This system cannot be solved because it is not balanced. Click the Help button for more "
                         "information.");
    EXPECT_EQ(r.m_sListHeading, "It appears that:");
    ASSERT_EQ(r.m_asLines.size(), 2u);
    // The lines follow the order in which the items were added, and the direction marks 'D' and
    // 'U' become "down" and "up".
    EXPECT_EQ(r.m_asLines[0],
              "first load weighing " + CToskerMath::FormatForce(1000, 1, true, true) + " will move down.");
    EXPECT_EQ(r.m_asLines[1],
              "second load weighing " + CToskerMath::FormatForce(500, 1, true, true) + " will move up.");
    EXPECT_TRUE(pL1->m_bSelected && pL2->m_bSelected);
    EXPECT_FALSE(pA->m_bSelected || pLight->m_bSelected || pStill->m_bSelected);
    EXPECT_EQ(w.frame.m_bCalculatingForces, 0);
    EXPECT_TRUE(w.doc.IsModified());
    EXPECT_TRUE(w.messages.shown.empty());
}

TEST(UnbalancedReport, NothingToListGivesTheShortReport)
{
    // Two ways to end up with an empty list: a weightless item with a direction, and an item of
    // weight 10 without one.
    for (bool bWeight : {false, true})
    {
        SolverTestWorld w;
        CTool* p = w.Gear("ring", 100, 100, bWeight ? 10 : 0);
        p->m_iMoveDirection = bWeight ? 0 : 'D';
        CCalcForces calc(&w.doc, false);
        {
            // The window lives just for this block. Once it is gone, the second call has to fall
            // back to the message box.
            ScopedReportWindow window;
            calc.ShowUnbalancedForces();
            ASSERT_EQ(window.reports.size(), 1u);
            EXPECT_EQ(window.reports[0].m_sText,
                      "This system cannot be solved because it is not balanced. Click the Help button for details.");
            EXPECT_EQ(window.reports[0].m_sHelpPage, "forces_unbalanced.php");
            EXPECT_TRUE(window.reports[0].m_asLines.empty());
        }
        // Without a window the report is a box with the same title and text.
        calc.ShowUnbalancedForces();
        ASSERT_EQ(w.messages.shown.size(), 1u);
        EXPECT_EQ(w.messages.shown[0].caption, "Unbalanced Forces");
        EXPECT_EQ(w.messages.shown[0].text,
                  "This system cannot be solved because it is not balanced. Click the Help button for details.");
        EXPECT_FALSE(p->m_bSelected);
    }
}

TEST(SolverReports, PullerMaximumAndHelpMessages)
{
    SolverTestWorld w;
    CTool* pWinch = w.Gear("winch (hand)", 100, 100);
    pWinch->m_dPullersMaxForce = 2000;
    for (bool bSolved : {true, false})
    {
        const CSolverReport r = MakePullerMaximumReport(*pWinch, bSolved, 1);
        // The title drops the bracketed part of the name, so "winch (hand)" becomes "winch", while
        // the text quotes the name in full.
        EXPECT_EQ(r.m_sTitle, "winch Pulling Maximum");
        EXPECT_EQ(r.m_sText, wxString::Format("The force on the \"winch (hand)\" has %s its maximum of %s.",
                                              bSolved ? "reached" : "exceeded",
                                              CToskerMath::FormatForce(2000, 1, true, true)));
        EXPECT_EQ(r.m_sHelpPage, "properties_pulling.php#maximum_force");
    }
    {
        ScopedReportWindow window;
        ShowSolverHelpMessage("Calculation Problem", "Kelvane was unable to calculate the forces in this system.",
                              "forces_troubleshooting.php");
        ASSERT_EQ(window.reports.size(), 1u);
        EXPECT_EQ(window.reports[0].m_sHelpPage, "forces_troubleshooting.php");
    }
    // With the window present no box was shown. The same call is repeated without it and must
    // produce exactly one.
    EXPECT_TRUE(w.messages.shown.empty());
    ShowSolverHelpMessage("Calculation Problem", "Kelvane was unable to calculate the forces in this system.",
                          "forces_troubleshooting.php");
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_EQ(w.messages.shown[0].caption, "Calculation Problem");
    EXPECT_EQ(w.messages.shown[0].style, MB_OK | MB_ICONINFORMATION);
}

TEST(TimeQuestion, SecondsBoxTakesOnlyFiveToSixHundred)
{
    // The limits themselves are accepted, so 5 and 600 pass while 4 and 601 are refused. Leading
    // digits are enough, which makes "42s" count as 42, but "abc" has none and is refused.
    struct
    {
        const char* typed;
        bool bEnds;
        int iStored; // -1: nothing stored
    } cases[] = {{"4", false, -1},   {"601", false, -1}, {"abc", false, -1}, {"5", true, 5},
                 {"600", true, 600}, {"42s", true, 42},  {"", true, -1}};
    for (const auto& c : cases)
    {
        SolverTestWorld w;
        CCalcTimeQuestion q(10);
        EXPECT_EQ(q.m_sMessage, "System not solved in 10 seconds.\n\nContinue calculations?");
        q.OnInitDialog();
        EXPECT_EQ(q.m_sSeconds, "10");
        q.m_sSeconds = c.typed;
        EXPECT_EQ(q.OnOK(), c.bEnds) << c.typed;
        // The lookup falls back to -1, so that value shows nothing was stored.
        EXPECT_EQ(w.settings.Store().GetInt("Settings", "Forces Max Seconds", -1), c.iStored) << c.typed;
        if (c.bEnds)
            EXPECT_TRUE(w.messages.shown.empty()) << c.typed;
        else
            EXPECT_EQ(w.messages.LastText(), "The seconds must be between 5 and 600.") << c.typed;
    }
}

// Every reading of the clock is one second later.
std::uint64_t g_ullNow = 0;
// Adds 1000 milliseconds before returning, so the first reading is 1000. Time passes by the number
// of readings, and the test needs no real waiting.
std::uint64_t SecondPerReading() { return g_ullNow += 1000; }

TEST(TimeQuestion, TheWindowCanChangeTheIntervalOrCancel)
{
    g_ullNow = 0;
    SetStopwatchClock(&SecondPerReading);
    SolverTestWorld w;
    // Not an anchor, so nothing holds the load and the calculation runs on until the time question
    // comes up.
    CTool* pA = w.Gear("loose", 300, 100);
    CTool* pL = w.Gear("load", 300, 400, 1000);
    w.Rope({pA, pL});
    std::vector<wxString> asAsked;
    // The first answer changes the interval to 7 and continues; the second returns false and
    // cancels. The message is recorded before the size is tested, so a size of 1 marks the first
    // call.
    ScopedTimeWindow window([&](CCalcTimeQuestion& q) {
        asAsked.push_back(q.m_sMessage);
        EXPECT_EQ(q.m_sSeconds, asAsked.size() == 1 ? "10" : "7");
        if (asAsked.size() > 1)
            return false;
        q.m_sSeconds = "7";
        return q.OnOK();
    });
    CCalcForces calc(&w.doc, false);
    calc.CalculateForces();
    // The real clock is put back before the ASSERT, which would leave the function on failure and
    // keep the false clock for later tests.
    SetStopwatchClock(nullptr);
    // 10 seconds, then the new interval of 7 at the next multiple of it.
    ASSERT_EQ(asAsked.size(), 2u);
    EXPECT_EQ(asAsked[0], "System not solved in 10 seconds.\n\nContinue calculations?");
    // After 10 seconds the next multiple of 7 is 14, so the question returns then and not at 17.
    EXPECT_EQ(asAsked[1], "System not solved in 14 seconds.\n\nContinue calculations?");
    EXPECT_EQ(calc.m_iMaxSeconds, 7);
    EXPECT_TRUE(calc.m_bTestingAborted);
    EXPECT_FALSE(w.doc.m_bForcesCalculated);
}

} // namespace
