// One force calculation with horizontal forces on a full document: rows of tensioned spans whose
// carriages start off the middle and slide there, on real ropes. Time and iterations.
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "forces/CalcForces.h"
#include "forces/SolverSnapshot.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "scene/CentredGear.h"
#include "tools/scene/HeadlessWorld.h"
#include "view/ToskerView.h"

#include <benchmark/benchmark.h>

namespace {

struct SpanWorld
{
    SpanWorld()
    {
        view.SetWindowState(true, CSize(1600, 1200));
        frame.m_bCalcHorizontalForces = 1;
    }
    CTool* Gear(double x, double y, double dWeight, bool bAnchor)
    {
        return AddCentredGear(doc, "", x, y, dWeight, bAnchor);
    }
    // Its two ends take only rope ends, as every rope end of a document does; the anchors a row's
    // spans share hold the ends of two ropes.
    void Rope(CTool* a, CTool* b, CTool* c)
    {
        CRope* pRope = new CRope();
        doc.AddTool(pRope, false);
        for (CTool* p : {a, b, c})
            pRope->AddToolToRope(p, -1, false, false);
        a->m_uiRopeAttribs |= RCA_END_OF_ROPE_ONLY;
        c->m_uiRopeAttribs |= RCA_END_OF_ROPE_ONLY;
        pRope->CalculateConnectionPoints();
    }
    CScopedMessageRecorder messages;
    CScopedMemorySettings settings;
    CHeadlessWorld<> world;
    CMainFrame& frame = world.frame;
    CToskerView& view = world.view;
    CToskerDoc& doc = world.doc;
};

// Eight spans of 100 to a row, sharing their anchors; every carriage starts 25 off the middle,
// left and right in turn. Loose gear fills the document to its last item.
void BuildSpans(SpanWorld& w)
{
    constexpr int kSpansPerRow = 8;
    int iSpan = 0;
    CTool* pAnchor = nullptr;
    while (w.doc.GetToolCount() + 3 + (iSpan % kSpansPerRow == 0 ? 1 : 0) <= MAX_TOOL)
    {
        const int iRow = iSpan / kSpansPerRow;
        const int iColumn = iSpan % kSpansPerRow;
        const double y = 100 + 250.0 * iRow;
        const double x0 = 50 + 100.0 * iColumn;
        if (iColumn == 0)
            pAnchor = w.Gear(x0, y, 0, true);
        CTool* pCarriage = w.Gear(x0 + 50 + (iSpan % 2 ? 25 : -25), y + 60, 500 + 10 * iSpan, false);
        CTool* pNext = w.Gear(x0 + 100, y, 0, true);
        w.Rope(pAnchor, pCarriage, pNext);
        pAnchor = pNext;
        ++iSpan;
    }
    while (w.doc.GetToolCount() < MAX_TOOL)
        w.Gear(900, 2000, 0, false);
}

void BM_SpansWithGearMovement(benchmark::State& state)
{
    SpanWorld w;
    BuildSpans(w);
    CSolverSnapshot start;
    start.Take(w.doc);
    int iIterations = 0;
    int iTests = 0;
    bool bSolved = false;
    for (auto _ : state)
    {
        state.PauseTiming();
        start.Restore(w.doc);
        w.doc.m_UndoStore.Clear();
        state.ResumeTiming();
        CCalcForces calc(&w.doc, false);
        calc.CalculateForces();
        iIterations = calc.m_iTotalIterations;
        iTests = calc.m_iTestCount;
        bSolved = calc.m_bSolved;
        benchmark::DoNotOptimize(calc.m_bSolved);
    }
    state.counters["items"] = w.doc.GetToolCount();
    state.counters["iterations"] = iIterations;
    state.counters["tests"] = iTests;
    state.counters["solved"] = bSolved ? 1 : 0;
}
BENCHMARK(BM_SpansWithGearMovement)->Unit(benchmark::kMillisecond);

}
