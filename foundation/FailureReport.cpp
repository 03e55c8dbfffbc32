#include "foundation/FailureReport.h"

#include "platform/MessageFacade.h"

// Interim form: shows the box of modes 0 and 1; recording and posting come with the debug log
// and the web reader.
namespace {
int g_iAssertionCount = 0;
}

bool PostMsg(const wxString&, int, const wxString& sFunction, bool bCondition, const wxString& sPostMsg,
             const wxString& sUserMsg, int iMode, const wxString&, bool)
{
    if (bCondition)
        return false;
    if (iMode == POSTMSG_ERROR || iMode == POSTMSG_BETA)
        KvMessageBox(sUserMsg.empty() ? sFunction + ": " + sPostMsg : sUserMsg, MB_OK | MB_ICONERROR, "Kelvane Error");
    return true;
}

void PostAssertion(const wxString&, int, const wxString&, bool* pbInformational)
{
    if (pbInformational)
        *pbInformational = false;
}

bool StripInformationalPrefix(wxString& sText) { return sText.Replace("CToskerApp::InitInstance: Launched", "Launched") > 0; }

void ResetAssertionCount() { g_iAssertionCount = 0; }
int GetAssertionCount() { return g_iAssertionCount; }
