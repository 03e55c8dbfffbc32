// The forces a solved calculation shows: rope segment components by direction, compressed and
// near-zero forces, anchors, the guard against pushing links, the relative cut-off and the two
// sides of an item's tension midline.
#include "forces/SolverTestWorld.h"

#include "foundation/TextFile.h"
#include "foundation/ToskerMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using kvtest::SolverTestWorld;

namespace {

struct DisplayWorld : SolverTestWorld
{
    // A solver for the system as it stands; the precision follows the weights.
    CCalcForces& Calc()
    {
        if (!pCalc)
        {
            pCalc = std::make_unique<CCalcForces>(&doc, false);
            pCalc->InitPrecision();
        }
        return *pCalc;
    }
    // The point 100 units from (x, y) in the direction a (0 up, clockwise).
    static GPoint Toward(double x, double y, double a)
    {
        const double r = DegreesToRadians(a);
        return GPoint(x + 100 * std::sin(r), y - 100 * std::cos(r));
    }
    // Sets a link's force as the force on pFrom, found by the partner's ID.
    static CLink& LinkOf(CTool* pFrom, CTool* pTo)
    {
        for (CLinkspot& ls : pFrom->m_oLinkspots.m_aLinkspot)
            for (int k = 0; k < ls.m_iLinkCount; ++k)
                if (ls.m_aLink[k].m_iToolID == pTo->m_lID)
                    return ls.m_aLink[k];
        ADD_FAILURE() << "no link";
        return pFrom->m_oLinkspots.m_aLinkspot[0].m_aLink[0];
    }
    std::unique_ptr<CCalcForces> pCalc;
};

TEST(DisplayForces, RopeSegmentComponentsFollowTheDirectionAndTheHorizontalOption)
{
    const double s = 1000 * std::sqrt(0.5);
    struct
    {
        double dAngle;
        int bHorizontal;
        double dV;
        double dH;
    } cases[] = {
        // Without rope angles a segment pulls straight up or straight down.
        {0, 0, -1000, 0},
        {45, 0, -1000, 0},
        {90, 0, -1000, 0},   // straight right counts as up
        {135, 0, 1000, 0},
        {180, 0, 1000, 0},
        {270, 0, 1000, 0},   // straight left counts as down
        {300, 0, -1000, 0},
        {0, 1, -1000, 0},
        {45, 1, -s, s},
        {90, 1, 0, 1000},
        {180, 1, 1000, 0},
        {270, 1, 0, -1000},
        {315, 1, -s, -s},
    };
    for (const auto& c : cases)
    {
        DisplayWorld w;
        w.frame.m_bCalcHorizontalForces = c.bHorizontal;
        CTool* pA = w.Gear("a", 500, 500, 0, true);
        const GPoint b = DisplayWorld::Toward(500, 500, c.dAngle);
        CTool* pB = w.Gear("b", b.m_dX, b.m_dY, 1000, true);
        CRope* pRope = w.Rope({pA, pB});
        pRope->m_aRopeConnection[0].m_dTension = 1000;
        pRope->m_oDisplayForces.m_dMidlineForce = 5;
        w.Calc().SetRopeSegDisplayForces(pRope, 0);
        const CForceDisplayRopeSeg& r = pRope->m_aRopeConnection[0].m_oForceDisplay;
        const auto where = ::testing::Message() << c.dAngle << " degrees, horizontal " << c.bHorizontal;
        EXPECT_NEAR(NormalizeAngle(r.m_dAngle + 1e-9), c.dAngle, 1e-6) << where;
        EXPECT_NEAR(r.m_dVForce, c.dV, 1e-6) << where;
        EXPECT_NEAR(r.m_dHForce, c.dH, 1e-6) << where;
        EXPECT_EQ(r.m_dTension, 1000) << where;
        // The rope's own record carries only the mark.
        EXPECT_EQ(pRope->m_oDisplayForces.m_bValid, 1);
        EXPECT_EQ(pRope->m_oDisplayForces.m_dMidlineForce, 0);
    }
}

TEST(DisplayForces, ACompressedSegmentShowsNothingButItsAngle)
{
    DisplayWorld w;
    CTool* pA = w.Gear("a", 500, 500, 0, true);
    CTool* pB = w.Gear("b", 500, 600, 10);
    CTool* pC = w.Gear("c", 400, 600, 0, true);
    CRope* pRope = w.Rope({pA, pB, pC});
    pRope->m_aRopeConnection[0].m_dTension = 10;
    pRope->m_aRopeConnection[1].m_dTension = -250;
    w.Calc().ZeroCompressedConnections();
    for (int s : {0, 1})
        w.Calc().SetRopeSegDisplayForces(pRope, s);
    const CForceDisplayRopeSeg& r = pRope->m_aRopeConnection[1].m_oForceDisplay;
    EXPECT_EQ(r.m_dTension, 0);
    EXPECT_EQ(r.m_dVForce, 0);
    EXPECT_EQ(r.m_dHForce, 0);
    EXPECT_NEAR(r.m_dAngle, 270, 1e-9);
    EXPECT_EQ(pRope->m_aRopeConnection[0].m_oForceDisplay.m_dTension, 10);
}

TEST(DisplayForces, ForcesBelowTheToleranceBecomeZeroAndTheToleranceItselfStays)
{
    for (double dShare : {0.9, -0.9, 1.0, -1.0, 1.5})
    {
        DisplayWorld w;
        CTool* pA = w.Gear("a", 100, 100, 0, true);
        CTool* pB = w.Gear("b", 100, 300, 10);
        CTool* pC = w.Gear("c", 100, 500);
        CRope* pRope = w.Rope({pA, pB});
        SolverTestWorld::Join(pB, pC);
        const double dTolerance = 20 * w.Calc().m_dPrecisionConstant;
        CLink& link = DisplayWorld::LinkOf(pB, pC);
        link.m_dForceV = dShare * dTolerance;
        link.m_dForceH = dShare * dTolerance;
        pRope->m_aRopeConnection[0].m_dTension = dShare * dTolerance;
        w.Calc().SetNearZeroForcesToZero();
        const double dLeft = std::fabs(dShare) < 1 ? 0 : dShare * dTolerance;
        EXPECT_EQ(link.m_dForceV, dLeft) << dShare;
        EXPECT_EQ(link.m_dForceH, dLeft) << dShare;
        EXPECT_EQ(SolverTestWorld::T(pRope, 0), dLeft) << dShare;
    }
}

TEST(DisplayForces, AnAnchorShowsTheWholePullOnIt)
{
    struct
    {
        int bHorizontal;
        bool bLink;
        double dExpected;   // -1: the vertical sum alone
    } cases[] = {
        // One rope straight down and one straight left, 1000 N each.
        {1, false, 1000 * std::numbers::sqrt2},
        // And a link pulling down 300 N and left 40 N.
        {1, true, std::hypot(1300.0, 1040.0)},
        // Without rope angles nothing counts sideways.
        {0, true, -1},
    };
    for (const auto& c : cases)
    {
        DisplayWorld w;
        w.frame.m_bCalcHorizontalForces = c.bHorizontal;
        CTool* pAnchor = w.Gear("anchor", 500, 500, 0, true);
        CTool* pBelow = w.Gear("below", 500, 700, 1000);
        CTool* pLeft = w.Gear("left", 300, 500, 0, true);
        CRope* pDown = w.Rope({pAnchor, pBelow});
        CRope* pSide = w.Rope({pAnchor, pLeft});
        pDown->m_aRopeConnection[0].m_dTension = 1000;
        pSide->m_aRopeConnection[0].m_dTension = 1000;
        if (c.bLink)
        {
            CTool* pHung = w.Gear("hung", 500, 550, 300);
            SolverTestWorld::Join(pAnchor, pHung);
            DisplayWorld::LinkOf(pAnchor, pHung).m_dForceV = 300;
            DisplayWorld::LinkOf(pAnchor, pHung).m_dForceH = -40;
        }
        w.Calc().SetToolDisplayForces(pAnchor);
        const CForceDisplayTool& d = pAnchor->m_oDisplayForces;
        const auto where = ::testing::Message() << "horizontal " << c.bHorizontal << " link " << c.bLink;
        EXPECT_EQ(d.m_bValid, 1) << where;
        EXPECT_EQ(d.m_dGearDownForce, c.bLink ? 300 : 0) << where;
        EXPECT_EQ(d.m_dGearUpForce, 0) << where;
        EXPECT_EQ(d.m_dGearLeftForce, c.bLink && c.bHorizontal ? -40 : 0) << where;
        EXPECT_EQ(d.m_dGearRightForce, 0) << where;
        EXPECT_NEAR(d.m_dRopeDownForce, 1000, 1e-6) << where;
        EXPECT_NEAR(d.m_dRopeLeftForce, c.bHorizontal ? -1000 : 0, 1e-6) << where;
        const double dVertical = d.m_dRopeUpForce + d.m_dGearUpForce + d.m_dGearDownForce + d.m_dRopeDownForce;
        EXPECT_NEAR(d.m_dMidlineForce, c.dExpected < 0 ? std::fabs(dVertical) : c.dExpected, 1e-6) << where;
        EXPECT_EQ(w.TakeAssertions(), 0);
    }
}

TEST(DisplayForces, APushingLinkAtTheItemOrAtTheFarEndOfItsRopesHidesItsForce)
{
    // A ring hangs in a rope from a hook on an anchor; a load is linked below the ring.
    enum Push
    {
        NONE,
        AT_THE_RING,
        AT_THE_FAR_END,
        WITHOUT_ROPES,
    };
    for (Push push : {NONE, AT_THE_RING, AT_THE_FAR_END, WITHOUT_ROPES})
    {
        DisplayWorld w;
        CTool* pAnchor = w.Gear("anchor", 500, 100, 0, true);
        CTool* pHook = w.Gear("hook", 500, 150);
        CTool* pRing = w.Gear("ring", 500, 400);
        CTool* pLoad = w.Gear("load", 500, 450, 1000);
        SolverTestWorld::Join(pAnchor, pHook);
        SolverTestWorld::Join(pRing, pLoad);
        // The rope meets the ring above its midline, the load's link sits below it.
        pRing->UpdateMidlineAndRopePoints();
        pRing->m_oLinkspots.m_aLinkspot[0].m_ptLocation = CPoint(10, 18);
        CRope* pRope = nullptr;
        if (push != WITHOUT_ROPES)
        {
            pRope = w.Rope({pHook, pRing});
            pRope->m_aRopeConnection[0].m_dTension = 1000;
            pRing->m_agRopeEntryPoint[0] = GPoint(500, 392);
        }
        // Pulls toward the partner: the hook up to the anchor, the ring down to the load.
        DisplayWorld::LinkOf(pHook, pAnchor).m_dForceV = -1000;
        DisplayWorld::LinkOf(pRing, pLoad).m_dForceV = 1000;
        if (push == AT_THE_RING || push == WITHOUT_ROPES)
            DisplayWorld::LinkOf(pRing, pLoad).m_dForceV = -1000;
        if (push == AT_THE_FAR_END)
            DisplayWorld::LinkOf(pHook, pAnchor).m_dForceV = 0;   // carrying nothing is not pulling
        w.Calc().SetToolDisplayForces(pRing);
        const CForceDisplayTool& d = pRing->m_oDisplayForces;
        const bool bShown = push == NONE || push == WITHOUT_ROPES;
        EXPECT_EQ(d.m_bValid, bShown ? 1 : 0) << push;
        EXPECT_EQ(d.m_dMidlineForce, bShown ? 1000 : 0) << push;
        // The sums are kept either way.
        EXPECT_EQ(d.m_dGearDownForce, push == AT_THE_RING || push == WITHOUT_ROPES ? 0 : 1000) << push;
        EXPECT_NEAR(d.m_dRopeUpForce, pRope ? -1000 : 0, 1e-9) << push;
        EXPECT_EQ(w.TakeAssertions(), 0) << push;
    }
}

TEST(DisplayForces, AForceFarBelowTheUpwardAndLeftwardPullIsZeroButStillShown)
{
    struct
    {
        double dBelow;
        double dExpected;
    } cases[] = {
        {1e6 - 0.5, 0},     // 0.5 N of 1e6: below a thousandth
        {1e6 - 2500, 2500}, // a quarter of a percent stays
    };
    for (const auto& c : cases)
    {
        DisplayWorld w;
        CTool* pAbove = w.Gear("above", 500, 100, 0, true);
        CTool* pMid = w.Gear("middle", 500, 300);
        CTool* pBelow = w.Gear("below", 500, 500, 1e6, true);
        CRope* pRope = w.Rope({pAbove, pMid, pBelow});
        pRope->m_aRopeConnection[0].m_dTension = 1e6;
        pRope->m_aRopeConnection[1].m_dTension = c.dBelow;
        w.Calc().SetToolDisplayForces(pMid);
        EXPECT_NEAR(pMid->m_oDisplayForces.m_dMidlineForce, c.dExpected, 1e-6) << c.dBelow;
        EXPECT_EQ(pMid->m_oDisplayForces.m_bValid, 1) << c.dBelow;
    }
}

TEST(DisplayForces, TheLargerSideOfTheMidlineIsShown)
{
    // A ring of 200 N hangs in a rope of 1200 N and carries a load of 1000 N on a link. Its
    // midline runs across it through the centre; the rope meets it above or below, and the link
    // sits above or below.
    struct
    {
        int iRopeDy;
        int iLinkspotY;
        double dExpected;
    } cases[] = {
        {-8, 18, 1200},   // rope above, link below: the larger side is the rope's
        {-8, 2, 200},     // both above: the pulls meet on one side and leave 200
        {8, 18, 200},     // both below
        {8, 2, 1200},     // crossed over
    };
    for (const auto& c : cases)
    {
        DisplayWorld w;
        CTool* pAnchor = w.Gear("anchor", 500, 100, 0, true);
        CTool* pRing = w.Gear("ring", 500, 400, 200);
        CTool* pLoad = w.Gear("load", 500, 450, 1000);
        pRing->UpdateMidlineAndRopePoints();
        CRope* pRope = w.Rope({pAnchor, pRing});
        pRope->m_aRopeConnection[0].m_dTension = 1200;
        pRing->m_agRopeEntryPoint[0] = GPoint(500, 400 + c.iRopeDy);
        SolverTestWorld::Join(pRing, pLoad);
        pRing->m_oLinkspots.m_aLinkspot[0].m_ptLocation = CPoint(10, c.iLinkspotY);
        DisplayWorld::LinkOf(pRing, pLoad).m_dForceV = 1000;
        w.Calc().SetToolDisplayForces(pRing);
        EXPECT_NEAR(pRing->m_oDisplayForces.m_dMidlineForce, c.dExpected, 1e-6) << c.iRopeDy << " " << c.iLinkspotY;
        EXPECT_EQ(pRing->m_oDisplayForces.m_bValid, 1);
    }
}

TEST(DisplayForces, ARopeBentOverAPairOfRopePointsCountsBothStrandsOnTheSideTheyPull)
{
    // A ring with two rope points, one above the other, hangs from an anchor on a link above
    // its midline; a rope comes up from a load to the lower point, bends over and runs from the
    // upper point to the hand, 1000 N a strand. The link carries both strands.
    enum Kind
    {
        CONNECTOR,
        DESCENDER,
        RATCHET,
        PULLER,
    };
    struct
    {
        unsigned uAttribs;
        Kind kind;
        double dHandY;   // below the ring: both strands pull down
        double dExpected;
    } cases[] = {
        {RCA_POINTS_VERTICAL, CONNECTOR, 700, 2000},
        {RCA_POINTS_HORIZONTAL, CONNECTOR, 700, 2000},
        // Items that hold, grip or pull the rope between their points keep their figure: the
        // force through the body, one strand.
        {RCA_POINTS_VERTICAL, DESCENDER, 700, 1000},
        {RCA_POINTS_VERTICAL, RATCHET, 700, 1000},
        {RCA_POINTS_VERTICAL, PULLER, 700, 1000},
        // The rope sits on whichever point is nearer: it meets one side only.
        {RCA_POINTS_VERTICAL | RCA_AUTO_SWITCH_POINTS, CONNECTOR, 700, 1000},
        {RCA_CENTERED, CONNECTOR, 700, 1000},
        // The strands pull to opposite sides: each stays where it meets the item.
        {RCA_POINTS_VERTICAL, CONNECTOR, 100, 1500},
    };
    for (const auto& c : cases)
    {
        const auto where = ::testing::Message() << "attribs " << c.uAttribs << " kind " << c.kind << " hand "
                                                << c.dHandY;
        DisplayWorld w;
        CTool* pAnchor = w.Gear("anchor", 500, 100, 0, true);
        CTool* pRing = w.Gear("ring", 500, 400);
        CTool* pLoad = w.Gear("load", 500, 700, 1000);
        CTool* pHand = w.Gear("hand", 520, c.dHandY, 0, true);
        pRing->UpdateMidlineAndRopePoints();
        CRope* pRope = w.Rope({pLoad, pRing, pHand});
        pRing->m_uiRopeAttribs = RCA_FROM_REQUIRED | RCA_TO_REQUIRED | c.uAttribs;
        pRing->m_bIsDescendingDevice = c.kind == DESCENDER;
        pRing->m_iRatchetKind = c.kind == RATCHET ? RATCHET_NORMAL : RATCHET_NONE;
        pRing->m_bIsPuller = c.kind == PULLER;
        pRope->m_aRopeConnection[0].m_dTension = 1000;
        pRope->m_aRopeConnection[1].m_dTension = 1000;
        pRing->m_agRopeEntryPoint[0] = GPoint(500, 408);
        pRing->m_agRopeExitPoint[0] = GPoint(500, 392);
        SolverTestWorld::Join(pRing, pAnchor);
        pRing->m_oLinkspots.m_aLinkspot[0].m_ptLocation = CPoint(10, 2);
        DisplayWorld::LinkOf(pRing, pAnchor).m_dForceV = c.dHandY > 400 ? -2000 : -500;
        w.Calc().SetToolDisplayForces(pRing);
        EXPECT_NEAR(pRing->m_oDisplayForces.m_dMidlineForce, c.dExpected, 1e-6) << where;
        EXPECT_EQ(pRing->m_oDisplayForces.m_bValid, 1) << where;
        EXPECT_EQ(w.TakeAssertions(), 0) << where;
    }
}

TEST(DisplayForces, OnlyForceRelevantItemsGetRecords)
{
    DisplayWorld w;
    CTool* pA = w.Gear("anchor", 500, 100, 0, true);
    CTool* pL = w.Gear("load", 500, 400, 1000);
    CTool* pLocked = w.Gear("locked", 700, 100, 0, true);
    CTool* pAlone = w.Gear("alone", 900, 100, 0, true);
    auto* pTail = w.Add<kvtest::FakeRopeDot>();
    CRope* pRope = w.Rope({pA, pL});
    CRope* pLockedRope = w.Rope({pLocked, pTail});
    pLocked->m_bLocked = true;
    pRope->m_aRopeConnection[0].m_dTension = 1000;
    w.Calc().SetDisplayForces();
    EXPECT_EQ(pA->m_oDisplayForces.m_bValid, 1);
    EXPECT_NEAR(pA->m_oDisplayForces.m_dMidlineForce, 1000, 1e-9);
    EXPECT_NEAR(pL->m_oDisplayForces.m_dMidlineForce, 1000, 1e-9);
    EXPECT_EQ(pRope->m_oDisplayForces.m_bValid, 1);
    EXPECT_EQ(pRope->m_aRopeConnection[0].m_oForceDisplay.m_dTension, 1000);
    for (CTool* p : {pLocked, pAlone, static_cast<CTool*>(pTail)})
    {
        EXPECT_EQ(p->m_oDisplayForces.m_bValid, 0) << p->m_sName;
        EXPECT_EQ(p->m_oDisplayForces.m_dRopeUpForce, 0) << p->m_sName;
    }
    EXPECT_EQ(pLockedRope->m_oDisplayForces.m_bValid, 1);
    EXPECT_EQ(w.TakeAssertions(), 0);
}

TEST(DisplayForces, ASolvedCalculationFillsTheRecordsAndAnUnsolvedOneLeavesThemCleared)
{
    {
        // 2:1: the pulley carries the load, the anchor and the haul half of it each.
        DisplayWorld w;
        CTool* pA = w.Gear("anchor", 250, 100, 0, true);
        CTool* pP = w.Gear("pulley", 300, 400, 1000);
        CTool* pH = w.Gear("haul", 350, 100, 0, true);
        CRope* pRope = w.Rope({pA, pP, pH});
        CCalcForces calc(&w.doc, false);
        calc.CalculateForces();
        ASSERT_TRUE(calc.m_bSolved);
        EXPECT_NEAR(pP->GetLabelForce(), 1000, 0.5);
        EXPECT_NEAR(pA->GetLabelForce(), 500, 0.5);
        EXPECT_NEAR(pH->GetLabelForce(), 500, 0.5);
        const CForceDisplayRopeSeg& up = pRope->m_aRopeConnection[1].m_oForceDisplay;
        EXPECT_NEAR(up.m_dTension, 500, 0.5);
        EXPECT_NEAR(up.m_dVForce, -500, 0.5);
        EXPECT_NEAR(pRope->m_aRopeConnection[0].m_oForceDisplay.m_dVForce, 500, 0.5);
        EXPECT_EQ(pRope->m_oDisplayForces.m_bValid, 1);
    }
    {
        DisplayWorld w;
        CTool* pA = w.Gear("loose", 300, 100);
        CTool* pL = w.Gear("load", 300, 400, 1000);
        CRope* pRope = w.Rope({pA, pL});
        pL->m_oDisplayForces.m_bValid = 1;
        pL->m_oDisplayForces.m_dMidlineForce = 1000;
        pRope->m_aRopeConnection[0].m_oForceDisplay.m_dTension = 1000;
        CCalcForces calc(&w.doc, false);
        calc.CalculateForces();
        ASSERT_FALSE(calc.m_bSolved);
        EXPECT_EQ(pL->m_oDisplayForces.m_bValid, 0);
        EXPECT_EQ(pL->m_oDisplayForces.m_dMidlineForce, 0);
        EXPECT_EQ(pRope->m_aRopeConnection[0].m_oForceDisplay.m_dTension, 0);
        EXPECT_EQ(pRope->m_oDisplayForces.m_bValid, 0);
    }
}

TEST(DisplayForces, MissingRopeOrSegmentIsReportedAndChangesNothing)
{
    DisplayWorld w;
    CTool* pA = w.Gear("a", 500, 100, 0, true);
    CTool* pB = w.Gear("b", 500, 300, 10);
    CRope* pRope = w.Rope({pA, pB});
    w.Calc().SetRopeSegDisplayForces(nullptr, 0);
    EXPECT_TRUE(w.Shown("pRope is null."));
    w.Calc().SetRopeSegDisplayForces(pRope, 1);   // the last place starts no segment
    EXPECT_EQ(pRope->m_oDisplayForces.m_bValid, 0);
    // A segment whose far item went missing ends the item's display forces with a report.
    pRope->m_aRopeConnection[0].m_pTool = nullptr;
    w.Calc().SetToolDisplayForces(pB);
    EXPECT_TRUE(w.Shown("pTool1 is null."));
    EXPECT_EQ(pB->m_oDisplayForces.m_bValid, 0);
}

TEST(DisplayForces, DebugLinesNameTheItemAndItsSums)
{
    DisplayWorld w;
    CTool* pA = w.Gear("anchor", 500, 100, 0, true);
    CTool* pL = w.Gear("load", 500, 400, 1000);
    CRope* pRope = w.Rope({pA, pL});
    pRope->m_aRopeConnection[0].m_dTension = 1000;
    CCalcForces& calc = w.Calc();
    calc.m_pDebugFile = std::make_unique<CCalcDebugFile>();
    calc.m_bDebugText = true;
    calc.m_iDebugStartIteration = 0;
    calc.m_iDebugStopIteration = 10;
    calc.SetDisplayForces();
    const wxString sText = calc.m_pDebugFile->GetText();
    EXPECT_TRUE(sText.Contains("Display Forces for anchor:\r\n  dVForce 1000.000000\r\n  dHForce 0.000000\r\n"
                               "  m_dMidlineForce 1000.000000\r\n"))
        << sText;
    EXPECT_TRUE(sText.Contains("Display Forces for load:\r\n  Midline Linkspots Left V Force 0.000000\r\n"))
        << sText;
    EXPECT_TRUE(sText.Contains("  Midline Rope Right V Force -1000.000000\r\n  Midline Rope Right H Force 0.000000\r\n"
                               "    Right Midline (vector) 1000.000000\r\n  Display Force (max) 1000.000000\r\n"))
        << sText;
    // Outside the chosen iterations nothing is written.
    calc.m_pDebugFile = std::make_unique<CCalcDebugFile>();
    calc.m_iDebugStartIteration = 5;
    calc.SetDisplayForces();
    EXPECT_TRUE(calc.m_pDebugFile->GetText().empty());
}

}
