#include "document/DocOpsServices.h"

#include "document/ToskerDoc.h"
#include "platform/MessageFacade.h"

namespace {
CDocOpsServices* g_pServices = nullptr;
}

bool CDocOpsServices::UnlinkSelectedTools(CToskerDoc&) { return false; }

bool CDocOpsServices::RelinkSelectedTools(CToskerDoc& doc, const wxString&)
{
    doc.AutoSortTools(false, true, false);
    return false;
}

void CDocOpsServices::ShowMaximumItemsHelp(const wxString& sText)
{
    KvMessageBox(sText, MB_OK | MB_ICONINFORMATION, "Maximum Items");
}

CDocOpsServices& GetDocOpsServices()
{
    static CDocOpsServices plain;
    return g_pServices ? *g_pServices : plain;
}

void SetDocOpsServices(CDocOpsServices* pServices) { g_pServices = pServices; }
