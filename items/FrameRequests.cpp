#include "items/FrameRequests.h"

#include "items/HeadlessFrameRequests.h"
#include "platform/MessageFacade.h"

namespace {
CFrameRequests* g_pRequests = nullptr;
}

CFrameRequests& GetFrameRequests()
{
    static CHeadlessFrameRequests s_noFrame;
    if (g_pRequests)
        return *g_pRequests;
    return s_noFrame;
}

void SetFrameRequests(CFrameRequests* pRequests) { g_pRequests = pRequests; }

void CHeadlessFrameRequests::ShowMessage(const wxString& sText, unsigned nType, const wxString& /*sHelpURL*/)
{
    KvMessageBox(sText, nType);
}

void CHeadlessFrameRequests::ShowHelpDialog(const wxString& sTitle, const wxString& sMessage,
                                            const wxString& /*sHelpURL*/, unsigned nType)
{
    KvMessageBox(sMessage, nType, sTitle);
}
