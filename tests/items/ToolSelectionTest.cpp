/*
 * Checks which handle an item reports for a point, how it maps image points to the screen, and how
 * selecting it affects the document and the selection pane. Most tests build a world, add an item,
 * write its public fields directly and compare one query with expected answers. Handles 1 to 4 are
 * the corners clockwise from the top left, 5 to 8 the sides clockwise from the top, -1 to -4 the
 * rotation zones of the corners, -5 the stick rotator, and 0 means none. View, frame, document and
 * pressed keys belong to the world, so a test changes them there before asking the item.
 */
#include "foundation/ToskerMath.h"
#include "items/ItemTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using kvtest::CountingSelectionPane;
using kvtest::ItemTestWorld;

namespace {

// An item whose client box is (100, 100) to (200, 160) at 100 % with no scroll.
struct HandleWorld : ItemTestWorld
{
    HandleWorld()
    {
        pTool = Add();
        pTool->m_iImageWidth = 100;
        pTool->m_iImageHeight = 60;
        pTool->UpdateMainImageBox();
        pTool->m_ptPosition.Set(100, 100);
    }
    // Not deleted by the fixture; use it only while the world that added the item is alive.
    CTool* pTool;
};

// One client point with the handle it must give; the text only labels a failure.
struct HandleCase
{
    CPoint pt;
    int iHandle;
    const char* where;
};

// Uses EXPECT rather than ASSERT, so one wrong point does not hide the others in the table.
void ExpectHandles(const CTool& tool, std::initializer_list<HandleCase> cases)
{
    for (const HandleCase& c : cases)
        EXPECT_EQ(tool.GetHandleAtPoint(c.pt), c.iHandle) << c.where << " (" << c.pt.x << ", " << c.pt.y << ")";
}

TEST(ToolHandles, CornersSidesAndRotationZonesOfAnUnturnedItem)
{
    HandleWorld world;
    // The sides answer only while the aspect ratio is free, so the flag has to be cleared before
    // points for handles 5 to 8 are tried.
    world.pTool->m_bKeepAspectRatio = false;
    // The points bracket the zones: (207, 93) is 7 px out on both axes and still turns the item,
    // while (87, 87) is 13 px out on both and gives nothing.
    ExpectHandles(*world.pTool, {
        {{100, 100}, 1, "on corner 1"},
        {{200, 100}, 2, "on corner 2"},
        {{200, 160}, 3, "on corner 3"},
        {{100, 160}, 4, "on corner 4"},
        {{97, 97}, 1, "3 px outside corner 1: the corner square wins over the zone"},
        {{150, 100}, 5, "top middle"},
        {{200, 130}, 6, "right middle"},
        {{150, 160}, 7, "bottom middle"},
        {{100, 130}, 8, "left middle"},
        {{90, 100}, -1, "10 px left of corner 1"},
        {{207, 93}, -2, "7 px diagonally out from corner 2"},
        {{200, 170}, -3, "10 px below corner 3"},
        {{93, 167}, -4, "7 px diagonally out from corner 4"},
        {{87, 87}, 0, "13 px diagonally out from corner 1"},
        {{110, 110}, 0, "inside, near corner 1: no zone inside the box"},
        {{150, 130}, 0, "middle of the item"},
        {{150, 72}, 0, "where the stick rotator would be"},
    });
}

TEST(ToolHandles, KeepingTheAspectRatioLeavesOnlyCorners)
{
    HandleWorld world;
    // The flag is not set here, so the test relies on a newly added item keeping its aspect ratio.
    ExpectHandles(*world.pTool, {{{150, 100}, 0, "top middle"}, {{200, 130}, 0, "right middle"}, {{100, 100}, 1, "corner"}});
}

TEST(ToolHandles, PermissionsDecideWhichHandlesAnswer)
{
    HandleWorld world;
    CTool& t = *world.pTool;
    t.m_bKeepAspectRatio = false;
    t.m_bAllowSizing = false;
    // With sizing off the corner square is gone, and the rotation zone does not reach into the
    // box, so (100, 100) gives 0 and not -1.
    ExpectHandles(t, {{{95, 95}, -1, "rotate only: outside the corner turns"}, {{100, 100}, 0, "rotate only: the corner itself is inside"}, {{150, 100}, 0, "rotate only: no side"}});
    t.m_bAllowSizing = true;
    t.m_bAllowRotation = false;
    ExpectHandles(t, {{{100, 100}, 1, "size only"}, {{90, 100}, 0, "size only: no zone"}});
    t.m_bAllowRotation = true;
    // Both permissions are on again at this point, so the zeros that follow come from the lock
    // alone.
    t.m_bLocked = true;
    ExpectHandles(t, {{{100, 100}, 0, "locked"}, {{90, 100}, 0, "locked"}, {{150, 100}, 0, "locked"}});
}

TEST(ToolHandles, StickRotatorOnlyWithTheOption)
{
    HandleWorld world;
    const CPoint stick(150, 72);   // 28 px above the middle of the top edge
    EXPECT_EQ(world.pTool->GetHandleAtPoint(stick), 0);
    world.frame.m_bAlwaysDisplayStickRotator = 1;
    EXPECT_EQ(world.pTool->GetHandleAtPoint(stick), -5);
    // 8 px to the side still counts as the stick, while the next point, 12 px above it, no longer
    // does.
    EXPECT_EQ(world.pTool->GetHandleAtPoint(CPoint(158, 72)), -5);
    EXPECT_EQ(world.pTool->GetHandleAtPoint(CPoint(150, 60)), 0);
    // The frame option stays on, so the final 0 is due to the item's own flag.
    world.pTool->m_bAllowStickRotator = false;   // as a line shape
    EXPECT_EQ(world.pTool->GetHandleAtPoint(stick), 0);
}

TEST(ToolHandles, TurnedItemAnswersAtItsTurnedCornersAndEdges)
{
    HandleWorld world;
    CTool& t = *world.pTool;
    t.m_bKeepAspectRatio = false;
    t.SetRotation(30);
    CBox box;
    // Client coordinates are the ones GetHandleAtPoint takes. Expected points are read from this
    // box instead of being fixed numbers, so they include the rounding of the turn.
    t.GetRotatedBox(&box, {.bClient = true});
    const CPoint centre = box.GetCenter();

    for (int iHandle = 1; iHandle <= 8; ++iHandle)
        EXPECT_EQ(t.GetHandleAtPoint(box.GetPointFromHandle(iHandle)), iHandle) << iHandle;

    // Beyond each corner along the diagonal from the centre: the rotation zone of that corner.
    const CPoint corners[4] = {box.m_pt1, box.m_pt2, box.m_pt3, box.m_pt4};
    // Each corner is pushed 9 px along its unit vector from the centre, far enough to leave the
    // corner square but not the zone. Index i counts from 0, so corner i + 1 must give -(i + 1).
    // The hit test must fail there, because a rotation zone lies outside the item's body.
    for (int i = 0; i < 4; ++i)
    {
        const double dx = corners[i].x - centre.x;
        const double dy = corners[i].y - centre.y;
        const double len = std::hypot(dx, dy);
        const CPoint out(corners[i].x + static_cast<int>(std::lround(dx / len * 9)),
                         corners[i].y + static_cast<int>(std::lround(dy / len * 9)));
        EXPECT_EQ(t.GetHandleAtPoint(out), -(i + 1)) << "corner " << i + 1;
        EXPECT_FALSE(t.HitTest(out));
    }

    // Just inside and just outside the turned top edge, near its middle.
    const CPoint top = box.GetPointFromHandle(5);
    const double a = DegreesToRadians(30);   // the edge's outward normal points up and to the right
    // At 30 degrees the 6 px step along the normal rounds to (3, -5), and (15, 8) slides both
    // points about 17 px along the edge. Outside becomes top + (18, 3) and inside top + (12, 13),
    // so they face each other across the same stretch of edge.
    const CPoint outside(top.x + static_cast<int>(std::lround(std::sin(a) * 6)) + 15,
                         top.y - static_cast<int>(std::lround(std::cos(a) * 6)) + 8);
    const CPoint inside(top.x - static_cast<int>(std::lround(std::sin(a) * 6)) + 15,
                        top.y + static_cast<int>(std::lround(std::cos(a) * 6)) + 8);
    EXPECT_TRUE(t.HitTest(inside));
    EXPECT_FALSE(t.HitTest(outside));
    EXPECT_TRUE(t.HitTest(centre));
    // A corner of the upright bounds is empty once the item is turned; a hit test that used the
    // bounding rectangle would wrongly accept it.
    EXPECT_FALSE(t.HitTest(CPoint(box.GetBoundingRect().left + 1, box.GetBoundingRect().top + 1)));
}

TEST(ToolHandles, RotationZonesNeverAnswerInsideTheBox)
{
    CBox box(0, 0, 20, 20);   // small enough that the corner ellipses cover it all
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
        {
            if (box.PtInBox(CPoint(x, y)))
            {
                // ASSERT ends the test at the first bad point; otherwise a broken rule could
                // report up to 400 failures.
                ASSERT_EQ(CTool::GetHandleRegions(CPoint(x, y), &box, true), 0) << x << ", " << y;
            }
        }
    // These points lie about halfway down a side, as near to the lower corner as to the upper one.
    // The upper corner must win: -1 rather than -4 here, and -2 rather than -3 on the right.
    EXPECT_EQ(CTool::GetHandleRegions(CPoint(-3, 10), &box, false), -1);
    EXPECT_EQ(CTool::GetHandleRegions(CPoint(23, 10), &box, false), -2);
}

TEST(ToolHandles, LockBadgeSitsOnTheCentreAndIsPulledIntoTheWindow)
{
    struct Case
    {
        CBox box;
        CPoint expected;   // the badge's centre point x, y
        const char* where;
    };
    // The badge is moved into the window but not beyond the item's own far edge. In the second
    // case the item ends at x = 2, so the centre stops at 2 - 4 = -2 instead of reaching 4. The
    // last case does the same vertically: the item ends at y = -10, which gives -10 - 5 = -15.
    const Case cases[] = {
        {CBox(100, 100, 100, 60), {150, 130}, "inside the window"},
        {CBox(-50, 100, 52, 60), {-2, 130}, "mostly left of the window: not past the far edge"},
        {CBox(-50, 100, 100, 60), {4, 130}, "centre just left of the window"},
        {CBox(700, 500, 200, 200), {796, 595}, "beyond the right and bottom"},
        {CBox(100, -90, 60, 80), {130, -15}, "mostly above"},
    };
    ItemTestWorld world;
    CTool* pTool = world.Add();
    for (const Case& c : cases)
    {
        const CBox badge = pTool->GetLockBadgeRect(&c.box);
        // A 9 x 11 badge has its centre 4 px right of and 5 px below its top left corner.
        EXPECT_EQ(badge, CBox(c.expected.x - 4, c.expected.y - 5, 9, 11)) << c.where;
    }
}

TEST(ToolHandles, ScaledImagePointsFollowPositionSizingMirrorAndTurn)
{
    struct Case
    {
        CPoint ptImage;
        bool bFlipped;
        int iRotation;
        int iSizing;
        double x, y;
        const char* what;
    };
    // The position is the top left of the turned bounds. A 100 x 60 item turned by 90 degrees is
    // 60 wide, so image point (0, 0) lands at x = 110 + 60 = 170. At 200 % the offset (10, 20)
    // doubles to (20, 40), giving (130, 100).
    const Case cases[] = {
        {{0, 0}, false, 0, 100, 110, 60, "origin is the position"},
        {{10, 20}, false, 0, 100, 120, 80, "plain offset"},
        {{10, 20}, false, 0, 200, 130, 100, "sized 200 %"},
        {{0, 0}, true, 0, 100, 210, 60, "mirrored: the top-right corner"},
        {{0, 0}, false, 90, 100, 170, 60, "turned 90: top-left goes top-right"},
        {{100, 60}, false, 180, 100, 110, 60, "turned 180: bottom-right goes top-left"},
    };
    // Each case on an item of its own, and on one item that answered every case before it: what
    // it keeps between points must follow its size and rotation.
    ItemTestWorld reusedWorld;
    CTool* pReused = reusedWorld.Add();
    for (const Case& c : cases)
    {
        ItemTestWorld world;
        for (CTool* pTool : {world.Add(), pReused})
        {
            // Every field that a case depends on is written again, since the reused item still
            // holds the values of the case before.
            pTool->m_bKeepAspectRatio = false;
            pTool->m_iImageWidth = 100;
            pTool->m_iImageHeight = 60;
            pTool->m_iUserSizingPercentageWidth = c.iSizing;
            pTool->m_iUserSizingPercentageHeight = c.iSizing;
            pTool->m_bFlipped = c.bFlipped;
            pTool->m_iRotation = c.iRotation;
            pTool->m_ptPosition.Set(110, 60);
            const GPoint p = pTool->GetScaledLinkspotPoint(c.ptImage, false);
            EXPECT_NEAR(p.m_dX, c.x, 1e-9) << c.what << (pTool == pReused ? " (reused item)" : "");
            EXPECT_NEAR(p.m_dY, c.y, 1e-9) << c.what << (pTool == pReused ? " (reused item)" : "");
        }
    }
}

TEST(ToolHandles, ScaledImagePointsAtZoomAndScroll)
{
    ItemTestWorld world;
    // The zoom is held by both the document, as a percentage, and the view, as a factor; the two
    // must agree for the expected numbers to hold.
    world.doc.m_iZoomPercent = 200;
    world.view.m_oScaling.m_dZoomScaling = 2.0;
    world.view.m_oScaling.m_iScrolledOffset_X = 100;
    world.view.m_oScaling.m_iScrolledOffset_Y = 50;
    CTool* pTool = world.Add();
    pTool->m_iImageWidth = 100;
    pTool->m_iImageHeight = 60;
    pTool->m_ptPosition.Set(110, 60);
    // The scroll offset comes off before the zoom is applied: x = (110 - 100) * 2 + 10 * 2 = 40
    // and y = (60 - 50) * 2 + 5 * 2 = 30.
    const GPoint p = pTool->GetScaledLinkspotPoint(CPoint(10, 5), false);
    EXPECT_DOUBLE_EQ(p.m_dX, 40.0);
    EXPECT_DOUBLE_EQ(p.m_dY, 30.0);
    const GPoint sized = pTool->GetScaledLinkspotPoint(CPoint(10, 5), true);
    EXPECT_DOUBLE_EQ(sized.m_dX, 40.0);
}

TEST(ToolHandles, LinkspotMarkSize)
{
    struct Case
    {
        int iZoom, iWidth, iHeight, iExpected;
    };
    // The mark is 5 px at 100 %, scaled by the zoom and the larger sizing percentage, rounded, and
    // held between 2 and 10. Thus 150 x 60 gives 7.5, rounded to 8; zoom 20 gives 1, raised to 2;
    // zoom 800 gives 40, cut to 10.
    for (const Case& c : {Case{100, 100, 100, 5}, Case{100, 150, 60, 8}, Case{20, 100, 100, 2}, Case{800, 100, 100, 10},
                          Case{50, 100, 100, 3}})
    {
        ItemTestWorld world;
        world.doc.m_iZoomPercent = c.iZoom;
        CTool* pTool = world.Add();
        pTool->m_iUserSizingPercentageWidth = c.iWidth;
        pTool->m_iUserSizingPercentageHeight = c.iHeight;
        EXPECT_EQ(pTool->GetLinkspotMarkSize(), c.iExpected) << c.iZoom << " " << c.iWidth << " " << c.iHeight;
    }
}

TEST(ToolHandles, PointHelpers)
{
    // The centre is that of the extremes, not the mean of the corners: x runs from -1 to 7 and y
    // from 1 to 9, which gives (3, 5).
    const GPoint c = GetBoxCenter(GPoint(3, 1), GPoint(-1, 5), GPoint(7, 2), GPoint(0, 9));
    EXPECT_DOUBLE_EQ(c.m_dX, 3.0);
    EXPECT_DOUBLE_EQ(c.m_dY, 5.0);

    GPoint bounded;
    bounded.SetBounds(0, 0, 10, 10);
    bounded.Set(5, 5);
    // A turn by 0 hands the point back with its bounds. A real turn must drop them, as the 180
    // degree case below does, because (-5, -5) would not fit into 0 to 10.
    const GPoint same = RotateGPoint(bounded, GPoint(0, 0), 0);
    EXPECT_EQ(same.m_dMaxX, 10.0);
    const GPoint right = RotateGPoint(GPoint(10, 0), GPoint(10, 10), 90);   // from above the centre to its right
    EXPECT_NEAR(right.m_dX, 20.0, 1e-9);
    EXPECT_NEAR(right.m_dY, 10.0, 1e-9);
    const GPoint turned = RotateGPoint(bounded, GPoint(0, 0), 180);
    EXPECT_NEAR(turned.m_dX, -5.0, 1e-9);
    EXPECT_GT(turned.m_dMaxX, 1e300);
}

TEST(ToolHandles, CtrlDragOfLinkedGear)
{
    ItemTestWorld world;
    CTool* pTool = world.Add();
    pTool->m_oLinkspots.m_aLinkspot[3].m_iLinkCount = 1;
    EXPECT_FALSE(pTool->IsCtrlDragOfLinkedGear());
    world.messages.keysDown = {KvKey::Control};
    EXPECT_TRUE(pTool->IsCtrlDragOfLinkedGear());
    pTool->m_bLocked = true;
    EXPECT_FALSE(pTool->IsCtrlDragOfLinkedGear());
    // The lock is undone before the link is removed, so that each refusal has a single cause.
    pTool->m_bLocked = false;
    pTool->m_oLinkspots.m_aLinkspot[3].m_iLinkCount = 0;
    EXPECT_FALSE(pTool->IsCtrlDragOfLinkedGear());
}

TEST(ToolSelection, SizingPermissions)
{
    struct Case
    {
        bool bAllow, bLocked, bKeep;
        bool bWidth, bProportional;
    };
    ItemTestWorld world;
    CTool* pTool = world.Add();
    // Keeping the aspect ratio rules out sizing one axis alone but still allows proportional
    // sizing; a lock or a missing permission rules out both.
    for (const Case& c : {Case{true, false, false, true, true}, Case{true, false, true, false, true},
                          Case{true, true, false, false, false}, Case{false, false, false, false, false}})
    {
        pTool->m_bAllowSizing = c.bAllow;
        pTool->m_bLocked = c.bLocked;
        pTool->m_bKeepAspectRatio = c.bKeep;
        EXPECT_EQ(pTool->CanSizeWidth(), c.bWidth);
        EXPECT_EQ(pTool->CanSizeHeight(), c.bWidth);
        EXPECT_EQ(pTool->CanSizeProportionally(), c.bProportional);
    }
}

TEST(ToolSelection, LockedItemIsNeverSelected)
{
    ItemTestWorld world;
    CTool* pTool = world.Add();
    // Written directly to get a locked, unselected item; the second half goes through SetLocked,
    // which also has to clear the selection.
    pTool->m_bLocked = true;
    EXPECT_FALSE(pTool->SetSelected(true));
    EXPECT_FALSE(pTool->m_bSelected);
    EXPECT_EQ(world.doc.m_pToolRecentlySelected, nullptr);

    pTool->m_bLocked = false;
    ASSERT_TRUE(pTool->SetSelected(true));
    EXPECT_TRUE(pTool->SetLocked(true));   // locking deselects
    EXPECT_FALSE(pTool->m_bSelected);
    EXPECT_EQ(world.doc.m_pToolRecentlySelected, nullptr);
}

TEST(ToolSelection, DocumentKeepsTheItemSelectedLast)
{
    ItemTestWorld world;
    CTool* a = world.Add();
    CTool* b = world.Add();
    CTool* c = world.Add();

    EXPECT_TRUE(a->SetSelected(true));
    EXPECT_FALSE(a->SetSelected(true));
    EXPECT_TRUE(c->SetSelected(true));
    EXPECT_EQ(world.doc.m_pToolRecentlySelected, c);

    EXPECT_TRUE(b->SetSelected(true));
    // Item c was selected just before b, yet a takes over, so the document does not step back
    // through the order of selection.
    EXPECT_TRUE(b->SetSelected(false));   // the one selected last goes: the first selected one takes over
    EXPECT_EQ(world.doc.m_pToolRecentlySelected, a);
    EXPECT_FALSE(b->m_bSelected);

    EXPECT_TRUE(c->SetSelected(false));   // not the last selected: the record stays
    EXPECT_EQ(world.doc.m_pToolRecentlySelected, a);
    EXPECT_TRUE(a->SetSelected(false));   // the last one selected at all
    EXPECT_EQ(world.doc.m_pToolRecentlySelected, nullptr);
}

TEST(ToolSelection, SelectionPaneReloadsOnlyWithAWindowAndAPane)
{
    ItemTestWorld world;
    CTool* pTool = world.Add();
    CountingSelectionPane pane;

    pTool->SetSelected(true);   // no pane yet: nothing to reload, nothing goes wrong
    world.frame.m_pSelectionPane = &pane;
    // The quiet call also leaves the item unselected, so the next SetSelected(true) is a real
    // change that the pane must count.
    itemchanges::Quietly([&] { pTool->SetSelected(false); });   // a quiet change asks no pane
    EXPECT_EQ(pane.m_iUpdates, 0);
    pTool->SetSelected(true);
    EXPECT_EQ(pane.m_iUpdates, 1);

    // The pane is still attached, so the unchanged count is due to the missing window alone.
    world.view.SetWindowState(false, CSize());
    pTool->SetSelected(false);
    EXPECT_EQ(pane.m_iUpdates, 1);
    // The pane is declared after the world and is destroyed first, so the frame must not keep a
    // pointer to it.
    world.frame.m_pSelectionPane = nullptr;
}

TEST(ToolSelection, ItemsWithoutAViewStillAnswer)
{
    ItemTestWorld world;
    world.frame.SetActiveView(nullptr);
    // This item is created outside the world and owned by the test, so neither an active view nor
    // a world's Add has prepared it.
    std::unique_ptr<CTool> pTool(CTool::CreateObject());
    pTool->m_iImageWidth = 50;
    pTool->m_iImageHeight = 50;
    pTool->UpdateMainImageBox();
    pTool->m_ptPosition.Set(10, 10);
    EXPECT_TRUE(pTool->HitTest(CPoint(30, 30)));
    EXPECT_EQ(pTool->GetHandleAtPoint(CPoint(10, 10)), 1);
    EXPECT_TRUE(pTool->SetSelected(true));
    pTool->CenterInView();
    // The item is 50 px wide, so x = 1475 puts its centre at 1500.
    EXPECT_EQ(pTool->m_ptPosition.m_dX, 1475.0);
}

}
