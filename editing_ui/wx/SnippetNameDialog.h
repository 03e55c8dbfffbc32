#pragma once
// The "Save Snippet" name dialog (also used to duplicate and rename): OK runs the name checks and
// closes only on an accepted name, holding the snippet file's full path.
#include "editing_ui/wx/DialogHelpPage.h"

#include <wx/dialog.h>

#include <optional>

class wxTextCtrl;

class CSnippetNameDialog : public wxDialog
{
public:
    CSnippetNameDialog(wxWindow* pParent, const wxString& sTitle, const wxString& sPrompt, bool bMustBeNew,
                       const wxString& sName);
    wxTextCtrl* GetEdit() const { return m_pEdit; }
    // The full path after OK.
    const wxString& GetPath() const { return m_sPath; }

private:
    void OnOK(wxCommandEvent& event);

    wxTextCtrl* m_pEdit = nullptr;
    bool m_bMustBeNew;
    wxString m_sPath;
    std::optional<CDialogHelpPage> m_oHelpPage;
};

// Runs the dialog; the full path after OK, empty after Cancel.
wxString RunSnippetNameDialog(wxWindow* pParent, const wxString& sTitle, const wxString& sPrompt, bool bMustBeNew,
                              const wxString& sName);

// The document's "Save Snippet" question answered by the dialog: the name without its folder;
// false after Cancel.
bool AskSnippetNameInDialog(wxWindow* pParent, const wxString& sTitle, const wxString& sPrompt, wxString* pName);
