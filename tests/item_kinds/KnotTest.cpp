/*
 * Checks how bends take their colour, place their two rope points, share them between ropes and
 * read their stored records. BendWorld puts a bend at (500, 500) and notes where its rope points
 * lie; a test then threads ropes through it with RopeOf and calls Recalculate, which fills in the
 * contact points of each rope's connections. Moves and changed flags show in those points only
 * after another Recalculate. Trouble met while recalculating waits as a pending notice until
 * ShowPendingRopeNotices brings it up.
 */
#include "document/DocTestWorld.h"

#include "item_kinds/Knot.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/RopeNotices.h"
#include "items/KnotColors.h"
#include "items/RopeServices.h"

#include <gtest/gtest.h>

using kvtest::DocTestWorld;

namespace {

// Gives integer coordinates, so that contact points can be compared exactly with ptA and ptB.
CPoint P(const GPoint& g) { return g.GetPoint(); }

// Two ropes joined by a bend at (500, 500): the first rope ends at it, the second starts there.
// Their other ends are plain items, met exactly at their positions.
struct BendWorld : DocTestWorld
{
    // The bend is made once the world stands, so that it finds the document and the view.
    explicit BendWorld(bool bJoiner = false)
    {
        // One branch is cast to the base class because the conditional needs a common type, and
        // two different derived pointers have none.
        pBend = bJoiner ? static_cast<CKnotBend*>(new CRopeJoiner()) : new CKnot8Bend();
        doc.AddTool(pBend, false);
        pBend->m_ptPosition.Set(500, 500);
        // The position has to be set and the geometry refreshed before the rope points are read
        // below, as ptA and ptB are taken just once.
        pBend->RefreshGeometry(true);
        ptA = P(pBend->GetScaledLinkspotPoint(pBend->m_ptHorizontalRopePoint1, true));
        ptB = P(pBend->GetScaledLinkspotPoint(pBend->m_ptHorizontalRopePoint2, true));
    }
    // Makes a plain item that a rope can end at. Tests that move it later set m_ptPosition and
    // then call Recalculate.
    CTool* EndAt(double x, double y)
    {
        CTool* p = Add();
        p->m_iRopesTo = ROPESTYLE_ROUND | ROPESTYLE_WEBBING;
        p->m_iMaxRopesAllowed = 2;
        p->m_uiRopeAttribs = RCA_CENTERED;
        p->m_ptPosition.Set(x, y);
        p->RefreshGeometry(true);
        return p;
    }
    // Threads the items in the order given, so the item at index i is found at
    // m_aRopeConnection[i]. A refused item fails the test but does not stop it.
    CRope* RopeOf(std::initializer_list<CTool*> items)
    {
        CRope* pRope = Add<CRope>();
        for (CTool* p : items)
            EXPECT_TRUE(pRope->AddToolToRope(p, -1, true, false));
        return pRope;
    }
    // Recomputes the ropes in document order; the cast gives null for other items, which are
    // skipped.
    void Recalculate()
    {
        for (CTool* p : doc.GetTools())
            if (auto* pRope = dynamic_cast<CRope*>(p))
                pRope->CalculateConnectionPoints();
    }
    CKnotBend* pBend;
    // Where the bend's first and second rope points lie in the workspace. They do not follow a
    // bend that is moved or resized after construction.
    CPoint ptA, ptB;
};

// A knot read from a file, a snippet or a clipboard block may come before its rope, or without
// any: the rope colours it takes are there from the start, not only once a rope has been made.
TEST(Knots, TakeTheirColourBeforeAnyRopeIsMade)
{
    // No rope is added to this world, so the colour extractor and the rope services must already
    // be in place by the time the knot asks for them.
    DocTestWorld w;
    EXPECT_EQ(GetRopeColorExtractor(), &CRope::ExtractRopeColors);
    EXPECT_NE(GetRopeServices(), nullptr);
    auto* pKnot = w.Add<CKnot8Bend>();
    ASSERT_TRUE(pKnot->m_bIsKnot);
    EXPECT_TRUE(pKnot->SetKnotColor(ROPECOLOR_ORANGE, false));
    EXPECT_EQ(pKnot->m_enumKnotColor, ROPECOLOR_ORANGE);
    // This line in the log would mean that the knot was coloured with no extractor set.
    EXPECT_FALSE(w.Logged("No rope colours to take the knot colour from"));
}

TEST(Knots, RopePointsOfEachKind)
{
    DocTestWorld w;
    CKnot8Bend* p8 = w.Add<CKnot8Bend>();
    // 100 x 50 at 35 %: 35 x 17.5.
    EXPECT_EQ(p8->m_ptHorizontalRopePoint1, CPoint(8, 10));
    // The second point lies to the right of the first, which the tests of left and right ends
    // below rely on.
    EXPECT_EQ(p8->m_ptHorizontalRopePoint2, CPoint(22, 8));
    CRopeJoiner* pJoiner = w.Add<CRopeJoiner>();
    // The joiner has a single place for both ropes, so neither rope gets a side of its own.
    EXPECT_EQ(pJoiner->m_ptHorizontalRopePoint1, pJoiner->m_ptHorizontalRopePoint2);
    // At 200 % the first point is (15, 19). Doubling the rounded (8, 10) would give (16, 20), so
    // the points have to be worked out afresh from unrounded values.
    ASSERT_TRUE(p8->SetUserSizingPercentages(200, 200));
    EXPECT_EQ(p8->m_ptHorizontalRopePoint1, CPoint(15, 19));
}

// Goes through the four bend kinds in one table, one item of each, all in the same world. The
// checks after the loop pick the joiner by index 3, so its row must stay in that place.
TEST(Knots, KindsAndTheirSettings)
{
    DocTestWorld w;
    struct Case
    {
        CKnotBend* p;
        int iTypeID;
        int iRopesTo;
        bool bKnot;
        // Expected in m_bHideWhileDraggingBender; only the joiner sets it, as rope tails and slack
        // points do.
        bool bDotLike;
        bool bBothInFront;
        const char* sTip;
    } const cases[] = {
        {w.Add<CKnot8Bend>(), 248, ROPESTYLE_ROUND, true, false, true, "ENDS of a rope"},
        {w.Add<CKnotFishermans>(), 267, ROPESTYLE_ROUND, true, false, false, "ENDS of a rope"},
        {w.Add<CKnotWater>(), 253, ROPESTYLE_WEBBING, true, false, false, "ENDS of webbing"},
        {w.Add<CRopeJoiner>(), 369, ROPESTYLE_CHAIN | ROPESTYLE_ROUND | ROPESTYLE_WEBBING, false, true, false,
         "ENDS of a rope"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.p->m_iBuiltInIconImageResourceID, c.iTypeID);
        EXPECT_EQ(c.p->m_iRopesTo, c.iRopesTo) << c.iTypeID;
        EXPECT_EQ(c.p->m_bIsKnot, c.bKnot) << c.iTypeID;
        EXPECT_EQ(c.p->m_bHideWhileDraggingBender, c.bDotLike) << c.iTypeID;
        // The rope-layering pair: both ropes in front, or both behind.
        EXPECT_EQ(c.p->m_bFirstRopeInFront, c.bBothInFront) << c.iTypeID;
        EXPECT_EQ(c.p->m_bSecondRopeInFront, c.bBothInFront) << c.iTypeID;
        EXPECT_EQ(c.p->m_uiRopeAttribs, 0x8106u) << c.iTypeID;
        EXPECT_EQ(c.p->m_iMaxRopesAllowed, 2);
        EXPECT_TRUE(c.p->IsBend());
        EXPECT_TRUE(c.p->GetStatusBarTip().Contains(c.sTip)) << c.iTypeID;
    }
    // The joiner is no gear of its own: it has no strength value and stays out of the gear report.
    EXPECT_EQ(cases[3].p->m_dStrength, NO_STRENGTH);
    EXPECT_FALSE(cases[3].p->m_bListInGearReport);
}

// The side is chosen from where the ropes' other ends lie. With ends at x = 100 and x = 900 around
// a bend at 500, the first rope takes A, the left point, and the second takes B. Swapping the ends
// or reversing the routing swaps the points; either way the two ropes get different ones.
TEST(Knots, ABendJoiningTwoRopesGivesEachRopeThePointOnItsSide)
{
    struct Case
    {
        // Only x differs between the cases; both ends lie at y = 505, near the height of the bend.
        double dFirstEndX, dSecondEndX;
        bool bReverse;
        bool bFirstOnA;   // whether the first rope meets the bend at rope point A
    } const cases[] = {
        {100, 900, false, true},    // the first rope comes from the left, A's side
        {900, 100, false, false},   // crossed: the points change places
        {100, 900, true, false},    // reversed routing gives the other choice
    };
    for (const Case& c : cases)
    {
        BendWorld w;
        // The expected sides in the table hold only while A lies to the left of B.
        ASSERT_LT(w.ptA.x, w.ptB.x);
        CRope* pFirst = w.RopeOf({w.EndAt(c.dFirstEndX, 505), w.pBend});
        CRope* pSecond = w.RopeOf({w.pBend, w.EndAt(c.dSecondEndX, 505)});
        w.pBend->m_bReverseRopeRouting = c.bReverse;
        w.Recalculate();
        // The bend is the second item of the first rope, hence index 1 and the incoming segment.
        // On the second rope it comes first, hence index 0 and the outgoing segment.
        const CPoint ptFirst = P(pFirst->m_aRopeConnection[1].m_gsIn.m_gStart);
        const CPoint ptSecond = P(pSecond->m_aRopeConnection[0].m_gsOut.m_gStart);
        EXPECT_EQ(ptFirst, c.bFirstOnA ? w.ptA : w.ptB) << c.dFirstEndX << c.bReverse;
        EXPECT_EQ(ptSecond, c.bFirstOnA ? w.ptB : w.ptA) << c.dFirstEndX << c.bReverse;
        // The bend notes the contact point too, and its first entry must agree with the first
        // rope's.
        EXPECT_EQ(P(w.pBend->m_agRopeEntryPoint[0]), ptFirst);
        EXPECT_EQ(w.TakeAssertions(), 0);
    }
}

// With one rope there is no second side to serve, so the incoming and outgoing segments both start
// at the point nearer to the neighbour: A for a neighbour at x = 300, B for one at x = 900.
TEST(Knots, ABendEndingOneRopeTakesTheNearerPointAndKeepsItWhileForcesShow)
{
    BendWorld w;
    CTool* pEnd = w.EndAt(300, 505);
    CRope* pRope = w.RopeOf({w.pBend, pEnd});
    w.Recalculate();
    // A reference, so the checks below see the values of the latest Recalculate.
    const CRopeConnection& k = pRope->m_aRopeConnection[0];
    EXPECT_EQ(P(k.m_gsIn.m_gStart), w.ptA);
    EXPECT_EQ(P(k.m_gsOut.m_gStart), w.ptA);

    // With forces shown the side chosen stays, wherever the neighbour goes.
    w.doc.m_bForcesCalculated = true;
    pEnd->m_ptPosition.Set(900, 505);
    w.Recalculate();
    EXPECT_EQ(P(k.m_gsOut.m_gStart), w.ptA);
    // With the flag off the choice is made afresh, and the neighbour at x = 900 is now nearer to
    // B.
    w.doc.m_bForcesCalculated = false;
    w.Recalculate();
    EXPECT_EQ(P(k.m_gsOut.m_gStart), w.ptB);

    // A neighbour as far from A as from B: B.
    const CPoint ptMid((w.ptA.x + w.ptB.x) / 2, (w.ptA.y + w.ptB.y) / 2);
    const CPoint ptAB(w.ptB.x - w.ptA.x, w.ptB.y - w.ptA.y);
    // The midpoint divides integers, so it is exact only when both differences are even. Otherwise
    // the distances would not be equal, and the tie is left untested.
    if ((ptAB.x % 2 == 0) && (ptAB.y % 2 == 0))
    {
        // Steps from the midpoint at a right angle to AB, which keeps both distances equal. For AB
        // = (14, -2) the step is (20, 140), and 14 * 20 - 2 * 140 = 0.
        pEnd->m_ptPosition.Set(ptMid.x - 10 * ptAB.y, ptMid.y + 10 * ptAB.x);
        w.Recalculate();
        EXPECT_EQ(P(k.m_gsOut.m_gStart), w.ptB);
    }
}

TEST(Knots, BendersKeepTheirOffsetsFromTheNewContactPoints)
{
    BendWorld w;
    CRope* pRope = w.RopeOf({w.pBend, w.EndAt(300, 505)});
    CRopeConnection& k = pRope->m_aRopeConnection[0];
    // With the start at the origin, the end set next is itself the offset that has to survive when
    // the start moves to A.
    k.m_gsOut.m_gStart.Set(0, 0);
    k.m_gsOut.m_gEnd.Set(-20, 30);
    w.Recalculate();
    EXPECT_EQ(P(k.m_gsOut.m_gEnd), CPoint(w.ptA.x - 20, w.ptA.y + 30));
}

// Three ropes meet at a bend that has only two rope points. Recalculation then leaves the contact
// points alone and queues a notice, which is shown only when asked for.
TEST(Knots, ABendHoldingTooManyRopesIsReportedOnceAfterPainting)
{
    BendWorld w;
    // Raised from 2, or the third rope could not be attached.
    w.pBend->m_iMaxRopesAllowed = 3;
    CRope* pRope = w.RopeOf({w.pBend, w.EndAt(300, 505)});
    w.RopeOf({w.pBend, w.EndAt(300, 600)});
    w.RopeOf({w.pBend, w.EndAt(300, 700)});
    CRopeConnection& k = pRope->m_aRopeConnection[0];
    // A mark that recalculation would overwrite if it still placed the rope.
    k.m_gsIn.m_gStart.Set(7, 7);
    w.messages.shown.clear();
    // Several passes over the same trouble must leave a single pending notice.
    for (int i = 0; i < 4; ++i)
        w.Recalculate();
    // No box while the ropes are recomputed; the points keep their last values.
    for (const auto& m : w.messages.shown)
        ADD_FAILURE() << m.text;
    EXPECT_EQ(P(k.m_gsIn.m_gStart), CPoint(7, 7));
    EXPECT_EQ(CountPendingRopeNotices(), 1);
    EXPECT_EQ(ShowPendingRopeNotices(), 1);
    // Must hold before the first message is read on the next line.
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_TRUE(w.messages.shown[0].text.Contains("\"B3\" was displayed"));
    EXPECT_EQ(CountPendingRopeNotices(), 0);
}

// With one rope the joiner is drawn, with two it hides. Selecting a joined rope brings it back on
// the screen, but not in a picture rendered to a file.
TEST(Knots, TheRopeJoinerHidesWhenJoiningAndTurnsOnWebbing)
{
    BendWorld w(true);
    // Valid because the world was built with bJoiner set.
    auto* pJoiner = static_cast<CRopeJoiner*>(w.pBend);
    CRope* pFirst = w.RopeOf({w.EndAt(100, 505), pJoiner});
    EXPECT_TRUE(pJoiner->ShouldDraw());
    EXPECT_FALSE(pJoiner->CanRotate());
    w.RopeOf({pJoiner, w.EndAt(900, 505)});
    EXPECT_FALSE(pJoiner->ShouldDraw());
    pFirst->m_bSelected = true;
    EXPECT_TRUE(pJoiner->ShouldDraw());
    w.view.m_bRenderingWorkspaceToFile = true;
    EXPECT_FALSE(pJoiner->ShouldDraw());
    pFirst->m_iRopeStyle = ROPESTYLE_WEBBING;
    // Deselected so that the webbing style alone is what allows the turn.
    pFirst->m_bSelected = false;
    EXPECT_TRUE(pJoiner->CanRotate());
    pJoiner->m_bLocked = true;
    EXPECT_FALSE(pJoiner->CanRotate());
}

}

#include "items/ToolRecordBytes.h"

namespace {

// Records of versions 3.0, 4.01 and 11.9 carry one more integer after the knot's fields, those of
// 1.9 and 12.07 do not. Loading has to consume it exactly where it exists.
TEST(KnotRecords, TheSpareIntOfOlderFilesAndTheWaterKnotsPicture)
{
    struct Case
    {
        double v;
        bool bSpareInt;
        bool bWater;
        int iImageColorAfter;
    } const cases[] = {
        {11.9, true, false, ROPECOLOR_GREEN},
        {12.07, false, false, ROPECOLOR_GREEN},
        {1.9, false, false, ROPECOLOR_GREEN},
        {3.0, true, true, ROPECOLOR_DARK_BLUE},   // the water knot's picture whatever was stored
        {4.01, true, true, ROPECOLOR_GREEN},
    };
    for (const Case& c : cases)
    {
        DocTestWorld w;
        kvtest::ToolRecordFields f;
        // Both colours are stored as green, so a dark blue picture can only come from the loading
        // code.
        f.knotColor = f.knotImageColor = ROPECOLOR_GREEN;
        kvtest::RecordBytes b = kvtest::ToolRecordAt(c.v, f);
        if (c.bSpareInt)
            b.Int(1234);
        CKnot* pKnot = c.bWater ? static_cast<CKnot*>(w.Add<CKnotWater>()) : w.Add<CKnot8Bend>();
        bool bOk = false;
        EXPECT_EQ(kvtest::Loaded(b.bytes(), c.v, [&](CArchive& ar) { bOk = pKnot->Serialize(ar); }), 0u) << c.v;
        EXPECT_TRUE(bOk) << c.v;
        EXPECT_EQ(pKnot->m_enumKnotImageColor, c.iImageColorAfter) << c.v;
    }

    // A file that should hold the spare int and ends before it is refused.
    DocTestWorld w;
    kvtest::ToolRecordFields f;
    f.knotColor = f.knotImageColor = ROPECOLOR_GREEN;
    CKnot8Bend* pKnot = w.Add<CKnot8Bend>();
    // Starts as true, so that the false expected below can only come from Serialize.
    bool bOk = true;
    kvtest::Loaded(kvtest::ToolRecordAt(11.9, f).bytes(), 11.9, [&](CArchive& ar) { bOk = pKnot->Serialize(ar); });
    EXPECT_FALSE(bOk);
    EXPECT_TRUE(pKnot->m_bSerializationError);
}

}
