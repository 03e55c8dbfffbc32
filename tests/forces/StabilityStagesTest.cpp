// The stability stages in whole calculations and on their own: the puller held at its maximum,
// the tweaks that disturb a solved system, their bound, and a puller that cannot give what the
// system needs.
#include "forces/GearMovementTestWorld.h"

#include "forces/CalcOptions.h"
#include "support/SolverWindowsRecorder.h"
#include "foundation/Stopwatch.h"
#include "foundation/TextFile.h"
#include "foundation/ToskerMath.h"
#include "platform/KeyQueue.h"
#include "platform/MessageFacade.h"
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using kvtest::RealRopeWorld;

namespace {

// The smallest maximum a puller takes: 100 lbf.
constexpr double kWeakest = 444.82216152604997;

// A 2:1 hauled by a puller at the rope's end (the haul needs 500 N); the rope is tied at the
// anchor.
struct HaulWorld : RealRopeWorld
{
    explicit HaulWorld(int bHorizontal = 0)
    {
        frame.m_bCalcHorizontalForces = bHorizontal;
        pA = Gear("anchor", 250, 100, 0, true);
        pA->m_dFriction = 1.0;
        pP = Gear("pulley", 300, 400, 1000);
        pH = Gear("haul", 350, 100, 0, true);
        pH->m_bIsPuller = true;
        pRope = Rope({pA, pP, pH});
    }
    // A solver set up as a calculation does before its tests, with a debug text of everything.
    CCalcForces& Ready()
    {
        CCalcForces& c = Solver();
        c.InitStabilityTesting(true);
        c.m_pDebugFile = std::make_unique<CCalcDebugFile>();
        c.m_bDebugText = true;
        c.m_iDebugStartIteration = 0;
        c.m_iDebugStopIteration = 1000000;
        return c;
    }
    wxString Debug() const { return calc->m_pDebugFile->GetText(); }
    wxString Force(double dNewtons) const
    {
        return CToskerMath::FormatForce(dNewtons, frame.m_iForceDisplayUnits, true, true);
    }
    CTool* pA;
    CTool* pP;
    CTool* pH;
    CRope* pRope;
};

TEST(StabilityStages, HauledSystemProvesStableInBothPhases)
{
    for (int bHorizontal : {0, 1})
    {
        HaulWorld w(bHorizontal);
        CCalcForces& c = w.Calculate();
        EXPECT_TRUE(c.m_bSolved) << bHorizontal;
        EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
        // The round at the maximum fails (2000 lbf lifts the load), the plain tests solve, and
        // the tweaks come back to the same puller force once in each phase.
        EXPECT_GE(c.m_iTweakRounds, 3) << bHorizontal;
        EXPECT_LT(c.m_iTweakRounds, 10) << bHorizontal;
        EXPECT_EQ(c.m_iTestCount, (bHorizontal ? 3 : 2) + c.m_iTweakRounds) << bHorizontal;
        const double dHalf = bHorizontal ? 500 / std::cos(std::atan2(50.0, 300.0)) : 500;
        EXPECT_NEAR(RealRopeWorld::T(w.pRope, 0), dHalf, dHalf * 1e-3) << bHorizontal;
        EXPECT_NEAR(RealRopeWorld::T(w.pRope, 1), dHalf, dHalf * 1e-3) << bHorizontal;
        EXPECT_FALSE(c.m_bForcePullerSeg);
        EXPECT_EQ(c.m_dForcedPullerSegForce, 0.0);
    }
}

TEST(StabilityStages, PullerAtExactlyWhatTheSystemNeedsSolvesAtTheMaximum)
{
    HaulWorld w;
    ASSERT_FALSE(w.pH->SetMaxPullersForce(500));
    CCalcForces& c = w.Calculate();
    EXPECT_TRUE(c.m_bSolved);
    // The round at the maximum solved: no plain test and no tweaks followed.
    EXPECT_EQ(c.m_iTestCount, 1);
    EXPECT_NEAR(RealRopeWorld::T(w.pRope, 1), 500, 0.01);
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_EQ(w.messages.shown[0].caption, "haul Pulling Maximum");
    EXPECT_EQ(w.messages.shown[0].text, "The force on the \"haul\" has reached its maximum of " + w.Force(500) + ".");
    EXPECT_TRUE(w.pH->m_bSelected);
    EXPECT_TRUE(w.doc.m_bForcesCalculated);
}

// A clock that stands still while the solver works and jumps a minute and more while a box is
// open, as if the user took that long to read it.
std::uint64_t g_ullFrozenTick = 0;
std::uint64_t FrozenClock() { return g_ullFrozenTick; }
struct SlowReader : CMessageRecorder
{
    int ShowMessage(const wxString& text, const wxString& caption, unsigned style) override
    {
        g_ullFrozenTick += 100000;
        return CMessageRecorder::ShowMessage(text, caption, style);
    }
};

TEST(StabilityStages, ADebugRunsTimeLeavesOutTheBoxesTheUserRead)
{
    HaulWorld w;
    ASSERT_FALSE(w.pH->SetMaxPullersForce(500));
    SlowReader reader;
    CMessageSink* pPrevious = GetMessageSink();
    SetMessageSink(&reader);
    SetStopwatchClock(&FrozenClock);
    kvtest::SolverWindowsRecorder windows;
    windows.fnOptions = [](CCalcOptions& o) { return o.OnClose(); };
    // A key typed while it runs asks whether to cancel; the answer is No.
    KvQueueKeyMessage({true, L'x', 0});
    CCalcForces c(&w.doc, true);
    c.CalculateForces();
    SetStopwatchClock(nullptr);
    SetMessageSink(pPrevious);
    // The cancel question, the puller's report, then the summary.
    ASSERT_EQ(reader.shown.size(), 3u) << reader.LastText();
    EXPECT_EQ(reader.shown[0].text, "Cancel calculations?");
    EXPECT_EQ(reader.shown[1].caption, "haul Pulling Maximum");
    EXPECT_TRUE(reader.shown[2].text.Contains(" in 0.0 seconds (0.000 ms per iteration).")) << reader.shown[2].text;
}

// A puller too weak for its load must not leave the system reported as solved: the user learns
// what it would need.
TEST(StabilityStages, PullerTooWeakIsReportedExceededWithTheForceItWouldNeed)
{
    for (bool bCheckStability : {true, false})
    {
        HaulWorld w;
        w.settings.Store().SetInt("Settings", "Forces Debug Check Stability", bCheckStability ? 1 : 0);
        ASSERT_FALSE(w.pH->SetMaxPullersForce(kWeakest));
        w.pA->SetSelected(true);
        CCalcForces& c = w.Calculate();
        EXPECT_FALSE(c.m_bSolved) << bCheckStability;
        EXPECT_FALSE(w.doc.m_bForcesCalculated);
        EXPECT_NEAR(c.m_dPullerNeededForce, 500, 0.01);
        ASSERT_EQ(w.messages.shown.size(), 1u) << w.messages.LastText();
        EXPECT_EQ(w.messages.shown[0].caption, "haul Pulling Maximum");
        EXPECT_EQ(w.messages.shown[0].text, "The force on the \"haul\" has exceeded its maximum of " +
                                                w.Force(kWeakest) + ".\n\nIt would need " + w.Force(500) +
                                                ".");
        EXPECT_TRUE(w.pH->m_bSelected);
        EXPECT_FALSE(w.pA->m_bSelected);
        // Nothing was shown at a force the puller cannot give.
        EXPECT_NEAR(RealRopeWorld::T(w.pRope, 1), 500, 0.01);
    }
}

TEST(StabilityStages, TweakShiftsThePullersSegmentWithinItsRange)
{
    HaulWorld w;
    ASSERT_FALSE(w.pH->SetMaxPullersForce(kWeakest));
    CCalcForces& c = w.Ready();
    ASSERT_TRUE(c.RunTest("Plain V"));
    // s = 0.5: the shift is 3 x the puller's 500 N, and the tension stops at the maximum.
    EXPECT_TRUE(c.CheckStabilityWithTweaks());
    EXPECT_TRUE(c.m_bTestingAborted);
    const wxString sShift = "    Changed Puller's seg by ";
    const int iAt = w.Debug().Find(sShift);
    ASSERT_NE(iAt, wxNOT_FOUND);
    const wxString sLine = w.Debug().Mid(iAt + sShift.length()).BeforeFirst('\r');
    EXPECT_NEAR(ParseLeadingDouble(sLine), 1500, 0.01) << sLine;
    EXPECT_TRUE(sLine.EndsWith(wxString::Format(" to %0.8f", kWeakest))) << sLine;
    EXPECT_TRUE(w.Debug().Contains("Puller exceeds max. Aborting."));
    EXPECT_EQ(c.m_iTweakRounds, 1);
}

// Rounds that all solve while the puller's force keeps moving end at their bound as a failed
// tweak test: the user hears so, and is not asked about rope angles, which are not at fault.
TEST(StabilityStages, TweaksEndAtTheirBoundAsAFailedTweakTest)
{
    HaulWorld w;
    CCalcForces& c = w.Ready();
    ASSERT_TRUE(c.RunTest("Plain V"));
    // The first round can never match: the last puller force is still "none".
    c.m_iMaxTweakRounds = 1;
    EXPECT_FALSE(c.CheckStabilityWithTweaks());
    EXPECT_EQ(c.m_iTweakRounds, 1);
    EXPECT_TRUE(w.Debug().Contains("The puller's force did not settle in 1 tweaks.")) << w.Debug();
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_EQ(w.messages.shown[0].caption, "Calculation Error");
    EXPECT_EQ(w.messages.shown[0].text,
              "The convergence tweak test failed.\n\n(This message is only displayed in beta builds.)");

    // A whole calculation, with rope angles or without, ends unsolved with no retest question.
    for (int bHorizontal : {0, 1})
    {
        HaulWorld w2(bHorizontal);
        w2.messages.answers = {IDYES, IDYES};   // would agree to a retest, were one asked
        w2.calc = std::make_unique<CCalcForces>(&w2.doc, false);
        w2.calc->m_iMaxTweakRounds = 1;
        w2.calc->CalculateForces();
        EXPECT_FALSE(w2.calc->m_bSolved) << bHorizontal;
        std::vector<wxString> captions;
        for (const auto& m : w2.messages.shown)
            captions.push_back(m.caption);
        EXPECT_EQ(captions, (std::vector<wxString>{"Calculation Error", "Calculation Problem"}))
            << bHorizontal << " " << w2.messages.LastText();
        EXPECT_EQ(w2.frame.m_bCalcHorizontalForces, bHorizontal);
    }
}

TEST(StabilityStages, FailedOrImpossibleTweaks)
{
    // A system that no longer holds fails the tweak test: the stage says so and is not stable.
    {
        HaulWorld w;
        CCalcForces& c = w.Ready();
        ASSERT_TRUE(c.RunTest("Plain V"));
        w.pA->m_bIsAnchor = false;
        EXPECT_FALSE(c.CheckStabilityWithTweaks());
        ASSERT_EQ(w.messages.shown.size(), 1u);
        EXPECT_EQ(w.messages.shown[0].caption, "Calculation Error");
        EXPECT_EQ(w.messages.shown[0].text,
                  "The convergence tweak test failed.\n\n(This message is only displayed in beta builds.)");
        EXPECT_TRUE(w.Debug().Contains("Leaving CheckStabilityWithTweaks (NOT stable)"));
    }
    // A segment number off the rope is reported and ends the stage without touching tensions.
    {
        HaulWorld w;
        CCalcForces& c = w.Ready();
        ASSERT_TRUE(c.RunTest("Plain V"));
        const int iTests = c.m_iTestCount;
        w.pH->m_iPullerLoadedSegmentNumber = MAX_TOOLS_ON_ROPE;
        EXPECT_TRUE(c.CheckStabilityWithTweaks());
        EXPECT_EQ(c.m_iTestCount, iTests);
        EXPECT_TRUE(w.Shown("m_pPullingTool->m_iPullerLoadedSegmentNumber is out of range (0-MAX_TOOLS_ON_ROPE-1)."));
    }
    // Not applicable, or cancelled before it started: stable, no test run.
    {
        HaulWorld w;
        CCalcForces& c = w.Ready();
        c.m_bTestingAborted = true;
        EXPECT_TRUE(c.CheckStabilityWithTweaks());
        c.m_bTestingAborted = false;
        c.m_bStabilityTesting = false;
        EXPECT_TRUE(c.CheckStabilityWithTweaks());
        EXPECT_EQ(c.m_iTestCount, 0);
    }
}

TEST(StabilityStages, CheckStabilityComparesWithTheLastPullerForce)
{
    HaulWorld w;
    CCalcForces& c = w.Ready();
    ASSERT_TRUE(c.RunTest("Plain V"));
    EXPECT_EQ(c.m_dLastPullerForce, CCalcForces::NO_PULLER_FORCE);
    EXPECT_FALSE(c.CheckStability());
    EXPECT_NEAR(c.m_dLastPullerForce, 500, 0.01);
    EXPECT_TRUE(c.CheckStability());
    EXPECT_TRUE(w.Debug().Contains("  Forces are equal."));
    c.m_dLastPullerForce = 400;
    EXPECT_FALSE(c.CheckStability());
    c.m_bStabilityTesting = false;
    c.m_dLastPullerForce = 400;
    EXPECT_TRUE(c.CheckStability());
    EXPECT_EQ(c.m_dLastPullerForce, 400);
    EXPECT_FALSE(c.m_bTestingAborted);
}

// Lowering through a descender with a releasing brake hand: let go entirely, the descender holds
// the load, so the round at the limit solves.
TEST(StabilityStages, ReleasingPullerHeldAtNothingSolvesTheRoundAtItsLimit)
{
    RealRopeWorld w;
    w.frame.m_bCalcHorizontalForces = 0;
    CTool* pD = w.Gear("descender", 300, 100, 0, true);
    pD->m_bIsDescendingDevice = true;
    pD->m_dFriction = 1.0;
    CTool* pL = w.Gear("load", 300, 400, 1000);
    CTool* pB = w.Gear("brake hand", 350, 300, 0, true);
    pB->m_bIsPuller = true;
    pB->m_iPullerMovement = PULLER_RELEASING;
    CRope* pRope = w.Rope({pL, pD, pB});
    CCalcForces& c = w.Solver();
    c.InitStabilityTesting(true);
    ASSERT_TRUE(c.m_bStabilityTesting);
    EXPECT_FALSE(pB->m_bPullerSegmentPulling) << "the brake hand releases its segment";
    EXPECT_TRUE(c.CheckStabilityWithMinMax());
    EXPECT_EQ(c.m_iTestCount, 1);
    EXPECT_NEAR(RealRopeWorld::T(pRope, 0), 1000, 0.01);
    EXPECT_LE(RealRopeWorld::T(pRope, 1), 0);
    // The settings it changed for its test are back.
    EXPECT_TRUE(c.m_bClearCompressiveEachIt);
    EXPECT_FALSE(c.m_bForcePullerSeg);
    EXPECT_EQ(c.m_dForcedPullerSegForce, 0.0);

    // Switched off, or cancelled: the round does not run.
    c.m_bPerformStabilityMinMax = false;
    EXPECT_FALSE(c.CheckStabilityWithMinMax());
    c.m_bPerformStabilityMinMax = true;
    c.m_bTestingAborted = true;
    EXPECT_FALSE(c.CheckStabilityWithMinMax());
    EXPECT_EQ(c.m_iTestCount, 1);
}

}
