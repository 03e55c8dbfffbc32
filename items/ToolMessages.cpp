#include "items/ToolMessages.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "platform/MessageFacade.h"

void ShowToolMessage(const wxString& sText, unsigned uType, const wxString& sHelpPage)
{
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->ShowMessage(sText, uType, sHelpPage);
    else
        KvMessageBox(sText, uType);
}
