// The frame's zoom operations as the wheel, the zoom commands and the digit keys call them: the
// zoom ladder, setting the zoom about the visible middle, fitting and centring; the scaling's
// zoom with the ropes' benders and the zoom text; and the view's own zooming (the wheel, the zoom
// box, the digit keys, the kept paint layer after a zoom), which the frame carries out, and the
// wheel's scrolling, which leaves the zoom alone.
#include "view/CommandTestWorld.h"
#include "view/DropTestWorld.h"
#include "view/PaintLayerWorld.h"
#include "view/ViewPaintWorld.h"
#include "view/ViewZoom.h"

#include <gtest/gtest.h>

using namespace kvtest;

namespace {

// One piece of gear, or two at the workspace's far corners.
const char* const kOneAnchor = "gear anchor QPX-Anchor.kqd 1500 1500\n";
const char* const kFarApart = "gear a QPX-Anchor.kqd 20 20\ngear b QPX-Anchor.kqd 2900 2900\n";
const char* const kMidWorkspace = "gear a QPX-Anchor.kqd 1200 1300\ngear b QPX-Pulley.kqd 1700 1650\n";

}

TEST(FrameZoom, NextZoomStepsFinerBelowAHundredCoarserAbove)
{
    struct Case
    {
        int iZoom;
        bool bIn;
        int iNext;
    };
    const Case cases[] = {
        {95, true, 100},  {100, true, 110}, {290, true, 300}, {480, true, 500},  {500, true, 550},
        {799, true, 800}, {800, true, 850}, {103, true, 110}, {550, false, 500}, {500, false, 475},
        {110, false, 100}, {100, false, 95}, {103, false, 100}, {21, false, 20},  {20, false, 15},
        {200, false, 190}, {300, false, 280},
    };
    for (const Case& c : cases)
    {
        ViewPaintWorld w;
        w.doc.m_iZoomPercent = c.iZoom;
        EXPECT_EQ(w.frame.GetNextZoomPercent(c.bIn), c.iNext) << c.iZoom << (c.bIn ? " in" : " out");
    }
}

TEST(FrameZoom, SetZoomKeepsTheMiddleOfTheVisibleAreaAndShowsThePercent)
{
    ViewPaintWorld w;
    w.Build(SceneText("haul-2to1.txt"));
    w.doc.m_iScrollPositionX = 1000;
    w.doc.m_iScrollPositionY = 1000;
    w.view.UpdateScrollBars();
    CPoint before;
    w.view.GetVisibleCenter(&before);
    const int nSnapshots = w.doc.m_UndoStore.GetUndoCount();

    w.frame.SetZoomPercent(200, {.bRedrawNow = true, .bSaveUndo = true});
    CPoint after;
    w.view.GetVisibleCenter(&after);
    EXPECT_EQ(w.doc.m_iZoomPercent, 200);
    EXPECT_EQ(w.view.m_oScaling.m_dZoomScaling, 2.0);
    EXPECT_EQ(w.doc.m_iScrollPositionX, 1200);
    EXPECT_EQ(w.doc.m_iScrollPositionY, 1150);
    EXPECT_EQ(after, before);
    EXPECT_EQ(w.site.horizontal.iPage, 400);
    EXPECT_EQ(w.frame.GetStatusBarModel().m_asText[SBP_ZOOM], "200%");
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nSnapshots + 1);
    EXPECT_GT(w.site.nUpdatedNow, 0);

    // Limited to 20..800; the same percent again changes nothing.
    w.frame.SetZoomPercent(5000, {});
    EXPECT_EQ(w.doc.m_iZoomPercent, 800);
    w.site.nInvalidated = 0;
    w.frame.SetZoomPercent(800, {.bSaveUndo = true});
    EXPECT_EQ(w.site.nInvalidated, 0);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nSnapshots + 1);
}

TEST(FrameZoom, ZoomingOutOfAWholeWorkspaceViewStartsAtItsEdge)
{
    ViewPaintWorld w;
    w.Build(SceneText("haul-2to1.txt"));
    w.doc.m_iZoomPercent = 20;   // a page of 4000 units across
    w.doc.m_iScrollPositionX = 0;
    w.doc.m_iScrollPositionY = 0;
    w.view.OnInitialUpdate();
    w.frame.SetZoomPercent(25, {});
    EXPECT_EQ(w.doc.m_iScrollPositionX, 0);
    // Down the page of exactly 3000 units the middle stays: half of 3000 - 2400 further on.
    EXPECT_EQ(w.doc.m_iScrollPositionY, 300);
}

TEST(FrameZoom, ZoomingAnEmptyDocumentOnlyRepaints)
{
    ViewPaintWorld w;
    w.view.OnInitialUpdate();
    const CPoint scroll(w.doc.m_iScrollPositionX, w.doc.m_iScrollPositionY);
    const int nSnapshots = w.doc.m_UndoStore.GetUndoCount();
    w.site.nInvalidated = 0;
    w.frame.SetZoomPercent(150, {.bCenterTools = true, .bRedrawNow = true, .bSaveUndo = true});
    EXPECT_EQ(w.doc.m_iZoomPercent, 150);
    EXPECT_EQ(w.frame.GetStatusBarModel().m_asText[SBP_ZOOM], "150%");
    EXPECT_GT(w.site.nInvalidated, 0);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nSnapshots);
    // The middle stays; nothing is centred on.
    EXPECT_EQ(w.doc.m_iScrollPositionX, scroll.x + (800 - 533) / 2);
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
}

TEST(FrameZoom, ZoomToFitGivesAnEvenPercentWithinTheLimits)
{
    struct Case
    {
        const char* sScene;
        CSize client;
        int iExpected;   // 0: any even percent inside the limits
    };
    const Case cases[] = {
        {kOneAnchor, CSize(800, 600), 800},
        {kFarApart, CSize(300, 200), 20},
        {kMidWorkspace, CSize(800, 600), 0},
        {kMidWorkspace, CSize(513, 777), 0},
    };
    for (const Case& c : cases)
    {
        ViewPaintWorld w;
        w.view.SetWindowState(true, c.client);
        w.Build(c.sScene);
        const int iFit = w.frame.ZoomToFit(true, nullptr, true, true);
        if (c.iExpected)
        {
            EXPECT_EQ(iFit, c.iExpected) << c.client.cx;
        }
        EXPECT_EQ(iFit % 2, 0) << iFit;
        EXPECT_GE(iFit, 20);
        EXPECT_LE(iFit, 800);
        // Only calculated: the document keeps its zoom.
        EXPECT_EQ(w.doc.m_iZoomPercent, 100);

        // Applied: the rectangle of every item is centred at that zoom.
        EXPECT_EQ(w.frame.ZoomToFit(true, nullptr, false, true), iFit);
        EXPECT_EQ(w.doc.m_iZoomPercent, iFit);
        CRect r;
        ASSERT_TRUE(w.doc.GetRectExtremes(&r, {.bWorkspaceUnits = true, .bIncludeLocked = true}, nullptr));
        CPoint centre;
        w.view.GetVisibleCenter(&centre);
        if (c.iExpected == 0)
        {
            EXPECT_NEAR(centre.x, r.CenterPoint().x, 2) << c.client.cx;
            EXPECT_NEAR(centre.y, r.CenterPoint().y, 2) << c.client.cx;
        }
    }
}

TEST(FrameZoom, FitRefusesEmptyDocumentsRectanglesAndStrangeParameters)
{
    ViewPaintWorld w;
    w.view.OnInitialUpdate();
    EXPECT_EQ(w.frame.ZoomToFit(true, nullptr, false, true), -1);
    w.Build(kOneAnchor);
    const CRect empty(100, 100, 100, 300);
    EXPECT_EQ(w.frame.ZoomToFit(true, &empty, false, true), -1);
    EXPECT_TRUE(w.messages.shown.empty());
    EXPECT_EQ(w.frame.ZoomToFit(true, nullptr, true, false), -1);
    EXPECT_TRUE(w.Shown("Strange parameters"));
    EXPECT_EQ(w.doc.m_iZoomPercent, 100);
}

TEST(FrameZoom, LockedItemsAreFittedButNotCentredOn)
{
    ViewPaintWorld w;
    w.Build(kOneAnchor);
    w.builder.Find("anchor")->m_bLocked = true;
    EXPECT_EQ(w.frame.ZoomToFit(false, nullptr, true, true), 800);
    EXPECT_TRUE(w.messages.shown.empty());
    // A digit key's zoom centres on the unlocked items: there are none, so it only zooms, with
    // no box in the way.
    w.frame.SetZoomPercent(300, {.bCenterTools = true, .bRedrawNow = true, .bSaveUndo = true});
    EXPECT_FALSE(w.Shown("Invalid gear rectangle."));
    EXPECT_EQ(w.doc.m_iZoomPercent, 300);
}

TEST(FrameZoom, CenterToolsCentresTheGivenRectangle)
{
    ViewPaintWorld w;
    w.Build(kOneAnchor);
    const CRect r(1000, 2000, 1200, 2100);
    const int nSnapshots = w.doc.m_UndoStore.GetUndoCount();
    w.frame.CenterTools(true, &r, true);
    EXPECT_EQ(w.doc.m_iScrollPositionX, 1000 + (200 - 800) / 2);
    EXPECT_EQ(w.doc.m_iScrollPositionY, 2000 + (100 - 600) / 2);
    EXPECT_EQ(w.view.m_oScaling.m_iScrolledOffset_X, 700);
    EXPECT_EQ(w.site.vertical.iPosition, w.doc.m_iScrollPositionY);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nSnapshots + 1);
    // Without a repaint no snapshot.
    w.frame.CenterTools(false, &r, true);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nSnapshots + 1);
}

TEST(Scaling, ZoomScalesTheRopesBendersByTheChange)
{
    ViewPaintWorld w;
    w.Build(SceneText("haul-2to1.txt"));
    CRope* pRope = w.builder.FindRope("main");
    ASSERT_NE(pRope, nullptr);
    GSegment& gs = pRope->m_aRopeConnection[0].m_gsOut;
    gs.m_iFlag = 1;
    gs.m_gEnd.Set(gs.m_gStart.m_dX + 10, gs.m_gStart.m_dY - 4);
    const auto offset = [&gs] { return std::pair(gs.m_gEnd.m_dX - gs.m_gStart.m_dX, gs.m_gEnd.m_dY - gs.m_gStart.m_dY); };

    SetViewZoom(w.view.m_oScaling, 100, true, false);
    EXPECT_EQ(offset(), std::pair(10.0, -4.0));
    SetViewZoom(w.view.m_oScaling, 150, true, true);
    EXPECT_NEAR(offset().first, 15.0, 1e-9);
    EXPECT_NEAR(offset().second, -6.0, 1e-9);
    EXPECT_EQ(w.frame.GetStatusBarModel().m_asText[SBP_ZOOM], "150%");
    // Without bScaleRopes the benders stay.
    SetViewZoom(w.view.m_oScaling, 300, false, false);
    EXPECT_NEAR(offset().first, 15.0, 1e-9);
    EXPECT_EQ(w.frame.GetStatusBarModel().m_asText[SBP_ZOOM], "150%");

    // With no zoom before, there is no ratio to scale by; the zoom is still set.
    w.view.m_oScaling.m_dZoomScaling = 0.0;
    SetViewZoom(w.view.m_oScaling, 200, true, true);
    EXPECT_EQ(w.view.m_oScaling.m_dZoomScaling, 2.0);
    EXPECT_NEAR(offset().first, 15.0, 1e-9);
    EXPECT_EQ(w.frame.GetStatusBarModel().m_asText[SBP_ZOOM], "200%");
}

TEST(ViewKeys, DigitsZoomInEveryStateAndZeroDoesNothing)
{
    CommandWorld w;
    for (const auto& [c, iZoom] : std::vector<std::pair<int, int>>{{'3', 300}, {'0', 300}, {'9', 800}, {'1', 100}})
    {
        w.view.m_oMouseActivity.m_enumDraggingState = c == '3' ? DRAGGING_SELECT_BOX : DRAGGING_NONE;
        w.view.OnChar(c);
        EXPECT_EQ(w.doc.m_iZoomPercent, iZoom) << char(c);
    }
}

TEST(ViewScroll, CtrlWheelZoomsOneStepKeepingThePointUnderTheCursor)
{
    struct Case
    {
        int iZoom;
        int iDelta;
        int iScrollX;   // the document's position; one outside the workspace shows at 0
        int iExpectedZoom;
    };
    const Case cases[] = {
        {100, 120, 200, 110},
        {100, -120, 200, 95},
        {300, 360, 900, 325},   // a burst is one step
        {800, 120, 900, 800},   // at the largest zoom nothing changes
        {100, 120, -300, 110},
    };
    for (const Case& c : cases)
    {
        ViewPaintWorld w;
        w.Build(SceneText("haul-2to1.txt"));
        w.doc.m_iZoomPercent = c.iZoom;
        w.doc.m_iScrollPositionX = c.iScrollX;
        w.doc.m_iScrollPositionY = 100;
        w.view.OnInitialUpdate();
        const CPoint pt(420, 270);
        const CScaling& s = w.view.m_oScaling;
        const double dBeforeX = s.GetVirtualDoubleFromClient_X(pt.x);
        const double dBeforeY = s.GetVirtualDoubleFromClient_Y(pt.y);
        const int nSnapshots = w.doc.m_UndoStore.GetUndoCount();
        w.site.nUpdatedNow = 0;

        w.view.OnMouseWheel(true, false, c.iDelta, pt);
        EXPECT_EQ(w.doc.m_iZoomPercent, c.iExpectedZoom) << c.iZoom;
        EXPECT_NEAR(s.GetVirtualDoubleFromClient_X(pt.x), dBeforeX, 1.0) << c.iZoom << " from " << c.iScrollX;
        EXPECT_NEAR(s.GetVirtualDoubleFromClient_Y(pt.y), dBeforeY, 1.0) << c.iZoom;
        EXPECT_EQ(w.doc.m_iScrollPositionX, s.m_iScrolledOffset_X) << c.iZoom;
        EXPECT_EQ(w.site.horizontal.iPosition, s.m_iScrolledOffset_X);
        EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nSnapshots + 1);
        EXPECT_FALSE(w.doc.IsModified());
        EXPECT_GT(w.site.nUpdatedNow, 0);
    }
}

TEST(ViewDrop, ZoomBoxZoomsOnlyOverGear)
{
    DropWorld w;
    w.Gear("QPX-Anchor.kqd", 200, 200);
    struct Case
    {
        CRect box;
        bool bZooms;
    };
    for (const Case& c : {Case{CRect(500, 400, 600, 500), false}, Case{CRect(150, 150, 260, 260), true}})
    {
        const int iZoomWas = w.doc.m_iZoomPercent;
        w.view.m_oMouseActivity.Reset();
        w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_ZOOM_BOX_ARMED;
        w.Drag(c.box.TopLeft(), c.box.BottomRight());
        EXPECT_EQ(w.State(), DRAGGING_NONE);
        EXPECT_EQ(w.doc.m_iZoomPercent != iZoomWas, c.bZooms) << c.box.left;
    }
    EXPECT_GT(w.doc.m_iZoomPercent, 400);
}

// Each change comes after a paint that kept the layer and is followed by the next paint, the
// worst case for each: while the band is dragged, a band step (a paint asked for as
// overlay-only), and with nothing dragged, a paint nobody asked for (the window uncovered).
// Then a second paint over the changed items.
TEST(PaintLayer, EveryChangeDrawsWhatAFullPaintDraws)
{
    for (const bool bBand : {true, false})
    {
        LayerWorld w;
        ASSERT_NE(w.pRope, nullptr);
        ASSERT_NE(w.pPulley, nullptr);
        const char* sHow = bBand ? " (band step)" : " (window uncovered)";
        const CPoint ptAnchor(20, 20);
        const CPoint ptCorner(200, 200);
        for (const Change& c : Changes())
        {
            if (bBand)
            {
                w.view.StartSelectBox(ptAnchor);
                w.view.MouseMoveDraggingSelectBox(CToskerView::MK_LBUTTON, ptCorner);
            }
            const std::vector<unsigned char> before = w.PaintKept();
            ASSERT_TRUE(w.view.HasPaintLayer()) << c.sName << sHow;
            // The change as the program makes it outside a drag, the band's state set aside.
            const CMouseActivity band = w.view.m_oMouseActivity;
            w.view.m_oMouseActivity.Reset();
            c.fn(w);
            w.view.m_oMouseActivity = band;
            if (bBand)
                w.view.MouseMoveDraggingSelectBox(CToskerView::MK_LBUTTON, ptCorner);
            const std::vector<unsigned char> kept = w.PaintKept();
            const std::vector<unsigned char> everything = w.PaintEverything();
            EXPECT_TRUE(kept == everything) << c.sName << sHow;
            if (c.bShows)
            {
                EXPECT_FALSE(everything == before) << c.sName << " changed nothing the test can see";
            }

            if (bBand)
                w.view.MouseMoveDraggingSelectBox(CToskerView::MK_LBUTTON, CPoint(260, 240));
            const std::vector<unsigned char> next = w.PaintKept();
            EXPECT_TRUE(next == w.PaintEverything()) << c.sName << sHow << ", then the next paint";
            // Ended without the snapshot a cancelled band takes, so that undo undoes the changes.
            w.view.m_oMouseActivity.Reset();
            w.view.Invalidate();
            w.Paint();
            EXPECT_TRUE(w.messages.shown.empty()) << c.sName << sHow << ": " << w.messages.LastText();
        }
    }
}

TEST(ViewScroll, WheelNotchesAndTilts)
{
    struct Case
    {
        bool bTilt;
        bool bShift;
        int iDelta;
        int iExpectedX;
        int iExpectedY;
    };
    const Case cases[] = {
        {false, false, 120, 1000, 988},    // away from the user: up by 12
        {false, false, -120, 1000, 1012},
        {false, false, 50, 1000, 995},
        {false, false, -7, 1000, 1000},    // less than a unit
        {false, true, 120, 988, 1000},     // Shift: left
        {false, true, -240, 1024, 1000},
        {true, false, 120, 1040, 1000},    // a tilt to the right
        {true, false, -120, 960, 1000},
    };
    for (const Case& c : cases)
    {
        ViewPaintWorld w;
        w.Build(SceneText("haul-2to1.txt"));
        w.doc.m_iScrollPositionX = 1000;
        w.doc.m_iScrollPositionY = 1000;
        w.view.UpdateScrollBars();
        if (c.bTilt)
            w.view.OnMouseHWheel(c.iDelta);
        else
            w.view.OnMouseWheel(false, c.bShift, c.iDelta, CPoint(400, 300));
        EXPECT_EQ(w.doc.m_iScrollPositionX, c.iExpectedX) << c.iDelta << (c.bShift ? " shift" : "");
        EXPECT_EQ(w.doc.m_iScrollPositionY, c.iExpectedY) << c.iDelta << (c.bShift ? " shift" : "");
        EXPECT_EQ(w.doc.m_iZoomPercent, 100);
    }
}
