// Filling the gear catalogue as the program does at start-up: the sixteen built-in kinds and
// 550 gear files with pictures of photographed-gear size (the fill stops at its limit), read
// from a gear folder of their own.
#include "BenchGearFolder.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "gear_library/GearArray.h"
#include "item_kinds/Addin.h"
#include "items/ItemResources.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "view/ToskerView.h"

#include <benchmark/benchmark.h>

#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

struct GearFolderWorld
{
    GearFolderWorld() : scope(&frame)
    {
        frame.SetActiveDocument(&doc);
        frame.SetActiveView(&view);
        view.m_pDoc = &doc;
        view.m_oScaling.m_dZoomScaling = 1.0;
        view.m_oScaling.m_iScrolledOffset_X = 0;
        view.m_oScaling.m_iScrolledOffset_Y = 0;
    }
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    kvbench::BenchGearFolder folder;
    CMainFrame frame;
    CScopedMainFrame scope;
    CToskerView view;
    CToskerDoc doc;
};

void BM_FillCatalogueFrom550GearFiles(benchmark::State& state)
{
    GearFolderWorld world;
    CGearArray gear;
    for (auto _ : state)
    {
        gear.FillArray(false, nullptr);
        benchmark::DoNotOptimize(gear.m_vAllGear.data());
    }
    state.counters["items"] = static_cast<double>(gear.m_vAllGear.size());
}
BENCHMARK(BM_FillCatalogueFrom550GearFiles)->Unit(benchmark::kMillisecond);

void BM_FillAllGearFrom550GearFiles(benchmark::State& state)
{
    GearFolderWorld world;
    CGearArray gear;
    for (auto _ : state)
    {
        gear.FillArray(true, nullptr);
        benchmark::DoNotOptimize(gear.m_vAllGear.data());
    }
    state.counters["items"] = static_cast<double>(gear.m_vAllGear.size());
}
BENCHMARK(BM_FillAllGearFrom550GearFiles)->Unit(benchmark::kMillisecond);

}
