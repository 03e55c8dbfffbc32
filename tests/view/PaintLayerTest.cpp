// The paint's kept layer: a paint that begins from it gives the very pixels of a paint that draws
// everything, after every kind of change the program makes, and a change never shows the items
// as they were before it, even one the view was not told of.
#include "view/ViewPaintWorld.h"
#include "support/KeptPaints.h"

#include "forces/CalcForces.h"
#include "item_kinds/Rope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

using namespace kvtest;

namespace {

struct LayerWorld : ViewPaintWorld, KeptPaints<LayerWorld>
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
             w.pRope->SetRopeColor(ROPECOLOR_DARK_BLUE);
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
        // Last: the items the others name are gone.
        {"open another document",
         [](LayerWorld& w) {
             w.doc.DeleteAllTools();
             CSceneBuilder other(w.doc, {GetStarterGearFolder()});
             EXPECT_TRUE(other.BuildText(SceneText("haul-2to1.txt"))) << other.GetError();
             w.view.OnInitialUpdate();
             w.doc.StartUndoHistory();
         }},
    };
    return changes;
}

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

// A change made without a word to the view (a window elsewhere setting an item or an option
// and repainting the frame) is still caught by what the layer was drawn from.
TEST(PaintLayer, AChangeTheViewWasNotToldOfDrawsEverything)
{
    const std::vector<Change> silent = {
        {"rope colour", [](LayerWorld& w) { w.pRope->SetRopeColor(ROPECOLOR_DARK_BLUE); }},
        {"linking pieces hidden",
         [](LayerWorld& w) {
             for (CTool* p : w.doc.GetTools())
                 p->m_bShowInterlocked = false;
         }},
        {"hidden item", [](LayerWorld& w) { w.pPulley->m_bHidden = true; }},
        {"grid shown", [](LayerWorld& w) { w.frame.m_bShowGrid = 1; }},
        {"rope angles shown", [](LayerWorld& w) { w.frame.m_bShowRopeAngles = 1; }},
    };
    for (const Change& c : silent)
    {
        LayerWorld w;
        const std::vector<unsigned char> before = w.PaintKept();
        c.fn(w);
        const std::vector<unsigned char> after = w.PaintKept();
        EXPECT_FALSE(after == before) << c.sName;
        EXPECT_TRUE(after == w.PaintEverything()) << c.sName;
    }
}

// A paint with nothing changed begins from the layer, a band's step as a paint nobody asked
// for: the items' passes are not drawn again.
TEST(PaintLayer, APaintWithNothingChangedLeavesTheItemsAsTheyWere)
{
    for (const bool bBand : {true, false})
    {
        LayerWorld w;
        if (bBand)
        {
            w.view.StartSelectBox(CPoint(20, 20));
            w.view.MouseMoveDraggingSelectBox(CToskerView::MK_LBUTTON, CPoint(200, 200));
        }
        w.Paint();
        if (bBand)
            w.view.MouseMoveDraggingSelectBox(CToskerView::MK_LBUTTON, CPoint(300, 300));
        const std::vector<PaintStep> steps = w.Paint();
        for (const PaintStep& s : steps)
            EXPECT_TRUE(s.kind == PaintStep::SELECTION || (s.kind == PaintStep::ROPE_SEGMENTS && s.bLabels))
                << "step of kind " << s.kind << (bBand ? " in a band step" : "");
        EXPECT_FALSE(steps.empty());
        // Invalidate draws everything.
        w.view.Invalidate();
        const std::vector<PaintStep> full = w.Paint();
        EXPECT_TRUE(std::any_of(full.begin(), full.end(), [](const PaintStep& s) { return s.kind == PaintStep::TOOL; }));
    }
}
