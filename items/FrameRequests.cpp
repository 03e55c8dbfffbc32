#include "items/FrameRequests.h"

#include "items/HeadlessFrameRequests.h"
#include "platform/MessageFacade.h"

#include <cstdio>
#include <cstdlib>

namespace {
CFrameRequests* g_pRequests = nullptr;
}

CFrameRequests& GetFrameRequests()
{
    if (!g_pRequests)
    {
        std::fputs("Kelvane: the core asked the main frame for something before any frame requests were installed.\n",
                   stderr);
        std::abort();
    }
    return *g_pRequests;
}

CFrameRequests* FindFrameRequests() { return g_pRequests; }

CFrameRequests* SetFrameRequests(CFrameRequests* pRequests)
{
    CFrameRequests* pPrevious = g_pRequests;
    g_pRequests = pRequests;
    return pPrevious;
}


void CHeadlessFrameRequests::ShowMessage(const wxString& sText, unsigned nType, const wxString& /*sHelpURL*/)
{
    KvMessageBox(sText, nType);
}

void CHeadlessFrameRequests::ShowHelpDialog(const wxString& sTitle, const wxString& sMessage,
                                            const wxString& /*sHelpURL*/, unsigned nType)
{
    KvMessageBox(sMessage, nType, sTitle);
}

void CHeadlessFrameRequests::ShowMaximumItemsHelp(const wxString& sText)
{
    KvMessageBox(sText, MB_OK | MB_ICONINFORMATION, "Maximum Items");
}
