// Whole calculations with horizontal forces on real ropes: gear slides to where the horizontal
// forces balance and the tensions are those of the statics of the shape it settles in.
#include "forces/GearMovementTestWorld.h"

#include "foundation/TextFile.h"
#include "scene/SceneBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using kvtest::RealRopeWorld;

namespace {

// A tensioned span: a rope between two anchors at the same height, a carriage on it carrying the
// load, started at x.
struct SpanWorld : RealRopeWorld
{
    explicit SpanWorld(double x, double dWeight = 1000)
    {
        pLeft = Gear("left anchor", 100, 100, 0, true);
        pCarriage = Gear("carriage", x, 200, dWeight);
        pRight = Gear("right anchor", 500, 100, 0, true);
        pRope = Rope({pLeft, pCarriage, pRight});
    }
    CTool* pLeft;
    CTool* pCarriage;
    CTool* pRight;
    CRope* pRope;
};

TEST(GearMovementSystems, CarriageOnASpanMovesToTheMiddleWithTheStaticsTension)
{
    for (double x : {300.0, 200.0, 430.0})
    {
        SpanWorld w(x);
        CCalcForces& calc = w.Calculate();
        ASSERT_TRUE(calc.m_bSolved) << x;
        EXPECT_NEAR(RealRopeWorld::CentreX(w.pCarriage), 300, 1.0) << x;
        // Sag of 100 over a half span of 200: T = W / (2 sin theta).
        const double dTheta = std::atan2(100.0, 200.0);
        const double dExpected = 1000 / (2 * std::sin(dTheta));
        EXPECT_NEAR(RealRopeWorld::T(w.pRope, 0), dExpected, dExpected * 0.01) << x;
        EXPECT_NEAR(RealRopeWorld::T(w.pRope, 1), dExpected, dExpected * 0.01) << x;
        EXPECT_EQ(w.frame.m_bCalcHorizontalForces, 1);
        EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
    }
}


TEST(GearMovementSystems, AsymmetricSpanSettlesWhereBothSidesLeanAlike)
{
    RealRopeWorld w;
    CTool* pHigh = w.Gear("high anchor", 100, 100, 0, true);
    CTool* pCarriage = w.Gear("carriage", 200, 300, 1000);
    CTool* pLow = w.Gear("low anchor", 500, 200, 0, true);
    CRope* pRope = w.Rope({pHigh, pCarriage, pLow});
    ASSERT_TRUE(w.Calculate().m_bSolved);
    // Equal tensions balance sideways when dx / dy is the same on both sides: 200 and 100 below
    // the anchors, 400 apart, so 266.7 and 133.3 across; cos of the lean is 0.6.
    EXPECT_NEAR(RealRopeWorld::CentreX(pCarriage), 100 + 800.0 / 3, 1.0);
    EXPECT_NEAR(RealRopeWorld::T(pRope, 0), 1000 / 1.2, 1000 / 1.2 * 0.01);
    EXPECT_NEAR(RealRopeWorld::T(pRope, 1), 1000 / 1.2, 1000 / 1.2 * 0.01);
}

TEST(GearMovementSystems, PulleyOfA2to1HangsUnderTheMiddleOfItsRopes)
{
    RealRopeWorld w;
    CTool* pA = w.Gear("anchor", 250, 100, 0, true);
    CTool* pP = w.Gear("pulley", 600, 400, 1000);
    CTool* pH = w.Gear("haul", 350, 100, 0, true);
    CRope* pRope = w.Rope({pA, pP, pH});
    ASSERT_TRUE(w.Calculate().m_bSolved);
    EXPECT_NEAR(RealRopeWorld::CentreX(pP), 300, 1.0);
    const double dExpected = 500 / std::cos(std::atan2(50.0, 300.0));
    EXPECT_NEAR(RealRopeWorld::T(pRope, 0), dExpected, dExpected * 0.01);
    EXPECT_NEAR(RealRopeWorld::T(pRope, 1), dExpected, dExpected * 0.01);
    // What moved is one undo step after the one taken before the tests.
    EXPECT_TRUE(w.calc->m_bPositionsChanged);
}

TEST(GearMovementSystems, LoadLinkedUnderACarriageTravelsWithIt)
{
    RealRopeWorld w;
    CTool* pLeft = w.Gear("left anchor", 100, 100, 0, true);
    CTool* pCarriage = w.Gear("carriage", 180, 200);
    CTool* pLoad = w.Gear("load", 180, 240, 800);
    CTool* pRight = w.Gear("right anchor", 500, 100, 0, true);
    RealRopeWorld::Join(pCarriage, pLoad);
    CRope* pRope = w.Rope({pLeft, pCarriage, pRight});
    ASSERT_TRUE(w.Calculate().m_bSolved);
    EXPECT_NEAR(RealRopeWorld::CentreX(pCarriage), 300, 1.0);
    EXPECT_NEAR(RealRopeWorld::CentreX(pLoad) - RealRopeWorld::CentreX(pCarriage), 0, 1e-9);
    const double dExpected = 800 / (2 * std::sin(std::atan2(100.0, 200.0)));
    EXPECT_NEAR(RealRopeWorld::T(pRope, 0), dExpected, dExpected * 0.01);
}

// A locked carriage cannot reach the middle: the user is asked before it is unlocked.
TEST(GearMovementSystems, LockedCarriageMovesOnlyAfterTheUserAgrees)
{
    struct
    {
        std::deque<int> answers;
        bool bSolved;
        bool bMoved;
    } cases[] = {
        {{IDYES}, true, true},          // unlock
        {{IDNO, IDYES}, true, false},   // keep it locked, without rope angles
        {{IDNO, IDNO}, false, false},   // neither
    };
    for (const auto& c : cases)
    {
        SpanWorld w(200);
        w.pCarriage->m_bLocked = true;
        w.messages.answers = c.answers;
        CCalcForces& calc = w.Calculate();
        ASSERT_FALSE(w.messages.shown.empty());
        EXPECT_TRUE(w.messages.shown[0].text.Contains("Should Kelvane unlock gear that needs to be moved?"));
        EXPECT_EQ(calc.m_bSolved, c.bSolved);
        EXPECT_EQ(w.pCarriage->m_bLocked, !c.bMoved);
        if (c.bMoved)
        {
            EXPECT_NEAR(RealRopeWorld::CentreX(w.pCarriage), 300, 1.0);
        }
        else
        {
            EXPECT_EQ(RealRopeWorld::CentreX(w.pCarriage), 200);
        }
        EXPECT_EQ(w.frame.m_bCalcHorizontalForces, 1);
    }
}

// Movement marks last until the forces are cleared, not to the end of a test: a later test counts
// from iteration 0 again, so a group marked on that number waits one iteration, then moves; the
// test still solves at the same place.
TEST(GearMovementSystems, MovementMarksLastUntilTheForcesAreCleared)
{
    SpanWorld w(200);
    CCalcForces& calc = w.Solver();
    ASSERT_TRUE(calc.RunTest("Plain V&H"));
    w.pCarriage->m_dMoveMark = 0;
    w.pCarriage->m_ptPosition.Offset(-60, 0);
    w.pRope->CalculateConnectionPoints();
    calc.m_pDebugFile = std::make_unique<CCalcDebugFile>();
    calc.m_bDebugText = true;
    // Only the new test's first iteration is written.
    calc.m_iDebugStartIteration = calc.m_iTotalIterations + 1;
    calc.m_iDebugStopIteration = calc.m_iTotalIterations + 1;
    ASSERT_TRUE(calc.RunTest("Plain V&H"));
    const wxString sFirstIteration = calc.m_pDebugFile->GetText();
    EXPECT_TRUE(sFirstIteration.Contains("carriage has already moved on iteration 0. Skipping.")) << sFirstIteration;
    EXPECT_FALSE(sFirstIteration.Contains("Marked carriage as having been moved")) << sFirstIteration;
    EXPECT_NEAR(RealRopeWorld::CentreX(w.pCarriage), 300, 1.0);
    calc.ClearAllForces(false);
    EXPECT_EQ(w.pCarriage->m_dMoveMark, -1.0);
}

}

namespace {

// The same span with the starter gear, built by a scene: the rope is tied to carabiners on two
// anchors, the load hangs from a carabiner on a pulley that runs on the rope.
const char* const kGearSpan = "gear a1 QPX-Anchor.kqd 100 60\n"
                              "gear b1 QPX-Carabiner.kqd 100 140\n"
                              "gear k1 QPX-Figure-Eight-Loop.kqd 100 220 rotation=180\n"
                              "link b1 a1\nlink k1 b1\n"
                              "gear a2 QPX-Anchor.kqd 700 60\n"
                              "gear b2 QPX-Carabiner.kqd 700 140\n"
                              "gear k2 QPX-Figure-Eight-Loop.kqd 700 220 rotation=180\n"
                              "link b2 a2\nlink k2 b2\n"
                              "gear load QPX-Load.kqd 250 700 weight=1000N\n"
                              "gear bl QPX-Carabiner.kqd 250 620\n"
                              "gear pulley QPX-Pulley.kqd 250 520 rotation=180 friction=0\n"
                              "link bl load\nlink pulley bl\n"
                              "rope main k1 pulley k2\n";

TEST(GearMovementSystems, StarterGearSpanSettlesWithTheStaticsTension)
{
    RealRopeWorld w;
    CSceneBuilder builder(w.doc, {GetStarterGearFolder()});
    ASSERT_TRUE(builder.BuildText(kGearSpan)) << builder.GetError();
    SettleRopeContacts(w.doc);
    w.messages.shown.clear();
    CTool* pPulley = builder.Find("pulley");
    CTool* pLoad = builder.Find("load");
    CRope* pRope = builder.FindRope("main");
    ASSERT_TRUE(pPulley && pLoad && pRope);
    const double dLoadOffset = pLoad->m_ptPosition.m_dX - pPulley->m_ptPosition.m_dX;
    const double dWeight = pLoad->m_dWeight + builder.Find("bl")->m_dWeight + pPulley->m_dWeight;

    ASSERT_TRUE(w.Calculate().m_bSolved) << w.messages.LastText();
    // Both knots hang 600 apart, the pulley's sheave halfway between them.
    const GPoint ptK1 = pRope->m_aRopeConnection[0].m_gsOut.m_gStart;
    const GPoint ptK2 = pRope->m_aRopeConnection[2].m_gsIn.m_gStart;
    const GPoint ptIn = pRope->m_aRopeConnection[1].m_gsIn.m_gStart;
    const GPoint ptOut = pRope->m_aRopeConnection[1].m_gsOut.m_gStart;
    EXPECT_NEAR((ptIn.m_dX + ptOut.m_dX) / 2, (ptK1.m_dX + ptK2.m_dX) / 2, 1.0);
    EXPECT_EQ(pLoad->m_ptPosition.m_dX - pPulley->m_ptPosition.m_dX, dLoadOffset) << "the load went with it";
    // T = W / (2 sin theta), theta the rope's angle below the horizontal on the way in.
    const double dTheta = std::atan2(ptIn.m_dY - ptK1.m_dY, ptIn.m_dX - ptK1.m_dX);
    const double dExpected = dWeight / (2 * std::sin(dTheta));
    EXPECT_NEAR(RealRopeWorld::T(pRope, 0), dExpected, dExpected * 0.01);
    EXPECT_NEAR(RealRopeWorld::T(pRope, 1), dExpected, dExpected * 0.01);
}

}
