// The program's start as a user waits for it: the main frame window made with its ribbon, bars
// and panes, the gear catalogue filled from a gear folder of 550 gear files, and the frame shown
// until the workspace window has painted once. Needs a display (make bench runs it under Xvfb).
#include "BenchGearFolder.h"
#include "gui/BenchGuiLoop.h"

#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/ToskerWxApp.h"
#include "app/wx/WorkspaceHost.h"
#include "gear_library/FrameGear.h"
#include "gear_library/GearArray.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FrameStartupToFirstPaintWith550GearFiles(benchmark::State& state)
{
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    kvbench::BenchGearFolder folder;
    size_t iGearItems = 0;
    for (auto _ : state)
    {
        CMainFrameWindow* pWindow = CreateMainFrameWindow(nullptr);
        if (!pWindow)
        {
            state.SkipWithError("the main frame window could not be made");
            break;
        }
        bool bPainted = false;
        kvbench::NotePaints(pWindow->GetWorkspaceHost() ? pWindow->GetWorkspaceHost()->GetWorkspaceWindow() : nullptr,
                            &bPainted);
        LoadGear(pWindow->GetMainFrame());
        pWindow->SetSize(0, 0, 1400, 900);
        pWindow->Show();
        if (!kvbench::RunEventsUntil(bPainted))
            state.SkipWithError("the workspace window never painted");
        state.PauseTiming();
        if (pWindow->GetMainFrame().GetGearArray())
            iGearItems = pWindow->GetMainFrame().GetGearArray()->m_vAllGear.size();
        pWindow->GetDocument().SetModifiedFlag(false);
        pWindow->Destroy();
        kvbench::SettleEvents();
        state.ResumeTiming();
    }
    state.counters["gear items"] = static_cast<double>(iGearItems);
}
BENCHMARK(BM_FrameStartupToFirstPaintWith550GearFiles)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return kvbench::RunWindowBenchmarks(argc, argv, "bench_gui_frame_startup"); }
