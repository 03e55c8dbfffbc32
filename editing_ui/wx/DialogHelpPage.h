#pragma once
// A dialog's help page: while the dialog is up, the page is the one Help opens, from the dialog's
// Help button (which leaves the dialog open) or from the frame's F1; it is let go with the dialog.
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"

#include <wx/dialog.h>

class CDialogHelpPage
{
public:
    CDialogHelpPage(wxDialog* pDialog, const char* pszPage)
    {
        if (CMainFrame* pFrame = GetMainFrame())
            pFrame->m_sCurrentHelpURL = pszPage;
        pDialog->Bind(wxEVT_BUTTON, [pszPage](wxCommandEvent&) {
            if (CMainFrame* pFrame = GetMainFrame())
                pFrame->ShowHelp(pszPage);
        }, wxID_HELP);
    }
    ~CDialogHelpPage()
    {
        if (CMainFrame* pFrame = GetMainFrame())
            pFrame->m_sCurrentHelpURL.clear();
    }
    CDialogHelpPage(const CDialogHelpPage&) = delete;
    CDialogHelpPage& operator=(const CDialogHelpPage&) = delete;
};
