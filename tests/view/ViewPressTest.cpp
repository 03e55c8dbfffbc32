// What a press starts: selection changes with and without Shift, the select box, panning, the
// handles of a single selection, and rope drags that cannot give a new tail.
#include "MouseTestWorld.h"

using kvtest::MouseWorld;

namespace {

// Two gear items in one row, 200 apart. Each test or case builds its own pair, so a selection or
// key left over from one cannot reach the next.
struct TwoGear : MouseWorld
{
    TwoGear()
    {
        a = Gear("QPX-Anchor.kqd", 200, 200);
        b = Gear("QPX-Pulley.kqd", 400, 200);
    }
    CTool* a;
    CTool* b;
};

TEST(ViewPress, ShiftAddsToAndTakesFromTheSelection)
{
    TwoGear w;
    w.Press(MouseWorld::Centre(w.a));
    w.Release(MouseWorld::Centre(w.a));
    // Keys stay down until the next call of Keys, so both presses that follow, on b and then on a
    // again, are made with Shift.
    w.Keys({KvKey::Shift});
    w.Press(MouseWorld::Centre(w.b));
    w.Release(MouseWorld::Centre(w.b));
    EXPECT_TRUE(w.a->m_bSelected);
    EXPECT_TRUE(w.b->m_bSelected);
    // The second Shift press lands on an item that is already selected: it takes that one out and
    // must leave b alone.
    w.Press(MouseWorld::Centre(w.a));
    w.Release(MouseWorld::Centre(w.a));
    EXPECT_FALSE(w.a->m_bSelected);
    EXPECT_TRUE(w.b->m_bSelected);
    // Without Shift a press on another item selects it alone.
    w.Keys({});
    w.Press(MouseWorld::Centre(w.a));
    w.Release(MouseWorld::Centre(w.a));
    EXPECT_TRUE(w.a->m_bSelected);
    EXPECT_FALSE(w.b->m_bSelected);
}

TEST(ViewPress, BlankWorkspaceStartsABoxOrAPan)
{
    struct Case
    {
        std::vector<KvKey> keys;
        int iState;
    };
    // Ctrl or Space turns the press into a pan, but Alt held with Space brings the select box
    // back.
    const Case cases[] = {
        {{}, DRAGGING_SELECT_BOX},
        {{KvKey::Control}, DRAGGING_WORKSPACE},
        {{KvKey::Space}, DRAGGING_WORKSPACE},
        {{KvKey::Space, KvKey::Alt}, DRAGGING_SELECT_BOX},
    };
    for (const Case& c : cases)
    {
        TwoGear w;
        // Selected beforehand, so that the press without keys can be seen to clear the selection.
        // The cases with keys make no claim about it.
        w.a->SetSelected(true);
        w.messages.keysDown = c.keys;
        w.Press(CPoint(600, 500));
        EXPECT_EQ(w.State(), c.iState) << c.keys.size();
        EXPECT_EQ(w.view.m_oMouseActivity.m_ptAnchor, CPoint(600, 500));
        if (c.keys.empty())
        {
            EXPECT_FALSE(w.a->m_bSelected);
        }
        // The keys go up before the button does, and the release must still end whichever drag the
        // press began.
        w.Keys({});
        w.Release(CPoint(600, 500));
        EXPECT_EQ(w.State(), DRAGGING_NONE);
    }
}

TEST(ViewPress, HandlesOfTheSingleSelectionSizeAndRotate)
{
    TwoGear w;
    w.a->SetSelected(true);
    CBox box;
    // The corners are asked for in client coordinates because Press and Move take client points.
    w.a->GetRotatedBox(&box, {.bClient = true});
    w.Press(box.m_pt3);
    EXPECT_EQ(w.State(), DRAGGING_SIZER);
    EXPECT_EQ(w.view.m_oMouseActivity.m_iHandle, 3);
    w.Move(box.m_pt3 + CSize(20, 20));
    w.Release(box.m_pt3 + CSize(20, 20));
    EXPECT_GT(w.a->m_iUserSizingPercentageWidth, 100);
    EXPECT_EQ(w.State(), DRAGGING_NONE);

    // The sizing has moved the corners, so the box is read again before the next press.
    w.a->GetRotatedBox(&box, {.bClient = true});
    // Six pixels out from corner 2, to the right and up, lies beyond the sizer and in the
    // rotator's zone. The handle tells the two apart by sign: corner 3 pressed as a sizer gave 3,
    // corner 2 as a rotator gives -2.
    const CPoint zone(box.m_pt2.x + 6, box.m_pt2.y - 6);
    w.Press(zone);
    EXPECT_EQ(w.State(), DRAGGING_ROTATOR);
    EXPECT_EQ(w.view.m_oMouseActivity.m_iHandle, -2);
    w.Move(zone + CSize(40, 60));
    w.Release(zone + CSize(40, 60));
    EXPECT_NE(w.a->m_iRotation, 0);
    EXPECT_EQ(w.State(), DRAGGING_NONE);
}

TEST(ViewPress, CtrlOnARotatorTurnsTheGearLinkedToTheItem)
{
    struct Case
    {
        bool bLinked;
        bool bCtrl;
        int iState;
    };
    // Only a link and Ctrl together turn both items. Either one alone gives the plain rotator.
    const Case cases[] = {
        {true, true, DRAGGING_MULTIROTATOR},
        {true, false, DRAGGING_ROTATOR},
        {false, true, DRAGGING_ROTATOR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "linked " << c.bLinked << ", Ctrl " << c.bCtrl);
        MouseWorld w;
        CTool* pAnchor = w.Gear("QPX-Anchor.kqd", 300, 200);
        // Set 57 below the anchor, near enough for LinkToOtherTools to join them. Without that
        // call they stay unlinked in the same places.
        CTool* pBiner = w.Gear("QPX-Carabiner.kqd", 300, 257);
        if (c.bLinked)
        {
            ASSERT_TRUE(w.view.LinkToOtherTools(w.Index(pBiner)));
        }
        pBiner->SetSelected(true);
        CBox box;
        pBiner->GetRotatedBox(&box, {.bClient = true});
        const CPoint zone(box.m_pt3.x + 6, box.m_pt3.y + 6);
        // Makes sure the point just outside the corner still counts as the carabiner, or the press
        // would test something else.
        ASSERT_EQ(w.view.HitTest(zone, -1, false, nullptr, false, nullptr, nullptr), w.Index(pBiner));
        if (c.bCtrl)
            w.Keys({KvKey::Control});
        // The press may move the pointer, so it starts from a known place that the later check can
        // compare with.
        w.window.pointer = zone;
        w.Press(zone);
        EXPECT_EQ(w.State(), c.iState);
        const bool bTurnsBoth = c.iState == DRAGGING_MULTIROTATOR;
        EXPECT_EQ(pAnchor->m_bSelected, bTurnsBoth);
        EXPECT_TRUE(pBiner->m_bSelected);
        // Turned alone, the item comes off what it hung from; turned together, the link stays.
        EXPECT_EQ(pAnchor->m_oLinkspots.GetLinkCount(), bTurnsBoth ? 1 : 0);
        // The pointer jumps to the corner of the frame round both that it turns.
        CRect r;
        // This runs after the press, when the selection already holds every item being turned.
        w.doc.GetRectExtremes(&r, {.bSelectedOnly = true}, nullptr);
        const CPoint corner = CBox(r).GetNearestCorner(zone, nullptr);
        EXPECT_EQ(w.window.pointer, bTurnsBoth ? corner : zone);
        w.Keys({});
        // The drag goes on from where the press left the pointer, which for the linked turn is the
        // corner and not the pressed point.
        w.Move(w.window.pointer + CSize(40, 60));
        w.Release(w.window.pointer + CSize(40, 60));
        EXPECT_NE(pBiner->m_iRotation, 0);
        EXPECT_EQ(pAnchor->m_iRotation != 0, bTurnsBoth);
        EXPECT_EQ(w.State(), DRAGGING_NONE);
    }
}

TEST(ViewPress, AfterARopeWasPickedAPressPicksTheGearAlone)
{
    for (bool bRopeLast : {false, true})
    {
        SCOPED_TRACE(bRopeLast ? "a rope picked last" : "a gear picked last");
        TwoGear w;
        CRope* pRope = w.Add<CRope>();
        w.a->SetSelected(true);
        w.b->SetSelected(true);
        // The rope itself is never selected here. The document's note of the last pick is the only
        // thing that differs between the two runs.
        w.doc.m_pToolRecentlySelected = bRopeLast ? static_cast<CTool*>(pRope) : w.b;
        w.Keys({KvKey::Shift});
        w.Press(MouseWorld::Centre(w.a));
        // Shift takes a gear out of the selection, unless the last pick was a rope: then the
        // press starts a new selection of the gear alone and moves it.
        EXPECT_EQ(w.a->m_bSelected, bRopeLast);
        EXPECT_EQ(w.b->m_bSelected, !bRopeLast);
        EXPECT_EQ(w.State(), bRopeLast ? DRAGGING_GEAR : DRAGGING_NONE);
        w.Keys({});
        w.Release(MouseWorld::Centre(w.a));
    }
}

TEST(ViewPress, ARopeThatIsFullMovesNothing)
{
    MouseWorld w;
    CRope* pRope = w.Add<CRope>();
    std::vector<CTool*> items;
    // The dots zigzag between heights 200 and 300, 15 apart: the first at (100, 200), the second
    // at (115, 300), the last at x 670. Each must be accepted, so 39 items are still within the
    // rope's limit.
    for (int i = 0; i < 39; ++i)
    {
        CTool* p = w.Add<CRopeDot>();
        p->RefreshGeometry(true);
        MouseWorld::CenterAt(p, 100 + i * 15, i % 2 ? 300 : 200);
        ASSERT_TRUE(pRope->AddToolToRope(p, -1, false, false)) << i;
    }
    w.Settle();
    const int nBefore = w.doc.GetToolCount();
    const GPoint a = pRope->m_aRopeConnection[0].m_gsOut.m_gStart;
    const GPoint b = pRope->m_aRopeConnection[1].m_gsIn.m_gStart;
    // Halfway between where the rope leaves its first item and where it reaches its second, so the
    // press meets bare rope and no dot.
    const CPoint onRope(static_cast<int>((a.m_dX + b.m_dX) / 2), static_cast<int>((a.m_dY + b.m_dY) / 2));
    w.Press(onRope);
    // The press itself is accepted as a drag. The refusal comes only with the first move.
    ASSERT_EQ(w.State(), DRAGGING_GEAR);
    w.Move(onRope + CSize(30, 30));
    EXPECT_TRUE(w.messages.LastText().Contains("has the maximum number of items")) << w.messages.LastText();
    w.Release(onRope + CSize(30, 30));
    EXPECT_EQ(w.doc.GetToolCount(), nBefore);
    EXPECT_EQ(pRope->m_iToolsOnRope, 39);
}

}
