#include "foundation/FrameOptions.h"

#include "platform/SupportContact.h"

namespace {
CFrameOptions* g_pOptions = nullptr;
}

CFrameOptions* GetFrameOptions(const wxString& sCaller)
{
    if (!g_pOptions && !sCaller.empty())
        ShowNullObjectFatalBox("pFrame", sCaller);
    return g_pOptions;
}

void SetFrameOptions(CFrameOptions* pOptions) { g_pOptions = pOptions; }
