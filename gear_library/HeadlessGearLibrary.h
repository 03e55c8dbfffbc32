#pragma once
// The gear library's requests answered without windows (kvtool, the benchmarks, the fuzzers and
// the plain tests): no new item is taken by a drag, and everything else that needs a window does
// nothing.
#include "gear_library/GearLibraryServices.h"

class CHeadlessGearLibrary final : public CGearLibraryServices
{
public:
    void UpdateProgressWindow(const CGearProgress&) override {}          // no progress window
    void PumpMessages() override {}                                      // no window messages
    void ReloadGearPanesAndMenus() override {}                           // no panes, no ribbon
    bool StartDraggingNewTool(CToskerView*, CTool*) override { return false; }   // not taken
    void EndDragging(CToskerView*, bool) override {}
};

// Installs the headless frame requests, dialogs and tools, document, gear-library and view services and solver windows,
// for a process that has no windows.
void InstallHeadlessServices();
