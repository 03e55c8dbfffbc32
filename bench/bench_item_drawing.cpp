// Every paint of the workspace draws every item: its picture, badge, force label and, for the
// selection, its frame and handles. A paint may run more than once (the pixel test redraws).
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "items/ItemChanges.h"
#include "items/Tool.h"
#include "tools/scene/HeadlessWorld.h"
#include "view/ToskerView.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <wx/image.h>

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 900;

// A frame, document and view with no window, their view drawing into an image surface.
struct PaintWorld
{
    PaintWorld()
    {
        frame.m_bSendErrorUsageInfo = 0;
        frame.m_iForceLabelWhat = 0;
        view.SetWindowState(true, CSize(kWidth, kHeight));
        view.m_oGraphics.Initialize(CRect(0, 0, kWidth, kHeight), false);
        view.m_oGraphics.SetWindowContext(context);
    }
    ~PaintWorld()
    {
        view.m_oGraphics.SetWindowContext(nullptr);
        doc.DeleteAllTools();
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }

    // Items of a 120 x 80 picture in a grid, every third turned, every fifth locked, the rest
    // linked in pairs and labelled with a force.
    void AddItems(int count, bool bSelectAll)
    {
        // Set up as a document being read is: no pane hears of it.
        const CQuietItemChanges quiet;
        wxImage image(120, 80);
        image.SetRGB(wxRect(0, 0, 120, 80), 40, 80, 170);
        CTool* pPrevious = nullptr;
        for (int i = 0; i < count; ++i)
        {
            CTool* p = new CTool();
            p->m_pD2dMainImage = std::make_unique<CBitmap>(CBitmap::FromImage(image));
            p->m_iImageWidth = 120;
            p->m_iImageHeight = 80;
            p->SetRotation(i % 3 == 0 ? 30 : 0);
            p->RefreshGeometry(true);
            p->m_ptPosition.Set(20 + (i % 8) * 140, 20 + (i / 8) * 100);
            doc.AddTool(p, false);
            if (i % 5 == 0)
                p->m_bLocked = true;
            else if (pPrevious)
            {
                for (auto [a, b] : {std::pair{p, pPrevious}, std::pair{pPrevious, p}})
                {
                    CLinkspot& spot = a->m_oLinkspots.m_aLinkspot[0];
                    spot.m_bDefined = true;
                    spot.m_ptLocation = CPoint(0, 40);
                    spot.m_aLink[spot.m_iLinkCount++].m_iToolID = b->m_lID;
                }
                p->m_oDisplayForces.m_bValid = 1;
                p->m_oDisplayForces.m_dMidlineForce = 1234.5 + i;
                pPrevious = nullptr;
            }
            else
                pPrevious = p;
            if (bSelectAll)
                p->SetSelected(true);
        }
        doc.m_bForcesCalculated = true;
    }

    void Paint()
    {
        CGraphics& g = view.m_oGraphics;
        g.BeginDrawing();
        g.Clear(RGB(255, 255, 255));
        for (CTool* p : doc.GetTools())
            p->Draw();
        for (CTool* p : doc.GetTools())
            p->DrawSelection();
        g.EndDrawing();
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* context = cairo_create(surface);
    CHeadlessWorld<> world;
    CMainFrame& frame = world.frame;
    CToskerView& view = world.view;
    CToskerDoc& doc = world.doc;
};

void BM_PaintItems(benchmark::State& state)
{
    PaintWorld world;
    world.AddItems(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        world.Paint();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaintItems)->Args({72, 0})->Args({72, 1})->Unit(benchmark::kMillisecond);

void BM_ForceLabelText(benchmark::State& state)
{
    PaintWorld world;
    world.AddItems(2, false);
    CTool* p = world.doc.GetTool(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(p->GetForceLabelLook(p->GetLabelForce(), &p->m_oForceLabelSettings, 0, 0));
}
BENCHMARK(BM_ForceLabelText);

}
