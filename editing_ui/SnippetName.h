#pragma once
// The name a user types for a snippet file, checked as a bare file name that stays inside the
// gear folder, and the steps of the name dialog's OK: refuse, ask about replacing, or accept.
#include <wx/string.h>

struct CSnippetNameCheck
{
    bool m_bOk = false;
    wxString m_sMessage;      // why the name is refused
    int m_iBadCharAt = -1;    // the place of the offending character in the trimmed name
    wxString m_sStem;         // the name without folder and extension
    wxString m_sPath;         // gear folder + name + ".kqn"
};

// Trims the name and drops one trailing ".kqn" (any case). Refused: an empty name, "." and "..",
// a leading dot, control characters, the characters < > : " / \ | ? *, and a ".kqn" left
// inside the name; the joined path must lie in sFolder.
CSnippetNameCheck CheckSnippetName(const wxString& sTyped, const wxString& sFolder);

// What OK in the name dialog comes to.
struct CSnippetDialogStep
{
    enum Kind
    {
        Refuse,        // show m_sMessage (warning, or information for an existing name), stay open
        AskReplace,    // ask m_sMessage (Yes/No); Yes accepts m_sPath
        Accept,        // close with m_sPath
    } m_kind = Refuse;
    wxString m_sMessage;
    wxString m_sPath;
    int m_iBadCharAt = -1;
    bool m_bInformation = false;
};
CSnippetDialogStep GetSnippetDialogStep(const wxString& sTyped, const wxString& sFolder, bool bMustBeNew);
