#pragma once
// A dialog's help page: while the dialog is up, the page is the frame's current one, the one Help
// opens from the dialog's Help buttons (which leave the dialog open) and from F1 (the program's
// one F1 route for the windows beside the frame). The page the dialog found is current again
// once it goes.
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"

#include <wx/dialog.h>

class CDialogHelpPage
{
public:
    CDialogHelpPage(wxDialog* pDialog, const wxString& sPage)
    {
        if (CMainFrame* pFrame = GetMainFrame())
        {
            m_sPrevious = pFrame->m_sCurrentHelpURL;
            pFrame->m_sCurrentHelpURL = sPage;
        }
        pDialog->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { ShowCurrent(); }, wxID_HELP);
    }
    ~CDialogHelpPage()
    {
        if (CMainFrame* pFrame = GetMainFrame())
            pFrame->m_sCurrentHelpURL = m_sPrevious;
    }
    CDialogHelpPage(const CDialogHelpPage&) = delete;
    CDialogHelpPage& operator=(const CDialogHelpPage&) = delete;

    // A dialog of pages makes the page in front current.
    static void SetPage(const wxString& sPage)
    {
        if (CMainFrame* pFrame = GetMainFrame())
            pFrame->m_sCurrentHelpURL = sPage;
    }

private:
    static void ShowCurrent()
    {
        if (CMainFrame* pFrame = GetMainFrame(); pFrame && !pFrame->m_sCurrentHelpURL.empty())
            pFrame->ShowHelp(pFrame->m_sCurrentHelpURL);
    }

    wxString m_sPrevious;
};
