// The paint's kept layer: a paint that begins from it gives the very pixels of a paint that draws
// everything, after every kind of change the program makes, and a change never shows the items
// as they were before it.
#include "view/ViewPaintWorld.h"

#include "forces/CalcForces.h"
#include "item_kinds/Rope.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using namespace kvtest;

namespace {

struct LayerWorld : ViewPaintWorld
{
    LayerWorld()
    {
        Build(SceneText("haul-3to1-z.txt"));
        pRope = dynamic_cast<CRope*>(builder.Find("main"));
        pPulley = builder.Find("pulley-run");
        doc.StartUndoHistory();
    }

    // The bytes of the client area: the canvas is as large as the window was at first, and what
    // lies beyond a smaller window is no part of it.
    std::vector<unsigned char> Pixels()
    {
        cairo_surface_t* s = cairo_get_target(canvas.Context());
        cairo_surface_flush(s);
        CRect r;
        view.GetClientRect(&r);
        const unsigned char* p = cairo_image_surface_get_data(s);
        const int iStride = cairo_image_surface_get_stride(s);
        std::vector<unsigned char> v;
        for (int y = 0; y < r.Height(); ++y)
            v.insert(v.end(), p + y * iStride, p + y * iStride + 4 * r.Width());
        return v;
    }
    // The paint as the view gives it, then the same paint drawing everything.
    std::vector<unsigned char> PaintKept()
    {
        Paint();
        return Pixels();
    }
    std::vector<unsigned char> PaintEverything()
    {
        view.m_bKeepPaintLayer = false;
        Paint();
        view.m_bKeepPaintLayer = true;
        return Pixels();
    }

    CRope* pRope = nullptr;
    CTool* pPulley = nullptr;
};

struct Change
{
    const char* sName;
    std::function<void(LayerWorld&)> fn;
    // The change shows in the workspace (else it is one the paint does not draw).
    bool bShows = true;
};

const std::vector<Change>& Changes()
{
    static const std::vector<Change> changes = {
        {"calculate the forces",
         [](LayerWorld& w) {
             CCalcForces calc(&w.doc, false);
             calc.CalculateForces();
             w.view.Invalidate();
             // The rig as the other changes left it may not hold: the report is no concern here.
             w.messages.shown.clear();
         }},
        {"forces in other units",
         [](LayerWorld& w) {
             w.frame.m_iForceDisplayUnits = w.frame.m_iForceDisplayUnits == 0 ? 1 : 0;
             w.view.Invalidate();
             w.doc.SetModifiedFlag(true);
         }},
        {"clear the forces", [](LayerWorld& w) { w.view.RedrawWorkspace(false, true, false); }},
        {"select an item",
         [](LayerWorld& w) {
             w.pPulley->SetSelected(true, true);
             w.view.Invalidate();
         }},
        {"nudge the selection", [](LayerWorld& w) { w.view.OnEditNudge(10, 0); }},
        {"turn it",
         [](LayerWorld& w) {
             w.pPulley->SetRotation(150, true);
             w.view.RedrawWorkspace(true, true, true);
         }},
        {"size it",
         [](LayerWorld& w) {
             w.pPulley->SetUserSizingPercentages(150, 150, true);
             w.view.RedrawWorkspace(true, true, true);
         }},
        {"colour the rope",
         [](LayerWorld& w) {
             w.pRope->SetRopeColor(ROPECOLOR_DARK_BLUE, true);
             w.view.RedrawWorkspace(true, false, true);
         }},
        {"show rope lengths",
         [](LayerWorld& w) {
             w.frame.m_bShowRopeLengths = 1;
             w.view.Invalidate();
         }},
        {"hover over an item", [](LayerWorld& w) { w.view.OnMouseMove(0, CPoint(330, 350)); }, false},
        {"a data tip", [](LayerWorld& w) { w.view.DisplayDataTip(w.pPulley, CPoint(330, 350)); }, false},
        {"select everything", [](LayerWorld& w) { w.view.OnEditSelectAll(); }},
        {"deselect", [](LayerWorld& w) { w.view.OnEditDeselectAll(); }},
        {"delete an item",
         [](LayerWorld& w) {
             w.view.OnEditDeselectAll();
             w.builder.Find("hand")->SetSelected(true, true);
             w.view.OnEditDelete();
         }},
        {"undo", [](LayerWorld& w) { w.view.OnEditUndo(); }},
        {"redo", [](LayerWorld& w) { w.view.OnEditRedo(); }},
        {"undo again", [](LayerWorld& w) { w.view.OnEditUndo(); }},
        {"zoom in", [](LayerWorld& w) { w.view.OnMouseWheel(true, false, 120, CPoint(300, 300)); }},
        {"scroll right", [](LayerWorld& w) { w.view.OnHScroll(SB_THUMBTRACK, 100); }},
        {"scroll down", [](LayerWorld& w) { w.view.OnVScroll(SB_THUMBTRACK, 60); }},
        {"make the window smaller",
         [](LayerWorld& w) {
             w.view.SetWindowState(true, CSize(700, 500));
             w.view.UpdateScrollBars();
         }},
    };
    return changes;
}

}

// Each change comes while the band is dragged (its last paint kept the layer) and is followed
// by a band step, the worst case: a paint the view was asked for as overlay-only. Then a second
// step over the changed items.
TEST(PaintLayer, EveryChangeDrawsWhatAFullPaintDraws)
{
    LayerWorld w;
    ASSERT_NE(w.pRope, nullptr);
    ASSERT_NE(w.pPulley, nullptr);
    const CPoint ptAnchor(20, 20);
    const CPoint ptCorner(200, 200);
    for (const Change& c : Changes())
    {
        w.view.StartSelectBox(ptAnchor);
        w.view.MouseMoveDraggingSelectBox(CToskerView::MK_LBUTTON, ptCorner);
        const std::vector<unsigned char> before = w.PaintKept();
        // The change as the program makes it outside a drag, the band's state set aside.
        const CMouseActivity band = w.view.m_oMouseActivity;
        w.view.m_oMouseActivity.Reset();
        c.fn(w);
        w.view.m_oMouseActivity = band;
        w.view.MouseMoveDraggingSelectBox(CToskerView::MK_LBUTTON, ptCorner);
        const std::vector<unsigned char> kept = w.PaintKept();
        const std::vector<unsigned char> everything = w.PaintEverything();
        EXPECT_TRUE(kept == everything) << c.sName;
        if (c.bShows)
        {
            EXPECT_FALSE(everything == before) << c.sName << " changed nothing the test can see";
        }

        w.view.MouseMoveDraggingSelectBox(CToskerView::MK_LBUTTON, CPoint(260, 240));
        const std::vector<unsigned char> band2 = w.PaintKept();
        EXPECT_TRUE(band2 == w.PaintEverything()) << c.sName << ", then the band";
        // Ended without the snapshot a cancelled band takes, so that undo undoes the changes.
        w.view.m_oMouseActivity.Reset();
        w.view.Invalidate();
        w.Paint();
        EXPECT_TRUE(w.messages.shown.empty()) << c.sName << ": " << w.messages.LastText();
    }
}

// A window elsewhere may change an item and repaint the frame without the view hearing of it (a
// dialog's live preview): a paint nobody asked for draws everything.
TEST(PaintLayer, APaintNobodyAskedForDrawsEverything)
{
    LayerWorld w;
    w.view.StartSelectBox(CPoint(20, 20));
    w.view.MouseMoveDraggingSelectBox(CToskerView::MK_LBUTTON, CPoint(200, 200));
    w.Paint();
    const std::vector<unsigned char> before = w.Pixels();
    w.pRope->SetRopeColor(ROPECOLOR_DARK_BLUE, true);
    const std::vector<unsigned char> after = w.PaintKept();
    EXPECT_FALSE(after == before);
    EXPECT_TRUE(after == w.PaintEverything());
}

// The band's steps begin from the layer: the items' passes are not drawn again.
TEST(PaintLayer, BandStepsLeaveTheItemsAsTheyWere)
{
    LayerWorld w;
    w.view.StartSelectBox(CPoint(20, 20));
    w.view.MouseMoveDraggingSelectBox(CToskerView::MK_LBUTTON, CPoint(200, 200));
    w.Paint();
    w.view.MouseMoveDraggingSelectBox(CToskerView::MK_LBUTTON, CPoint(300, 300));
    const std::vector<PaintStep> steps = w.Paint();
    for (const PaintStep& s : steps)
        EXPECT_TRUE(s.kind == PaintStep::SELECTION || (s.kind == PaintStep::ROPE_SEGMENTS && s.bLabels))
            << "step of kind " << s.kind;
    EXPECT_FALSE(steps.empty());
}
