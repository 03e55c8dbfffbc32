// Ending a drag: a click without a move, new items that never reached the workspace or were
// dropped at its origin, new ropes with their tails, rope tails dropped on gear, linking on drop
// and its messages, gear attached to several ropes, and one undo step per drop.
#include "DropTestWorld.h"

#include "document/DocumentArchive.h"
#include "item_kinds/Hose.h"
#include "item_kinds/HoseDot.h"
#include "item_kinds/Text.h"
#include "platform/Archive.h"

#include <cmath>
#include <memory>

using kvtest::DropWorld;
using kvtest::MouseWorld;
using kvtest::Saved;

namespace {

// The carabiner stands 57 below the anchor, 23 + 34, which is the distance at which their
// linkspots meet. A drop there would link them, so a link count of 0 shows that a release without
// a move skips the linking and not that nothing was near.
TEST(ViewDrop, ClickWithoutMoveLinksNothingAndLeavesTheDocumentUnmodified)
{
    DropWorld w;
    w.Gear("QPX-Anchor.kqd", 300, 200);
    CTool* pBiner = w.Gear("QPX-Carabiner.kqd", 300, 257);
    w.Before();
    w.Press(MouseWorld::Centre(pBiner));
    w.Release(MouseWorld::Centre(pBiner));
    EXPECT_EQ(pBiner->m_oLinkspots.GetLinkCount(), 0);
    EXPECT_TRUE(pBiner->m_bSelected);
    EXPECT_FALSE(w.doc.IsModified());
    EXPECT_GT(w.window.redraws, 0);
    w.ExpectOneUndoStep("click");
}

// Each row gets its own world and its own anchor, started as a new item, moved through the row's
// points and released at the last one. Whether the item stays is read from the document's count,
// which starts at 0.
TEST(ViewDrop, NewItemIsKeptOnlyOnceItReachedTheWorkspace)
{
    struct Case
    {
        const char* sName;
        std::vector<CPoint> moves;   // client points, released at the last
        bool bKept;
    };
    // Both points of the first row have a negative x, so the item is never over the workspace. The
    // second row has no moves at all and must not be kept either, although the release itself is a
    // normal one.
    const Case cases[] = {
        {"released before it reached the workspace", {CPoint(-40, 100), CPoint(-5, 300)}, false},
        {"never moved", {}, false},
        {"dropped with its position at the origin", {CPoint(100, 100), CPoint(30, 35)}, true},
        {"dropped on the workspace", {CPoint(300, 300)}, true},
    };
    for (const Case& c : cases)
    {
        DropWorld w;
        w.Before();
        // The unique_ptr owns the item until the gear file has been read, so a failing ASSERT
        // frees it. release() then hands it to the view, and the raw pointer is kept only for the
        // checks after the drop.
        auto p = std::make_unique<CAddin>();
        ASSERT_TRUE(p->ReadPath(kvtest::StarterGearPath("QPX-Anchor.kqd")));
        p->RefreshGeometry(true);
        CAddin* pAnchor = p.get();
        ASSERT_TRUE(w.view.StartDraggingNewTool(p.release()));
        EXPECT_EQ(w.State(), DRAGGING_NEW_TOOL);
        for (const CPoint& pt : c.moves)
            w.Move(pt);
        w.Release(c.moves.empty() ? CPoint() : c.moves.back());
        EXPECT_EQ(w.doc.GetToolCount(), c.bKept ? 1 : 0) << c.sName;
        // The pointer is read only for a kept item. In the other rows the document has no such
        // item after the release, and reading through it could touch freed memory.
        if (c.bKept)
        {
            EXPECT_TRUE(pAnchor->m_bSelected) << c.sName;
        }
        EXPECT_EQ(w.State(), DRAGGING_NONE) << c.sName;
    }
    // The origin case lands exactly there.
    DropWorld w;
    // This is a drag done by hand, because the point to release at depends on where the view took
    // hold of the item, which is known only after the drag has started.
    auto p = std::make_unique<CAddin>();
    ASSERT_TRUE(p->ReadPath(kvtest::StarterGearPath("QPX-Anchor.kqd")));
    p->RefreshGeometry(true);
    CAddin* pAnchor = p.get();
    ASSERT_TRUE(w.view.StartDraggingNewTool(p.release()));
    // Releasing at the negated grab offset makes the item's position exactly (0, 0). A position of
    // zero must therefore not be read as a sign that the item was never placed. The move to 20, 20
    // beyond it comes first, so that the item arrives at the origin by a real move.
    const CPoint half(-w.view.m_oMouseActivity.m_ptAnchor.x, -w.view.m_oMouseActivity.m_ptAnchor.y);
    w.Move(half + CSize(20, 20));
    w.Move(half);
    w.Release(half);
    EXPECT_EQ(pAnchor->m_ptPosition.m_dX, 0);
    EXPECT_EQ(pAnchor->m_ptPosition.m_dY, 0);
}

TEST(ViewDrop, NewItemIsRefusedWhenTheDocumentIsFull)
{
    // The document is filled until it calls itself full, and the count is compared with MAX_TOOL
    // afterwards. The test therefore holds for whatever limit is set.
    DropWorld w;
    while (!w.doc.IsFull())
        w.Add();
    CTool* pExtra = new CTool();
    EXPECT_FALSE(w.view.StartDraggingNewTool(pExtra));
    // A refused item still belongs to the caller, so the test deletes it. After a successful start
    // the caller must not do this.
    delete pExtra;
    EXPECT_EQ(w.doc.GetToolCount(), MAX_TOOL);
    EXPECT_TRUE(w.Shown("The maximum number of items has been added to the workspace."));
    EXPECT_EQ(w.State(), DRAGGING_NONE);
}

TEST(ViewDrop, NewRopeGetsItsTwoTailsWhileThereIsRoom)
{
    struct Case
    {
        int iItemsBefore;
        CPoint drop;
        int iScroll;
        int iItemsAfter;
    };
    // A new rope needs three places, one for itself and two for its tails. From 139 items the drop
    // ends at 142, which fits. From 140 it would need 143, so the rope is taken back as well and
    // the count returns to 140. The rows sit right at the limit and have to move with it.
    const Case cases[] = {
        {0, CPoint(200, 150), 0, 3},
        {139, CPoint(200, 150), 0, 142},
        {140, CPoint(200, 150), 0, 140},   // the rope itself makes 141: no room for two tails
        {0, CPoint(790, 590), 2200, 3},    // at the workspace's far corner the tails stay on it
    };
    for (const Case& c : cases)
    {
        DropWorld w;
        // Both axes scroll by the same amount. At a scale of one, the drop at client point 790,
        // 590 with a scroll of 2200 falls at 2990, 2790 in the workspace.
        w.view.m_oScaling.m_iScrolledOffset_X = w.view.m_oScaling.m_iScrolledOffset_Y = c.iScroll;
        for (int i = 0; i < c.iItemsBefore; ++i)
            w.Add();
        CRope* pRope = new CRope();
        ASSERT_TRUE(w.view.StartDraggingNewTool(pRope));
        // The id is noted while the rope surely exists. In the refused row the rope is gone after
        // the release, and only the id may then be used to ask for it.
        const int lRope = pRope->m_lID;
        w.Move(c.drop - CSize(30, 30));
        w.Move(c.drop);
        w.Release(c.drop);
        EXPECT_EQ(w.doc.GetToolCount(), c.iItemsAfter) << c.iItemsBefore;
        // Equal counts mark the row without room. It expects the message and no rope in the
        // document, and leaves the loop before pRope is read.
        if (c.iItemsAfter == c.iItemsBefore)
        {
            EXPECT_TRUE(w.Shown("The maximum number of items has been added to the workspace."));
            EXPECT_EQ(w.doc.GetIndexFromID(lRope, false, false), -1);
            continue;
        }
        // This must stop the test if it fails, because the next lines read places 0 and 1 of the
        // rope.
        ASSERT_EQ(pRope->m_iToolsOnRope, 2);
        const CTool* a = pRope->m_aRopeConnection[0].m_pTool;
        const CTool* b = pRope->m_aRopeConnection[1].m_pTool;
        ASSERT_TRUE(a && b && a->IsRopeDot() && b->IsRopeDot());
        const double dx = b->m_ptPosition.m_dX - a->m_ptPosition.m_dX;
        const double dy = b->m_ptPosition.m_dY - a->m_ptPosition.m_dY;
        // The second tail lies 80 to the right of the first and 40 below it when there is space.
        // At the far corner that distance is not required, and only the limits below are checked.
        if (c.iScroll == 0)
        {
            EXPECT_EQ(dx, 80);
            EXPECT_EQ(dy, 40);
        }
        // Only the second tail is compared with the workspace size, as it is the one further right
        // and further down in the unscrolled rows.
        EXPECT_LT(b->m_ptPosition.m_dX, WORKSPACE_SIZE);
        EXPECT_LT(b->m_ptPosition.m_dY, WORKSPACE_SIZE);
    }
}

// A rope from a tail through a carabiner to a second tail, and gear to drop the tails on.
struct RopeWorld : DropWorld
{
    // The order given to RopeThrough fixes the places the tests count on: 0 is the first tail, 1
    // the carabiner, 2 the second tail. Knot and pulley lie 100 above and below the rope's height
    // and beyond its end, so that no rope touches them yet. Before() stands last, so that the
    // state it notes holds the finished rigging.
    RopeWorld()
    {
        pTail1 = Add<CRopeDot>();
        pTail1->RefreshGeometry(true);
        CenterAt(pTail1, 100, 300);
        pBiner = Gear("QPX-Carabiner.kqd", 250, 300);
        pTail2 = Add<CRopeDot>();
        pTail2->RefreshGeometry(true);
        CenterAt(pTail2, 400, 300);
        pRope = RopeThrough({pTail1, pBiner, pTail2});
        pKnot = Gear("QPX-Figure-Eight-Loop.kqd", 550, 200);
        pPulley = Gear("QPX-Pulley.kqd", 550, 400);
        Before();
    }
    // There is no range check, so i must be below m_iToolsOnRope. The tests assert the count
    // before they ask for a place.
    CTool* Place(int i) const { return pRope->m_aRopeConnection[i].m_pTool; }
    // The middle of segment s (from 1) in client pixels.
    CPoint OnSegment(int s) const
    {
        // Segment s runs from where the rope leaves place s - 1 to where it enters place s, so s
        // goes from 1 to m_iToolsOnRope - 1. OnSegment(2) lies between the carabiner and the
        // second tail. No scroll or scale is applied, so the result is a client point only while
        // the view has neither.
        const GPoint& a = pRope->m_aRopeConnection[s - 1].m_gsOut.m_gStart;
        const GPoint& b = pRope->m_aRopeConnection[s].m_gsIn.m_gStart;
        return CPoint(static_cast<int>(std::lround((a.m_dX + b.m_dX) / 2)),
                      static_cast<int>(std::lround((a.m_dY + b.m_dY) / 2)));
    }
    CTool* pTail1;
    CTool* pBiner;
    CTool* pTail2;
    CRope* pRope;
    CTool* pKnot;
    CTool* pPulley;
};

TEST(ViewDrop, RopeEndOnEndOnlyGearBecomesThatGear)
{
    RopeWorld w;
    // The tail disappears in this drop, so its id is taken first and pTail2 is not read
    // afterwards.
    const int lTail = w.pTail2->m_lID;
    w.Drag(MouseWorld::Centre(w.pTail2), MouseWorld::Centre(w.pKnot));
    EXPECT_EQ(w.doc.GetIndexFromID(lTail, false, false), -1);
    // The count stays at 3 because the knot takes over the tail's place 2 and is not added beside
    // it.
    ASSERT_EQ(w.pRope->m_iToolsOnRope, 3);
    EXPECT_EQ(w.Place(2), w.pKnot);
    EXPECT_TRUE(w.pKnot->m_bSelected);
    EXPECT_TRUE(w.messages.shown.empty());
    w.ExpectOneUndoStep("end tail on a knot");
}

TEST(ViewDrop, RopeEndOnOrdinaryGearGoesThroughItAndKeepsItsTail)
{
    RopeWorld w;
    w.Drag(MouseWorld::Centre(w.pTail2), MouseWorld::Centre(w.pPulley));
    // The pulley is put in before the tail, so the rope grows from 3 places to 4 and the tail
    // moves from place 2 to 3.
    ASSERT_EQ(w.pRope->m_iToolsOnRope, 4);
    EXPECT_EQ(w.Place(2), w.pPulley);
    EXPECT_EQ(w.Place(3), w.pTail2);
    w.ExpectOneUndoStep("end tail on a pulley");

    // The same drop at the other end needs a world of its own. Here the pulley has to come after
    // the tail, at place 1, so that the tail remains the rope's first place.
    RopeWorld first;
    first.Drag(MouseWorld::Centre(first.pTail1), MouseWorld::Centre(first.pPulley));
    ASSERT_EQ(first.pRope->m_iToolsOnRope, 4);
    EXPECT_EQ(first.Place(0), first.pTail1);
    EXPECT_EQ(first.Place(1), first.pPulley);
}

TEST(ViewDrop, MiddleOfARopeOnEndOnlyGearIsRefusedWithTheRightArticle)
{
    // The article follows the first letter of the knot's name.
    struct Case
    {
        const char* sName;
        const char* sArticle;
    };
    // The third name starts with a small letter, so the choice of article has to ignore case. Each
    // expected text runs from the space before "on" to the full stop, so "a" cannot pass for "an".
    const Case cases[] = {
        {"Figure-Eight Loop", " on a Figure-Eight Loop."},
        {"Overhand Loop", " on an Overhand Loop."},
        {"eight-ish Loop", " on an eight-ish Loop."},
        {"Bowline", " on a Bowline."},
    };
    for (const Case& c : cases)
    {
        RopeWorld w;
        w.pKnot->m_sName = c.sName;
        // The count is taken before the press, since the first move adds the pulled-out tail and
        // the refused drop removes it again: n, n + 1, n.
        const int nBefore = w.doc.GetToolCount();
        // Grab the rope between the carabiner and the second tail: a new tail comes out of it.
        const CPoint onRope = w.OnSegment(2);
        w.Press(onRope);
        // The press alone already starts a gear drag, but the new tail is expected only after the
        // move that follows.
        ASSERT_EQ(w.State(), DRAGGING_GEAR) << c.sName;
        w.Move(onRope + CSize(10, -10));
        ASSERT_EQ(w.doc.GetToolCount(), nBefore + 1) << c.sName;
        w.Move(MouseWorld::Centre(w.pKnot));
        w.Release(MouseWorld::Centre(w.pKnot));
        // There must be exactly one message. A second one would mean that the refusal ran twice
        // for a single drop.
        ASSERT_EQ(w.messages.shown.size(), 1u) << c.sName;
        EXPECT_TRUE(w.messages.LastText().Contains(c.sArticle)) << w.messages.LastText();
        EXPECT_TRUE(w.requests.Showed("can only connect to the END of a")) << c.sName;
        // The pulled-out tail is tidied away; the rope is as it was.
        EXPECT_EQ(w.doc.GetToolCount(), nBefore) << c.sName;
        EXPECT_EQ(w.pRope->m_iToolsOnRope, 3) << c.sName;
        w.ExpectOneUndoStep(c.sName);
    }
}

TEST(ViewDrop, MiddleOfARopeOnOrdinaryGearRunsThroughIt)
{
    RopeWorld w;
    w.Press(w.OnSegment(2));
    w.Move(w.OnSegment(2) + CSize(10, 10));
    w.Move(MouseWorld::Centre(w.pPulley));
    w.Release(MouseWorld::Centre(w.pPulley));
    // The pulley takes the place of the pulled-out tail, so the rope gains one place, from 3 to 4,
    // and not two.
    ASSERT_EQ(w.pRope->m_iToolsOnRope, 4);
    EXPECT_EQ(w.Place(2), w.pPulley);
    for (int i = 0; i < w.pRope->m_iToolsOnRope; ++i)
    {
        // Only places 1 and 2 are checked here. The ends are tails by design, but a tail left in
        // the middle would show that the pulled-out one was not removed.
        if (i != 0 && i != w.pRope->m_iToolsOnRope - 1)
        {
            EXPECT_FALSE(w.Place(i)->IsRopeDot()) << i;
        }
    }
    w.ExpectOneUndoStep("middle on a pulley");
}

TEST(ViewDrop, GearDroppedOnGearLinksOrSaysWhyNot)
{
    struct Case
    {
        const char* sName;
        int iRotation;
        bool bSecondSelected;
        bool bLinked;
        bool bMessage;
    };
    // The same turned carabiner is refused in both later rows. The message and the refusing sound
    // come only when it is dropped alone; with a second item selected the drop stays silent.
    const Case cases[] = {
        {"aligned", 0, false, true, false},
        {"turned across", 90, false, false, true},
        {"turned across, two selected", 90, true, false, false},
    };
    for (const Case& c : cases)
    {
        DropWorld w;
        CTool* pAnchor = w.Gear("QPX-Anchor.kqd", 300, 200);
        CTool* pOther = w.Gear("QPX-Pulley.kqd", 600, 400);
        CTool* pBiner = w.Gear("QPX-Carabiner.kqd", 500, 300);
        pBiner->SetRotation(c.iRotation);
        w.Before();
        // Shift has to be down before the press, or pressing the carabiner would drop the pulley
        // from the selection. It is let go right after the press, so the moves run without it.
        if (c.bSecondSelected)
        {
            pOther->SetSelected(true);
            w.Keys({KvKey::Shift});
        }
        // Its top linkspot onto the anchor's.
        const CPoint from = MouseWorld::Centre(pBiner);
        // The offset is worked out after the rotation, because turning the carabiner moves its
        // linkspot. Unturned, the spots lie near 300, 223 and 500, 266, which gives an offset of
        // about -200, -43.
        const CSize offset = pAnchor->GetLinkspotClientPoint(0) - pBiner->GetLinkspotClientPoint(0);
        w.Press(from);
        w.Keys({});
        // The halfway point makes the drag arrive in two moves, at first about -100, -21 from the
        // start.
        w.Move(from + CSize(offset.cx / 2, offset.cy / 2));
        w.Move(from + offset);
        w.Release(from + offset);
        EXPECT_EQ(pAnchor->m_oLinkspots.GetLinkCount() == 1, c.bLinked) << c.sName;
        EXPECT_EQ(w.requests.Showed("These items cannot connect because they are out of alignment. Try rotating the "
                                 "steel carabiner."),
                  c.bMessage)
            << c.sName;
        // The view's sounds are recorded as their number times 10, so that product is what has to
        // be searched for.
        const bool bRefused =
            std::find(w.view.sounds.begin(), w.view.sounds.end(), SOUND_REFUSED * 10) != w.view.sounds.end();
        EXPECT_EQ(bRefused, c.bMessage) << c.sName;
        if (c.bMessage)
        {
            EXPECT_FALSE(w.requests.helpPages.empty());
        }
        w.ExpectOneUndoStep(c.sName);
    }
}

TEST(ViewDrop, NewGearDraggedOntoGearLinks)
{
    DropWorld w;
    CTool* pAnchor = w.Gear("QPX-Anchor.kqd", 300, 200);
    w.Before();
    // The carabiner's top linkspot lies 34 above its centre, the anchor's 23 below its own.
    CTool* pBiner = w.DragInGear("QPX-Carabiner.kqd", MouseWorld::Centre(pAnchor) + CSize(2, 23 + 34 - 2));
    // The drop point is 2 to the right of and 2 above the exact meeting point, which would be 57
    // below the anchor's centre. The link must still form, and both items must count it.
    EXPECT_EQ(pAnchor->m_oLinkspots.GetLinkCount(), 1);
    EXPECT_EQ(pBiner->m_oLinkspots.GetLinkCount(), 1);
    EXPECT_TRUE(w.doc.IsModified());
    w.ExpectOneUndoStep("new carabiner on an anchor");
}

TEST(ViewDrop, GearDroppedAcrossRopesIsAttachedToEach)
{
    DropWorld w;
    std::vector<CRope*> ropes;
    // One rope runs level at y 300 and the other upright at x 300, so they cross at 300, 300, the
    // middle of both.
    for (auto [from, to] : {std::pair{GPoint(150, 300), GPoint(450, 300)}, std::pair{GPoint(300, 150), GPoint(300, 450)}})
    {
        CTool* a = w.Add<CRopeDot>();
        CTool* b = w.Add<CRopeDot>();
        a->RefreshGeometry(true);
        b->RefreshGeometry(true);
        MouseWorld::CenterAt(a, from.m_dX, from.m_dY);
        MouseWorld::CenterAt(b, to.m_dX, to.m_dY);
        ropes.push_back(w.RopeThrough({a, b}));
    }
    CTool* pBiner = w.Gear("QPX-Carabiner.kqd", 600, 500);
    // The flag is set by hand, and the carabiner starts away from both ropes, so that the drop
    // alone can attach it.
    pBiner->m_bInsertIntoRopeOnDrop = true;
    w.Before();
    w.Drag(MouseWorld::Centre(pBiner), CPoint(300, 300));
    for (CRope* pRope : ropes)
    {
        // Each rope goes from 2 places to 3 with the carabiner between its tails. If the drop
        // stopped at the first rope it found, the second would still have 2.
        ASSERT_EQ(pRope->m_iToolsOnRope, 3);
        EXPECT_EQ(pRope->m_aRopeConnection[1].m_pTool, pBiner);
    }
    EXPECT_EQ(pBiner->GetRopeCount(false), 2);
    w.ExpectOneUndoStep("across two ropes");
}

TEST(ViewDrop, SelectBoxSelectsTheGearInsideAndKeepsTheSelectionOverEmptyWorkspace)
{
    DropWorld w;
    CTool* a = w.Gear("QPX-Anchor.kqd", 200, 200);
    CTool* b = w.Gear("QPX-Pulley.kqd", 500, 200);
    // The box from 100 to 300 surrounds the anchor at 200, 200. The pulley at x 500 is well
    // outside it.
    w.Drag(CPoint(100, 100), CPoint(300, 300));
    EXPECT_TRUE(a->m_bSelected);
    EXPECT_FALSE(b->m_bSelected);
    EXPECT_EQ(w.doc.m_pToolRecentlySelected, a);

    // A box over nothing: the press deselected, the box selects nothing again.
    b->SetSelected(true);
    w.Drag(CPoint(600, 400), CPoint(700, 500));
    EXPECT_FALSE(a->m_bSelected);
    EXPECT_EQ(w.State(), DRAGGING_NONE);
}

TEST(ViewDrop, LostCaptureCancelsTheDrag)
{
    DropWorld w;
    CTool* pGear = w.Gear("QPX-Pulley.kqd", 300, 300);
    auto p = std::make_unique<CAddin>();
    ASSERT_TRUE(p->ReadPath(kvtest::StarterGearPath("QPX-Anchor.kqd")));
    ASSERT_TRUE(w.view.StartDraggingNewTool(p.release()));
    w.Move(CPoint(500, 300));
    w.view.OnMouseCaptureLost();
    // The count of 1 is the pulley alone. The new anchor is taken away although it was already
    // over the workspace at 500, 300, because only a release keeps a new item.
    EXPECT_EQ(w.doc.GetToolCount(), 1);
    EXPECT_EQ(w.State(), DRAGGING_NONE);

    // A moved item stays where it was taken, unlinked.
    w.Press(MouseWorld::Centre(pGear));
    w.Move(MouseWorld::Centre(pGear) + CSize(40, 0));
    w.view.OnMouseCaptureLost();
    EXPECT_EQ(w.State(), DRAGGING_NONE);
}

}

namespace {

TEST(ViewDrop, NewHoseGivesItsConnectorsItsSize)
{
    // The size is set before the drag, since the connectors come into being with the drop and take
    // the hose's size then. With 100 alone, connectors of the ordinary size could pass unnoticed;
    // 150 shows that the size is really passed on.
    for (int iPercent : {100, 150})
    {
        DropWorld w;
        CHose* pHose = new CHose();
        pHose->SetUserSizingPercentages(iPercent, iPercent);
        ASSERT_TRUE(w.view.StartDraggingNewTool(pHose));
        w.Move(CPoint(180, 180));
        w.Move(CPoint(200, 200));
        w.Release(CPoint(200, 200));
        ASSERT_EQ(pHose->m_iToolsOnRope, 2) << iPercent;
        EXPECT_EQ(pHose->m_iUserSizingPercentageWidth, iPercent);
        for (int i = 0; i < 2; ++i)
        {
            const CTool* pEnd = pHose->m_aRopeConnection[i].m_pTool;
            ASSERT_TRUE(pEnd && pEnd->IsHoseDot()) << iPercent;
            EXPECT_EQ(pEnd->m_iUserSizingPercentageWidth, iPercent) << iPercent;
        }
    }
}

TEST(ViewDrop, ANewTextAsksForItsWordsOnceTheDragIsOverAndWithoutThemIsTakenBack)
{
    struct Case
    {
        const char* sName;
        bool bOk;
        const char* sWords;
        bool bKept;
    };
    // Blanks count as no words, so the second row ends like a cancel even though the box was
    // confirmed. In the third row the words were given but the cancel decides.
    const Case cases[] = {
        {"ok with words", true, "Anchor here", true},
        {"ok with blanks only", true, "  ", false},
        {"cancel", false, "Anchor here", false},
    };
    for (const Case& c : cases)
    {
        DropWorld w;
        w.Gear("QPX-Pulley.kqd", 100, 100);
        w.Before();
        CText* pText = new CText();
        int iAsked = 0;
        // The function stands in for the box that asks for the words, and it runs inside Release.
        // It holds references to locals of this loop pass, which is sound because the world it is
        // set on belongs to the same pass.
        w.viewDialogs.fnTextWords = [&](const CText& text, wxString* pWords) {
            ++iAsked;
            EXPECT_EQ(&text, pText) << c.sName;
            // The drop is over and the window has let go of the mouse before the box takes it.
            EXPECT_EQ(w.State(), DRAGGING_NONE) << c.sName;
            EXPECT_EQ(w.window.mouseReleased, 1) << c.sName;
            // The box taking the mouse from the window ends nothing.
            w.view.OnMouseCaptureLost();
            // While the box is up, the text is already in the document beside the pulley, so the
            // count is 2. Taking it back has to wait for the answer.
            EXPECT_EQ(w.doc.GetToolCount(), 2) << c.sName;
            *pWords = c.sWords;
            return c.bOk ? TextWordsAnswer::Given : TextWordsAnswer::Cancelled;
        };
        ASSERT_TRUE(w.view.StartDraggingNewTool(pText));
        w.Move(CPoint(280, 280));
        w.Move(CPoint(300, 300));
        w.Release(CPoint(300, 300));
        // Without this count the checks inside the function could be skipped unnoticed, and a text
        // that asks twice would go unseen.
        EXPECT_EQ(iAsked, 1) << c.sName;
        EXPECT_EQ(w.State(), DRAGGING_NONE) << c.sName;
        // pText is read only in this branch. In the other one the text has left the document and
        // the pointer must not be followed.
        if (c.bKept)
        {
            ASSERT_EQ(w.doc.GetToolCount(), 2) << c.sName;
            EXPECT_EQ(pText->GetText(), c.sWords);
            EXPECT_EQ(w.doc.m_pToolRecentlySelected, pText);
            EXPECT_TRUE(w.doc.IsModified()) << c.sName;
            w.ExpectOneUndoStep(c.sName);
        }
        else
        {
            // As if it had never come: nothing to undo, the document not modified by it.
            EXPECT_EQ(w.doc.GetToolCount(), 1) << c.sName;
            // A pointer left on the text that was taken back would no longer lead to an item of
            // the document.
            EXPECT_EQ(w.doc.m_pToolRecentlySelected, nullptr) << c.sName;
            EXPECT_FALSE(w.doc.IsModified()) << c.sName;
            EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), w.iUndoSteps) << c.sName;
            EXPECT_EQ(Saved(w.doc), w.before) << c.sName;
        }
    }
}

TEST(ViewDrop, ABoxThatTakesTheMouseDuringTheDropDoesNotEndTheDropAgain)
{
    // The box of the end-only message takes the mouse from the window as it comes up.
    struct BoxTakesTheMouse : CScopedMessageRecorder
    {
        // The capture is lost before the message is recorded, while the drop is still waiting for
        // the box to return. Counting first limits this to the first message, and the null check
        // covers messages shown before pView is set.
        int ShowMessage(const wxString& text, const wxString& caption, unsigned style) override
        {
            if (pView && nTaken++ == 0)
                pView->OnMouseCaptureLost();
            return CScopedMessageRecorder::ShowMessage(text, caption, style);
        }
        CToskerView* pView = nullptr;
        int nTaken = 0;
    };
    RopeWorld w;
    // This recorder is made after the world and its own recorder, so the messages arrive here.
    // That is why the checks below read boxes and not w.messages.
    BoxTakesTheMouse boxes;
    boxes.pView = &w.view;
    const int nBefore = w.doc.GetToolCount();
    const CPoint onRope = w.OnSegment(2);
    w.Press(onRope);
    w.Move(onRope + CSize(10, -10));
    w.Move(MouseWorld::Centre(w.pKnot));
    w.Release(MouseWorld::Centre(w.pKnot));
    // One loss of the mouse and one message show that the nested call did not start the drop's
    // ending again. The count of items and the rope's 3 places show that the pulled-out tail was
    // removed just once.
    EXPECT_EQ(boxes.nTaken, 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.LastText().Contains("can only connect to the END"));
    EXPECT_EQ(w.State(), DRAGGING_NONE);
    EXPECT_EQ(w.doc.GetToolCount(), nBefore);
    EXPECT_EQ(w.pRope->m_iToolsOnRope, 3);
    w.ExpectOneUndoStep("end-only message");
}

TEST(ViewDrop, ADoubleClickEndsTheDragOfItsSecondPressBeforeTheProperties)
{
    DropWorld w;
    CTool* pGear = w.Gear("QPX-Pulley.kqd", 300, 300);
    w.Before();
    int iOpened = 0;
    // The checks run at the moment the properties open, since by the end of the double click the
    // state would be the same either way. iOpened proves that they ran.
    w.viewDialogs.fnProperties = [&] {
        ++iOpened;
        EXPECT_EQ(w.State(), DRAGGING_NONE);
        EXPECT_EQ(w.window.mouseReleased, 1);
    };
    w.Press(MouseWorld::Centre(pGear));
    w.Release(MouseWorld::Centre(pGear));
    w.Press(MouseWorld::Centre(pGear));
    // The second press has begun a new drag, and this has to be true for the test to mean
    // anything: the double click below must find a drag to end.
    ASSERT_EQ(w.State(), DRAGGING_GEAR);
    w.view.OnLButtonDblClk(0, MouseWorld::Centre(pGear));
    EXPECT_EQ(iOpened, 1);
    EXPECT_EQ(w.State(), DRAGGING_NONE);
    EXPECT_TRUE(pGear->m_bSelected);
    EXPECT_EQ(w.doc.GetToolCount(), 1);
}

}
