/*
 * Checks the mapping between workspace units and client pixels, and the view and mouse state that
 * rest on it. The pure mappings run on a CScaling filled by hand, while setting offsets, zooming
 * and measuring pages work through the active view, which exists as long as an ItemTestWorld does.
 * Going to the client takes off the scroll offset and multiplies by the zoom; coming back divides,
 * adds the offset and stops at 3000, the workspace's far edge. The last tests cover the drag
 * state: what a reset keeps, how states are queried and which combinations are invalid.
 */
#include "items/ItemTestWorld.h"
#include "items/MouseActivity.h"
#include "items/Scaling.h"
#include "rendering/Box.h"
#include "rendering/GSegment.h"
#include "view/ViewZoom.h"

#include <gtest/gtest.h>

using kvtest::ItemTestWorld;

namespace {

// Writes the fields directly, because SetScrolledOffset and SetViewZoom change nothing without an
// active view.
CScaling MakeScaling(double z, int x0, int y0)
{
    CScaling s;
    s.m_dZoomScaling = z;
    s.m_iScrolledOffset_X = x0;
    s.m_iScrolledOffset_Y = y0;
    return s;
}

TEST(Scaling, StartsUnsetAndReportsMappingsMadeBeforeItIsSet)
{
    CScopedMessageRecorder messages;
    const CScaling s;
    EXPECT_EQ(s.m_dZoomScaling, 0.0);
    EXPECT_EQ(s.m_iScrolledOffset_X, -1);
    EXPECT_EQ(s.m_iScrolledOffset_Y, -1);
    // With the unset values this is (50 + 1) * 0 = 0.
    EXPECT_EQ(s.GetClientDoubleFromVirtual_X(50), 0.0);   // computed all the same
    // One mapping of x reports all three unset fields, y's offset included, in the order zoom, x,
    // y.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_TRUE(messages.shown[0].text.Contains("m_dZoomScaling is zero."));
    EXPECT_TRUE(messages.shown[1].text.Contains("m_iScrolledOffset_X is less than 0."));
    EXPECT_TRUE(messages.shown[2].text.Contains("m_iScrolledOffset_Y is less than 0."));
}

TEST(Scaling, WorkspaceToClientAndBack)
{
    struct Case
    {
        double z;
        int x0, y0;
        double x, y;        // workspace
        CPoint client;      // rounded
        double backX, backY;   // client point mapped back
    };
    // First row: (110 - 100) * 2 = 20, and back 20 / 2 + 100 = 110. Third row: 3 * 0.5 = 1.5
    // rounds to 2, which comes back as 4. Fourth row: on the way back 7 * 0.3 = 2.1 is cut to 2,
    // so client 0 gives 2 / 0.3, about 6.67 and not 7.
    const Case cases[] = {
        {2.0, 100, 50, 110, 60, {20, 20}, 110, 60},
        {1.0, 0, 0, 12.5, 7.49, {13, 7}, 13, 7},
        {0.5, 0, 0, 3, 5, {2, 3}, 4, 6},
        {0.3, 7, 0, 7, 0, {0, 0}, 2 / 0.3, 0},   // the offset term is truncated on the way back
        {1.5, 10, 20, 10, 20, {0, 0}, 10, 20},
        {1.0, 0, 0, -4, -9, {-4, -9}, -4, -9},   // not bounded below
    };
    CScopedMessageRecorder messages;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "z " << c.z << " offsets " << c.x0 << ", " << c.y0);
        const CScaling s = MakeScaling(c.z, c.x0, c.y0);
        const CPoint p = s.GetClientPointFromVirtual(c.x, c.y);
        EXPECT_EQ(p, c.client);
        EXPECT_EQ(s.GetClientPointFromVirtual(GPoint(c.x, c.y)), c.client);
        // Maps the rounded point back, not the exact one, so the expected value includes what
        // rounding lost: 12.5 goes to pixel 13 and returns as 13.
        EXPECT_DOUBLE_EQ(s.GetVirtualDoubleFromClient_X(p.x), c.backX);
        EXPECT_DOUBLE_EQ(s.GetVirtualDoubleFromClient_Y(p.y), c.backY);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST(Scaling, ClientPointsBeyondTheWorkspaceMapTo3000)
{
    // x: 800 / 0.25 + 2900 = 6100, capped to 3000. The last y stays under the cap: 10 / 0.25 +
    // 2500 = 2540.
    const CScaling s = MakeScaling(0.25, 2900, 2500);
    EXPECT_EQ(s.GetVirtualDoubleFromClient_X(800), 3000.0);
    EXPECT_EQ(s.GetVirtualDoubleFromClient_Y(600), 3000.0);
    EXPECT_EQ(s.GetVirtualDoubleFromClient_Y(10), 2540.0);
}

TEST(Scaling, BoxesMapCornerByCornerRoundedAndCapped)
{
    const CScaling s = MakeScaling(2.0, 100, 50);
    const CBox box(CRect(20, 20, 101, 61));
    const CBox mapped = s.GetVirtualBoxFromClient(box);
    EXPECT_EQ(mapped, CBox(CRect(110, 60, 151, 81)));   // 150.5 and 80.5 round away from zero

    CBox out;
    const CBox far(CRect(0, 0, 9000, 9000));
    // The pointer form fills its first argument and returns it. The far corner would be 9000 / 2 +
    // 100 = 4600 across and 4550 down; both are cut to 3000.
    EXPECT_EQ(s.GetVirtualBoxFromClient(&out, &far), &out);
    EXPECT_EQ(out, CBox(CRect(100, 50, 3000, 3000)));
}

TEST(Scaling, ZoomAndOffsetsNeedTheActiveView)
{
    CScopedMessageRecorder messages;
    // No ItemTestWorld here, hence no active view: both setters must leave the values alone and
    // the page length is 0.
    CScaling s = MakeScaling(1.0, 5, 5);
    s.SetScrolledOffset(10, 10);
    SetViewZoom(s, 200, false, false);
    EXPECT_EQ(s.m_iScrolledOffset_X, 5);
    EXPECT_EQ(s.m_dZoomScaling, 1.0);
    EXPECT_EQ(s.GetScrollbarPageLength_X(), 0);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown[0].text.Contains("pView is null."));
}

TEST(Scaling, OffsetsAreKeptOnTheWorkspace)
{
    ItemTestWorld world;
    CScaling& s = world.view.m_oScaling;
    // Each entry is the offset asked for, then the one kept. The bounds are 0 and 3000 themselves;
    // the page is not taken off here as it is for the scroll codes.
    for (auto [x, y, ex, ey] : {std::tuple{-5, 3500, 0, 3000}, std::tuple{120, 40, 120, 40}, std::tuple{3001, -1, 3000, 0}})
    {
        s.SetScrolledOffset(x, y);
        EXPECT_EQ(s.m_iScrolledOffset_X, ex);
        EXPECT_EQ(s.m_iScrolledOffset_Y, ey);
    }
}

TEST(Scaling, PageLengthsAreTheVisibleWorkspace)
{
    ItemTestWorld world;   // an 800 x 600 window
    CScaling& s = world.view.m_oScaling;
    // Window size divided by zoom, with the fraction dropped: 800 / 0.3 = 2666.67 gives 2666. At
    // 100 % the page is the window itself.
    for (auto [percent, ex, ey] : {std::tuple{100, 800, 600}, std::tuple{200, 400, 300}, std::tuple{30, 2666, 2000}})
    {
        SetViewZoom(s, percent, false, false);
        EXPECT_EQ(s.GetScrollbarPageLength_X(), ex) << percent;
        EXPECT_EQ(s.GetScrollbarPageLength_Y(), ey) << percent;
    }
    world.view.m_bRenderingWorkspaceToFile = true;   // the file's size counts while rendering
    world.view.m_iRenderingToFileWidth = 1000;
    world.view.m_iRenderingToFileHeight = 90;
    // The zoom is still 30 % from the last round of the loop: 1000 / 0.3 gives 3333 and 90 / 0.3
    // gives 300.
    EXPECT_EQ(s.GetScrollbarPageLength_X(), 3333);
    EXPECT_EQ(s.GetScrollbarPageLength_Y(), 300);
}

TEST(Scaling, ZoomWithInterfaceUpdateRefreshesEveryItemsBox)
{
    ItemTestWorld world;
    CTool* a = world.Add();
    CTool* b = world.Add();
    for (CTool* p : {a, b})
    {
        p->m_iImageWidth = 40;
        p->m_iImageHeight = 10;
        // Computes the boxes at the zoom in force before the change, which is why they measure 40
        // x 10 at first.
        p->UpdateMainImageBox();
    }
    world.doc.m_iZoomPercent = 150;
    SetViewZoom(world.view.m_oScaling, 150, false, false);
    EXPECT_EQ(world.view.m_oScaling.m_dZoomScaling, 1.5);
    EXPECT_EQ(a->m_box, CBox(0, 0, 40, 10));   // stale until the interface is updated
    // The same zoom again, now with the interface update: the boxes become 40 * 1.5 = 60 by 10 *
    // 1.5 = 15, for both items.
    SetViewZoom(world.view.m_oScaling, 150, true, true);
    EXPECT_EQ(a->m_box, CBox(0, 0, 60, 15));
    EXPECT_EQ(b->m_box, CBox(0, 0, 60, 15));
}

TEST(Scaling, VisibleCentreAtZoomAndScroll)
{
    ItemTestWorld world;
    CScaling& s = world.view.m_oScaling;
    struct Case
    {
        double z;
        int x0, y0;
        CPoint centre;
    };
    // The centre is that of the workspace in view, not of the window. At zoom 2: 100 + 400 / 2 =
    // 300. Scrolled to 2800, the view would reach 3600 but the workspace ends at 3000, so the
    // middle is 2900. At 0.2 the whole workspace shows, centred on 1500.
    for (const Case& c : {Case{1.0, 0, 0, {400, 300}}, Case{2.0, 100, 50, {300, 200}}, Case{1.0, 2800, 2900, {2900, 2950}},
                          Case{0.2, 0, 0, {1500, 1500}}})
    {
        s.m_dZoomScaling = c.z;
        s.m_iScrolledOffset_X = c.x0;
        s.m_iScrolledOffset_Y = c.y0;
        CPoint centre;
        world.view.GetVisibleCenter(&centre);
        EXPECT_EQ(centre, c.centre) << c.z << " " << c.x0;
    }
}

TEST(ToskerView, BenderHandlesTakeTheActiveViewsZoom)
{
    HandleScalingSource pSource = GetHandleScalingSource();
    ASSERT_NE(pSource, nullptr);
    double z = 0;
    int y0 = 0;
    {
        // The inner block ends the world, and with it the view, before the last call, which must
        // then return false.
        ItemTestWorld world;
        world.view.m_oScaling.m_dZoomScaling = 2.5;
        world.view.m_oScaling.m_iScrolledOffset_Y = 70;
        ASSERT_TRUE(pSource(z, y0));
        EXPECT_EQ(z, 2.5);
        EXPECT_EQ(y0, 70);
    }
    EXPECT_FALSE(pSource(z, y0));   // no view
}

TEST(ToskerView, ClientRectIsTheWindowsOrTheFilesWithAReportForAnEmptyFile)
{
    ItemTestWorld world;
    CRect r;
    world.view.GetClientRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 800, 600));
    // With false as the first argument the rectangle is empty although a size is passed.
    world.view.SetWindowState(false, CSize(800, 600));
    world.view.GetClientRect(&r);
    EXPECT_EQ(r, CRect());

    world.view.m_bRenderingWorkspaceToFile = true;
    world.view.m_iRenderingToFileWidth = 0;
    world.view.m_iRenderingToFileHeight = 50;
    world.view.GetClientRect(&r);
    // The file's size is used even though the window's rectangle was empty just before. A zero
    // width is reported but still returned as it is, and the valid height raises no report.
    EXPECT_EQ(r, CRect(0, 0, 0, 50));
    EXPECT_TRUE(world.Shown("A \"width\" error occurred when rendering the image."));
    EXPECT_FALSE(world.Shown("height"));
}

TEST(MouseActivity, ResetKeepsTheCopyOriginAndTheMultiSelectionFrame)
{
    CMouseActivity m;
    EXPECT_EQ(m.m_enumDraggingState, DRAGGING_NONE);
    EXPECT_EQ(m.m_ptCopyOrigin, CPoint(-1, -1));
    m.m_enumDraggingState = DRAGGING_SIZER;
    m.m_iHandle = 3;
    m.m_ptCopyOrigin = CPoint(5, 6);
    m.m_oMultiSelBox = CBox(1, 2, 3, 4);
    m.SetDragStart(CBox(0, 0, 10, 10), CPoint(50, 40), CPoint(60, 45));
    // The anchor is the first point less the second: 50 - 60 = -10 and 40 - 45 = -5.
    EXPECT_EQ(m.m_ptAnchor, CPoint(-10, -5));
    m.Reset();
    EXPECT_EQ(m.m_enumDraggingState, DRAGGING_NONE);
    EXPECT_EQ(m.m_iHandle, 0);
    EXPECT_EQ(m.m_iBender, -1);
    EXPECT_EQ(m.m_ptAnchor, CPoint());
    EXPECT_EQ(m.m_oDragStartBox, CBox());
    EXPECT_EQ(m.m_ptCopyOrigin, CPoint(5, 6));
    EXPECT_EQ(m.m_oMultiSelBox, CBox(1, 2, 3, 4));
}

TEST(MouseActivity, StateQueries)
{
    CMouseActivity m;
    EXPECT_TRUE(m.IsDraggingState(DRAGGING_NONE));
    // The state is DRAGGING_NONE, but that value counts as a match only in first place; later it
    // is the same as an argument left out.
    EXPECT_FALSE(m.IsDraggingState(DRAGGING_GEAR, DRAGGING_NONE));   // 0 after the first counts for nothing
    EXPECT_FALSE(m.IsDraggingState(DRAGGING_GEAR, DRAGGING_SIZER));
    m.m_enumDraggingState = DRAGGING_ROTATOR;
    // The match stands third, so the arguments after the first are compared too when they are not
    // 0.
    EXPECT_TRUE(m.IsDraggingState(DRAGGING_NONE, DRAGGING_GEAR, DRAGGING_ROTATOR, DRAGGING_SIZER));
    EXPECT_FALSE(m.IsDraggingState(DRAGGING_NONE));
}

TEST(MouseActivity, BrokenInvariantsAreRecorded)
{
    ItemTestWorld world;
    CMouseActivity m;
    m.AssertValid();
    EXPECT_EQ(world.TakeAssertions(), 0);
    m.m_enumDraggingState = DRAGGING_ROTATOR;
    m.m_iHandle = 2;   // a size handle while rotating
    m.AssertValid();
    EXPECT_EQ(world.TakeAssertions(), 1);
    // While rotating, a negative handle passes where the positive 2 did not. The expected 0 also
    // relies on TakeAssertions starting its count afresh after each call.
    m.m_iHandle = -5;
    m.AssertValid();
    EXPECT_EQ(world.TakeAssertions(), 0);
}

}
