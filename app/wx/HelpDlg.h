#pragma once
// A message box with a Help button bound to one page: while it is up, that page is the frame's
// current help page, so Help and F1 open it.
#include <wx/dialog.h>
#include <wx/string.h>

class CMainFrame;
class wxStaticText;

// Binds a dialog's Help button (wxID_HELP) to the frame's current help page; the dialog stays up.
void BindHelpButton(wxWindow* pDialog);

class CHelpDlg : public wxDialog
{
public:
    explicit CHelpDlg(wxWindow* pParent);
    ~CHelpDlg() override;

    // The title, the message, and the page Help opens.
    void SetText(const wxString& sTitle, const wxString& sMessage, const wxString& sHelpURL);

private:
    wxStaticText* m_pMessage = nullptr;
    // The page in front before this dialog (a Gear Manager's, a builder's): it comes back after.
    wxString m_sPreviousHelpURL;
    bool m_bPageSet = false;
};
