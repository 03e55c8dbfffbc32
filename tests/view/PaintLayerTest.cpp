// The paint's kept layer: a paint that begins from it gives the very pixels of a paint that draws
// everything, after every kind of change the program makes, and a change never shows the items
// as they were before it, even one the view was not told of.
#include "view/PaintLayerWorld.h"

#include "forces/CalcForces.h"
#include "item_kinds/Rope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

using namespace kvtest;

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
