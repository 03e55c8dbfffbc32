/*
 * Checks how a document aligns and distributes its selected items, and what else such a move
 * touches. Each test builds a small world of items with known sizes and places, runs the command
 * on the document and then measures the items by their turned bounding boxes. The expected numbers
 * follow from those boxes, so a size or place changed in a test changes its results. Beside the
 * places, the tests look at what the commands leave alone or undo: ropes, unselected items,
 * calculated forces, links to other items and the undo store.
 */
#include "document/DocTestWorld.h"

#include "item_kinds/Rope.h"

#include <gtest/gtest.h>

using kvtest::DocTestWorld;

namespace {

struct AlignWorld : DocTestWorld
{
    // Adds an item whose upper left corner, while it is not turned, stands at the given point. The
    // image size is written straight into the fields, so the box has to be updated after it and
    // before anything measures the item.
    CTool* Gear(double x, double y, int w, int h, bool bSelect = true)
    {
        CTool* p = Add();
        p->m_iImageWidth = w;
        p->m_iImageHeight = h;
        p->UpdateMainImageBox();
        p->m_ptPosition.Set(x, y);
        if (bSelect)
            p->SetSelected(true);
        return p;
    }
    // The upright rectangle around the item as it stands turned. A 100 by 20 item turned by 90
    // degrees is therefore 20 wide here.
    static CRect Rect(const CTool* p)
    {
        CBox box;
        p->GetRotatedBox(&box, {.bBoundingRect = true});
        return box.GetBoundingRect();
    }
};

TEST(Align, EdgesAndCentresOfTheSelection)
{
    enum Op
    {
        Left,
        Right,
        Top,
        Bottom,
        Centers,
        Middle,
    };
    struct Case
    {
        Op op;
        bool bRecentSecond;   // the second item was selected last
        int iExpect;          // the common edge, centre or middle
    };
    // The boxes are 100-140 by 50-70, 200-240 by 100-120 and 400-440 by 200-230. The edges are the
    // outermost ones of all three. With the second item selected last, its own centre counts: (200
    // + 240) / 2 = 220 across and (100 + 120) / 2 = 110 down. Otherwise the centre of the whole
    // extent does: (100 + 440) / 2 = 270 and (50 + 230) / 2 = 140.
    const Case cases[] = {
        {Left, false, 100}, {Right, false, 440}, {Top, false, 50}, {Bottom, false, 230},
        {Centers, true, 220}, {Centers, false, 270}, {Middle, true, 110}, {Middle, false, 140},
    };
    for (const Case& c : cases)
    {
        // A new world for each case, since the command moves the items the next case starts from.
        AlignWorld w;
        CTool* a = w.Gear(100, 50, 40, 20);
        CTool* b = w.Gear(200, 100, 40, 20);
        CTool* d = w.Gear(400, 200, 40, 30);
        CRope* pRope = w.Add<CRope>();
        pRope->SetSelected(true);
        CTool* pUnselected = w.Gear(900, 900, 10, 10, false);
        // The rope is selected but is not aligned itself, so having it as the latest selection
        // must give the centre of the whole extent.
        w.doc.m_pToolRecentlySelected = c.bRecentSecond ? b : pRope;
        const CPoint ropeBefore = pRope->m_ptPosition.GetPoint();
        switch (c.op)
        {
        case Left: w.doc.AlignLeft(); break;
        case Right: w.doc.AlignRight(); break;
        case Top: w.doc.AlignTop(); break;
        case Bottom: w.doc.AlignBottom(); break;
        case Centers: w.doc.AlignCenters(); break;
        case Middle: w.doc.AlignMiddle(); break;
        }
        for (const CTool* p : {a, b, d})
        {
            const CRect r = AlignWorld::Rect(p);
            const int v = c.op == Left ? r.left : c.op == Right ? r.right : c.op == Top ? r.top
                        : c.op == Bottom ? r.bottom : c.op == Centers ? (r.left + r.right) / 2 : (r.top + r.bottom) / 2;
            EXPECT_EQ(v, c.iExpect) << "op " << c.op << " recent " << c.bRecentSecond;
        }
        // The other coordinate, the rope and unselected items stay.
        if (c.op == Left || c.op == Right || c.op == Centers)
            EXPECT_EQ(AlignWorld::Rect(d).top, 200);
        else
            EXPECT_EQ(AlignWorld::Rect(d).left, 400);
        EXPECT_EQ(pRope->m_ptPosition.GetPoint(), ropeBefore);
        EXPECT_EQ(pUnselected->m_ptPosition.GetPoint(), CPoint(900, 900));
        // However many items move, the command makes one undo step.
        EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), 1);
    }
}

TEST(Align, RotatedItemsUseTheirTurnedExtentAndStayOnTheWorkspace)
{
    AlignWorld w;
    CTool* a = w.Gear(100, 100, 40, 20);
    CTool* b = w.Gear(2900, 300, 100, 20);
    b->SetRotation(90);
    b->UpdateMainImageBox();
    b->m_ptPosition.Set(2900, 300);
    w.doc.AlignRight();
    EXPECT_EQ(AlignWorld::Rect(a).right, AlignWorld::Rect(b).right);
    EXPECT_EQ(AlignWorld::Rect(b).Width(), 20);

    // An item that stands partly off the workspace counts only up to its edge, and a move that
    // would take an item's centre off the workspace stops at its bounds.
    AlignWorld w2;
    CTool* c = w2.Gear(100, 100, 40, 20);
    // The item is 40 wide, so at x = 2980 its centre stands on the edge at 3000 and it can go no
    // further. Its right side would be at 3020, yet the other item is aligned to 3000.
    CTool* d = w2.Gear(2990, 100, 40, 20);
    w2.doc.AlignRight();
    EXPECT_EQ(AlignWorld::Rect(c).right, 3000);
    EXPECT_EQ(d->m_ptPosition.GetPoint().x, 2980);
    w2.doc.AlignLeft();
    w2.doc.AlignRight();
    // The bound holds for a position set directly too, not just for one that an alignment sets.
    d->m_ptPosition.Set(3100, 100);
    EXPECT_EQ(d->m_ptPosition.GetPoint().x, 2980);
}

TEST(Align, ForcesAreClearedOnlyWhenForceGearMoved)
{
    for (bool bForceGear : {false, true})
    {
        AlignWorld w;
        CTool* a = w.Gear(100, 100, 40, 20);
        w.Gear(200, 200, 40, 20);
        if (bForceGear)
        {
            a->m_iRopesTo = ROPESTYLE_ROUND;
            w.Attach(w.Add<CRope>(), {a});
        }
        // Set by hand, so that a cleared flag can come only from the alignment that follows.
        w.doc.m_bForcesCalculated = true;
        w.doc.AlignTop();
        EXPECT_EQ(w.doc.m_bForcesCalculated, !bForceGear);
        EXPECT_TRUE(w.doc.IsModified());
    }
}

TEST(Distribute, EvenCentresBetweenTheOuterTwo)
{
    AlignWorld w;
    // Centres 300, 0, 50, 10 in list order (20 wide).
    CTool* p300 = w.Gear(290, 0, 20, 20);
    CTool* p0 = w.Gear(-10, 40, 20, 20);
    CTool* p50 = w.Gear(40, 80, 20, 20);
    CTool* p10 = w.Gear(0, 120, 20, 20);
    // Sorted by centre the items are 0, 10, 50 and 300. The outer two stay, and the step between
    // them is (300 - 0) / 3 = 100, which puts the inner two at 100 and 200.
    w.doc.DistributeHorizontally();
    auto centre = [](const CTool* p) { return (AlignWorld::Rect(p).left + AlignWorld::Rect(p).right) / 2; };
    EXPECT_EQ(centre(p0), 0);
    EXPECT_EQ(centre(p10), 100);
    EXPECT_EQ(centre(p50), 200);
    EXPECT_EQ(centre(p300), 300);
    EXPECT_EQ(AlignWorld::Rect(p50).top, 80);

    AlignWorld w2;
    // Two items have nothing between them to spread, so both commands refuse, log it and leave no
    // undo step.
    w2.Gear(0, 0, 20, 20);
    w2.Gear(100, 0, 20, 20);
    w2.doc.DistributeVertically();
    w2.doc.DistributeHorizontally();
    EXPECT_EQ(w2.doc.m_UndoStore.GetUndoCount(), 0);
    EXPECT_TRUE(w2.Logged("Invalid number of items selected"));

    // Equal keys keep their list order: the first of the pair stays as the outer item.
    AlignWorld w3;
    CTool* q1 = w3.Gear(0, 0, 20, 20);
    CTool* q2 = w3.Gear(50, 0, 20, 20);
    CTool* q3 = w3.Gear(100, 100, 20, 20);
    // The centres down are 10, 10 and 110, so the step is 50. The first item stays at 10 and the
    // second goes to 60, which is a top of 50; with the pair swapped the two tops would be
    // exchanged.
    w3.doc.DistributeVertically();
    EXPECT_EQ(AlignWorld::Rect(q1).top, 0);
    EXPECT_EQ(AlignWorld::Rect(q2).top, 50);
    EXPECT_EQ(AlignWorld::Rect(q3).top, 100);
}

}

namespace {

TEST(Align, MovingAwayFromALinkedPartnerBreaksTheLink)
{
    AlignWorld w;
    CTool* a = w.Gear(100, 100, 40, 20);
    CTool* b = w.Gear(900, 100, 40, 20);
    CTool* pPartner = w.Gear(900, 600, 40, 20, false);
    // Writes the link on both items, as each side holds the other's ID. The partner is not
    // selected and stays at 900 while its neighbour moves to 100, so the link has to go from both.
    for (auto [p, q] : {std::pair{b, pPartner}, std::pair{pPartner, b}})
    {
        CLinkspot& ls = p->m_oLinkspots.m_aLinkspot[0];
        ls.m_bDefined = true;
        ls.m_iLinkCount = 1;
        ls.m_aLink[0].m_iToolID = q->m_lID;
    }
    w.doc.AlignLeft();
    EXPECT_EQ(AlignWorld::Rect(b).left, AlignWorld::Rect(a).left);
    EXPECT_EQ(b->m_oLinkspots.GetLinkCount(), 0);
    EXPECT_EQ(pPartner->m_oLinkspots.GetLinkCount(), 0);
}

}
