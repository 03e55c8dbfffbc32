#include "platform/SupportContact.h"

#include "platform/Settings.h"

wxString GetSupportContact()
{
    return GetSettings().GetString("Settings", "Support Contact", "support@quoril.example");
}
