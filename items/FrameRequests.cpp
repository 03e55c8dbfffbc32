/*
 * Holds the process's one installed set of frame requests and implements the windowless message
 * answers, which pass their text to KvMessageBox and drop the help page.
 */
#include "items/FrameRequests.h"

#include "items/HeadlessFrameRequests.h"
#include "platform/MessageFacade.h"
#include "foundation/InstalledRequests.h"

namespace {
CInstalledRequests<CFrameRequests> g_installed;
}

CFrameRequests& GetFrameRequests()
{
    return g_installed.Get(
        "Kelvane: the core asked the main frame for something before any frame requests were installed.\n");
}

CFrameRequests* FindFrameRequests() { return g_installed.Find(); }

// The caller has to keep the returned answers if it wants to put them back later, as
// CScopedFrameRequests does in its destructor.
CFrameRequests* SetFrameRequests(CFrameRequests* pRequests) { return g_installed.Set(pRequests); }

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
