// One force calculation of the 3:1 Z-rig scene and of a document holding as many items as it
// can take (hanging loads side by side): time and iterations.
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "forces/CalcForces.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "scene/SceneBuilder.h"
#include "tools/scene/HeadlessWorld.h"
#include "view/ToskerView.h"

#include <benchmark/benchmark.h>
#include <wx/image.h>

#include <cstdio>

namespace {

struct BenchWorld
{
    BenchWorld()
    {
        // Gear pictures are PNG files; their sizes place the gear.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        view.SetWindowState(true, CSize(1600, 1200));
    }
    bool Build(const wxString& sText)
    {
        CSceneBuilder builder(doc, {GetStarterGearFolder()});
        const bool bOk = sText.StartsWith("file:") ? builder.BuildFile(sText.Mid(5)) : builder.BuildText(sText);
        if (!bOk)
            std::fprintf(stderr, "%s\n", builder.GetError().utf8_str().data());
        return bOk;
    }
    CScopedMessageRecorder messages;
    CScopedMemorySettings settings;
    CHeadlessWorld<> world;
    CMainFrame& frame = world.frame;
    CToskerView& view = world.view;
    CToskerDoc& doc = world.doc;
};

void Calculate(benchmark::State& state, BenchWorld& w)
{
    int iIterations = 0;
    bool bSolved = false;
    for (auto _ : state)
    {
        CCalcForces calc(&w.doc, false);
        calc.CalculateForces();
        iIterations = calc.m_iTotalIterations;
        bSolved = calc.m_bSolved;
        benchmark::DoNotOptimize(calc.m_bSolved);
    }
    state.counters["iterations"] = iIterations;
    state.counters["items"] = w.doc.GetToolCount();
    if (!bSolved)
        state.SkipWithError("the system did not solve");
}

void BM_ZRig3to1(benchmark::State& state)
{
    BenchWorld w;
    if (!w.Build(wxString("file:") + KV_SCENES_DIR + "/haul-3to1-z.txt"))
    {
        state.SkipWithError("the scene did not build");
        return;
    }
    Calculate(state, w);
}
BENCHMARK(BM_ZRig3to1)->Unit(benchmark::kMillisecond);

// Loads of different weights, each tied to its own anchor (seven items a system), up to the
// largest number of items a document takes.
void BM_FullDocumentOfLoads(benchmark::State& state)
{
    BenchWorld w;
    wxString sScene;
    for (int i = 0; 7 * (i + 1) <= MAX_TOOL; ++i)
    {
        const int x = 60 + 120 * (i % 20);
        const int y = 60 + 700 * (i / 20);
        sScene += wxString::Format("gear a%d QPX-Anchor.kqd %d %d\n"
                                   "gear b%d QPX-Carabiner.kqd %d %d\n"
                                   "gear k%d QPX-Figure-Eight-Loop.kqd %d %d rotation=180\n"
                                   "link b%d a%d\nlink k%d b%d\n"
                                   "gear l%d QPX-Load.kqd %d %d weight=%dN\n"
                                   "gear c%d QPX-Carabiner.kqd %d %d\n"
                                   "gear m%d QPX-Figure-Eight-Loop.kqd %d %d\n"
                                   "link c%d l%d\nlink m%d c%d\n"
                                   "rope r%d k%d m%d\n",
                                   i, x, y, i, x, y + 80, i, x, y + 160, i, i, i, i, i, x, y + 560, 200 + 37 * i, i,
                                   x, y + 480, i, x, y + 400, i, i, i, i, i, i, i);
    }
    // The last places: a person clipped straight to an anchor.
    if (MAX_TOOL % 7 == 3)
        sScene += "gear pa QPX-Anchor.kqd 2700 60\ngear pb QPX-Carabiner.kqd 2700 140\n"
                  "gear pp QPX-Person.kqd 2700 260\nlink pb pa\nlink pp pb\n";
    if (!w.Build(sScene))
    {
        state.SkipWithError("the scene did not build");
        return;
    }
    Calculate(state, w);
}
BENCHMARK(BM_FullDocumentOfLoads)->Unit(benchmark::kMillisecond);

}
