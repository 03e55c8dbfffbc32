#pragma once
// A hauling system painted with the paint layer kept, and the changes a user makes between two
// paints, each as the program makes it: where the kept layer is held to a full paint.
#include "view/ViewPaintWorld.h"
#include "support/KeptPaints.h"

#include "forces/CalcForces.h"
#include "item_kinds/Rope.h"

#include <cairo.h>

#include <functional>
#include <vector>

namespace kvtest {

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

inline const std::vector<Change>& Changes()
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
             w.pPulley->SetSelected(true);
             w.view.Invalidate();
         }},
        {"nudge the selection", [](LayerWorld& w) { w.view.OnEditNudge(10, 0); }},
        {"turn it",
         [](LayerWorld& w) {
             w.pPulley->SetRotation(150);
             w.view.RedrawWorkspace(true, true, true);
         }},
        {"size it",
         [](LayerWorld& w) {
             w.pPulley->SetUserSizingPercentages(150, 150);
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
             w.builder.Find("hand")->SetSelected(true);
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
