// The two gear passes: gear sharing its net force over its links, and groups putting theirs into
// the rope segments that hold them.
#include "forces/SolverTestWorld.h"
#include "foundation/ToskerMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using kvtest::SolverTestWorld;

namespace {

TEST(CalcForcesGearToGear, NetForceIsSharedOverTheLinks)
{
    SolverTestWorld w;
    CTool* pTop = w.Gear("top", 100, 100);
    CTool* pMid = w.Gear("middle", 100, 150, 10);
    CTool* pSide = w.Gear("side", 150, 150);
    SolverTestWorld::Join(pMid, pTop);
    SolverTestWorld::Join(pMid, pSide);
    // Each needs a rope to take part; one rope through the two outer items does.
    w.Rope({pTop, pSide});
    CCalcForces calc(&w.doc, false);
    calc.InitPrecision();
    EXPECT_FALSE(calc.DistributeGearToGear(pMid, 0, 10, 0, 0));
    for (CTool* pOther : {pTop, pSide})
    {
        int ls = -1, link = -1;
        ASSERT_TRUE(pMid->m_oLinkspots.GetLinkNumbersFromToolID(pOther->m_lID, &ls, &link));
        EXPECT_DOUBLE_EQ(pMid->m_oLinkspots.m_aLinkspot[ls].m_aLink[link].m_dForceV, -5);
        ASSERT_TRUE(pOther->m_oLinkspots.GetLinkNumbersFromToolID(pMid->m_lID, &ls, &link));
        EXPECT_DOUBLE_EQ(pOther->m_oLinkspots.m_aLinkspot[ls].m_aLink[link].m_dForceV, 5);
        EXPECT_EQ(pOther->m_oLinkspots.m_aLinkspot[ls].m_aLink[link].m_dForceH, 0);
    }
    EXPECT_DOUBLE_EQ(calc.GetNetForce(pMid), 0);
    // Balanced within the precision still counts as balanced; nowhere to put it too.
    EXPECT_TRUE(calc.DistributeGearToGear(pMid, -10, 10.00001, 0, 0));
    CTool* pAlone = w.Gear("alone", 400, 400, 50);
    EXPECT_TRUE(calc.DistributeGearToGear(pAlone, 0, 50, 0, 0));
    EXPECT_TRUE(calc.DistributeGearToGear(nullptr, 0, 1, 0, 0));
}

struct FanWorld : SolverTestWorld
{
    // A 100 N load hanging in two ropes, one straight up and one at iAngle.
    explicit FanWorld(double dAngle)
    {
        pL = Gear("load", 300, 400, 100);
        pA1 = Gear("anchor 1", 300, 100, 0, true);
        const double rad = DegreesToRadians(dAngle);
        pA2 = Gear("anchor 2", 300 + 200 * std::sin(rad), 400 - 200 * std::cos(rad), 0, true);
        pR1 = Rope({pA1, pL});
        pR2 = Rope({pL, pA2});
    }
    CTool* pL;
    CTool* pA1;
    CTool* pA2;
    CRope* pR1;
    CRope* pR2;
};

TEST(CalcForcesGearToRopes, DumbAndSmartShares)
{
    struct
    {
        double dAngle;
        bool bHorizontal;
        bool bSmart;
        double dAdd1, dAdd2;
    } cases[] = {
        {60, true, true, 72, 36},
        {60, true, false, 45, 45},
        {60, false, true, 45, 45},   // without rope angles both directions are dumb
        {90, true, true, 90, 0},     // a level segment takes no vertical share
    };
    for (const auto& c : cases)
    {
        FanWorld w(c.dAngle);
        w.frame.m_bCalcHorizontalForces = c.bHorizontal;
        CCalcForces calc(&w.doc, false);
        calc.m_bSmartDistribution = c.bSmart;
        calc.ClearAllForces(true);
        calc.InitPrecision();
        EXPECT_FALSE(calc.BalanceGearToRopesAll());
        EXPECT_NEAR(SolverTestWorld::T(w.pR1, 0), c.dAdd1, 1e-6) << c.dAngle << c.bHorizontal << c.bSmart;
        EXPECT_NEAR(SolverTestWorld::T(w.pR2, 0), c.dAdd2, 1e-6) << c.dAngle << c.bHorizontal << c.bSmart;
        EXPECT_EQ(w.pL->m_iMoveDirection, 'D');
    }
}

// A load on one slanted rope, kept from sliding under its anchor: the rope cannot take the
// sideways pull off the load without giving up the weight it carries, so it carries the weight
// and the sideways pull waits for the load to move.
TEST(CalcForcesGearToRopes, AGroupOnOneRopeKeepsItsLoadWhileItPullsSideways)
{
    SolverTestWorld w;
    const double rad = DegreesToRadians(10);
    CTool* pL = w.Gear("load", 300, 400, 100);
    CTool* pA = w.Gear("anchor", 300 + 200 * std::sin(rad), 400 - 200 * std::cos(rad), 0, true);
    CRope* pRope = w.Rope({pL, pA});
    w.frame.m_bCalcHorizontalForces = 1;
    CCalcForces calc(&w.doc, false);
    calc.m_bEnableGearMovement = false;
    calc.ClearAllForces(true);
    calc.InitPrecision();
    for (int i = 0; i < 12; ++i)
        calc.BalanceGearToRopesAll();
    const double dHolds = 100 / std::cos(rad);
    EXPECT_NEAR(SolverTestWorld::T(pRope, 0), dHolds, dHolds * 1e-6);
    // Sideways it stays unbalanced: the pass never calls it balanced.
    EXPECT_FALSE(calc.BalanceGearToRopesAll());
    EXPECT_NEAR(SolverTestWorld::T(pRope, 0), dHolds, dHolds * 1e-6);
}

TEST(CalcForcesGearToRopes, NineTenthsPerPassAndEveryLevelSegmentGuarded)
{
    FanWorld w(0);
    CCalcForces calc(&w.doc, false);
    calc.InitPrecision();
    w.pR2->m_aRopeConnection[0].m_dTension = 0;
    EXPECT_FALSE(calc.BalanceGearToRopesAll());
    EXPECT_NEAR(SolverTestWorld::T(w.pR1, 0) + SolverTestWorld::T(w.pR2, 0), 90, 1e-9);
    EXPECT_FALSE(calc.BalanceGearToRopesAll());
    EXPECT_NEAR(SolverTestWorld::T(w.pR1, 0) + SolverTestWorld::T(w.pR2, 0), 99, 1e-9);

    // Both segments level: a smart vertical share would divide 0 by 0; nothing is added.
    SolverTestWorld level;
    CTool* pL = level.Gear("load", 300, 400, 100);
    CTool* pA = level.Gear("a", 100, 400, 0, true);
    CTool* pB = level.Gear("b", 500, 400, 0, true);
    CRope* pRope = level.Rope({pA, pL, pB});
    level.frame.m_bCalcHorizontalForces = 1;
    CCalcForces smart(&level.doc, false);
    smart.ClearAllForces(true);
    smart.InitPrecision();
    EXPECT_FALSE(smart.BalanceGearToRopesAll());
    for (int s : {0, 1})
    {
        EXPECT_TRUE(std::isfinite(SolverTestWorld::T(pRope, s)));
        EXPECT_EQ(SolverTestWorld::T(pRope, s), 0);
    }
}

TEST(CalcForcesGearToRopes, AnchoredGroupsAndOrphansAreSkipped)
{
    SolverTestWorld w;
    CTool* pA = w.Gear("anchor", 300, 100, 0, true);
    CTool* pC = w.Gear("carabiner", 300, 130, 20);
    CTool* pOrphan = w.Gear("orphan", 600, 600, 30);
    CTool* pL = w.Gear("load", 300, 400, 100);
    SolverTestWorld::Join(pA, pC);
    CRope* pRope = w.Rope({pC, pL});
    CCalcForces calc(&w.doc, false);
    calc.InitPrecision();
    calc.BalanceGearToRopesAll();
    // Only the load pulled on the rope; the carabiner hangs from the anchor.
    EXPECT_NEAR(SolverTestWorld::T(pRope, 0), 90, 1e-9);
    EXPECT_EQ(pC->m_iMoveDirection, 0);
    EXPECT_EQ(pOrphan->m_iMoveDirection, 0);
}

}

namespace {

TEST(CalcForcesGearToRopes, HeldPullerSegmentTakesTheForcedForce)
{
    SolverTestWorld w;
    CTool* pL = w.Gear("load", 300, 400, 1000);
    CTool* pA = w.Gear("anchor", 300, 100, 0, true);
    CTool* pPuller = w.Gear("hand", 360, 300);
    CRope* pRope = w.Rope({pPuller, pA, pL});
    pPuller->m_bIsPuller = true;
    pPuller->m_iPullerMovement = PULLER_PULLING;
    pPuller->m_bPullerSegmentFound = true;
    pPuller->m_iPullerLoadedSegmentNumber = 0;
    CCalcForces calc(&w.doc, false);
    calc.InitPrecision();
    calc.m_bForcePullerSeg = true;
    calc.m_dForcedPullerSegForce = 300;
    EXPECT_FALSE(calc.BalanceGearToRopesAll());
    // Held at 300 N, then the free puller's own pull went back into its segment (nine tenths of
    // 300 N), while the load took nine tenths of its weight.
    EXPECT_NEAR(SolverTestWorld::T(pRope, 0), 30, 1e-9);
    EXPECT_NEAR(SolverTestWorld::T(pRope, 1), 900, 1e-9);

    // A puller that is an anchor itself keeps its forces and distributes nothing.
    pPuller->m_bIsAnchor = true;
    pRope->m_aRopeConnection[0].m_dTension = 50;
    pRope->m_aRopeConnection[1].m_dTension = 1000;
    calc.m_dForcedPullerSegForce = 50;
    EXPECT_TRUE(calc.BalanceGearToRopesAll());
    EXPECT_EQ(SolverTestWorld::T(pRope, 0), 50);
    EXPECT_EQ(w.TakeAssertions(), 0);
}

}

namespace {

TEST(CalcForcesZeroing, CompressionAndForcesBelowTheToleranceBecomeZero)
{
    SolverTestWorld w;
    CTool* pA = w.Gear("a", 100, 100, 0, true);
    CTool* pB = w.Gear("b", 100, 300, 10);   // tolerance 20 x 1e-4
    CTool* pC = w.Gear("c", 100, 500);
    CRope* pRope = w.Rope({pA, pB, pC});
    SolverTestWorld::Join(pB, pC);
    CLink& link = pB->m_oLinkspots.m_aLinkspot[0].m_aLink[0];
    link.m_dForceV = 0.0019;
    link.m_dForceH = 0.5;
    pRope->m_aRopeConnection[0].m_dTension = -4;
    pRope->m_aRopeConnection[1].m_dTension = 0.0015;
    CCalcForces calc(&w.doc, false);
    calc.InitPrecision();
    calc.ZeroCompressedConnections();
    EXPECT_EQ(SolverTestWorld::T(pRope, 0), 0);
    EXPECT_EQ(SolverTestWorld::T(pRope, 1), 0.0015);
    calc.SetNearZeroForcesToZero();
    EXPECT_EQ(SolverTestWorld::T(pRope, 1), 0);
    EXPECT_EQ(link.m_dForceV, 0);
    EXPECT_EQ(link.m_dForceH, 0.5);
}

}
