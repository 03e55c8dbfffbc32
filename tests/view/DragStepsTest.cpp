// The steps of a drag over the view: painted step by step as the window paints them (each paint
// over what the one before left, as the window's buffer keeps it), a drag of a pulley, a rope's
// bender or a rope's free end ends with the very pixels of a paint that draws everything, at 100 %
// and 200 %; and the Properties pane follows a drag a few times a second, not at every step.
#include "view/DragRigScene.h"
#include "view/MouseTestWorld.h"
#include "view/ViewPaintWorld.h"

#include "forces/CalcForces.h"
#include "foundation/Stopwatch.h"
#include "item_kinds/Rope.h"
#include "items/MouseActivity.h"
#include "items/Tool.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <vector>

using namespace kvtest;

namespace {

struct DragWorld : ViewPaintWorld
{
    DragWorld(Dragged what, int iZoom)
    {
        frame.m_bShowRopeBenders = 1;
        view.m_pMouseWindow = &mouse;
        Build(RigScene(what));
        doc.m_iZoomPercent = iZoom;
        view.OnInitialUpdate();
        // The travelling pulley in the middle of the window.
        CBox box;
        builder.Find("pulley-run")->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
        const CPoint c = box.GetCenter();
        doc.m_iScrollPositionX += static_cast<int>((c.x - kWidth / 2) * 100 / iZoom);
        doc.m_iScrollPositionY += static_cast<int>((c.y - kHeight / 2) * 100 / iZoom);
        view.OnInitialUpdate();
        for (CTool* p : doc.GetTools())
            p->RefreshGeometry(true);
        SettleRopeContacts(doc);
        doc.StartUndoHistory();
    }
    ~DragWorld() { view.m_pMouseWindow = nullptr; }

    // The client point to press on to drag what.
    CPoint Grip(Dragged what)
    {
        if (what == Dragged::Bender)
        {
            // The bender nearest the middle of the window.
            CRope* pRope = dynamic_cast<CRope*>(builder.Find("main"));
            CPoint ptBest;
            int iBest = -1;
            for (int iBender = 0; iBender <= 2 * pRope->m_iToolsOnRope - 3; ++iBender)
            {
                const CPoint pt = pRope->GetBenderPoint(iBender)->GetPoint();
                const int d = std::abs(pt.x - kWidth / 2) + std::abs(pt.y - kHeight / 2);
                if (pRope->HitTestBender(pt) == iBender && (iBest < 0 || d < iBest))
                    iBest = d, ptBest = pt;
            }
            return ptBest;
        }
        const CTool* pItem = builder.Find("pulley-run");
        if (what == Dragged::RopeEnd)
            for (const CTool* p : doc.GetTools())
                if (p->IsRopeDot())
                    pItem = p;
        return PlainPointOn(pItem);
    }
    // A point of the item where a press takes it alone (not the rope running through it).
    CPoint PlainPointOn(const CTool* pItem)
    {
        bool bFound = false;
        const CPoint pt = kvtest::PlainPointOn(view, doc, pItem, &bFound);
        EXPECT_TRUE(bFound) << "no point takes the item alone";
        return pt;
    }

    std::vector<unsigned char> Pixels()
    {
        cairo_surface_t* s = cairo_get_target(canvas.Context());
        cairo_surface_flush(s);
        const unsigned char* p = cairo_image_surface_get_data(s);
        return std::vector<unsigned char>(p, p + cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s));
    }

    MouseWindowRecorder mouse;
};

struct DragCase
{
    const char* sName;
    Dragged what;
    int iDragState;
};

const DragCase kCases[] = {
    {"pulley", Dragged::Pulley, DRAGGING_GEAR},
    {"bender", Dragged::Bender, DRAGGING_BENDER},
    {"rope end", Dragged::RopeEnd, DRAGGING_GEAR},
};

TEST(DragStepsTest, AfterADragTheWorkspaceShowsWhatAFullPaintDraws)
{
    for (const DragCase& c : kCases)
        for (int iZoom : {100, 200})
        {
            SCOPED_TRACE(testing::Message() << c.sName << " at " << iZoom << " %");
            DragWorld w(c.what, iZoom);
            w.Paint();
            const CPoint ptGrip = w.Grip(c.what);
            w.mouse.bButtonDown = true;
            w.view.OnLButtonDown(CToskerView::MK_LBUTTON, ptGrip);
            w.Paint();
            CPoint pt = ptGrip;
            bool bDragged = false;
            for (int k = 1; k <= 12; ++k)
            {
                pt.Offset(5, k % 3 == 0 ? -3 : 4);
                w.view.OnMouseMove(CToskerView::MK_LBUTTON, pt);
                bDragged = bDragged || w.view.m_oMouseActivity.IsDraggingState(c.iDragState);
                w.Paint();
            }
            EXPECT_TRUE(bDragged);
            w.mouse.bButtonDown = false;
            w.view.OnLButtonUp(0, pt);
            w.Paint();
            const std::vector<unsigned char> shown = w.Pixels();

            cairo_t* cr = w.canvas.Context();
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_restore(cr);
            w.view.m_bKeepPaintLayer = false;
            w.Paint();
            w.view.m_bKeepPaintLayer = true;
            EXPECT_TRUE(shown == w.Pixels());
        }
}

// Each step paints over the kept layer only where what it moved was and is now; the screen after
// each step is what a full paint draws, with the ropes' labels and forces shown or not.
TEST(DragStepsTest, EachStepRepaintsOnlyWhereItemsMovedAndShowsWhatAFullPaintDraws)
{
    for (const DragCase& c : kCases)
        for (int iZoom : {100, 200})
            for (const bool bLabels : {false, true})
            {
                SCOPED_TRACE(testing::Message() << c.sName << " at " << iZoom << " %" << (bLabels ? ", labels" : ""));
                DragWorld w(c.what, iZoom);
                if (bLabels)
                {
                    w.frame.m_bShowRopeLengths = 1;
                    w.frame.m_bShowRopeAngles = 1;
                    w.frame.m_bShowRopeDimensions = 1;
                    CCalcForces calc(&w.doc, false);
                    calc.CalculateForces();
                    w.messages.shown.clear();
                }
                w.Paint();
                CPoint pt = w.Grip(c.what);
                w.mouse.bButtonDown = true;
                w.view.OnLButtonDown(CToskerView::MK_LBUTTON, pt);
                w.Paint();
                int nByAreas = 0;
                for (int k = 1; k <= 12; ++k)
                {
                    pt.Offset(k % 4 == 0 ? -6 : 5, k % 3 == 0 ? -3 : 4);
                    const int nWhole = w.site.nInvalidated;
                    const std::size_t nAreas = w.site.areas.size();
                    w.view.OnMouseMove(CToskerView::MK_LBUTTON, pt);
                    if (w.site.nInvalidated == nWhole && w.site.areas.size() > nAreas)
                    {
                        ++nByAreas;
                        const CRect& r = w.site.areas.back();
                        EXPECT_LT(r.Width() * r.Height(), DragWorld::kWidth * DragWorld::kHeight) << "step " << k;
                    }
                    w.Paint();
                    const std::vector<unsigned char> shown = w.Pixels();
                    w.view.m_bKeepPaintLayer = false;
                    w.Paint();
                    w.view.m_bKeepPaintLayer = true;
                    ASSERT_TRUE(shown == w.Pixels()) << "step " << k;
                }
                ASSERT_TRUE(w.view.m_oMouseActivity.IsDraggingState(c.iDragState));
                // The first step clears the forces and unlinks: it paints everything.
                EXPECT_GE(nByAreas, 10);
                w.mouse.bButtonDown = false;
                w.view.OnLButtonUp(0, pt);
                EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
            }
}

// The first step of a linked pulley's drag unlinks it, which sorts the drawing order again; the
// Selection list is loaded again at the drop, not in the middle of the drag.
TEST(DragStepsTest, TheSelectionListWaitsForTheDrop)
{
    DragWorld w(Dragged::Pulley, 100);
    CountingSelectionPane pane;
    w.frame.m_pSelectionPane = &pane;
    ASSERT_GT(w.builder.Find("pulley-run")->m_oLinkspots.GetLinkCount(), 0);
    CPoint pt = w.Grip(Dragged::Pulley);
    w.mouse.bButtonDown = true;
    w.view.OnLButtonDown(CToskerView::MK_LBUTTON, pt);
    const int nAtPress = pane.m_iUpdates;
    for (int k = 1; k <= 6; ++k)
    {
        pt.Offset(4, 3);
        w.view.OnMouseMove(CToskerView::MK_LBUTTON, pt);
    }
    ASSERT_TRUE(w.view.m_oMouseActivity.IsDraggingState(DRAGGING_GEAR));
    EXPECT_EQ(w.builder.Find("pulley-run")->m_oLinkspots.GetLinkCount(), 0);
    EXPECT_EQ(pane.m_iUpdates, nAtPress);
    w.mouse.bButtonDown = false;
    w.view.OnLButtonUp(0, pt);
    EXPECT_GT(pane.m_iUpdates, nAtPress);
    w.frame.m_pSelectionPane = nullptr;
}

struct CountingPane : CWorldFrame::CPropertiesPaneLink
{
    void UpdateProperties(CToskerDoc*) override { ++nUpdates; }
    int nUpdates = 0;
};

std::uint64_t g_ullNow = 1000;
std::uint64_t Now() { return g_ullNow; }

TEST(DragStepsTest, ThePropertiesPaneFollowsARopeEndAFewTimesASecondAndAtTheDrop)
{
    struct Case
    {
        const char* sName;
        int iMsPerStep;
        int nUpdatesInTwelveSteps;
    };
    // Four steps a second at most: twelve quick steps update the pane once, slow ones each time.
    for (const Case& c : {Case{"quick steps", 10, 1}, Case{"slow steps", 300, 12}})
    {
        SCOPED_TRACE(c.sName);
        SetStopwatchClock(&Now);
        g_ullNow = 1000;
        CountingPane pane;
        {
            DragWorld w(Dragged::RopeEnd, 100);
            w.frame.m_pPropertiesPane = &pane;
            CPoint pt = w.Grip(Dragged::RopeEnd);
            w.mouse.bButtonDown = true;
            w.view.OnLButtonDown(CToskerView::MK_LBUTTON, pt);
            const int nAtPress = pane.nUpdates;
            for (int k = 1; k <= 12; ++k)
            {
                g_ullNow += c.iMsPerStep;
                pt.Offset(3, 2);
                w.view.OnMouseMove(CToskerView::MK_LBUTTON, pt);
            }
            ASSERT_TRUE(w.view.m_oMouseActivity.IsDraggingState(DRAGGING_GEAR));
            EXPECT_EQ(pane.nUpdates - nAtPress, c.nUpdatesInTwelveSteps);
            const int nBeforeDrop = pane.nUpdates;
            w.mouse.bButtonDown = false;
            w.view.OnLButtonUp(0, pt);
            EXPECT_GT(pane.nUpdates, nBeforeDrop);   // the dropped end's figures
            w.frame.m_pPropertiesPane = nullptr;
        }
        SetStopwatchClock(nullptr);
    }
}

} // namespace
