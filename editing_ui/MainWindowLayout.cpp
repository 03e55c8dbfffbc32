/*
 * Keeps the one installed layout in a holder the three functions share; only GetMainWindowLayout
 * supplies a message for when there is none.
 */
#include "editing_ui/MainWindowLayout.h"
#include "foundation/InstalledRequests.h"

namespace {
CInstalledRequests<CMainWindowLayout> g_installed;
}

CMainWindowLayout& GetMainWindowLayout()
{
    return g_installed.Get(
        "Kelvane: the options asked the main window for something before any layout was installed.\n");
}

CMainWindowLayout* FindMainWindowLayout() { return g_installed.Find(); }

CMainWindowLayout* SetMainWindowLayout(CMainWindowLayout* pLayout) { return g_installed.Set(pLayout); }
