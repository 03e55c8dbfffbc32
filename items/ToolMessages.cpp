/*
 * Passes each message for the user straight on to the frame's request interface.
 */
#include "items/ToolMessages.h"

#include "items/FrameRequests.h"
#include "platform/MessageFacade.h"

void ShowToolMessage(const wxString& sText, unsigned uType, const wxString& sHelpPage)
{
    GetFrameRequests().ShowMessage(sText, uType, sHelpPage);
}
