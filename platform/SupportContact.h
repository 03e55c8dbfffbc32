#pragma once
// The address named in fatal boxes, failure reports and support notes: the "Support Contact"
// setting, with the project's address when it is not set.
#include <wx/string.h>

wxString GetSupportContact();
