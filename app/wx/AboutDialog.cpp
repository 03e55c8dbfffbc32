/*
 * Builds the About box and handles its two ways onward. Updates... only sets a flag and closes the
 * box, leaving the check to whoever showed it, while a right double-click runs m_fnAdvancedOptions
 * in place. The owner therefore sets that function before showing the box and reads
 * WantsUpdateCheck() after it has closed.
 */
#include "app/wx/AboutDialog.h"

#include "app/AboutBox.h"
#include "app/ToskerApp.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CAboutDialog::CAboutDialog(wxWindow* pParent, CMainFrame* /*pFrame*/) : wxDialog(pParent, 1000, "About Kelvane")
{
    const CAboutTexts texts = GetAboutTexts(theApp.IsRunningParallels(), theApp.IsRunningWine(), GetGearVersionDate());
    auto* pTop = new wxBoxSizer(wxHORIZONTAL);
    auto* pLeft = new wxBoxSizer(wxVERTICAL);
    auto* pTitle = new wxStaticText(this, 3000, "Kelvane");
    pTitle->SetFont(pTitle->GetFont().Scaled(2.5).Bold());
    pLeft->Add(pTitle, 0, wxALL, 10);
    pLeft->Add(new wxStaticText(this, wxID_ANY, "Rigging systems and their static forces"), 0, wxLEFT | wxBOTTOM, 10);
    // Kept as a member because OnRightDoubleClick measures the click against this text's
    // rectangle.
    m_pVersion = new wxStaticText(this, 3455, texts.m_sVersion);
    pLeft->Add(m_pVersion, 0, wxLEFT | wxTOP, 10);
    pLeft->Add(new wxStaticText(this, 3335, texts.m_sProgramRevision), 0, wxLEFT | wxTOP, 10);
    pLeft->Add(new wxStaticText(this, 3143, texts.m_sGearRevision), 0, wxLEFT | wxTOP, 10);
    auto* pVisit = new wxBoxSizer(wxHORIZONTAL);
    pVisit->Add(new wxStaticText(this, wxID_ANY, "Visit"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    auto* pLink = new wxHyperlinkCtrl(this, 3460, "quoril.example", "https://quoril.example/");
    pLink->SetToolTip("Visit the Kelvane website");
    pVisit->Add(pLink, 0, wxALIGN_CENTER_VERTICAL);
    pVisit->Add(new wxStaticText(this, wxID_ANY, "for support and product information."), 0,
                wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    pLeft->Add(pVisit, 0, wxALL, 10);
    pLeft->Add(new wxStaticText(this, wxID_ANY, "(C) Quoril Inc. All rights reserved"), 0, wxLEFT | wxBOTTOM, 10);
    pTop->Add(pLeft, 1, wxEXPAND);
    auto* pButtons = new wxBoxSizer(wxVERTICAL);
    // With wxID_OK the dialog closes without a handler of its own, and Escape does the same as
    // there is no Cancel button.
    auto* pClose = new wxButton(this, wxID_OK, "Close");
    pClose->SetDefault();
    pButtons->Add(pClose, 0, wxALL, 6);
    auto* pUpdates = new wxButton(this, wxID_ANY, "Updates...");
    pButtons->Add(pUpdates, 0, wxLEFT | wxRIGHT, 6);
    pTop->Add(pButtons, 0, wxTOP, 6);
    SetSizerAndFit(pTop);
    pUpdates->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Both buttons end the box with wxID_OK, so this flag alone tells them apart; it must be
        // set before the modal loop ends.
        m_bCheckForUpdates = true;
        EndModal(wxID_OK);
    });
    Bind(wxEVT_RIGHT_DCLICK, &CAboutDialog::OnRightDoubleClick, this);
    // Mouse events do not travel up from a child to its parent, so a click on a text would miss
    // the dialog's handler without these bindings.
    for (wxWindow* pChild : GetChildren())
        if (pChild->IsKindOf(wxCLASSINFO(wxStaticText)))
            pChild->Bind(wxEVT_RIGHT_DCLICK, [this, pChild](wxMouseEvent& e) {
                // The position comes relative to the text and is turned into the dialog's
                // coordinates: (5, 3) in a text placed at (10, 40) becomes (15, 43), comparable
                // with the version text's rectangle.
                e.SetPosition(ScreenToClient(pChild->ClientToScreen(e.GetPosition())));
                OnRightDoubleClick(e);
            });
}

void CAboutDialog::OnRightDoubleClick(wxMouseEvent& event)
{
    const wxRect r = m_pVersion->GetRect();
    const bool bHidden = WantsHiddenAdvancedOptions(event.GetX(), event.GetY(), r.x, r.y, r.height,
                                                    event.AltDown() || (event.ControlDown() && event.ShiftDown()));
    // With no function set the click does nothing; when the options end without OK, this box stays
    // open.
    if (m_fnAdvancedOptions && m_fnAdvancedOptions(bHidden))
        EndModal(wxID_OK);
}
