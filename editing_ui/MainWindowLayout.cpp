#include "editing_ui/MainWindowLayout.h"

#include <cstdio>
#include <cstdlib>

namespace {
CMainWindowLayout* g_pInstalled = nullptr;
}

CMainWindowLayout& GetMainWindowLayout()
{
    if (!g_pInstalled)
    {
        std::fputs("Kelvane: the options asked the main window for something before any layout was installed.\n",
                   stderr);
        std::abort();
    }
    return *g_pInstalled;
}

CMainWindowLayout* FindMainWindowLayout() { return g_pInstalled; }

CMainWindowLayout* SetMainWindowLayout(CMainWindowLayout* pLayout)
{
    CMainWindowLayout* pPrevious = g_pInstalled;
    g_pInstalled = pLayout;
    return pPrevious;
}
