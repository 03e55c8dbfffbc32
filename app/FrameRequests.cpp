/*
 * Answers requests to the frame even while no main frame is registered: a headless object then
 * shows the text in a plain message box and drops the help address.
 */
#include "app/FrameRequests.h"

#include "app/FrameOptions.h"
#include "app/GlobalAccessors.h"
#include "app/HeadlessFrameRequests.h"
#include "app/MainFrame.h"
#include "platform/MessageFacade.h"

CFrameRequests& GetFrameRequests()
{
    // One object serves the whole process, so the returned reference stays valid after the call.
    static CHeadlessFrameRequests s_noFrame;
    if (CMainFrame* pFrame = GetMainFrame())
        return *pFrame;
    return s_noFrame;
}

CFrameOptions* GetFrameOptions(const wxString& sCaller) { return GetMainFrame(sCaller); }

void CHeadlessFrameRequests::ShowMessage(const wxString& sText, unsigned nType, const wxString& /*sHelpURL*/)
{
    KvMessageBox(sText, nType);
}

void CHeadlessFrameRequests::ShowHelpDialog(const wxString& sTitle, const wxString& sMessage,
                                            const wxString& /*sHelpURL*/, unsigned nType)
{
    KvMessageBox(sMessage, nType, sTitle);
}
