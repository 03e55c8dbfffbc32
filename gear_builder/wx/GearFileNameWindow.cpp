/*
 * Runs a modal prompt for a gear file name, leaving the verdict on the typed text to the
 * CGBuilderFilenameDlg it holds by reference.
 */
#include "gear_builder/wx/GearFileNameWindow.h"

#include "gear_builder/GearFileNameDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CGearFileNameWindow::CGearFileNameWindow(wxWindow* pParent, CGBuilderFilenameDlg& dlg)
    : wxDialog(pParent, wxID_ANY, dlg.m_sTitle.empty() ? wxString("Gear Filename") : dlg.m_sTitle), m_dlg(dlg)
{
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(new wxStaticText(this, 3340, dlg.m_sPrompt), 0, wxALL, 8);
    m_pName = new wxTextCtrl(this, 3096, dlg.m_sFilename, wxDefaultPosition, wxSize(320, -1));
    pSizer->Add(m_pName, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    pSizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(pSizer);
    m_pName->SetFocus();
    m_pName->SelectAll();
    // Handled without Skip(), so wxDialog's own OK handling, which would close the window, never
    // runs; Cancel keeps the default.
    Bind(wxEVT_BUTTON, &CGearFileNameWindow::OnOK, this, wxID_OK);
}

void CGearFileNameWindow::OnOK(wxCommandEvent&)
{
    if (m_dlg.OnOK(m_pName->GetValue()))
        EndModal(wxID_OK);
    else
        m_pName->SetFocus();
}

bool AskGearFileNameWindow(wxWindow* pParent, CGBuilderFilenameDlg& dlg)
{
    // Must come before the window is built: the constructor reads title, prompt and name once, so
    // later changes would not show.
    dlg.OnInitDialog();
    CGearFileNameWindow window(pParent, dlg);
    return window.ShowModal() == wxID_OK;
}
