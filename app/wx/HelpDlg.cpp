/*
 * Shows a message with OK and Help buttons and lends the frame a help page for as long as the
 * dialog exists. SetText puts the page in place and the destructor restores the earlier one.
 */
#include "app/wx/HelpDlg.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

void BindHelpButton(wxWindow* pDialog)
{
    pDialog->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        if (CMainFrame* pFrame = GetMainFrame())
            pFrame->ShowHelp(wxString());
    }, wxID_HELP);
}

CHelpDlg::CHelpDlg(wxWindow* pParent) : wxDialog(pParent, wxID_ANY, "Kelvane")
{
    m_pMessage = new wxStaticText(this, 3437, wxString());
    auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
    auto* pOk = new wxButton(this, wxID_OK, "OK");
    pOk->SetDefault();
    pButtons->Add(pOk, 0, wxRIGHT, FromDIP(8));
    pButtons->Add(new wxButton(this, wxID_HELP, "&Help"));
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(m_pMessage, 1, wxALL | wxEXPAND, FromDIP(10));
    pSizer->Add(pButtons, 0, wxALIGN_CENTER | wxBOTTOM, FromDIP(10));
    SetSizer(pSizer);
    BindHelpButton(this);
}

CHelpDlg::~CHelpDlg()
{
    if (CMainFrame* pFrame = GetMainFrame(); pFrame && m_bPageSet)
        pFrame->m_sCurrentHelpURL = m_sPreviousHelpURL;
}

void CHelpDlg::SetText(const wxString& sTitle, const wxString& sMessage, const wxString& sHelpURL)
{
    SetTitle(sTitle);
    m_pMessage->SetLabel(sMessage);
    // SetLabel replaces the wrapped text, so wrapping has to follow it on each call.
    m_pMessage->Wrap(FromDIP(380));
    if (CMainFrame* pFrame = GetMainFrame())
    {
        // Only the first call saves the page. If A was current and SetText gives B, then C, the
        // destructor must bring back A, not B.
        if (!m_bPageSet)
            m_sPreviousHelpURL = pFrame->m_sCurrentHelpURL;
        m_bPageSet = true;
        pFrame->m_sCurrentHelpURL = sHelpURL;
    }
    // Fits the dialog to the new text before it is centred by its size.
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}
