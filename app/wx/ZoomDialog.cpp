#include "app/wx/ZoomDialog.h"

#include "app/ZoomDlgForm.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

CZoomDialog::CZoomDialog(wxWindow* pParent, CZoomDlgForm& form)
    : wxDialog(pParent, wxID_ANY, "Zoom"), m_form(form)
{
    auto* pGroup = new wxStaticBoxSizer(wxVERTICAL, this, "Zoom to");
    auto* pGrid = new wxFlexGridSizer(2, wxSize(FromDIP(16), FromDIP(4)));
    // Each radio stands alone, so that a typed percent that matches none checks none.
    for (int i = 0; i < CZoomDlgForm::CHOICE_COUNT; ++i)
    {
        m_apChoices[static_cast<size_t>(i)] =
            new wxRadioButton(pGroup->GetStaticBox(), wxID_ANY, CZoomDlgForm::GetChoiceLabel(i), wxDefaultPosition,
                              wxDefaultSize, wxRB_SINGLE);
        pGrid->Add(m_apChoices[static_cast<size_t>(i)]);
        m_apChoices[static_cast<size_t>(i)]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
            m_form.Choose(i);
            ShowForm();
        });
    }
    pGroup->Add(pGrid, 0, wxALL, FromDIP(6));
    auto* pOther = new wxBoxSizer(wxHORIZONTAL);
    pOther->Add(new wxStaticText(pGroup->GetStaticBox(), wxID_ANY, "Other P&ercent:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                FromDIP(6));
    m_pPercent = new wxSpinCtrl(pGroup->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 0, 800, m_form.m_iPercent);
    pOther->Add(m_pPercent);
    pGroup->Add(pOther, 0, wxALL, FromDIP(6));

    m_pRedraw = new wxCheckBox(this, wxID_ANY, "&Redraw immediately");
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(pGroup, 0, wxEXPAND | wxALL, FromDIP(8));
    pSizer->Add(m_pRedraw, 0, wxLEFT | wxRIGHT, FromDIP(8));
    pSizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(8));
    SetSizerAndFit(pSizer);

    m_form.Initialize();
    m_apChoices[CZoomDlgForm::CHOICE_FIT]->Enable(m_form.IsChoiceEnabled(CZoomDlgForm::CHOICE_FIT));
    m_apChoices[CZoomDlgForm::CHOICE_SELECTION]->Enable(m_form.IsChoiceEnabled(CZoomDlgForm::CHOICE_SELECTION));
    ShowForm();
    const auto typed = [this] {
        if (!m_bShowing)
            m_form.OnPercentTyped(m_pPercent->GetTextValue());
        ShowForm();
    };
    m_pPercent->Bind(wxEVT_SPINCTRL, [typed](wxSpinEvent&) { typed(); });
    m_pPercent->Bind(wxEVT_TEXT, [typed](wxCommandEvent&) { typed(); });
    m_pRedraw->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_form.SetRedrawImmediately(m_pRedraw->GetValue()); });
}

void CZoomDialog::ShowForm()
{
    if (m_bShowing)
        return;
    m_bShowing = true;
    for (int i = 0; i < CZoomDlgForm::CHOICE_COUNT; ++i)
        m_apChoices[static_cast<size_t>(i)]->SetValue(i == m_form.m_iZoomChoice);
    if (m_pPercent->GetValue() != m_form.m_iPercent && m_form.m_iPercent >= 0)
        m_pPercent->SetValue(m_form.m_iPercent);
    m_pRedraw->SetValue(m_form.m_bRedrawImmediately);
    m_bShowing = false;
}
