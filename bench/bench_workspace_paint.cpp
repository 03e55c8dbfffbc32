// A full repaint of the workspace as the window paints it: the view's whole paint (background,
// ropes in their layers, every item, the linking pieces, selection frames, labels) into an image
// surface the size of a large window, for a document holding the most items it can, at 100 %
// and at 200 %: a paint nobody asked for (the window uncovered), a step of the selection
// rubber band (the items stay as they were), the paint after an item moved, and a band step
// after an item moved (the band's cold path); and the paint of each step of a pulley's drag, in
// the 3:1 rig alone and in the fullest document, of the area the step asks to have painted.
#include "BenchFullHaulDocument.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "items/Tool.h"
#include "scene/SceneBuilder.h"
#include "tools/scene/HeadlessWorld.h"
#include "view/ToskerView.h"
#include "view/ViewMouseWindow.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <wx/ffile.h>
#include <wx/tokenzr.h>

#include <cstdio>
#include <limits>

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

// What the window does for a drag: the areas a step asks to have painted, and the pointer with
// its button held.
class CDragWindow : public CViewMouseWindow, public CToskerView::CWindowSite
{
public:
    int ChooseFromMenu(const std::vector<MenuEntry>&, CPoint) override { return 0; }
    int ChooseFromContextMenu(const std::vector<ContextMenuEntry>&, CPoint) override { return 0; }
    void SetCursor(int) override {}
    void MovePointer(CPoint pt) override { m_ptPointer = pt; }
    CPoint GetPointerPosition() const override { return m_ptPointer; }
    bool IsPrimaryButtonDown() const override { return true; }
    void TakeMouseForDrag() override {}
    void ReleaseMouseAfterDrag() override {}
    void InvalidateClient() override { m_bWhole = true; }
    void InvalidateArea(const CRect& r) override { m_rArea.UnionRect(m_rArea, r); }
    void UpdateNow() override { m_bWhole = true; }
    void SetScrollBar(bool, int, int, int) override {}
    void PostCommand(int, bool) override {}

    // The area asked for since the last call (the whole client area when that was asked).
    CRect TakeArea(const CRect& rClient)
    {
        const CRect r = m_bWhole ? rClient : m_rArea;
        m_bWhole = false;
        m_rArea.SetRectEmpty();
        return r;
    }
    CPoint m_ptPointer;

private:
    bool m_bWhole = false;
    CRect m_rArea;
};

// One step of a pulley's drag, the pointer a few pixels on and back, then the paint of what the
// step asked for into the window's buffer clipped to it, over what the paint before left, as the
// workspace window paints. Only the paint is timed (the drag bench of bench/gui/ times the whole
// step).
void BM_WorkspaceDragStepPaint(benchmark::State& state)
{
    constexpr int kClientWidth = 1180;
    constexpr int kClientHeight = 740;
    CHeadlessWorld<> world;
    world.frame.m_bSendErrorUsageInfo = 0;
    world.frame.m_bEnableSounds = 0;
    world.frame.m_bShowRopeBenders = 1;
    CToskerDoc& doc = world.doc;
    CToskerView& view = world.view;
    CDragWindow window;
    view.SetWindowSite(&window);
    view.m_pMouseWindow = &window;
    view.SetWindowState(true, CSize(kClientWidth, kClientHeight));
    view.m_oGraphics.Initialize(CRect(0, 0, kClientWidth, kClientHeight), false);
    const int iItems = static_cast<int>(state.range(0));
    bool bBuilt = false;
    if (iItems > 11)
        bBuilt = kvbench::BuildFullHaulDocument(doc, RowsOffset);
    else
    {
        wxFFile file(wxString(KV_SCENES_DIR) + "/haul-3to1-z.txt", "rb");
        wxString sScene;
        CSceneBuilder builder(doc, {GetStarterGearFolder()});
        bBuilt = file.IsOpened() && file.ReadAll(&sScene) && builder.BuildText(sScene);
    }
    if (!bBuilt)
    {
        state.SkipWithError("the document could not be built");
        return;
    }
    doc.m_iZoomPercent = static_cast<int>(state.range(1));
    doc.m_iScrollPositionX = 0;
    doc.m_iScrollPositionY = 0;
    view.OnInitialUpdate();
    cairo_surface_t* pBuffer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kClientWidth, kClientHeight);
    const CRect rClient(0, 0, kClientWidth, kClientHeight);
    const auto paint = [&](const CRect& r) {
        cairo_t* cr = cairo_create(pBuffer);
        cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
        cairo_clip(cr);
        view.m_oGraphics.SetWindowContext(cr);
        view.OnDraw();
        view.m_oGraphics.SetWindowContext(nullptr);
        cairo_destroy(cr);
    };
    paint(window.TakeArea(rClient));

    // A plain point of the pulley nearest the middle: its centre or a point about it that hits
    // it alone.
    CPoint ptGrip;
    double dBest = std::numeric_limits<double>::max();
    for (CTool* p : doc.GetTools())
    {
        if (!p->GetName(false).Lower().Contains("pulley"))
            continue;
        CBox box;
        p->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
        const CPoint c = box.GetCenter();
        const double d = double(c.x - kClientWidth / 2) * (c.x - kClientWidth / 2) +
                         double(c.y - kClientHeight / 2) * (c.y - kClientHeight / 2);
        if (d >= dBest || !rClient.PtInRect(c))
            continue;
        const int iIndex = doc.GetIndexFromID(p->m_lID, false, false);
        for (int dy = 0; dy <= 12; dy += 2)
            for (int dx = 0; dx <= 12 && d < dBest; dx += 2)
            {
                bool bAmbiguous = false;
                const CPoint pt(c.x + dx, c.y + dy);
                if (view.HitTest(pt, -1, false, nullptr, false, &bAmbiguous, nullptr) == iIndex && !bAmbiguous)
                    dBest = d, ptGrip = pt;
            }
    }
    if (dBest == std::numeric_limits<double>::max())
    {
        state.SkipWithError("no pulley to take");
        return;
    }
    window.m_ptPointer = ptGrip;
    view.OnLButtonDown(CToskerView::MK_LBUTTON, ptGrip);
    paint(window.TakeArea(rClient));
    const auto step = [&](int k) {
        const CPoint pt(ptGrip.x + (k % 2 ? 4 : 2), ptGrip.y + (k % 2 ? 2 : 4));
        window.m_ptPointer = pt;
        view.OnMouseMove(CToskerView::MK_LBUTTON, pt);
        return window.TakeArea(rClient);
    };
    // The first steps unlink the pulley and paint everything.
    for (int k = 1; k <= 4; ++k)
        paint(step(k));
    if (!view.m_oMouseActivity.IsDraggingState(DRAGGING_GEAR))
    {
        state.SkipWithError("the press did not start the drag");
        return;
    }
    int k = 4;
    double dArea = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const CRect r = step(++k);
        dArea += double(r.Width()) * r.Height();
        state.ResumeTiming();
        paint(r);
    }
    view.OnLButtonUp(0, ptGrip);
    state.counters["area"] = dArea / std::max<double>(1, state.iterations());
    view.m_pMouseWindow = nullptr;
    view.SetWindowSite(nullptr);
    doc.DeleteAllTools();
    cairo_surface_destroy(pBuffer);
}
BENCHMARK(BM_WorkspaceDragStepPaint)
    ->ArgNames({"items", "zoom"})
    ->Args({11, 100})
    ->Args({11, 200})
    ->Args({MAX_TOOL, 100})
    ->Args({MAX_TOOL, 200})
    ->Unit(benchmark::kMillisecond);

}
