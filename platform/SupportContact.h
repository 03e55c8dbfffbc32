#pragma once
// The address named in fatal boxes, failure reports and support notes: the "Support Contact"
// setting, with the project's address when it is not set.
#include <wx/string.h>

wxString GetSupportContact();

// The fatal box of a missing object that a named caller needed ("pFrame was null when called by
// CTool::Draw()"), with the support address to write to.
void ShowNullObjectFatalBox(const wxString& sWhat, const wxString& sCaller);
