// The steps of a drag: grid snapping, the Shift constraint, the clamp against the visible area
// and the workspace, Ctrl keeping links, panning, and turning a multi-selection.
#include "MouseTestWorld.h"

#include <cmath>

using kvtest::MouseWorld;

namespace {

// Sets zoom and scroll in both places that hold them, the view's scaling and the document, which
// must agree. The offsets are in workspace units, and the document keeps the zoom as a whole
// percentage: 2.5 becomes 250.
void Scroll(MouseWorld& w, double dZoom, int x, int y)
{
    w.view.m_oScaling.m_dZoomScaling = dZoom;
    w.view.m_oScaling.m_iScrolledOffset_X = x;
    w.view.m_oScaling.m_iScrolledOffset_Y = y;
    w.doc.m_iZoomPercent = static_cast<int>(std::lround(dZoom * 100));
    w.doc.m_iScrollPositionX = x;
    w.doc.m_iScrollPositionY = y;
}

// Two items selected together, with the box whose corners turn them: the box as the selection's
// paint leaves it.
CRect SelectBothForTurning(MouseWorld& w, CTool* a, CTool* b)
{
    // Selects both items and sets up the box by hand, since no real paint runs in the test. The
    // current box and the start box begin equal, as they are before any turn. The returned
    // rectangle lets the caller find a corner to press.
    a->SetSelected(true);
    b->SetSelected(true);
    for (CTool* p : {a, b})
        p->DrawSelection();
    CRect r;
    w.doc.GetRectExtremes(&r, {.bSelectedOnly = true}, nullptr);
    w.view.m_oMouseActivity.m_oMultiSelBox = w.view.m_oMouseActivity.m_oMultiSelStartBox = CBox(r);
    return r;
}

// The mouse point is worked back from the position it should give, snapped, and turned into a
// position again. At zoom 1 the raw (1234, 57) is mouse (264, 87); the snapped (260, 90) gives
// 1000 - 30 + 260 = 1230 and -30 + 90 = 60.
TEST(ViewDragStep, SnapPutsThePositionOnTheTenUnitGrid)
{
    struct Case
    {
        double dZoom;
        GPoint raw;   // the position the mouse point would give
        GPoint snapped;
    };
    // The raw positions fall on whole pixels at their zoom, so rounding the mouse point to
    // integers loses nothing: 1234.4 * 2.5 is 3086 and 57.6 * 2.5 is 144. Values off the pixel
    // grid would test a slightly different position.
    const Case cases[] = {
        {1.0, GPoint(1234, 57), GPoint(1230, 60)},
        {2.5, GPoint(1234.4, 57.6), GPoint(1230, 60)},
        {1.0, GPoint(1235, 55), GPoint(1240, 60)},   // halves away from zero
        {2.0, GPoint(1201.5, 4.5), GPoint(1200, 0)},
    };
    for (const Case& c : cases)
    {
        MouseWorld w;
        w.frame.m_bShowGrid = w.frame.m_bSnapToGrid = 1;
        Scroll(w, c.dZoom, 1000, 0);
        CTool* pGear = w.Gear("QPX-Anchor.kqd", 1100, 100);
        // The anchor is the offset in pixels from the mouse to the item's position. It is set
        // directly because no press has stored one, and it explains the 30 added below and taken
        // off again in the checks.
        w.view.m_oMouseActivity.m_ptAnchor = CPoint(-30, -30);
        const double z = c.dZoom;
        const CPoint mouse(static_cast<int>(std::lround(c.raw.m_dX * z - 1000 * z + 30)),
                           static_cast<int>(std::lround(c.raw.m_dY * z + 30)));
        const CPoint snapped = w.view.SnapToGrid(pGear, mouse);
        // The inverse of the formula for the mouse point: add the scrolled offset in pixels and
        // the anchor, then divide by the zoom. In the second case the snapped x is 605, and (2500
        // - 30 + 605) / 2.5 is 1230.
        EXPECT_DOUBLE_EQ((1000 * z - 30 + snapped.x) / z, c.snapped.m_dX) << c.raw.m_dX;
        EXPECT_DOUBLE_EQ((-30 + snapped.y) / z, c.snapped.m_dY) << c.raw.m_dY;
    }
}

TEST(ViewDragStep, DraggedGearLandsOnTheGridOnlyWithBothOptions)
{
    for (int iSnap : {0, 1})
    {
        MouseWorld w;
        w.frame.m_bShowGrid = 1;
        w.frame.m_bSnapToGrid = iSnap;
        CTool* pGear = w.Gear("QPX-Anchor.kqd", 303, 304);
        w.Drag(MouseWorld::Centre(pGear), MouseWorld::Centre(pGear) + CSize(57, 33));
        const double x = pGear->m_ptPosition.m_dX;
        const double y = pGear->m_ptPosition.m_dY;
        // One comparison serves both runs: with snapping both coordinates must be multiples of 10,
        // without it at least one must be off the grid.
        EXPECT_EQ(std::fmod(x, 10.0) == 0 && std::fmod(y, 10.0) == 0, iSnap == 1) << x << ", " << y;
    }
}

// The larger distance decides the axis, whatever its sign: for (-25, 40) the 40 wins and x stays
// put. Positions are compared as differences from the start, so the result does not depend on
// where the item was placed.
TEST(ViewDragStep, ShiftHoldsTheMoveOnOneAxis)
{
    struct Case
    {
        CSize move;
        CSize expected;
    };
    const Case cases[] = {
        {CSize(30, 10), CSize(30, 0)},
        {CSize(10, 30), CSize(0, 30)},
        {CSize(20, 20), CSize(20, 0)},   // a tie moves horizontally
        {CSize(-25, 40), CSize(0, 40)},
    };
    for (const Case& c : cases)
    {
        MouseWorld w;
        CTool* pGear = w.Gear("QPX-Pulley.kqd", 300, 300);
        const GPoint before = pGear->m_ptPosition;
        const CPoint start = MouseWorld::Centre(pGear);
        w.Press(start);
        // Shift goes down after the press, so the press is an ordinary one and the constraint is
        // tested on the move alone.
        w.Keys({KvKey::Shift});
        w.Move(start + c.move);
        w.Release(start + c.move);
        EXPECT_DOUBLE_EQ(pGear->m_ptPosition.m_dX - before.m_dX, c.expected.cx) << c.move.cx << ", " << c.move.cy;
        EXPECT_DOUBLE_EQ(pGear->m_ptPosition.m_dY - before.m_dY, c.expected.cy) << c.move.cx << ", " << c.move.cy;
    }
}

TEST(ViewDragStep, AStepTakesShiftAndCtrlFromItsEventWhenTheEventGivesThem)
{
    // This flag says that the event carries the state of the keys. With it a missing Shift or Ctrl
    // bit means that the key is up; without it the step has to ask.
    constexpr unsigned kGiven = CToskerView::MK_KEYS_GIVEN;
    struct Case
    {
        const char* sName;
        unsigned uEventKeys;        // besides the left button
        std::vector<KvKey> asked;   // what asking the keys answers
        bool bAxisHeld;             // the Shift constraint
        bool bLinkKept;             // Ctrl carrying the linked gear
    };
    const Case cases[] = {
        {"the event's Shift", kGiven | CToskerView::MK_SHIFT, {}, true, false},
        {"the event's Ctrl", kGiven | CToskerView::MK_CONTROL, {}, false, true},
        {"no key in the event, though asking would say Shift and Ctrl",
         kGiven,
         {KvKey::Shift, KvKey::Control},
         false,
         false},
        {"an event that gives no keys: they are asked", 0, {KvKey::Shift, KvKey::Control}, true, true},
    };
    for (const Case& c : cases)
    {
        MouseWorld w;
        CTool* pAnchor = w.Gear("QPX-Anchor.kqd", 300, 200);
        CTool* pBiner = w.Gear("QPX-Carabiner.kqd", 300, 257);
        ASSERT_TRUE(w.view.LinkToOtherTools(w.Index(pBiner)));
        const GPoint before = pBiner->m_ptPosition;
        const CPoint start = MouseWorld::Centre(pBiner);
        w.Press(start);
        // Set after the press, this is the answer to a step that asks for the keys. In the third
        // case it contradicts the event on purpose, so a step that asked anyway would hold the
        // axis and keep the link.
        w.messages.keysDown = c.asked;
        const CPoint to = start + CSize(40, 10);
        w.window.pointer = to;
        // The handler is called directly because the test has to choose the event's flags itself;
        // the window's pointer is set to the same point just before.
        w.view.OnMouseMove(CToskerView::MK_LBUTTON | c.uEventKeys, to);
        // Whatever a step does to take the keys from its event, the world's own message sink must
        // be in place again afterwards.
        EXPECT_EQ(GetMessageSink(), &w.messages) << c.sName;
        // The move is (40, 10), so Shift holds y. An unchanged y therefore shows the constraint,
        // and a changed one shows that it was not applied.
        EXPECT_EQ(pBiner->m_ptPosition.m_dY == before.m_dY, c.bAxisHeld) << c.sName;
        EXPECT_EQ(pAnchor->m_oLinkspots.GetLinkCount(), c.bLinkKept ? 1 : 0) << c.sName;
        // The keys are let go before the button, so that the drop does not act on them.
        w.Keys({});
        w.Release(to);
    }
}

TEST(ViewDragStep, ClampKeepsTheSelectionNearTheVisibleAreaAndOnTheWorkspace)
{
    // Two anchors 400 units apart from outer edge to outer edge, selected together.
    struct Case
    {
        const char* sName;
        int iScrollX;
        double dLeft;   // workspace x of the selection's left edge
        double dx;
        double dExpected;
    };
    // The selection is 400 wide. In the fourth case its right edge goes from 700 to 1100, which is
    // 300 beyond a visible width of 800; in the fifth it goes from 2990 to the workspace's end at
    // 3000. In the last, the selection is already further out than the limit of 700; clamping
    // alone would push it right by 600 although it was asked to go left, so the step must become
    // 0.
    const Case cases[] = {
        {"500 beyond the visible left edge: 300 at most outside", 1000, 1000, -500, -300},
        {"already at the workspace's left edge", 0, 0, -1, 0},
        {"nudged right", 0, 0, 1, 1},
        {"beyond the visible right edge by at most 300", 0, 300, 900, 400},
        {"never past the workspace's right edge", 2200, 2590, 50, 10},
        {"never turned round", 1000, 100, -5, 0},
    };
    for (const Case& c : cases)
    {
        MouseWorld w;
        Scroll(w, 1.0, c.iScrollX, 0);
        CTool* a = w.Gear("QPX-Anchor.kqd", 0, 300);
        CTool* b = w.Gear("QPX-Anchor.kqd", 0, 300);
        // The positions are written directly so that the left edge is exactly the case's value.
        // The second anchor's 340 plus an anchor's width of 60 make the 400.
        a->m_ptPosition.Set(c.dLeft, 300);
        b->m_ptPosition.Set(c.dLeft + 340, 300);
        a->SetSelected(true);
        b->SetSelected(true);
        double dx = c.dx;
        double dy = 0;
        // The distances are passed by pointer and come back clamped, so the caller learns how far
        // the items really went. The result is false when nothing is left of the move.
        const bool bMoved = w.view.MoveSelectedTools(&dx, &dy);
        EXPECT_DOUBLE_EQ(dx, c.dExpected) << c.sName;
        EXPECT_EQ(bMoved, c.dExpected != 0) << c.sName;
        EXPECT_DOUBLE_EQ(a->m_ptPosition.m_dX, c.dLeft + c.dExpected) << c.sName;
        EXPECT_LT(b->m_ptPosition.m_dX, WORKSPACE_SIZE) << c.sName;
    }
}

// The limit applies to the item's bounding rectangle and not to its position: the right and bottom
// edges reach the end exactly while the position stays short of it.
TEST(ViewDragStep, DraggingPastTheEdgeStopsAtTheWorkspaceEnd)
{
    MouseWorld w;
    Scroll(w, 1.0, 2200, 2400);
    CTool* pGear = w.Gear("QPX-Load.kqd", 2900, 2900);
    const CPoint start = MouseWorld::Centre(pGear);
    w.Press(start);
    w.Move(start + CSize(40, 40));
    // Far beyond both the visible area and the workspace, so this step has to be cut down on both
    // axes.
    w.Move(CPoint(2000, 2000));
    w.Release(CPoint(2000, 2000));
    CBox box;
    pGear->GetRotatedBox(&box, {.bBoundingRect = true});
    EXPECT_EQ(box.GetBoundingRect().right, WORKSPACE_SIZE);
    EXPECT_EQ(box.GetBoundingRect().bottom, WORKSPACE_SIZE);
    EXPECT_LT(pGear->m_ptPosition.m_dX, WORKSPACE_SIZE);
}

// Without Ctrl the carabiner leaves the anchor behind and the link breaks; with Ctrl the anchor
// comes along. Both are checked with the button still down, so the result is that of the step and
// not of the drop, which may link items again.
TEST(ViewDragStep, CtrlCarriesLinkedGearAndKeepsTheLink)
{
    for (bool bCtrl : {false, true})
    {
        MouseWorld w;
        CTool* pAnchor = w.Gear("QPX-Anchor.kqd", 300, 200);
        CTool* pBiner = w.Gear("QPX-Carabiner.kqd", 300, 257);
        ASSERT_TRUE(w.view.LinkToOtherTools(w.Index(pBiner)));
        ASSERT_EQ(pAnchor->m_oLinkspots.GetLinkCount(), 1);
        const GPoint anchorWas = pAnchor->m_ptPosition;
        // Set by hand, without any calculation, so that the step has something to take away.
        w.doc.m_bForcesCalculated = true;
        const CPoint start = MouseWorld::Centre(pBiner);
        w.Press(start);
        if (bCtrl)
            w.Keys({KvKey::Control});
        w.Move(start + CSize(100, 20));
        w.Keys({});
        EXPECT_EQ(pAnchor->m_oLinkspots.GetLinkCount(), bCtrl ? 1 : 0) << bCtrl;
        EXPECT_EQ(pAnchor->m_ptPosition.m_dX != anchorWas.m_dX, bCtrl) << bCtrl;
        // Moving force-relevant gear takes the calculated forces away.
        EXPECT_FALSE(w.doc.m_bForcesCalculated);
        w.Release(start + CSize(100, 20));
    }
}

TEST(ViewDragStep, MoveAtTheStartPointChangesNothing)
{
    MouseWorld w;
    CTool* pGear = w.Gear("QPX-Pulley.kqd", 300, 300);
    w.Press(MouseWorld::Centre(pGear));
    // Cleared after the press, so that neither the setup nor the press counts as a change made by
    // the move.
    w.doc.SetModifiedFlag(false);
    const int iRedraws = w.window.redraws;
    w.Move(MouseWorld::Centre(pGear));
    EXPECT_FALSE(w.doc.IsModified());
    EXPECT_EQ(w.window.redraws, iRedraws);
    // The counterpart: five pixels are enough to mark the document modified, which shows that the
    // check above can fail.
    w.Move(MouseWorld::Centre(pGear) + CSize(5, 0));
    EXPECT_TRUE(w.doc.IsModified());
    w.Release(MouseWorld::Centre(pGear) + CSize(5, 0));
}

// The workspace follows the hand, so the scroll position moves against the mouse. From 2600, a
// move of -500 would give 3100 and is held at 2700, while -50 gives 2650; from 50, a move of 200
// would give -150 and is held at 0, while 30 gives 20.
TEST(ViewDragStep, PanningStaysInsideTheWorkspace)
{
    struct Case
    {
        int iFrom;
        CSize move;   // of the mouse
        int iExpectedX;
        int iExpectedY;
    };
    const Case cases[] = {
        {2600, CSize(-500, -50), 2700, 2650},
        {50, CSize(200, 30), 0, 20},
        {1000, CSize(-10, 10), 1010, 990},
    };
    for (const Case& c : cases)
    {
        MouseWorld w;
        Scroll(w, 1.0, c.iFrom, c.iFrom);
        // Space has to be down at the press, which is where panning is chosen. It is let go before
        // the move, so the pan must go on without it.
        w.Keys({KvKey::Space});
        // Starts on the side away from the movement, so that the mouse keeps to positive
        // coordinates throughout: 700 - 500 is 200.
        const CPoint start(c.move.cx < 0 ? 700 : 100, c.move.cy < 0 ? 500 : 100);
        w.Press(start);
        ASSERT_EQ(w.State(), DRAGGING_WORKSPACE);
        w.Keys({});
        w.Move(start + c.move);
        EXPECT_EQ(w.doc.m_iScrollPositionX, c.iExpectedX) << c.iFrom;
        EXPECT_EQ(w.doc.m_iScrollPositionY, c.iExpectedY) << c.iFrom;
        // The view's own offset must follow the document's scroll position, or drawing and hit
        // testing would disagree with it.
        EXPECT_EQ(w.view.m_oScaling.m_iScrolledOffset_X, c.iExpectedX) << c.iFrom;
        w.Release(start + c.move);
        EXPECT_EQ(w.State(), DRAGGING_NONE);
    }
}

TEST(ViewDragStep, MultiSelectionTurnsInStepsAndBackExactly)
{
    MouseWorld w;
    CTool* a = w.Gear("QPX-Pulley.kqd", 300, 300);
    CTool* b = w.Gear("QPX-Load.kqd", 450, 300);
    const CRect r = SelectBothForTurning(w, a, b);
    const GPoint aWas = a->m_ptPosition;
    const GPoint bWas = b->m_ptPosition;

    // Three pixels outside the box's corner, where a press takes hold of the turning grip.
    const CPoint corner(r.right + 3, r.bottom + 3);
    w.Press(corner);
    ASSERT_EQ(w.State(), DRAGGING_MULTIROTATOR);
    w.Keys({KvKey::Shift});
    w.Move(CPoint(r.left + 40, r.bottom + 90));
    EXPECT_EQ(std::fmod(w.view.m_oMouseActivity.m_dMultiSelAngle, 15.0), 0.0);
    // Needed beside the check above, because an angle of 0 is a multiple of 15 too and would pass
    // without any turn.
    EXPECT_NE(w.view.m_oMouseActivity.m_dMultiSelAngle, 0.0);
    EXPECT_EQ(a->m_iRotation, static_cast<int>(w.view.m_oMouseActivity.m_dMultiSelAngle));
    // Back at the pressed point the angle is 0 again. The positions are compared exactly, so the
    // items must not be turned by small amounts from step to step: the rounding left over from
    // each turn would add up.
    w.Move(corner);
    EXPECT_EQ(a->m_iRotation, 0);
    EXPECT_EQ(a->m_ptPosition.m_dX, aWas.m_dX);
    EXPECT_EQ(a->m_ptPosition.m_dY, aWas.m_dY);
    EXPECT_EQ(b->m_ptPosition.m_dX, bWas.m_dX);
    EXPECT_EQ(b->m_ptPosition.m_dY, bWas.m_dY);
    w.Keys({});
    w.Release(corner);
    EXPECT_EQ(w.State(), DRAGGING_NONE);
}

// The items turn at every step without asking the panes: the Selection pane waits for the drop.
TEST(ViewDragStep, TurningAMultiSelectionAsksNoPaneAtItsSteps)
{
    MouseWorld w;
    kvtest::CountingSelectionPane pane;
    w.frame.m_pSelectionPane = &pane;
    CTool* a = w.Gear("QPX-Pulley.kqd", 300, 300);
    CTool* b = w.Gear("QPX-Load.kqd", 450, 300);
    const CRect r = SelectBothForTurning(w, a, b);
    const CPoint corner(r.right + 3, r.bottom + 3);
    w.Press(corner);
    ASSERT_EQ(w.State(), DRAGGING_MULTIROTATOR);
    // Both counts are taken after the press, so refreshes caused by selecting and pressing are
    // left out.
    const int nProperties = w.requests.Count("RefreshPropertiesPane");
    const int nSelection = pane.m_iUpdates;
    for (int k = 1; k <= 4; ++k)
    {
        const int iBefore = a->m_iRotation;
        w.Move(CPoint(r.right + 3 - 12 * k, r.bottom + 3 + 20 * k));
        EXPECT_NE(a->m_iRotation, iBefore) << k;
    }
    // At most the step's own refresh of the figures, none for each item turned.
    EXPECT_LE(w.requests.Count("RefreshPropertiesPane") - nProperties, 4);
    // No update at all is allowed here, unlike the figures above, which may be refreshed once for
    // each of the four steps. A refresh for every turned item would come to eight.
    EXPECT_EQ(pane.m_iUpdates, nSelection);
    w.Release(CPoint(r.right - 45, r.bottom + 83));
    EXPECT_EQ(w.State(), DRAGGING_NONE);
    // The pane is declared after the world and so is destroyed first; the frame must not keep a
    // pointer to it while the world is taken down.
    w.frame.m_pSelectionPane = nullptr;
}

// The same checks run for the rotator of a single item and for the corner of a selection, since
// the two are separate drag states and each has to keep its steps cheap.
TEST(ViewDragStep, TurningStepsAskForAPaintWithoutForcingOneAndTheDropRefreshesTheProperties)
{
    struct Case
    {
        const char* sName;
        bool bMulti;
    };
    for (const Case& c : {Case{"one item's rotator", false}, Case{"the multi-selection's corner", true}})
    {
        MouseWorld w;
        CTool* a = w.Gear("QPX-Pulley.kqd", 300, 300);
        CTool* b = w.Gear("QPX-Load.kqd", 450, 300);
        CPoint grip;
        if (c.bMulti)
        {
            const CRect r = SelectBothForTurning(w, a, b);
            grip = CPoint(r.right + 3, r.bottom + 3);
        }
        else
        {
            a->SetSelected(true);
            CBox box;
            a->GetRotatedBox(&box, {.bClient = true});
            // The single item's grip lies off a corner of its box in client coordinates, six
            // pixels to the right and six up.
            grip = CPoint(box.m_pt2.x + 6, box.m_pt2.y - 6);
        }
        w.Press(grip);
        ASSERT_EQ(w.State(), c.bMulti ? DRAGGING_MULTIROTATOR : DRAGGING_ROTATOR) << c.sName;
        const int iPanesBefore = w.requests.Count("RefreshPropertiesPane");
        const int iRedrawsBefore = w.window.redraws;
        for (int k = 1; k <= 6; ++k)
            w.Move(grip + CSize(-12 * k, 15 * k));
        // Compared with 0 and not with an earlier count, so the press must not have forced a paint
        // either.
        EXPECT_EQ(w.window.paintsForced, 0) << c.sName;
        EXPECT_GT(w.window.redraws, iRedrawsBefore) << c.sName;
        // At most once while the steps follow each other faster than the pane follows them.
        EXPECT_LE(w.requests.Count("RefreshPropertiesPane") - iPanesBefore, 1) << c.sName;
        // Counted anew after the last step, so that the refresh found below belongs to the drop.
        const int iPanesInDrag = w.requests.Count("RefreshPropertiesPane");
        w.Release(grip + CSize(-72, 90));
        EXPECT_NE(a->m_iRotation, 0) << c.sName;
        EXPECT_GT(w.requests.Count("RefreshPropertiesPane"), iPanesInDrag) << c.sName;
    }
}

// The repair shows itself by setting an impossible rope reference back to 0. An ordinary step
// leaves 9999 standing; a step after an item was deleted clears it, and the drop clears it in both
// runs.
TEST(ViewDragStep, TheStepsOfADragLeaveTheConnectionRepairToTheDropUnlessAnItemCameOrWent)
{
    for (bool bItemGone : {false, true})
    {
        MouseWorld w;
        CTool* pGear = w.Gear("QPX-Pulley.kqd", 300, 300);
        CTool* pOther = w.Gear("QPX-Anchor.kqd", 600, 300);
        const CPoint start = MouseWorld::Centre(pGear);
        w.Press(start);
        // One ordinary step comes first, so the fault is planted in a drag already under way and
        // the next step is the one tested.
        w.Move(start + CSize(10, 0));
        // A fault leaves the gear naming a rope the document does not hold.
        pGear->m_alRopedTo[0] = 9999;
        // The deleted anchor has nothing to do with the dragged gear: the change in the document's
        // items alone must bring the repair forward.
        if (bItemGone)
            w.doc.DeleteTool(w.Index(pOther), false);
        w.Move(start + CSize(20, 0));
        EXPECT_EQ(pGear->m_alRopedTo[0], bItemGone ? 0 : 9999) << bItemGone;
        w.Release(start + CSize(20, 0));
        EXPECT_EQ(pGear->m_alRopedTo[0], 0) << bItemGone;
        EXPECT_EQ(w.State(), DRAGGING_NONE) << bItemGone;
    }
}
}
