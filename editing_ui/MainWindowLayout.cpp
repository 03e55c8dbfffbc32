#include "editing_ui/MainWindowLayout.h"

namespace {
CMainWindowLayout* g_pInstalled = nullptr;
}

CMainWindowLayout& GetMainWindowLayout()
{
    static CHeadlessMainWindowLayout headless;
    return g_pInstalled ? *g_pInstalled : headless;
}

void SetMainWindowLayout(CMainWindowLayout* pLayout) { g_pInstalled = pLayout; }
