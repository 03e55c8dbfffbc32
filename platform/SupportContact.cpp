/*
 * Looks up the contact in the settings store on each call, so a changed setting shows in the next
 * fatal box, whose text is formatted around it and shown through KvMessageBox.
 */
#include "platform/SupportContact.h"

#include "platform/MessageFacade.h"
#include "platform/Settings.h"

wxString GetSupportContact()
{
    return GetSettings().GetString("Settings", "Support Contact", "support@quoril.example");
}

void ShowNullObjectFatalBox(const wxString& sWhat, const wxString& sCaller)
{
    KvMessageBox(wxString::Format("A fatal error occurred.\n\nPlease send an email to %s stating \"%s was null "
                                  "when called by %s().\"\n\nThank you.",
                                  GetSupportContact(), sWhat, sCaller),
                 MB_OK | MB_ICONERROR);
}
