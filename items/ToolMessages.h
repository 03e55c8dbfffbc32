#pragma once
// Information for the user about an item operation that was refused. The frame's message bar
// shows such texts with a link to a help page; until it exists, or while it is hidden, they
// appear in a message box of the given type.
#include <wx/string.h>

void ShowToolMessage(const wxString& sText, unsigned uType, const wxString& sHelpPage);
