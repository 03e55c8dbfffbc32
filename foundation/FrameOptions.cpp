/*
 * Keeps one pointer to the registered options without owning them; it starts null, and registering
 * another deletes nothing.
 */
#include "foundation/FrameOptions.h"

#include "platform/SupportContact.h"

namespace {
CFrameOptions* g_pOptions = nullptr;
}

CFrameOptions* GetFrameOptions(EIfMissing eIfMissing, const CHere& here)
{
    if (!g_pOptions && eIfMissing == EIfMissing::FatalBox)
        ShowNullObjectFatalBox("pFrame", here.Function());
    return g_pOptions;
}

void SetFrameOptions(CFrameOptions* pOptions) { g_pOptions = pOptions; }
