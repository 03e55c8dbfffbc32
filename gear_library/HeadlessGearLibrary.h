#pragma once
// The gear library's requests answered without windows (kvtool, the benchmarks, the fuzzers and
// the plain tests): a help dialog and the maximum-items help are message boxes (so the message
// recorder sees them), the current help page is kept here, no new item is taken by a drag, and
// everything else that needs a window does nothing.
#include "gear_library/GearLibraryServices.h"

class CHeadlessGearLibrary final : public CGearLibraryServices
{
public:
    void HideSplashScreen() override {}                                  // no splash
    void ShowHelpDialog(const wxString& sTitle, const wxString& sText, const wxString& sHelpPage) override;
    void ShowMaximumItemsHelp(const wxString& sText) override;
    void ShowHelpTipForTool(CTool*) override {}                          // no message bar
    void ShowCountedTip(int, const wxString&) override {}
    void UpdateProgressWindow(const CGearProgress&) override {}          // no progress window
    void PumpMessages() override {}                                      // no window messages
    void ShowMemoryUsage() override {}                                   // no memory pane
    bool IsSetupProgramWaiting() override { return false; }              // no downloads
    void ReloadGearPanesAndMenus() override {}                           // no panes, no ribbon
    void ShowRevisionHistory() override {}                               // no browser
    void FocusView(CToskerView*) override {}
    void InvalidateView(CToskerView*, bool) override {}
    bool StartDraggingNewTool(CToskerView*, CTool*) override { return false; }   // not taken
    void EndDragging(CToskerView*, bool) override {}
    wxString GetCurrentHelpPage() override { return m_sCurrentHelpPage; }
    void SetCurrentHelpPage(const wxString& sPage) override { m_sCurrentHelpPage = sPage; }
    void ShowHelp(const wxString&) override {}                           // no browser
    void SetGearManagerOpen(bool) override {}
    void SetMessageBarLocked(bool) override {}

private:
    wxString m_sCurrentHelpPage;
};

// Installs the headless frame requests, dialogs and tools, document, gear-library and view services and solver windows,
// for a process that has no windows.
void InstallHeadlessServices();
