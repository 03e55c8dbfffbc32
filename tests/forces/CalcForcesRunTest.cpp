// Whole calculations: the plain tests, the retest questions after a failed horizontal test, and
// what the calculation leaves behind.
#include "forces/SolverTestWorld.h"

#include "support/ServiceRecorders.h"
#include "foundation/Stopwatch.h"
#include "foundation/ToskerMath.h"
#include "platform/KeyQueue.h"
#include "support/SolverWindowsRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>

using kvtest::SolverTestWorld;

namespace {

struct RunWorld : SolverTestWorld
{
    // A 2:1 whose pulley hangs at x between an anchor at 250 and the haul at 350.
    explicit RunWorld(double x)
    {
        pA = Gear("anchor", 250, 100, 0, true);
        pP = Gear("pulley", x, 400, 1000);
        pH = Gear("haul", 350, 100, 0, true);
        pRope = Rope({pA, pP, pH});
    }
    CTool* pA;
    CTool* pP;
    CTool* pH;
    CRope* pRope;
};

TEST(CalcForcesRun, SolvesAndRestoresTheHorizontalOption)
{
    for (int bHorizontal : {0, 1})
    {
        RunWorld w(300);
        w.frame.m_bCalcHorizontalForces = bHorizontal;
        const int iUndoSteps = w.doc.m_UndoStore.GetUndoCount();
        CCalcForces calc(&w.doc, false);
        calc.CalculateForces();
        // Only a horizontal calculation, which may move gear, takes an undo step before its tests,
        // and one after them when something moved.
        EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), iUndoSteps + bHorizontal + (calc.m_bPositionsChanged ? 1 : 0));
        EXPECT_TRUE(calc.m_bSolved) << bHorizontal;
        EXPECT_EQ(calc.m_iTestCount, 1 + bHorizontal);
        EXPECT_TRUE(w.doc.m_bForcesCalculated);
        EXPECT_TRUE(w.doc.IsModified());
        EXPECT_EQ(w.frame.m_bCalcHorizontalForces, bHorizontal);
        EXPECT_TRUE(w.messages.shown.empty());
        EXPECT_EQ(GetWaitCursorCount(), 0);
        // With rope angles the slanted segments carry more than half the load.
        const double dHalf = bHorizontal ? 500 / std::cos(std::atan2(50.0, 300.0)) : 500;
        EXPECT_NEAR(SolverTestWorld::T(w.pRope, 0), dHalf, 0.5) << bHorizontal;
        EXPECT_NEAR(SolverTestWorld::T(w.pRope, 1), dHalf, 0.5) << bHorizontal;
    }
}

// The calculation runs on the window's thread, so the workspace is drawn at once where the user is
// to see it: the gear sliding in a horizontal test, without labels of forces half calculated, and
// the result at the end.
TEST(CalcForcesRun, TheWorkspaceIsDrawnAsGearSlidesAndAtTheEnd)
{
    RunWorld w(600);
    w.frame.m_bCalcHorizontalForces = 1;
    kvtest::SolverWindowsRecorder windows;
    struct Drawn
    {
        double x;
        int iLabels;
        int bSafety;
        bool bCalculated;
    };
    std::vector<Drawn> drawn;
    windows.fnRepaint = [&] {
        drawn.push_back({w.pP->m_ptPosition.m_dX, w.frame.m_iForceLabelWhat, w.frame.m_bForcesSafetyCheck,
                         w.doc.m_bForcesCalculated});
    };
    // Locked, the pulley is not floated into place before the tests; allowed to unlock, the
    // horizontal test slides it there.
    w.pP->m_bLocked = true;
    const double xStart = w.pP->m_ptPosition.m_dX;
    CCalcForces calc(&w.doc, false);
    calc.m_bUnlockAllowed = true;
    calc.CalculateForces();
    ASSERT_TRUE(calc.m_bSolved);
    ASSERT_GE(drawn.size(), 3u);
    // On the way: the pulley drawn where it slid to, no labels, no safety badges.
    const std::size_t nMoving = drawn.size() - 1;
    for (std::size_t i = 0; i < nMoving; ++i)
    {
        EXPECT_EQ(drawn[i].iLabels, 2) << i;
        EXPECT_EQ(drawn[i].bSafety, 0) << i;
    }
    EXPECT_LT(drawn[0].x, xStart);
    EXPECT_LT(drawn[nMoving - 1].x, drawn[0].x);
    // At the end: the solved system with the user's labels.
    EXPECT_EQ(drawn.back().iLabels, 1);
    EXPECT_EQ(drawn.back().bSafety, 1);
    EXPECT_TRUE(drawn.back().bCalculated);
    EXPECT_EQ(drawn.back().x, w.pP->m_ptPosition.m_dX);
}

// A wait cursor left showing by something the calculation called is named at its end.
TEST(CalcForcesRun, AWaitCursorLeftShowingIsReported)
{
    RunWorld w(300);
    kvtest::SolverWindowsRecorder windows;
    bool bLeft = false;
    windows.fnRepaint = [&] {
        if (!bLeft)
            BeginWaitCursor();
        bLeft = true;
    };
    CCalcForces calc(&w.doc, false);
    calc.CalculateForces();
    EXPECT_TRUE(calc.m_bSolved);
    EXPECT_EQ(w.messages.LastText(),
              "BETA NOTIFICATION: Warning: Cursor count is 1 rather than 0 in CCalcForces::CalculateForces.");
    EndWaitCursor();
}

TEST(CalcForcesRun, StraighteningABentSegmentIsOneUndoStep)
{
    RunWorld w(300);
    w.pRope->m_aRopeConnection[0].m_gsOut.m_gEnd.Set(200, 250);
    const int iUndoSteps = w.doc.m_UndoStore.GetUndoCount();
    CCalcForces calc(&w.doc, false);
    calc.CalculateForces();
    EXPECT_TRUE(calc.m_bSolved);
    EXPECT_TRUE(calc.m_bPositionsChanged);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), iUndoSteps + 1);
    EXPECT_EQ(w.pRope->m_aRopeConnection[0].m_gsOut.m_gEnd.m_dX, 250);
}

TEST(CalcForcesRun, AnUnbalancedSystemIsNotCalculated)
{
    SolverTestWorld w;
    CTool* pA = w.Gear("loose", 300, 100);
    CTool* pL = w.Gear("load", 300, 400, 1000);
    w.Rope({pA, pL});
    w.doc.m_bForcesCalculated = true;
    CCalcForces calc(&w.doc, false);
    w.frame.m_bCalculatingForces = 1;
    calc.CalculateForces();
    EXPECT_FALSE(calc.m_bSolved);
    EXPECT_FALSE(w.doc.m_bForcesCalculated);
    // The report lists the weighted item that would move, and leaves it selected.
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_EQ(w.messages.shown[0].caption, "Unbalanced Forces");
    EXPECT_TRUE(w.messages.shown[0].text.EndsWith("It appears that:\nload weighing " +
                                                  CToskerMath::FormatForce(1000, w.frame.m_iForceDisplayUnits, true,
                                                                           true) +
                                                  " will move down."))
        << w.messages.shown[0].text;
    EXPECT_TRUE(pL->m_bSelected);
    EXPECT_FALSE(pA->m_bSelected);
    EXPECT_EQ(w.frame.m_bCalculatingForces, 0);
}

// The pulley stands off to the side and may not slide to the middle, locked or with gear
// movement off, so the horizontal test fails; once unlocked it slides there.
TEST(CalcForcesRun, RetestQuestionsAfterAFailedHorizontalTest)
{
    const char* const kMovementOff = "(Gear movement is currently disabled";
    struct
    {
        bool bLocked;
        bool bMovement;
        std::deque<int> answers;
        std::vector<wxString> questions;
        bool bSolved;
        bool bAborted;
        bool bHorizontal;   // solved with rope angles
    } cases[] = {
        {false, false, {IDOK, IDYES}, {kMovementOff, "Kelvane was unable to calculate the horizontal forces.\n\n"}, true,
         false, false},
        {false, false, {IDOK, IDNO}, {kMovementOff, "Kelvane was unable to calculate the horizontal forces.\n\n"}, false,
         true, false},
        {true,
         true,
         {IDNO, IDYES},
         {"This can be caused by locked gear.", "Do you want to recalculate the forces without considering"},
         true,
         false,
         false},
        {true, true, {IDYES}, {"Should Kelvane unlock gear"}, true, false, true},
        {true,
         false,
         {IDOK, IDYES, IDOK, IDYES},
         {kMovementOff, "Should Kelvane unlock gear", kMovementOff,
          "still unable to calculate the horizontal forces after unlocking"},
         true,
         false,
         false},
    };
    for (const auto& c : cases)
    {
        RunWorld w(600);
        w.frame.m_bCalcHorizontalForces = 1;
        w.pP->m_bLocked = c.bLocked;
        w.messages.answers = c.answers;
        const GPoint ptBefore = w.pP->m_ptPosition;
        CCalcForces calc(&w.doc, false);
        calc.m_bEnableGearMovement = c.bMovement;
        calc.CalculateForces();
        ASSERT_EQ(w.messages.shown.size(), c.questions.size());
        for (std::size_t i = 0; i < c.questions.size(); ++i)
            EXPECT_TRUE(w.messages.shown[i].text.Contains(c.questions[i])) << w.messages.shown[i].text;
        EXPECT_EQ(calc.m_bSolved, c.bSolved);
        EXPECT_EQ(calc.m_bTestingAborted, c.bAborted);
        EXPECT_EQ(w.doc.m_bForcesCalculated, c.bSolved);
        // The user's option is back whatever was answered.
        EXPECT_EQ(w.frame.m_bCalcHorizontalForces, 1);
        if (c.bHorizontal)
        {
            // Unlocked, the pulley slid under the middle of its two anchors and stays unlocked.
            EXPECT_FALSE(w.pP->m_bLocked);
            EXPECT_NEAR(w.pP->m_ptPosition.m_dX + 10, 300, 0.5);
            EXPECT_NEAR(SolverTestWorld::T(w.pRope, 0), 500 / std::cos(std::atan2(50.0, 300.0)), 0.5);
        }
        else if (c.bSolved)
        {
            // Solved without rope angles, from the positions of before the tests.
            EXPECT_EQ(w.pP->m_ptPosition.m_dX, ptBefore.m_dX);
            EXPECT_EQ(w.pP->m_bLocked, c.bLocked);
            EXPECT_NEAR(SolverTestWorld::T(w.pRope, 0), 500, 0.5);
        }
    }
}

// A horizontal test the user cancels asks no retest question: the cancel was the answer. The key
// is typed once the plain vertical test has run, so that it falls in the horizontal test and not
// in the floating of gear before the tests.
struct CancelInHorizontalTestRequests : kvtest::CFrameRequestsRecorder
{
    explicit CancelInHorizontalTestRequests(const CFrameOptions& o) : options(o) {}
    void StepProgress(int) override
    {
        if (!options.m_bCalcHorizontalForces)
            bVerticalRan = true;
        else if (bVerticalRan && !bTyped)
        {
            KvQueueKeyMessage({true, L'x', 0});
            bTyped = true;
        }
    }
    const CFrameOptions& options;
    bool bVerticalRan = false;
    bool bTyped = false;
};

TEST(CalcForcesRun, ACancelledHorizontalTestAsksNoRetestQuestion)
{
    RunWorld w(600);
    w.pP->m_bLocked = true;   // the horizontal test would fail and ask
    kvtest::CWorldFrame frame;
    frame.m_bCalcHorizontalForces = 1;
    frame.SetActiveDocument(&w.doc);
    frame.SetActiveView(&w.view);
    kvtest::CWorldFrameScope scope(&frame);
    CancelInHorizontalTestRequests requests(frame);
    requests.pDoc = &w.doc;
    requests.pView = &w.view;
    CScopedFrameRequests installed(&requests);
    w.messages.answers = {IDYES};
    CCalcForces calc(&w.doc, false);
    calc.CalculateForces();
    KvTakeHeldKeyMessages();
    ASSERT_EQ(w.messages.shown.size(), 1u) << w.messages.LastText();
    EXPECT_EQ(w.messages.shown[0].text, "Cancel calculations?");
    EXPECT_TRUE(calc.m_bTestingAborted);
    EXPECT_FALSE(calc.m_bSolved);
    EXPECT_EQ(frame.m_bCalcHorizontalForces, 1);
}

// A retest starts from the system as it stood before the tests, drawn so, and with none of the
// failed test's tensions, link forces and movement steps.
TEST(CalcForcesRun, RetestStartsFromTheSolversOwnSnapshotWithUndoOff)
{
    RunWorld w(600);
    w.frame.m_iUndoOption = 0;
    w.frame.m_bCalcHorizontalForces = 1;
    CTool* pLinked = w.Gear("linked", 700, 400);
    SolverTestWorld::Join(w.pP, pLinked);
    CCalcForces calc(&w.doc, false);
    calc.ClearAllForces(true);
    calc.m_oStartSnapshot.Take(w.doc);
    const GPoint ptBefore = w.pP->m_ptPosition;
    w.pP->m_ptPosition.Set(ptBefore.m_dX + 40, ptBefore.m_dY);
    w.pRope->m_aRopeConnection[1].m_gsIn.m_gStart.Set(1, 2);
    // What the failed test left.
    w.pRope->m_aRopeConnection[0].m_dTension = 321;
    w.pP->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_dForceV = 55;
    w.pP->m_dMoveStep = 0.4;
    kvtest::SolverWindowsRecorder windows;
    struct Drawn
    {
        double x;
        int iLabels;
    };
    std::vector<Drawn> drawn;
    windows.fnRepaint = [&] { drawn.push_back({w.pP->m_ptPosition.m_dX, w.frame.m_iForceLabelWhat}); };
    w.messages.answers = {IDYES};
    bool bWant = true;
    EXPECT_TRUE(calc.UserWantsRetest(&bWant));
    EXPECT_FALSE(bWant);
    EXPECT_EQ(w.frame.m_bCalcHorizontalForces, 0);
    EXPECT_EQ(w.pP->m_ptPosition.m_dX, ptBefore.m_dX);
    EXPECT_EQ(w.pRope->m_aRopeConnection[1].m_gsIn.m_gStart.m_dX, 600);
    EXPECT_EQ(SolverTestWorld::T(w.pRope, 0), 0);
    EXPECT_EQ(w.pP->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_dForceV, 0);
    EXPECT_EQ(w.pP->m_dMoveStep, calc.m_dStartingPixelMovement);
    // The window is drawn again once the question is gone, and then with the gear back in place
    // and no labels of forces half calculated.
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn.back().x, ptBefore.m_dX);
    EXPECT_EQ(drawn.back().iLabels, 2);
    EXPECT_TRUE(w.doc.IsModified());
    EXPECT_EQ(w.frame.m_iForceLabelWhat, 1);
    EXPECT_EQ(w.frame.m_bForcesSafetyCheck, 1);
    EXPECT_FALSE(calc.UserWantsRetest(nullptr));
    EXPECT_TRUE(w.Shown("pSaveEnableHorizontalForces is null."));
}

}

namespace {

std::uint64_t g_ullNow = 0;
// Every reading of the clock is one second later.
std::uint64_t SecondPerReading() { return g_ullNow += 1000; }

struct ScopedClock
{
    ScopedClock()
    {
        g_ullNow = 0;
        SetStopwatchClock(&SecondPerReading);
    }
    ~ScopedClock() { SetStopwatchClock(nullptr); }
};

TEST(CalcForcesRun, TimeQuestionAtEveryIntervalContinueRereadsIt)
{
    ScopedClock clock;
    SolverTestWorld w;
    CTool* pA = w.Gear("loose", 300, 100);
    CTool* pL = w.Gear("load", 300, 400, 1000);
    w.Rope({pA, pL});
    CCalcForces calc(&w.doc, false);
    w.settings.Store().SetInt("Settings", "Forces Max Seconds", 5);
    w.messages.answers = {IDOK, IDCANCEL};
    // Where each question stood, the workspace is drawn again once it is answered.
    kvtest::SolverWindowsRecorder windows;
    std::vector<std::size_t> questionsWhenDrawn;
    windows.fnRepaint = [&] { questionsWhenDrawn.push_back(w.messages.shown.size()); };
    calc.CalculateForces();
    EXPECT_EQ(questionsWhenDrawn, (std::vector<std::size_t>{1, 2, 2}));
    ASSERT_EQ(w.messages.shown.size(), 2u);
    EXPECT_EQ(w.messages.shown[0].text, "System not solved in 10 seconds.\n\nContinue calculations?");
    EXPECT_EQ(w.messages.shown[1].text, "System not solved in 15 seconds.\n\nContinue calculations?");
    EXPECT_TRUE(calc.m_bTestingAborted);
    EXPECT_FALSE(calc.m_bSolved);
    EXPECT_FALSE(w.doc.m_bForcesCalculated);
    EXPECT_EQ(GetWaitCursorCount(), 0);
}

}
