#pragma once
// Snippet files: pieces of drawings saved in the gear folder as "<name>.kqn".
#include <wx/string.h>

// The full path of the snippet named sName in the gear folder. The name is trimmed and any
// ".kqn" in it dropped; an empty name, one holding a character that cannot stand in a file
// name (< > : " / \ | ? * or a control character) or one that is only dots is refused: false
// with the user's message in *pError.
bool BuildSnippetPath(const wxString& sName, wxString* pPath, wxString* pError);
