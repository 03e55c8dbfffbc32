// A full repaint of the workspace as the window paints it: the view's whole paint (background,
// ropes in their layers, every item, the linking pieces, selection frames, labels) into an image
// surface the size of a large window, for a document holding the most items it can, at 100 %
// and at 200 %: a paint nobody asked for (the window uncovered), a step of the selection
// rubber band (the items stay as they were), the paint after an item moved, and a band step
// after an item moved (the band's cold path).
#include "BenchFullHaulDocument.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "items/Tool.h"
#include "scene/SceneBuilder.h"
#include "tools/scene/HeadlessWorld.h"
#include "view/ToskerView.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <wx/ffile.h>
#include <wx/tokenzr.h>

#include <cstdio>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
// The 3:1 haul's eleven items, thirteen times over, in rows of seven.
CPoint RowsOffset(int k) { return CPoint((k % 7) * 350 - 200, (k / 7) * 900); }

struct PaintWorld
{
    PaintWorld()
    {
        frame.m_bSendErrorUsageInfo = 0;
        frame.m_bEnableSounds = 0;
        view.SetWindowState(true, CSize(kWidth, kHeight));
        view.m_oGraphics.Initialize(CRect(0, 0, kWidth, kHeight), false);
    }
    ~PaintWorld()
    {
        view.m_oGraphics.SetWindowContext(nullptr);
        doc.DeleteAllTools();
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }

    bool Build(int iZoom)
    {
        if (!kvbench::BuildFullHaulDocument(doc, RowsOffset))
            return false;
        doc.m_iZoomPercent = iZoom;
        doc.m_iScrollPositionX = 0;
        doc.m_iScrollPositionY = 0;
        view.OnInitialUpdate();
        return true;
    }

    // One paint of the window, as its paint handler runs it on the context it is given.
    void Paint()
    {
        view.m_oGraphics.SetWindowContext(context);
        view.OnDraw();
        view.m_oGraphics.SetWindowContext(nullptr);
    }

    // A paint after each step of fnStep (given the step's number), the first paint before them.
    template <typename Fn>
    void PaintEachStep(benchmark::State& state, Fn&& fnStep)
    {
        Paint();
        int k = 0;
        for (auto _ : state)
        {
            fnStep(++k);
            Paint();
        }
        state.SetItemsProcessed(state.iterations() * doc.GetToolCount());
    }

    // Builds the document at the benchmark's zoom; false (the benchmark skipped) when it cannot.
    bool BuildFor(benchmark::State& state)
    {
        if (Build(static_cast<int>(state.range(0))))
            return true;
        state.SkipWithError("the document could not be built");
        return false;
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* context = cairo_create(surface);
    CHeadlessWorld<> world;
    CMainFrame& frame = world.frame;
    CToskerView& view = world.view;
    CToskerDoc& doc = world.doc;
};

void BM_WorkspaceRepaint(benchmark::State& state)
{
    PaintWorld world;
    if (!world.BuildFor(state))
        return;
    for (auto _ : state)
        world.Paint();
    state.SetItemsProcessed(state.iterations() * world.doc.GetToolCount());
}
BENCHMARK(BM_WorkspaceRepaint)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The rubber band dragged over the items, a paint at each step; nothing else changes.
void BM_WorkspaceRepaintSelectBoxStep(benchmark::State& state)
{
    PaintWorld world;
    if (!world.BuildFor(state))
        return;
    world.view.StartSelectBox(CPoint(100, 100));
    world.PaintEachStep(state, [&world](int k) {
        world.view.MouseMoveDraggingSelectBox(CToskerView::MK_LBUTTON, CPoint(700 + k % 2 * 20, 500 + k % 2 * 20));
    });
    world.view.EndDragging(true);
}
BENCHMARK(BM_WorkspaceRepaintSelectBoxStep)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// One item moved a step and back, each move followed by the paint, which draws everything anew;
// with bBand while the band is dragged too, so that each paint draws into the layer as well.
void RepaintAfterItemMoves(benchmark::State& state, bool bBand)
{
    PaintWorld world;
    if (!world.BuildFor(state))
        return;
    CTool* pItem = nullptr;
    for (CTool* p : world.doc.GetTools())
        if (!p->IsRope() && !p->IsRopeDot())
        {
            pItem = p;
            break;
        }
    if (!pItem)
    {
        state.SkipWithError("the document holds no gear");
        return;
    }
    if (bBand)
        world.view.StartSelectBox(CPoint(100, 100));
    const GPoint ptHome = pItem->m_ptPosition;
    world.PaintEachStep(state, [&](int k) {
        world.view.SetToolPosition(pItem, ptHome.m_dX + k % 2 * 10, ptHome.m_dY);
        world.view.Invalidate();
        if (bBand)
            world.view.MouseMoveDraggingSelectBox(CToskerView::MK_LBUTTON, CPoint(700 + k % 2 * 20, 500));
    });
    if (bBand)
        world.view.EndDragging(true);
}

void BM_WorkspaceRepaintAfterItemMove(benchmark::State& state) { RepaintAfterItemMoves(state, false); }
BENCHMARK(BM_WorkspaceRepaintAfterItemMove)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The cold path of a band: an item changed between its steps, so the layer is drawn again.
void BM_WorkspaceRepaintSelectBoxStepAfterItemMove(benchmark::State& state) { RepaintAfterItemMoves(state, true); }
BENCHMARK(BM_WorkspaceRepaintSelectBoxStepAfterItemMove)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}
