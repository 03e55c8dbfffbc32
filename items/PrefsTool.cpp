/*
 * Links items to the gear loading preferences, identifying an item by its built-in icon resource
 * ID together with its gear filename, which is empty unless the item is an add-in.
 */
#include "foundation/Prefs.h"

#include "foundation/FailureReport.h"
#include "items/Tool.h"

namespace {
wxString GearFilenameOf(const CTool& tool) { return tool.IsAddin() ? tool.GetGearFilename() : wxString(); }
}

void CPrefs::SetToolLoading(CTool* pTool, GearLoadingState iState)
{
    if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
        return;
    SetGearLoading(pTool->m_iBuiltInIconImageResourceID, GearFilenameOf(*pTool), iState);
}

GearLoadingState CPrefs::GetToolLoadingEnum(CTool* pTool)
{
    // A null item is reported and answered as GEAR_LOADING_USED.
    if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
        return GEAR_LOADING_USED;
    return GetGearLoadingEnum(pTool->m_iBuiltInIconImageResourceID, GearFilenameOf(*pTool),
                              pTool->m_bMightUseByDefault);
}
