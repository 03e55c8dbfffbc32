// The ropes of the fullest document drawn as a workspace paint draws them, at 100 % and 200 %:
// shaded in one stroke as on the screen (last argument 0), and stroke by stroke, one per unit of
// width, as files, images and prints draw them (1).
#include "BenchFullHaulDocument.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "item_kinds/Rope.h"
#include "tools/scene/HeadlessWorld.h"
#include "view/ToskerView.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
// The 3:1 haul's eleven items, thirteen times over, in rows of seven.
CPoint RowsOffset(int k) { return CPoint((k % 7) * 350 - 200, (k / 7) * 900); }

void BM_PaintDocumentRopes(benchmark::State& state)
{
    CHeadlessWorld<> world;
    world.frame.m_bSendErrorUsageInfo = 0;
    world.frame.m_bEnableSounds = 0;
    CToskerDoc& doc = world.doc;
    CToskerView& view = world.view;
    view.SetWindowState(true, CSize(kWidth, kHeight));
    CGraphics& g = view.m_oGraphics;
    g.Initialize(CRect(0, 0, kWidth, kHeight), false);
    if (!kvbench::BuildFullHaulDocument(doc, RowsOffset))
    {
        state.SkipWithError("the document could not be built");
        return;
    }
    doc.m_iZoomPercent = static_cast<int>(state.range(0));
    doc.m_iScrollPositionX = 0;
    doc.m_iScrollPositionY = 0;
    view.OnInitialUpdate();
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* pContext = cairo_create(pSurface);
    g.SetWindowContext(pContext);
    g.m_bShadeStrokeByStroke = state.range(1) != 0;
    // The first paint settles the ropes' contact points; the timed ones draw the ropes alone.
    view.OnDraw();
    int nRopes = 0;
    for (CTool* p : doc.GetTools())
        nRopes += p->IsRope() ? 1 : 0;
    for (auto _ : state)
    {
        g.BeginDrawing();
        g.Clear(RGB(255, 255, 255));
        for (CTool* p : doc.GetTools())
            if (p->IsRope())
                static_cast<CRope*>(p)->DrawSegments(1, static_cast<CRope*>(p)->m_iToolsOnRope - 1, false, nullptr, 0,
                                                     0);
        g.EndDrawing();
    }
    state.SetItemsProcessed(state.iterations() * nRopes);
    g.SetWindowContext(nullptr);
    doc.DeleteAllTools();
    cairo_destroy(pContext);
    cairo_surface_destroy(pSurface);
}
BENCHMARK(BM_PaintDocumentRopes)
    ->ArgNames({"zoom", "strokes"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMillisecond);

}
