// The rope-segment pass: two segments meeting at an item move toward each other until their
// difference is what the item's friction holds.
#include "forces/SolverTestWorld.h"

#include <gtest/gtest.h>

using kvtest::SolverTestWorld;

namespace {

// One rope with exactly two segments, which meet at pP. Each test loads them by hand, runs the
// pass once and reads both tensions back, so no load or solver loop interferes with the sums.
struct PairWorld : SolverTestWorld
{
    PairWorld()
    {
        pA = Gear("anchor", 100, 100, 0, true);
        // The pulley has to be held for its friction to count. Clearing m_bIsAnchor, as the
        // FREE_PULLEY case does, makes the same friction hold nothing.
        pP = Gear("pulley", 200, 300, 0, true);
        pB = Gear("anchor", 300, 100, 0, true);
        pRope = Rope({pA, pP, pB});
    }
    void SetTensions(double a, double b)
    {
        // Connection i carries the tension of the segment from item i to item i + 1, so the third
        // connection has no entry to set here.
        pRope->m_aRopeConnection[0].m_dTension = a;
        pRope->m_aRopeConnection[1].m_dTension = b;
    }
    CTool* pA;
    CTool* pP;
    CTool* pB;
    CRope* pRope;
};

TEST(CalcForcesRopeSegments, FrictionHoldsItsShareOfTheLargerTension)
{
    struct
    {
        double dFriction;
        bool bEnable;
        bool bDescender;
        double a, b;
        double newA, newB;
        // The result tells how the pass found the segments, not how it left them: 100 and 60 end
        // equal at 80 yet give false. A difference within the precision gives true although it is
        // still evened out.
        bool bBalanced;
    } cases[] = {
        {0.0, true, false, 100, 60, 80, 80, false},
        {0.25, true, false, 100, 60, 92.5, 67.5, false},
        {0.25, true, false, 60, 100, 67.5, 92.5, false},
        {0.5, true, false, 100, 60, 100, 60, true},
        {-1, true, false, 100, 60, 80, 80, false},          // no friction set
        {0.25, false, false, 100, 60, 80, 80, false},       // friction off
        {0.25, false, true, 100, 60, 92.5, 67.5, false},    // a descender holds all the same
        {0.0, true, false, 50, 50, 50, 50, true},           // identical
        {0.0, true, false, -20, 40, 10, 10, false},
        {0.0, true, false, 1000, 1000.05, 1000.025, 1000.025, true},   // within the precision
    };
    for (const auto& c : cases)
    {
        PairWorld w;
        w.frame.m_bEnableFriction = c.bEnable;
        w.pP->m_dFriction = c.dFriction;
        w.pP->m_bIsDescendingDevice = c.bDescender;
        w.SetTensions(c.a, c.b);
        CCalcForces calc(&w.doc, false);
        calc.InitPrecision();
        EXPECT_EQ(calc.BalanceRopeSegmentsAll(), c.bBalanced) << c.dFriction << " " << c.a << " " << c.b;
        EXPECT_DOUBLE_EQ(SolverTestWorld::T(w.pRope, 0), c.newA) << c.dFriction << " " << c.a;
        EXPECT_DOUBLE_EQ(SolverTestWorld::T(w.pRope, 1), c.newB) << c.dFriction << " " << c.b;
    }
}

TEST(CalcForcesRopeSegments, ItemsThatHoldEverythingKeepTheirSegmentsApart)
{
    enum Kind
    {
        KNOT,
        END_ONLY,
        RATCHET_LOCKED,
        FREE_PULLEY
    };
    struct
    {
        Kind kind;
        double newA, newB;
        bool bBalanced;
    } cases[] = {
        {KNOT, 100, 60, true},
        {END_ONLY, 100, 60, true},
        {RATCHET_LOCKED, 100, 60, true},
        // Linked to nothing, weightless, no anchor, one rope: its friction holds nothing.
        {FREE_PULLEY, 80, 80, false},
    };
    for (const auto& c : cases)
    {
        PairWorld w;
        w.frame.m_bEnableFriction = 1;
        CTool* p = w.pP;
        switch (c.kind)
        {
        case KNOT:
            // Friction of 1 holds the whole larger tension, 100, so the difference of 40 stays.
            p->m_dFriction = p->m_dMinimumFriction = p->m_dMaximumFriction = 1.0;
            break;
        case END_ONLY:
            p->m_uiRopeAttribs = RCA_END_OF_ROPE_ONLY;
            break;
        case RATCHET_LOCKED:
            // Tension before above tension after locks a plain ratchet on side 1.
            p->m_iRatchetKind = RATCHET_NORMAL;
            p->m_iRopeRoutingSide = 1;
            // On its own this friction would hold only 10 and leave 85 and 75. Unchanged tensions
            // therefore show that the lock did the holding.
            p->m_dFriction = 0.1;
            break;
        case FREE_PULLEY:
            p->m_bIsAnchor = false;
            // On a held item 0.5 would keep 100 and 60 apart, so 80 and 80 prove that the friction
            // was left out.
            p->m_dFriction = 0.5;
            break;
        }
        w.SetTensions(100, 60);
        CCalcForces calc(&w.doc, false);
        calc.InitPrecision();
        EXPECT_EQ(calc.BalanceRopeSegmentsAll(), c.bBalanced) << c.kind;
        EXPECT_DOUBLE_EQ(SolverTestWorld::T(w.pRope, 0), c.newA) << c.kind;
        EXPECT_DOUBLE_EQ(SolverTestWorld::T(w.pRope, 1), c.newB) << c.kind;
    }
}

// The pairs are visited from the start of the rope, each working on what the previous one left.
// 120, 0, 0 becomes 60, 60, 0 at p1 and then 60, 30, 30 at p2.
TEST(CalcForcesRopeSegments, AChangeTravelsAlongTheRopeInOnePass)
{
    SolverTestWorld w;
    CTool* pA = w.Gear("a", 100, 100, 0, true);
    CTool* p1 = w.Gear("p1", 150, 300, 0, true);
    CTool* p2 = w.Gear("p2", 200, 100, 0, true);
    CTool* pB = w.Gear("b", 250, 300, 0, true);
    CRope* pRope = w.Rope({pA, p1, p2, pB});
    pRope->m_aRopeConnection[0].m_dTension = 120;
    CCalcForces calc(&w.doc, false);
    EXPECT_FALSE(calc.BalanceRopeSegmentsAll());
    EXPECT_DOUBLE_EQ(SolverTestWorld::T(pRope, 0), 60);
    EXPECT_DOUBLE_EQ(SolverTestWorld::T(pRope, 1), 30);
    EXPECT_DOUBLE_EQ(SolverTestWorld::T(pRope, 2), 30);
}

TEST(CalcForcesRopeSegments, NothingToBalanceIsBalanced)
{
    SolverTestWorld w;
    CCalcForces calc(&w.doc, false);
    EXPECT_TRUE(calc.BalanceRopeSegmentsAll());
    CTool* pA = w.Gear("a", 100, 100, 0, true);
    CTool* pL = w.Gear("l", 100, 300, 10);
    // Two items make a single segment, so there is no pair to compare and the pass reports
    // balance.
    CRope* pRope = w.Rope({pA, pL});
    pRope->m_aRopeConnection[0].m_dTension = 5;
    EXPECT_TRUE(calc.BalanceRopeSegmentsAll());
    // A hose is never visited.
    struct Hose : CRope
    {
        bool IsHose() const override { return true; }
    };
    SolverTestWorld w2;
    CTool* pP = w2.Gear("pulley", 200, 300, 0, true);
    CRope* pHose = w2.Add<Hose>();
    w2.Attach(pHose, {w2.Gear("a", 100, 100, 0, true), pP, w2.Gear("b", 300, 100, 0, true)});
    // An ordinary rope here would even out to 50 and 50.
    pHose->m_aRopeConnection[0].m_dTension = 100;
    CCalcForces calcHose(&w2.doc, false);
    EXPECT_TRUE(calcHose.BalanceRopeSegmentsAll());
    EXPECT_EQ(SolverTestWorld::T(pHose, 0), 100);
    EXPECT_EQ(SolverTestWorld::T(pHose, 1), 0);
}

TEST(CalcForcesRopeSegments, LoadedBentSegmentsAreStraightenedEarlyInATest)
{
    // Straightening needs an iteration below 10, a tension above zero and a segment that is no
    // dead tail; the last three rows each break one condition.
    struct
    {
        int iIteration;
        double dTension;
        bool bDeadTail;
        bool bStraightened;
    } cases[] = {{0, 10, false, true}, {9, 10, false, true}, {10, 10, false, false}, {0, 0, false, false},
                 {0, 10, true, false}};
    for (const auto& c : cases)
    {
        PairWorld w;
        CRopeConnection& place = w.pRope->m_aRopeConnection[0];
        // Moving the end of a connection's m_gsOut or m_gsIn away from its start bends the
        // segment. Straightening puts the end back on the start at both connections of the
        // segment.
        place.m_gsOut.m_gEnd.Set(150, 50);
        w.pRope->m_aRopeConnection[1].m_gsIn.m_gEnd.Set(250, 250);
        // Equal tensions leave nothing to even out, so a change of positions can come only from
        // the straightening.
        w.SetTensions(c.dTension, c.dTension);
        // An unheld end that takes only rope ends leaves its segment a dead tail.
        if (c.bDeadTail)
        {
            w.pA->m_bIsAnchor = false;
            w.pA->m_uiRopeAttribs = RCA_END_OF_ROPE_ONLY;
        }
        CCalcForces calc(&w.doc, false);
        calc.m_iIteration = c.iIteration;
        calc.BalanceRopeSegmentsAll();
        const bool bStraight = place.m_gsOut.m_gEnd.m_dX == place.m_gsOut.m_gStart.m_dX &&
                               place.m_gsOut.m_gEnd.m_dY == place.m_gsOut.m_gStart.m_dY;
        EXPECT_EQ(bStraight, c.bStraightened) << c.iIteration << " " << c.dTension;
        EXPECT_EQ(calc.m_bPositionsChanged, c.bStraightened);
        const GSegment& in = w.pRope->m_aRopeConnection[1].m_gsIn;
        EXPECT_EQ(in.m_gEnd.m_dX == in.m_gStart.m_dX, c.bStraightened);
    }
}

TEST(CalcForcesRopeSegments, BrokenArgumentsAreReported)
{
    PairWorld w;
    CCalcForces calc(&w.doc, false);
    int bAnyway = 0;
    EXPECT_FALSE(calc.AreRopeSegsBalanced(nullptr, 0, 0, 1, &bAnyway));
    EXPECT_TRUE(w.Shown("pRope is null."));
    EXPECT_FALSE(calc.AreRopeSegsBalanced(w.pRope, 0, 0, 1, nullptr));
    EXPECT_TRUE(w.Shown("pbBalanceSegsAnyway is null."));
    // Tensions that compare neither way move nothing.
    w.SetTensions(std::nan(""), 5);
    // NaN is neither above nor below 5, so neither direction of transfer is chosen: the answer is
    // false, the flag stays 0 and the 5 survives.
    EXPECT_FALSE(calc.AreRopeSegsBalanced(w.pRope, 0, 0, 1, &bAnyway));
    EXPECT_EQ(bAnyway, 0);
    EXPECT_FALSE(calc.BalanceSegPair(w.pRope, 0, 1, &bAnyway));
    EXPECT_EQ(SolverTestWorld::T(w.pRope, 1), 5);
}

}
