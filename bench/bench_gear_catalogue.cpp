// Filling the gear catalogue as the program does at start-up: the sixteen built-in kinds and
// 550 gear files with pictures of photographed-gear size (the fill stops at its limit), read
// from a gear folder of their own.
#include "BenchGearFolder.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "foundation/Prefs.h"
#include "gear_library/GearArray.h"
#include "item_kinds/Addin.h"
#include "items/ItemResources.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "tools/scene/HeadlessWorld.h"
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
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    kvbench::BenchGearFolder folder;
    CHeadlessWorld<> world;
    CMainFrame& frame = world.frame;
    CToskerView& view = world.view;
    CToskerDoc& doc = world.doc;
    // The gear choices of the bench's own folder, read as start-up reads the program's.
    CPrefs prefs;
    GearFolderWorld() { prefs.Init(); }
};

void BM_FillCatalogueFrom550GearFiles(benchmark::State& state)
{
    GearFolderWorld world;
    CGearArray gear;
    for (auto _ : state)
    {
        gear.FillArray(world.prefs, nullptr);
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
        gear.FillAllGear(nullptr);
        benchmark::DoNotOptimize(gear.m_vAllGear.data());
    }
    state.counters["items"] = static_cast<double>(gear.m_vAllGear.size());
}
BENCHMARK(BM_FillAllGearFrom550GearFiles)->Unit(benchmark::kMillisecond);

}
