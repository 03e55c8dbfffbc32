// The registries of the frame's dialogs and tools.
#include "app/FrameDialogs.h"
#include "app/FrameTools.h"

#include <cstdio>
#include <cstdlib>

namespace {
CFrameDialogs* g_pDialogs = nullptr;
CFrameTools* g_pTools = nullptr;

[[noreturn]] void StopUnwired(const char* sWhat)
{
    std::fprintf(stderr, "Kelvane: the frame asked for %s before any were installed.\n", sWhat);
    std::abort();
}
}

CFrameDialogs& GetFrameDialogs()
{
    if (!g_pDialogs)
        StopUnwired("a dialog");
    return *g_pDialogs;
}

CFrameDialogs* FindFrameDialogs() { return g_pDialogs; }

CFrameDialogs* SetFrameDialogs(CFrameDialogs* pDialogs)
{
    CFrameDialogs* pPrevious = g_pDialogs;
    g_pDialogs = pDialogs;
    return pPrevious;
}

CFrameTools& GetFrameTools()
{
    if (!g_pTools)
        StopUnwired("a gear tool");
    return *g_pTools;
}

CFrameTools* FindFrameTools() { return g_pTools; }

CFrameTools* SetFrameTools(CFrameTools* pTools)
{
    CFrameTools* pPrevious = g_pTools;
    g_pTools = pTools;
    return pPrevious;
}
