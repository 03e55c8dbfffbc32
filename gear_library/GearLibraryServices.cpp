#include "gear_library/GearLibraryServices.h"

#include "document/DocOpsServices.h"
#include "platform/MessageFacade.h"

namespace {
CGearLibraryServices* g_pServices = nullptr;
}

void CGearLibraryServices::ShowHelpDialog(const wxString& sTitle, const wxString& sText, const wxString& /*sHelpPage*/)
{
    KvMessageBox(sText, MB_OK | MB_ICONINFORMATION, sTitle);
}

void CGearLibraryServices::ShowMaximumItemsHelp(const wxString& sText)
{
    GetDocOpsServices().ShowMaximumItemsHelp(sText);
}

CGearLibraryServices& GetGearLibraryServices()
{
    static CGearLibraryServices plain;
    return g_pServices ? *g_pServices : plain;
}

void SetGearLibraryServices(CGearLibraryServices* pServices) { g_pServices = pServices; }
