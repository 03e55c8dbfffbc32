// A drag painted step by step as the window paints it (each paint over what the one before left,
// as the window's buffer keeps it) ends with the very pixels of a paint that draws everything:
// dragging a pulley, a rope's bender and a rope's free end, at 100 % and 200 %.
#include "view/MouseTestWorld.h"
#include "view/ViewPaintWorld.h"

#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "view/MouseActivity.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <vector>

using namespace kvtest;

namespace {

enum class Dragged { Pulley, Bender, RopeEnd };

// The 3:1 rig; for a rope end its pulling end is left free (the hand taken away), so that the
// rope ends in its own tail there.
wxString RigScene(Dragged what)
{
    const wxString sScene = SceneText("haul-3to1-z.txt");
    if (what != Dragged::RopeEnd)
        return sScene;
    wxString sOut;
    for (wxString sLine : wxSplit(sScene, '\n', 0))
    {
        if (sLine.StartsWith("gear hand"))
            continue;
        if (sLine.StartsWith("rope "))
            sLine.Replace(" hand", "");
        sOut += sLine + "\n";
    }
    return sOut;
}

struct DragWorld : ViewPaintWorld
{
    DragWorld(Dragged what, int iZoom)
    {
        frame.m_bShowRopeBenders = 1;
        view.m_pMouseWindow = &mouse;
        Build(RigScene(what));
        doc.m_iZoomPercent = iZoom;
        view.OnInitialUpdate();
        doc.StartUndoHistory();
    }
    ~DragWorld() { view.m_pMouseWindow = nullptr; }

    // The client point to press on to drag what.
    CPoint Grip(Dragged what) const
    {
        if (what == Dragged::Bender)
        {
            const CRope* pRope = dynamic_cast<const CRope*>(builder.Find("main"));
            const GPoint& b = pRope->m_aRopeConnection[0].m_gsOut.m_gEnd;
            return CPoint(static_cast<int>(b.m_dX), static_cast<int>(b.m_dY));
        }
        const CTool* pItem = builder.Find("pulley-run");
        if (what == Dragged::RopeEnd)
            for (const CTool* p : doc.GetTools())
                if (p->IsRopeDot())
                    pItem = p;
        CBox box;
        pItem->GetRotatedBox(&box, true, false, true);
        return box.GetCenter();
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

TEST(DragPaintTest, AfterADragTheWorkspaceShowsWhatAFullPaintDraws)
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

} // namespace
