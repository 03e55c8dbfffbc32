#include "items/ToolMessages.h"

#include "platform/MessageFacade.h"

void ShowToolMessage(const wxString& sText, unsigned uType, const wxString& /*sHelpPage*/)
{
    KvMessageBox(sText, uType);
}
