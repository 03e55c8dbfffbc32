// The registries of the frame's dialogs and tools.
#include "app/FrameDialogs.h"
#include "app/FrameTools.h"
#include "foundation/InstalledRequests.h"

namespace {
// Dialogs and tools are kept in separate registries, so installing or removing one set leaves the
// other as it was.
CInstalledRequests<CFrameDialogs> g_dialogs;
CInstalledRequests<CFrameTools> g_tools;
}

CFrameDialogs& GetFrameDialogs()
{
    return g_dialogs.Get("Kelvane: the frame asked for a dialog before any were installed.\n");
}
CFrameDialogs* FindFrameDialogs() { return g_dialogs.Find(); }
// Keep the returned pointer and pass it to a second call to put the earlier dialogs back.
CFrameDialogs* SetFrameDialogs(CFrameDialogs* pDialogs) { return g_dialogs.Set(pDialogs); }

CFrameTools& GetFrameTools()
{
    return g_tools.Get("Kelvane: the frame asked for a gear tool before any were installed.\n");
}
CFrameTools* FindFrameTools() { return g_tools.Find(); }
CFrameTools* SetFrameTools(CFrameTools* pTools) { return g_tools.Set(pTools); }
