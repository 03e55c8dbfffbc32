// The workspace window dragged with the real mouse: while a pulley, a rope's bender or a rope's
// free end follows the pointer, each step paints only where things moved, and the screen shows at
// every step and after the drop what a paint of the whole workspace shows.
#include "view/DragRigScene.h"
#include "view/gui/WorkspaceTestWindow.h"

#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "scene/SceneBuilder.h"
#include "items/MouseActivity.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <limits>

using namespace kvtest;

namespace {

struct DragWindow : WorkspaceTestWindow
{
    explicit DragWindow(Dragged what) : WorkspaceTestWindow(wxSize(700, 600))
    {
        frame.m_bShowRopeBenders = 1;
        CSceneBuilder builder(doc, {GetStarterGearFolder()});
        EXPECT_TRUE(builder.BuildText(RigScene(what))) << builder.GetError();
        doc.m_iZoomPercent = 100;
        // The rig's upper part in view, the workspace's top edge above the window.
        doc.m_iScrollPositionX = 100;
        doc.m_iScrollPositionY = 120;
        view.OnInitialUpdate();
        // The builder places items before the view has its first scroll position, which a beta
        // note tells; the drag is what is looked at here.
        messages.shown.clear();
        pWindow->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
            ++nPaints;
            e.Skip();
        });
        Repaint();
    }

    // Runs the events until the window has painted since nBefore, a few seconds at most.
    bool WaitForPaint(int nBefore)
    {
        const wxStopWatch watch;
        while (nPaints == nBefore && watch.Time() < 5000)
            Settle(1);
        // The picture reaches the screen with the paint's end; the server has it once the
        // window system's requests are through.
        Settle(3);
        return nPaints != nBefore;
    }
    // The screen now, then the screen after a paint of everything (the kept layer not used).
    std::pair<wxImage, wxImage> ShownAndWhole()
    {
        const wxImage shown = Screenshot();
        view.m_bKeepPaintLayer = false;
        const int n = nPaints;
        pWindow->Refresh(false);
        pWindow->Update();
        WaitForPaint(n);
        view.m_bKeepPaintLayer = true;
        return {shown, Screenshot()};
    }

    // The client point to press on to drag what: the one nearest the window's middle.
    CPoint Grip(Dragged what)
    {
        const CPoint ptMiddle(350, 300);
        double dBest = std::numeric_limits<double>::max();
        CPoint ptGrip;
        const auto consider = [&](CPoint pt) {
            const double d = double(pt.x - ptMiddle.x) * (pt.x - ptMiddle.x) + double(pt.y - ptMiddle.y) * (pt.y - ptMiddle.y);
            if (d < dBest)
                dBest = d, ptGrip = pt;
        };
        for (CTool* p : doc.GetTools())
        {
            if (what == Dragged::Bender && p->IsRope())
            {
                auto* pRope = static_cast<CRope*>(p);
                for (int iBender = 0; iBender <= 2 * pRope->m_iToolsOnRope - 3; ++iBender)
                    if (const GPoint* pBender = pRope->GetBenderPoint(iBender);
                        pBender && pRope->HitTestBender(pBender->GetPoint()) == iBender)
                        consider(pBender->GetPoint());
            }
            if ((what == Dragged::RopeEnd && p->IsRopeDot()) ||
                (what == Dragged::Pulley && p->GetName(false).Lower().Contains("pulley")))
                consider(PlainPointOn(p));
        }
        return ptGrip;
    }
    CPoint PlainPointOn(const CTool* pItem) { return kvtest::PlainPointOn(view, doc, pItem); }
    wxPoint Screen(CPoint pt) const { return pWindow->ClientToScreen(wxPoint(pt.x, pt.y)); }

    int nPaints = 0;
};

// The pixels that differ between two pictures of the same size.
int DifferentPixels(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return std::numeric_limits<int>::max();
    int n = 0;
    const unsigned char* pa = a.GetData();
    const unsigned char* pb = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i)
        n += pa[3 * i] != pb[3 * i] || pa[3 * i + 1] != pb[3 * i + 1] || pa[3 * i + 2] != pb[3 * i + 2];
    return n;
}

struct DragCase
{
    const char* sName;
    Dragged what;
    int iDragState;
};

} // namespace

TEST(WorkspaceDragPaint, EveryStepAndTheDropShowWhatAPaintOfEverythingShows)
{
    for (const DragCase& c : {DragCase{"pulley", Dragged::Pulley, DRAGGING_GEAR},
                              DragCase{"bender", Dragged::Bender, DRAGGING_BENDER},
                              DragCase{"rope end", Dragged::RopeEnd, DRAGGING_GEAR}})
    {
        SCOPED_TRACE(c.sName);
        DragWindow w(c.what);
        wxUIActionSimulator sim;
        CPoint pt = w.Grip(c.what);
        sim.MouseMove(w.Screen(pt));
        Settle(5);
        sim.MouseDown();
        Settle(5);
        int nStepsShownWhole = 0;
        for (int k = 1; k <= 8; ++k)
        {
            pt.Offset(k % 3 == 0 ? -4 : 6, k % 2 == 0 ? -3 : 5);
            const int n = w.nPaints;
            sim.MouseMove(w.Screen(pt));
            ASSERT_TRUE(w.WaitForPaint(n)) << "step " << k;
            const auto [shown, whole] = w.ShownAndWhole();
            const int nDiffer = DifferentPixels(shown, whole);
            EXPECT_EQ(nDiffer, 0) << "step " << k;
            nStepsShownWhole += nDiffer == 0 ? 1 : 0;
        }
        EXPECT_TRUE(w.view.m_oMouseActivity.IsDraggingState(c.iDragState));
        const int n = w.nPaints;
        sim.MouseUp();
        w.WaitForPaint(n);
        EXPECT_TRUE(w.view.m_oMouseActivity.IsDraggingState(DRAGGING_NONE));
        const auto [shown, whole] = w.ShownAndWhole();
        EXPECT_EQ(DifferentPixels(shown, whole), 0) << "after the drop";
        EXPECT_EQ(nStepsShownWhole, 8);
        EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
    }
}
