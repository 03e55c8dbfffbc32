/*
 * Builds the tip dialog and drives the tip list behind it. The constructor makes the controls,
 * binds the buttons, then opens the tips file; without that file the dialog is marked unusable and
 * RunTipOfTheDay never shows it. Previous and Next move the list, and ShowCurrentTip then brings
 * the text and the buttons into line with it. Closing passes the check box's state to the list
 * before the modal loop ends.
 */
#include "app/wx/TipOfTheDayDialog.h"

#include "app/MainFrame.h"
#include "platform/KindCast.h"
#include "platform/MessageFacade.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CTipOfTheDayDialog::CTipOfTheDayDialog(wxWindow* pParent, CMainFrame* pFrame, const wxString& sTipsFile)
    : wxDialog(pParent, 1043, "Tip of The Day"), m_pFrame(pFrame), m_tips(pFrame)
{
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    auto* pTop = new wxBoxSizer(wxHORIZONTAL);
    pTop->Add(new wxStaticBitmap(this, 1506, wxArtProvider::GetBitmap(wxART_TIP, wxART_MESSAGE_BOX, wxSize(32, 32))), 0,
              wxALL, 8);
    m_pText = new wxStaticText(this, 3442, "Tips are displayed here", wxDefaultPosition, wxSize(360, 150));
    pTop->Add(m_pText, 1, wxALL | wxEXPAND, 8);
    pSizer->Add(pTop, 1, wxEXPAND);
    auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
    pButtons->Add(new wxButton(this, 3326, "&Previous"), 0, wxALL, 4);
    auto* pClose = new wxButton(this, wxID_OK, "Close");
    pClose->SetDefault();
    pButtons->Add(pClose, 0, wxALL, 4);
    pButtons->Add(new wxButton(this, 3271, "&Help"), 0, wxALL, 4);
    pButtons->Add(new wxButton(this, 3323, "&Next"), 0, wxALL, 4);
    pSizer->Add(pButtons, 0, wxALIGN_CENTER_HORIZONTAL);
    m_pShowTips = new wxCheckBox(this, 3431, "&Show tips at startup");
    // Without a frame the box starts unticked.
    m_pShowTips->SetValue(pFrame && pFrame->m_bShowTipOfDay);
    pSizer->Add(m_pShowTips, 0, wxALL, 8);
    SetSizerAndFit(pSizer);

    // Help opens the tip's page through the frame unless a caller has its own way.
    if (pFrame)
        m_fnShowHelp = [pFrame](const wxString& sPage) { pFrame->ShowHelp(sPage); };
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_tips.Previous(); ShowCurrentTip(); }, 3326);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_tips.Next(); ShowCurrentTip(); }, 3323);
    // The function is looked up at the click, so a caller may replace it after construction.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_fnShowHelp && m_tips.IsHelpEnabled())
            m_fnShowHelp(m_tips.GetTip().m_sTopic);
    }, 3271);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, wxID_OK);

    // This comes last because both outcomes need the controls: a failure reads the check box, a
    // success fills in the first tip.
    if (!m_tips.Open(sTipsFile))
    {
        KvMessageBox(CTipOfTheDay::GetMissingFileText(), MB_OK);
        m_tips.Close(m_pShowTips->GetValue());
        m_bUsable = false;
        return;
    }
    ShowCurrentTip();
}

wxButton* CTipOfTheDayDialog::GetButton(int iId) const { return KindCast<wxButton>(FindWindow(iId)); }

void CTipOfTheDayDialog::ShowCurrentTip()
{
    GetButton(3326)->Enable(m_tips.IsPreviousEnabled());
    GetButton(3271)->Enable(m_tips.IsHelpEnabled());
    if (!m_tips.IsPreviousEnabled())
        GetButton(3323)->SetFocus();
    GetButton(3323)->Enable(!m_tips.IsEmpty());
    m_pText->SetLabel(m_tips.GetTip().m_sText);
    // Wrap puts line breaks into the label itself, so the full text has to be set again before
    // each wrap.
    m_pText->Wrap(360);
}

// With no wxID_CANCEL button here, wx turns Escape into a click on wxID_OK, so that way out ends
// here too.
void CTipOfTheDayDialog::OnClose()
{
    m_tips.Close(m_pShowTips->GetValue());
    EndModal(wxID_OK);
}

void RunTipOfTheDay(wxWindow* pParent, CMainFrame* pFrame)
{
    if (pFrame)
        pFrame->ClearStatusBarText(true);
    CTipOfTheDayDialog dlg(pParent, pFrame);
    if (dlg.IsUsable())
        dlg.ShowModal();
}
