/*
 * Checks the arithmetic behind a rope on its gear: where segments start and end, their angles,
 * outline, width, tension and force parts, dead tails, and the bender handles that curve them. A
 * rope is set up in one of two ways: gear is put on it and CalculateConnectionPoints fills in the
 * contact points, or Segment writes the points into the connections and the test sets
 * m_iToolsOnRope itself. Segments count from 0, segment i running from the out side of place i to
 * the in side of place i + 1; only HitTestSegment, in the last test, counts from 1 and returns 0
 * for a miss.
 */
#include "document/DocTestWorld.h"

#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

using kvtest::DocTestWorld;

namespace {

struct GeometryWorld : DocTestWorld
{
    GeometryWorld() { pRope = Add<CRope>(); }
    // Gear without a picture, so the rope meets it exactly at its position.
    CTool* GearAt(double x, double y, bool bEndOnly = false)
    {
        CTool* p = Add();
        p->m_iRopesTo = ROPESTYLE_ROUND;
        p->m_iMaxRopesAllowed = 4;
        // The tests ask for RCA_END_OF_ROPE_ONLY on gear meant for the first or last place, and
        // leave it out for gear between them.
        p->m_uiRopeAttribs = RCA_CENTERED | (bEndOnly ? RCA_END_OF_ROPE_ONLY : 0u);
        p->m_ptPosition.Set(x, y);
        p->RefreshGeometry(true);
        return p;
    }
    // A failed ASSERT_TRUE returns from Put alone, so the calling test goes on with a rope that is
    // one item short.
    void Put(CTool* p) { ASSERT_TRUE(pRope->AddToolToRope(p, -1, true, true)); }
    // A straight segment between two places, set by hand.
    void Segment(int i, GPoint a, GPoint b)
    {
        // Both benders are laid on their contact points, which is what makes the segment straight.
        // The item count is left alone, so a test that uses no gear must set it as well.
        CRopeConnection& c0 = pRope->m_aRopeConnection[i];
        CRopeConnection& c1 = pRope->m_aRopeConnection[i + 1];
        c0.m_gsOut.m_gStart = a;
        c0.m_gsOut.m_gEnd = a;
        c1.m_gsIn.m_gStart = b;
        c1.m_gsIn.m_gEnd = b;
    }
    CRope* pRope;
};

CPoint P(const GPoint& g) { return g.GetPoint(); }

TEST(RopeGeometry, ContactPointsFollowTheItemsAndBendersKeepTheirOffsets)
{
    GeometryWorld w;
    CTool* a = w.GearAt(100, 100, true);
    CTool* b = w.GearAt(200, 100);
    CTool* c = w.GearAt(200, 300, true);
    for (CTool* p : {a, b, c})
        w.Put(p);
    w.pRope->CalculateConnectionPoints();
    CRopeConnection* k = w.pRope->m_aRopeConnection;
    EXPECT_EQ(P(k[0].m_gsOut.m_gStart), CPoint(100, 100));
    EXPECT_EQ(P(k[1].m_gsIn.m_gStart), CPoint(200, 100));
    EXPECT_EQ(P(k[2].m_gsIn.m_gStart), CPoint(200, 300));
    // Angles run clockwise from straight up: segment 0 goes right, so 90 from its start and 270
    // seen from its far end; segment 1 goes down, so 180.
    EXPECT_DOUBLE_EQ(w.pRope->GetSegmentAngle(0, true), 90.0);
    EXPECT_DOUBLE_EQ(w.pRope->GetSegmentAngle(0, false), 270.0);
    EXPECT_DOUBLE_EQ(w.pRope->GetSegmentAngle(1, true), 180.0);

    // A pulled bender moves with its item.
    k[1].m_gsIn.m_gEnd.Set(190, 80);
    // The bender was set 10 left of and 20 above its contact point, so moving the item to (250,
    // 120) must carry it to (240, 100).
    b->m_ptPosition.Set(250, 120);
    w.pRope->CalculateConnectionPoints();
    EXPECT_EQ(P(k[1].m_gsIn.m_gStart), CPoint(250, 120));
    EXPECT_EQ(P(k[1].m_gsIn.m_gEnd), CPoint(240, 100));
    // The bender belongs to the in side of place 1, so it bends the segment arriving there and not
    // the one leaving.
    EXPECT_TRUE(w.pRope->IsSegmentBent(0));
    EXPECT_FALSE(w.pRope->IsSegmentBent(1));

    // At 200 % with the view scrolled, the points are the view's.
    w.view.m_oScaling.m_dZoomScaling = 2.0;
    w.view.m_oScaling.m_iScrolledOffset_X = 50;
    w.view.m_oScaling.m_iScrolledOffset_Y = 10;
    a->RefreshGeometry(true);
    w.pRope->CalculateConnectionPoints();
    // The scroll offset comes off before the zoom is applied: (100 - 50) * 2 = 100 and (100 - 10)
    // * 2 = 180.
    EXPECT_EQ(P(k[0].m_gsOut.m_gStart), CPoint(100, 180));
}

TEST(RopeGeometry, AnItemMissingFromTheDocumentStopsThePass)
{
    GeometryWorld w;
    for (CTool* p : {w.GearAt(100, 100, true), w.GearAt(200, 100), w.GearAt(300, 100, true)})
        w.Put(p);
    // Only the ID is changed, so the pass must look items up by ID. Place 2 comes after the
    // missing one and keeps its marker (5, 5), although its own gear stands at (300, 100).
    w.pRope->m_aRopeConnection[1].m_lToolID = 77777;
    w.pRope->m_aRopeConnection[2].m_gsIn.m_gStart.Set(5, 5);
    w.pRope->CalculateConnectionPoints();
    EXPECT_EQ(P(w.pRope->m_aRopeConnection[2].m_gsIn.m_gStart), CPoint(5, 5));
}

TEST(RopeGeometry, OutlineAndWidthFollowTheKindAndSize)
{
    GeometryWorld w;
    w.pRope->m_iToolsOnRope = 2;
    w.Segment(0, GPoint(100, 100), GPoint(200, 100));
    CPoint corners[4];
    w.pRope->GetSegmentOutline(corners, 0);
    // The corners go round from the far end: below the line, above it, then back at the start
    // above and below. Half of the width of 7 is 3.5, which comes out as 4 pixels on either side.
    EXPECT_EQ(corners[0], CPoint(200, 104));
    EXPECT_EQ(corners[1], CPoint(200, 96));
    EXPECT_EQ(corners[2], CPoint(100, 96));
    EXPECT_EQ(corners[3], CPoint(100, 104));

    struct Case
    {
        int iStyle;
        int iWidthPercent, iHeightPercent;
        double dWidth;
    } const cases[] = {
        {ROPESTYLE_CHAIN, 100, 100, 21.0},
        {ROPESTYLE_ROUND, 200, 100, 10.5},
        {ROPESTYLE_WEBBING, 50, 50, 8.0},
        {ROPESTYLE_HOSE, 100, 100, 12.73},
    };
    // The two percentages are averaged: round rope, 7 wide at full size, gives 7 * (200 + 100) /
    // 200 = 10.5, and webbing, 16 wide, gives 8 at 50 and 50.
    for (const Case& c : cases)
    {
        w.pRope->m_iRopeStyle = c.iStyle;
        w.pRope->m_iUserSizingPercentageWidth = c.iWidthPercent;
        w.pRope->m_iUserSizingPercentageHeight = c.iHeightPercent;
        EXPECT_NEAR(w.pRope->GetUsersizedRopeWidth(), c.dWidth, 1e-9) << c.iStyle;
    }
    // An unknown style gives a width of zero and a message to the user, so callers get a usable
    // number back.
    w.pRope->m_iRopeStyle = 99;
    EXPECT_EQ(w.pRope->GetUsersizedRopeWidth(), 0.0);
    EXPECT_TRUE(w.Shown("An \"invalid case\" error occurred."));
}

TEST(RopeGeometry, DeadTailsAreUnloadedEndSegments)
{
    enum End
    {
        TAIL,
        ANCHOR,
        WEIGHT,
        LINKED,
        LOOSE
    };
    // The last place holds a rope dot in every case; first says what is at the other end. A
    // segment with a middle item at both ends is not dead, whatever the ends carry.
    struct Case
    {
        End first;
        int iItems;
        int iSegment;
        bool bDead;
    } const cases[] = {
        {ANCHOR, 3, 1, true},    // the tail end of anchor - gear - tail
        {ANCHOR, 3, 0, false},   // the anchor end
        {TAIL, 2, 0, true},      // two tails only
        {WEIGHT, 3, 0, false},
        {LINKED, 3, 0, false},
        {LOOSE, 3, 0, true},
        {TAIL, 4, 1, false},     // a middle segment
    };
    for (const Case& c : cases)
    {
        GeometryWorld w;
        CTool* pFirst = c.first == TAIL ? w.Add<CRopeDot>() : w.GearAt(0, 0, true);
        pFirst->m_bIsAnchor = c.first == ANCHOR;
        pFirst->m_dWeight = c.first == WEIGHT ? 100.0 : 0.0;
        if (c.first == LINKED)
        {
            // No item here has the ID 4242: a link count on a defined linkspot is enough to make
            // the end count as held.
            pFirst->m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
            pFirst->m_oLinkspots.m_aLinkspot[0].m_iLinkCount = 1;
            pFirst->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_iToolID = 4242;
        }
        w.Put(pFirst);
        for (int i = 1; i < c.iItems - 1; ++i)
            w.Put(w.GearAt(10.0 * i, 0));
        w.Put(w.Add<CRopeDot>());
        EXPECT_EQ(w.pRope->IsRopeSegmentDeadTail(c.iSegment, false), c.bDead)
            << c.first << " " << c.iItems << " " << c.iSegment;
    }
}

TEST(RopeGeometry, DeadTailsBehindAGripOnly)
{
    GeometryWorld w;
    CTool* pAnchor = w.GearAt(0, 0, true);
    pAnchor->m_bIsAnchor = true;
    CTool* pDevice = w.GearAt(10, 0);
    CRopeDot* pTail = w.Add<CRopeDot>();
    for (CTool* p : {static_cast<CTool*>(pAnchor), pDevice, static_cast<CTool*>(pTail)})
        w.Put(p);
    // With true as the second argument an unloaded end is not enough. The same anchor - gear -
    // tail segment is dead in the table above, where false is passed, but here the gear must grip
    // first.
    EXPECT_FALSE(w.pRope->IsRopeSegmentDeadTail(1, true));
    pDevice->m_bIsDescendingDevice = true;
    pDevice->m_dFriction = 1.0;
    EXPECT_TRUE(w.pRope->IsRopeSegmentDeadTail(1, true));
    // The item next to the end must grip as well.
    pDevice->m_dFriction = 0.5;
    w.frame.m_bEnableFriction = 1;
    EXPECT_FALSE(w.pRope->IsRopeSegmentDeadTail(1, true));
}

TEST(RopeGeometry, SegmentForceComponentsByDirection)
{
    // Up is reported as a negative number, down and right as positive ones.
    struct Case
    {
        GPoint ptEnd;
        bool bHorizontal;
        double dUp, dDown, dLeft, dRight;
    } const cases[] = {
        {GPoint(200, 100), false, -50, 0, 0, 0},   // right, counted as straight up
        {GPoint(200, 100), true, 0, 0, 0, 50},     // right, with horizontal forces
        {GPoint(0, 100), false, 0, 0, 0, 0},       // exactly left: counted nowhere
        {GPoint(100, 0), false, -50, 0, 0, 0},     // up
        {GPoint(100, 200), true, 0, 50, 0, 0},     // down: no horizontal part
    };
    // The outputs start at 9, so a part that ReportSegmentForces failed to write would show up
    // instead of passing for zero.
    const auto report = [](GeometryWorld& w, const Case& c, double (&a)[5]) {
        w.frame.m_bCalcHorizontalForces = c.bHorizontal;
        w.pRope->m_iToolsOnRope = 2;
        w.Segment(0, GPoint(100, 100), c.ptEnd);
        w.pRope->m_aRopeConnection[0].m_dTension = 50.0;
        a[0] = a[1] = a[2] = a[3] = 9;
        w.pRope->ReportSegmentForces(0, true, &a[0], &a[1], &a[2], &a[3], nullptr);
        a[4] = w.pRope->GetSegmentAngle(0, false);
    };
    // One rope taken through every case twice keeps up with each move and change of mode: it
    // answers to the bit what a fresh rope does.
    GeometryWorld kept;
    // The second round also covers the step from the last case back to the first. Points, tension
    // and the frame's switch are written directly, with no call telling the rope, so a result it
    // kept from an earlier case would show here.
    for (int iRound = 0; iRound < 2; ++iRound)
        for (const Case& c : cases)
        {
            GeometryWorld fresh;
            double a[5];
            double b[5];
            report(fresh, c, a);
            report(kept, c, b);
            EXPECT_NEAR(a[0], c.dUp, 1e-9) << c.ptEnd.m_dX << "," << c.ptEnd.m_dY;
            EXPECT_NEAR(a[1], c.dDown, 1e-9);
            EXPECT_NEAR(a[2], c.dLeft, 1e-9);
            EXPECT_NEAR(a[3], c.dRight, 1e-9);
            // Comparing bits is stricter than comparing values: 0.0 and -0.0 are equal as doubles
            // but differ here, as does a change in the last digit.
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(std::bit_cast<std::uint64_t>(a[k]), std::bit_cast<std::uint64_t>(b[k])) << k;
        }
}

TEST(RopeGeometry, NegativeTensionGivesNoForceAndSaysSo)
{
    GeometryWorld w;
    w.pRope->m_iToolsOnRope = 2;
    w.Segment(0, GPoint(100, 100), GPoint(100, 0));
    w.pRope->m_aRopeConnection[0].m_dTension = -3.0;
    double up = 9, down = 9, left = 9, right = 9;
    wxString s;
    w.pRope->ReportSegmentForces(0, true, &up, &down, &left, &right, &s);
    EXPECT_EQ(up + down + left + right, 0.0);
    EXPECT_TRUE(s.Contains("Treating negative tension as zero.\r\n     Rope has zero tension.\r\n"));

    w.pRope->m_aRopeConnection[0].m_dTension = 10.0;
    // Emptied so that the texts found below can only come from the second report.
    s.clear();
    w.pRope->ReportSegmentForces(0, true, &up, &down, &left, &right, &s);
    EXPECT_TRUE(s.Contains("        Net:   10.000000\r\n"));
    EXPECT_TRUE(s.Contains("      Coords: (100.0000"));
    // The degree sign is written as its two UTF-8 bytes, hence FromUTF8; a plain narrow string
    // would be read in the current locale's encoding.
    EXPECT_TRUE(s.Contains(wxString::FromUTF8("      Angle: 0.00000000000000000000\xc2\xb0 (180.")));
}

TEST(RopeGeometry, TensionsToleranceAndLabel)
{
    GeometryWorld w;
    w.pRope->m_iToolsOnRope = 3;
    for (int i = 0; i < 3; ++i)
        w.pRope->m_aRopeConnection[i].m_lToolID = 5000 + i;
    w.pRope->m_aRopeConnection[0].m_dTension = 0.4;
    w.pRope->m_aRopeConnection[1].m_dTension = -7.0;
    // The tolerance goes by size, not sign: 0.4 is under 0.5 and becomes zero, while -7 is kept.
    w.pRope->ApplyLinkForceTolerance(0.5);
    EXPECT_EQ(w.pRope->GetSegmentTension(0), 0.0);
    EXPECT_EQ(w.pRope->GetSegmentTension(1), -7.0);
    EXPECT_EQ(w.pRope->GetLabelForce(), 0.0);
    w.pRope->m_iSelectedSegment = 1;
    EXPECT_EQ(w.pRope->GetLabelForce(), -7.0);
    // Three items make segments 0 and 1, so 2 is past the last one and the label has no force to
    // show.
    w.pRope->m_iSelectedSegment = 2;
    EXPECT_EQ(w.pRope->GetLabelForce(), 0.0);
    // Clears what the calls above may have raised, so the single assertion counted below belongs
    // to GetSegmentTension(5).
    w.TakeAssertions();
    EXPECT_EQ(w.pRope->GetSegmentTension(5), 0.0);
    EXPECT_EQ(w.TakeAssertions(), 1);
}

TEST(RopeBenders, NumbersHitsAndStraightening)
{
    GeometryWorld w;
    w.pRope->m_iToolsOnRope = 3;
    w.Segment(0, GPoint(100, 100), GPoint(200, 100));
    w.Segment(1, GPoint(200, 100), GPoint(300, 100));
    // Each segment has two benders: 2i on the out side of place i and 2i + 1 on the in side of
    // place i + 1. Benders 1 and 2 therefore share place 1 but bend different segments.
    EXPECT_EQ(w.pRope->GetBenderPoint(0), &w.pRope->m_aRopeConnection[0].m_gsOut.m_gEnd);
    EXPECT_EQ(w.pRope->GetBenderPoint(1), &w.pRope->m_aRopeConnection[1].m_gsIn.m_gEnd);
    EXPECT_EQ(w.pRope->GetBenderPoint(2), &w.pRope->m_aRopeConnection[1].m_gsOut.m_gEnd);
    EXPECT_EQ(w.pRope->GetBenderPoint(78), nullptr);
    EXPECT_FALSE(w.pRope->HasBentSegments());

    w.pRope->GetBenderPoint(2)->Set(230.7, 140.2);
    EXPECT_TRUE(w.pRope->HasBentSegments());
    EXPECT_TRUE(w.pRope->IsSegmentBent(1));
    // The bender at (230.7, 140.2) is taken as (230, 140). Its square of side 8 runs from 226 up
    // to but not including 234.
    EXPECT_EQ(w.pRope->HitTestBender(CPoint(226, 136)), 2);
    EXPECT_EQ(w.pRope->HitTestBender(CPoint(234, 140)), -1);   // the right edge lies outside
    // Bender 0 is found even while it lies on its contact point. Since 0 is a valid number, a miss
    // is -1.
    EXPECT_EQ(w.pRope->HitTestBender(CPoint(100, 100)), 0);
    w.pRope->m_iRopeStyle = ROPESTYLE_CHAIN;
    EXPECT_EQ(w.pRope->HitTestBender(CPoint(100, 100)), -1);
    // Back to round rope, so that the lock alone accounts for the next miss.
    w.pRope->m_iRopeStyle = ROPESTYLE_ROUND;
    w.pRope->m_bLocked = true;
    EXPECT_EQ(w.pRope->HitTestBender(CPoint(100, 100)), -1);

    w.pRope->StraightenSegment(1);
    EXPECT_FALSE(w.pRope->HasBentSegments());
    w.pRope->StraightenSegment(3);
    EXPECT_TRUE(w.Shown("Invalid iSegment"));
}

TEST(RopeBenders, MatchingTheOppositeBender)
{
    struct Case
    {
        GPoint ptOtherContact;   // the moved handle's contact point
        GPoint ptOtherBender;
        bool bSameLength;
        CPoint ptExpected;
    } const cases[] = {
        {GPoint(200, 100), GPoint(200, 100), false, CPoint(275, 100)},   // on its contact: 75 out
        {GPoint(200, 100), GPoint(203, 100), false, CPoint(205, 100)},   // 3 out: 5 out
        {GPoint(200, 100), GPoint(200, 120), false, CPoint(220, 100)},   // keeps its length
        {GPoint(200, 100), GPoint(200, 120), true, CPoint(230, 100)},    // the dragged length
        {GPoint(211, 100), GPoint(211, 100), false, CPoint(211, 100)},   // 11 apart: unchanged
    };
    for (const Case& c : cases)
    {
        GeometryWorld w;
        w.pRope->m_iToolsOnRope = 3;
        CRopeConnection& k = w.pRope->m_aRopeConnection[1];
        // Bender 1 is the in-side bender of place 1: dragged to 30 units left of its contact.
        k.m_gsIn.m_gStart.Set(200, 100);
        k.m_gsIn.m_gEnd.Set(170, 100);
        k.m_gsOut.m_gStart = c.ptOtherContact;
        k.m_gsOut.m_gEnd = c.ptOtherBender;
        // The other handle is turned to point directly away from the dragged one. The drag points
        // left, so it goes right of its contact: from (200, 120) it keeps its length of 20 and
        // lands on (220, 100), or takes the dragged 30 and lands on (230, 100). Lengths under 5
        // are raised to 5, but a handle lying on its contact goes out to 75.
        w.pRope->MatchBender(1, c.bSameLength);
        EXPECT_EQ(P(k.m_gsOut.m_gEnd), c.ptExpected) << c.ptOtherBender.m_dX << " " << c.bSameLength;
    }
}

}

#include "items/RopeOperations.h"

namespace {

TEST(RopeGeometry, TheItemCodeFindsTheSegmentUnderAPoint)
{
    GeometryWorld w;
    CRopeOperations* pOps = GetRopeOperations();
    ASSERT_NE(pOps, nullptr);
    w.pRope->m_iToolsOnRope = 3;
    w.Segment(0, GPoint(100, 100), GPoint(200, 100));
    w.Segment(1, GPoint(200, 100), GPoint(200, 300));
    // The point is 2 below a line whose half width is 3.5, so it hits; the last point, 20 below,
    // misses both segments.
    EXPECT_EQ(pOps->HitTestSegment(w.pRope, CPoint(150, 102)), 1);
    EXPECT_EQ(pOps->HitTestSegment(w.pRope, CPoint(201, 250)), 2);
    EXPECT_EQ(pOps->HitTestSegment(w.pRope, CPoint(150, 120)), 0);
}

}
