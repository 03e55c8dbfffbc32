// The program's start as a user waits for it: the main frame window made with its ribbon, bars
// and panes, the gear catalogue filled from a gear folder of 550 gear files, and the frame shown
// until the workspace window has painted once. Needs a display (make bench runs it under Xvfb).
#include "BenchGearFolder.h"

#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/ToskerWxApp.h"
#include "app/wx/WorkspaceHost.h"
#include "gear_library/GearArray.h"
#include "gear_library/HeadlessGearLibrary.h"
#include "item_kinds/KindServices.h"
#include "platform/MessageFacade.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Runs the event loop's pending work until the window has painted or a second has gone.
bool WaitForFirstPaint(const bool& bPainted)
{
    for (int i = 0; i < 1000 && !bPainted; ++i)
    {
        wxTheApp->Yield(true);
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        if (!bPainted)
            wxMilliSleep(1);
    }
    return bPainted;
}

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
        wxWindow* pWorkspace = pWindow->GetWorkspaceHost() ? pWindow->GetWorkspaceHost()->GetWorkspaceWindow() : nullptr;
        if (pWorkspace)
            pWorkspace->Bind(wxEVT_PAINT, [&bPainted](wxPaintEvent& evt) {
                bPainted = true;
                evt.Skip();
            });
        pWindow->GetMainFrame().LoadGear();
        pWindow->SetSize(0, 0, 1400, 900);
        pWindow->Show();
        if (!WaitForFirstPaint(bPainted))
            state.SkipWithError("the workspace window never painted");
        state.PauseTiming();
        if (pWindow->GetMainFrame().GetGearArray())
            iGearItems = pWindow->GetMainFrame().GetGearArray()->m_vAllGear.size();
        pWindow->GetDocument().SetModifiedFlag(false);
        pWindow->Destroy();
        wxTheApp->Yield(true);
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        state.ResumeTiming();
    }
    state.counters["gear items"] = static_cast<double>(iGearItems);
}
BENCHMARK(BM_FrameStartupToFirstPaintWith550GearFiles)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    const char* sDisplay = std::getenv("DISPLAY");
    if (!sDisplay || !*sDisplay)
    {
        std::printf("bench_gui_frame_startup: skipped, it needs a display (make bench runs it under Xvfb)\n");
        return 0;
    }
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();
    UseClassicNumericLocale();
    wxInitAllImageHandlers();
    InstallItemKindServices();
    InstallHeadlessServices();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
