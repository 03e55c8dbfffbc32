// The solver's life, its precision and the net force of items and groups.
#include "forces/SolverTestWorld.h"

#include "platform/KeyQueue.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

using kvtest::SolverTestWorld;

namespace {

// Settings go into the store before the solver is built, because the constructor reads them. The
// last constructor argument is false here, so the stored step of 0.5 is ignored and 0.001 stays.
TEST(CalcForcesLifecycle, TakesTheFrameOptionsAndSettings)
{
    SolverTestWorld w;
    w.frame.m_bEnableFriction = 1;
    w.settings.Store().SetInt("Settings", "Forces Debug Check Convergence", 0);
    w.settings.Store().SetInt("Settings", "Forces Debug Enable Smart Distribution", 0);
    w.settings.Store().SetString("Settings", "Forces Debug Starting Pixel Movement", "0.5");
    CCalcForces calc(&w.doc, false);
    EXPECT_EQ(calc.m_pDoc, &w.doc);
    EXPECT_EQ(calc.m_pOptions, &w.frame);
    EXPECT_TRUE(calc.m_bEnableFriction);
    EXPECT_FALSE(calc.m_bCheckConvergence);
    EXPECT_FALSE(calc.m_bSmartDistribution);
    // Nothing in this test stores a value for the last of the three switches, so true is what it
    // starts with.
    EXPECT_TRUE(calc.m_bCheckStability);
    // The stored first step is for debug runs only.
    EXPECT_EQ(calc.m_dStartingPixelMovement, 0.001);
    EXPECT_EQ(calc.m_iMaxSeconds, 10);
    // Negative until InitPrecision runs: no difference between two forces can be that small, so
    // GetEqual falls back on exact equality.
    EXPECT_EQ(calc.m_dPrecisionConstant, -1.0);
    // The start lies one past the stop, so no iteration number fits between the two.
    EXPECT_EQ(calc.m_iDebugStartIteration, 4001);
    EXPECT_EQ(calc.m_iDebugStopIteration, 4000);
    EXPECT_EQ(calc.m_pDebugFile, nullptr);
    EXPECT_TRUE(w.messages.shown.empty());
}

// A missing document alone leaves the options null, even though the world's frame is active at
// that point. The inner block then takes the frame away while the document is there.
TEST(CalcForcesLifecycle, NoDocumentOrFrameIsReported)
{
    SolverTestWorld w;
    CCalcForces noDoc(nullptr, false);
    EXPECT_EQ(noDoc.m_pOptions, nullptr);
    EXPECT_TRUE(w.Shown("pDoc is null."));
    {
        kvtest::CWorldFrameScope none(nullptr);
        CCalcForces noFrame(&w.doc, false);
        EXPECT_EQ(noFrame.m_pOptions, nullptr);
    }
    // With no frame nothing is cleared or balanced through it, and nothing breaks.
    noDoc.ClearAllForces(true);
    EXPECT_TRUE(noDoc.BalanceRopeSegmentsAll());
}

// The limit is clamped both ways: a stored 601 reads as 600, and StoreMaxSeconds(601) writes 600.
// The raw value has to be put in the store first, since StoreMaxSeconds overwrites it.
TEST(CalcForcesLifecycle, MaxSecondsStayBetween5And600)
{
    SolverTestWorld w;
    struct
    {
        int iStored;
        int iRead;
    } cases[] = {{0, 5}, {-3, 5}, {4, 5}, {5, 5}, {10, 10}, {600, 600}, {601, 600}};
    for (const auto& c : cases)
    {
        w.settings.Store().SetInt("Settings", "Forces Max Seconds", c.iStored);
        EXPECT_EQ(CCalcForces::ReadMaxSeconds(), c.iRead) << c.iStored;
        EXPECT_EQ(CCalcForces(&w.doc, false).m_iMaxSeconds, c.iRead);
        CCalcForces::StoreMaxSeconds(c.iStored);
        // The fallback of -1 lies outside 5 to 600, so a value that was never written cannot pass
        // as a clamped one.
        EXPECT_EQ(w.settings.Store().GetInt("Settings", "Forces Max Seconds", -1), c.iRead);
    }
}

// Every figure is given a non-zero value first, so that a reset left out shows up. The argument of
// ClearAllForces decides only about the loaded segment number here: false keeps the 3, true sets
// it to -1.
TEST(CalcForcesLifecycle, ClearingResetsItemsRopesAndTheRunningFigures)
{
    SolverTestWorld w;
    CTool* pA = w.Gear("anchor", 100, 100, 0, true);
    CTool* pL = w.Gear("load", 100, 300, 50);
    CRope* pRope = w.Rope({pA, pL});
    pRope->m_aRopeConnection[0].m_dTension = 40;
    pL->m_iPullerLoadedSegmentNumber = 3;
    pL->m_iMoveDirection = 'D';
    CCalcForces calc(&w.doc, false);
    calc.m_dSystemNetForce = 7;
    calc.m_dNetForceMovingAverage = 7;
    calc.m_dMinConvergenceNF = 7;
    calc.m_dLastPullerForce = 7;
    calc.ClearAllForces(false);
    EXPECT_EQ(pRope->m_aRopeConnection[0].m_dTension, 0);
    EXPECT_EQ(pL->m_iMoveDirection, 0);
    EXPECT_EQ(pL->m_iPullerLoadedSegmentNumber, 3);
    EXPECT_EQ(pL->m_dMoveStep, 0.001);
    EXPECT_EQ(calc.m_dSystemNetForce, 0);
    EXPECT_EQ(calc.m_dNetForceMovingAverage, 0);
    // The running minimum restarts at the largest force, so that the first net force compared with
    // it can become the new minimum.
    EXPECT_EQ(calc.m_dMinConvergenceNF, CCalcForces::LARGEST_FORCE);
    EXPECT_EQ(calc.m_dLastPullerForce, CCalcForces::NO_PULLER_FORCE);
    calc.ClearAllForces(true);
    EXPECT_EQ(pL->m_iPullerLoadedSegmentNumber, -1);
}

TEST(CalcForcesEquality, FirstRuleThatHoldsDecides)
{
    SolverTestWorld w;
    CCalcForces calc(&w.doc, false);
    // Before the precision is set only exact equality holds.
    EXPECT_TRUE(calc.GetEqual(3, 3));
    // The two differ by only 1e-7, which is still unequal while no tolerance is set.
    EXPECT_FALSE(calc.GetEqual(3, 3.0000001));
    calc.m_dPrecisionPercent = 1e-4;
    calc.m_dPrecisionConstant = 0.005;
    struct
    {
        double a, b;
        bool bEqual;
    } cases[] = {
        {0, 0, true},          {0, 0.004, true},     {0, -0.004, true},   {0, 0.006, false},
        {1000, 1000.09, true}, {1000, 1000.2, false}, {-500, -500.04, true}, {-1, 1, false},
    };
    // Near zero the constant decides: 0.004 is within 0.005, 0.006 is not. For large forces the
    // share does: 1000 allows 0.1, so 0.09 passes and 0.2 fails. The share is taken of the
    // magnitude, so -500 allows 0.05 and -500.04 passes.
    for (const auto& c : cases)
        EXPECT_EQ(calc.GetEqual(c.a, c.b), c.bEqual) << c.a << " " << c.b;
    calc.m_dPrecisionPercent = 0;
    // Without the share only the constant 0.005 is left, and 0.09 exceeds it.
    EXPECT_FALSE(calc.GetEqual(1000, 1000.09));
}

// Weights of zero don't count: of 5000, 1000 and 0 the 1000 decides and gives 0.005. With no
// weight at all the constant is 1.0. It doesn't grow in proportion, as 100 times the weight gives
// 50 times the constant.
TEST(CalcForcesEquality, PrecisionFollowsTheLightestWeight)
{
    struct
    {
        std::vector<double> weights;
        double dConstant;
    } cases[] = {{{}, 1.0}, {{0}, 1.0}, {{10}, 1e-4}, {{1000}, 0.005}, {{5000, 1000, 0}, 0.005}};
    for (const auto& c : cases)
    {
        SolverTestWorld w;
        for (double d : c.weights)
            w.Gear("g", 100, 100, d);
        CCalcForces calc(&w.doc, false);
        calc.InitPrecision();
        EXPECT_EQ(calc.m_dPrecisionPercent, 1e-4);
        EXPECT_DOUBLE_EQ(calc.m_dPrecisionConstant, c.dConstant);
    }
}

// Upward forces are negative and downward ones positive. The rope pulls up with 60, while the
// weight of 100 and the link's 15 add up to 115 down, which leaves 55.
TEST(CalcForcesNetForce, RopesLinksAndWeightAddUp)
{
    SolverTestWorld w;
    CTool* pA = w.Gear("anchor", 100, 100, 0, true);
    CTool* pL = w.Gear("load", 100, 300, 100);
    CTool* pC = w.Gear("carabiner", 100, 350);
    CRope* pRope = w.Rope({pA, pL});
    SolverTestWorld::Join(pL, pC);
    pRope->m_aRopeConnection[0].m_dTension = 60;
    pL->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_dForceV = 15;
    pL->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_dForceH = 4;
    CCalcForces calc(&w.doc, false);
    double up = 0, down = 0, left = 0, right = 0;
    EXPECT_DOUBLE_EQ(calc.GetNetForce(pL, &up, &down, &left, &right), 55);
    EXPECT_DOUBLE_EQ(up, -60);
    EXPECT_DOUBLE_EQ(down, 115);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);   // horizontal link forces count only with horizontal forces on
    // The solver reads this option through its pointer to the frame, so switching it after
    // construction takes effect on the next call. The link's 4 then joins the 55 at a right angle.
    w.frame.m_bCalcHorizontalForces = 1;
    EXPECT_DOUBLE_EQ(calc.GetNetForce(pL, nullptr, nullptr, nullptr, &right), std::sqrt(55.0 * 55 + 16));
    EXPECT_DOUBLE_EQ(right, 4);
    w.frame.m_bCalcHorizontalForces = 0;
    // A locked item gives no link forces, only its rope and weight.
    pL->m_bLocked = true;
    // Weight 100 less tension 60; the link's 15 is left out.
    EXPECT_DOUBLE_EQ(calc.GetNetForce(pL), 40);
    EXPECT_EQ(calc.GetNetForce(nullptr), 0);
    EXPECT_TRUE(w.Shown("pTool is null."));
}

// Members are summed by magnitude, so -3 and 3 give 6 and cannot hide each other, while the signed
// up and down totals still cancel to 0. The third item shares the rope but isn't linked, so its
// weight of 9 stays out.
TEST(CalcForcesNetForce, GroupAddsTheMembersMagnitudes)
{
    SolverTestWorld w;
    CTool* pA = w.Gear("a", 100, 100);
    CTool* pB = w.Gear("b", 100, 150);
    CTool* pC = w.Gear("apart", 300, 150, 9);
    SolverTestWorld::Join(pA, pB);
    pA->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_dForceV = -3;
    pB->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_dForceV = 3;
    // Gear without ropes takes part only through links to gear that does; give both a rope slot.
    w.Rope({pA, pC});
    CCalcForces calc(&w.doc, false);
    double up = 0, down = 0;
    EXPECT_DOUBLE_EQ(calc.GetLinkedNetForce(pA, &up, &down), 6);
    EXPECT_DOUBLE_EQ(up + down, 0);
}

TEST(CalcForcesKeys, TypedCharacterAsksToCancelAndOtherKeysWait)
{
    SolverTestWorld w;
    // The key queue outlives a single test, so it is emptied here and again at the end, to keep
    // keys from leaking between tests.
    KvTakeHeldKeyMessages();
    KvQueueKeyMessage({false, 0, 65});
    KvQueueKeyMessage({true, L' ', 0});
    // A space is a typed character too, but it raises no question.
    EXPECT_FALSE(KvGetCancelOnKeypress("Cancel calculations?"));
    EXPECT_TRUE(w.messages.shown.empty());
    KvQueueKeyMessage({true, L'x', 0});
    w.messages.answers = {IDYES};
    EXPECT_TRUE(KvGetCancelOnKeypress("Cancel calculations?"));
    EXPECT_EQ(w.messages.LastText(), "Cancel calculations?");
    // The key that was not a typed character is still waiting for after the calculation.
    EXPECT_EQ(KvCountQueuedKeyMessages(), 1);
    KvTakeHeldKeyMessages();
}

}
