#pragma once
// What the window benchmarks share: the event loop run until the workspace window has painted,
// and the main that starts wxWidgets' windows, or skips with a line where there is no display.
#include "gear_library/HeadlessGearLibrary.h"
#include "item_kinds/KindServices.h"
#include "platform/Numbers.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdio>
#include <cstdlib>

namespace kvbench {

// Runs the event loop's pending work until bDone is set or a second has gone.
inline bool RunEventsUntil(const bool& bDone)
{
    for (int i = 0; i < 1000 && !bDone; ++i)
    {
        wxTheApp->Yield(true);
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        if (!bDone)
            wxMilliSleep(1);
    }
    return bDone;
}

// Runs whatever the event loop has queued, as the program does between commands.
inline void SettleEvents()
{
    wxTheApp->Yield(true);
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
}

// Sets *pbPainted whenever the window paints (the paint itself goes on as before).
inline void NotePaints(wxWindow* pWindow, bool* pbPainted)
{
    if (pWindow)
        pWindow->Bind(wxEVT_PAINT, [pbPainted](wxPaintEvent& evt) {
            *pbPainted = true;
            evt.Skip();
        });
}

// The main of a window benchmark.
inline int RunWindowBenchmarks(int argc, char** argv, const char* pszName)
{
    const char* sDisplay = std::getenv("DISPLAY");
    if (!sDisplay || !*sDisplay)
    {
        std::printf("%s: skipped, it needs a display (make bench runs it under Xvfb)\n", pszName);
        return 0;
    }
    // The benchmark's own options first: wxWidgets refuses the ones it does not know.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();
    UseClassicNumericLocale();
    wxInitAllImageHandlers();
    InstallItemKindServices();
    InstallHeadlessServices();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}

} // namespace kvbench
