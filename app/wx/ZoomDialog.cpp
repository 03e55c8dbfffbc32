/*
 * Builds the zoom controls and keeps them in step with a form object that holds the actual values.
 * A click, a typed percent or an arrow press is handed to the form first, and ShowForm then copies
 * the form's resulting choice and percent back to the controls. The redraw box only writes its
 * value to the form. The form is held by reference, so it must outlive the dialog.
 */
#include "app/wx/ZoomDialog.h"

#include "app/MainFrame.h"
#include "app/ZoomDlgForm.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

CZoomDialog::CZoomDialog(wxWindow* pParent, CZoomDlgForm& form)
    : wxDialog(pParent, wxID_ANY, "Zoom"), m_form(form)
{
    auto* pGroup = new wxStaticBoxSizer(wxVERTICAL, this, "Zoom to");
    auto* pGrid = new wxFlexGridSizer(2, wxSize(FromDIP(16), FromDIP(4)));
    for (int i = 0; i < CZoomDlgForm::CHOICE_COUNT; ++i)
    {
        // wxRB_GROUP on the first button starts the group, and the later ones, the hidden one
        // included, join it. The array has 13 places, so CHOICE_COUNT must not exceed that.
        m_apChoices[static_cast<size_t>(i)] =
            new wxRadioButton(pGroup->GetStaticBox(), wxID_ANY, CZoomDlgForm::GetChoiceLabel(i), wxDefaultPosition,
                              wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        pGrid->Add(m_apChoices[static_cast<size_t>(i)]);
        m_apChoices[static_cast<size_t>(i)]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
            m_form.Choose(i);
            ShowForm();
        });
    }
    // A GTK radio group always has one button checked: a hidden last one stands for none, so
    // that a typed percent that matches no choice checks none.
    m_pNoChoice = new wxRadioButton(pGroup->GetStaticBox(), wxID_ANY, wxString());
    m_pNoChoice->Hide();
    pGroup->Add(pGrid, 0, wxALL, FromDIP(6));
    auto* pOther = new wxBoxSizer(wxHORIZONTAL);
    pOther->Add(new wxStaticText(pGroup->GetStaticBox(), wxID_ANY, "Other P&ercent:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                FromDIP(6));
    // Digits only, with an up-down control over 20..800 beside it.
    m_pPercent = new wxTextCtrl(pGroup->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition,
                                wxSize(FromDIP(60), -1), 0, wxTextValidator(wxFILTER_DIGITS));
    m_pSpin = new wxSpinButton(pGroup->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    m_pSpin->SetRange(20, 800);
    pOther->Add(m_pPercent, 0, wxALIGN_CENTER_VERTICAL);
    pOther->Add(m_pSpin, 0, wxALIGN_CENTER_VERTICAL);
    pGroup->Add(pOther, 0, wxALL, FromDIP(6));

    m_pRedraw = new wxCheckBox(this, wxID_ANY, "&Redraw immediately");
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(pGroup, 0, wxEXPAND | wxALL, FromDIP(8));
    pSizer->Add(m_pRedraw, 0, wxLEFT | wxRIGHT, FromDIP(8));
    pSizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(8));
    SetSizerAndFit(pSizer);

    // The form is initialized before it is asked which choices are enabled and before ShowForm
    // first reads it. The text, arrow and redraw handlers are bound after that first fill.
    m_form.Initialize();
    m_apChoices[CZoomDlgForm::CHOICE_FIT]->Enable(m_form.IsChoiceEnabled(CZoomDlgForm::CHOICE_FIT));
    m_apChoices[CZoomDlgForm::CHOICE_SELECTION]->Enable(m_form.IsChoiceEnabled(CZoomDlgForm::CHOICE_SELECTION));
    ShowForm();
    m_pPercent->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        m_form.OnPercentTyped(m_pPercent->GetValue());
        ShowForm();
    });
    // An arrow press takes the same path as typing: position 150 reaches the form as the text
    // "150".
    m_pSpin->Bind(wxEVT_SPIN, [this](wxSpinEvent& evt) {
        m_form.OnPercentTyped(wxString::Format("%d", evt.GetPosition()));
        ShowForm();
    });
    m_pRedraw->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_form.SetRedrawImmediately(m_pRedraw->GetValue()); });
}

void CZoomDialog::ShowForm()
{
    // Setting a control may raise an event whose handler calls back here; the flag ends such a
    // nested call at once.
    if (m_bShowing)
        return;
    m_bShowing = true;
    if (m_form.m_iZoomChoice >= 0 && m_form.m_iZoomChoice < CZoomDlgForm::CHOICE_COUNT)
        m_apChoices[static_cast<size_t>(m_form.m_iZoomChoice)]->SetValue(true);
    else
        m_pNoChoice->SetValue(true);
    // The box keeps what is typed in it; a choice writes its percent there.
    long lShown = -1;
    // Numbers are compared, not texts, so "0100" stays as typed while the form holds 100.
    // ChangeValue sends no text event, so this write is not taken for typing.
    if (m_form.m_iPercent >= 0 && (!m_pPercent->GetValue().ToLong(&lShown) || lShown != m_form.m_iPercent))
        m_pPercent->ChangeValue(wxString::Format("%d", m_form.m_iPercent));
    // A percent outside the arrows' range leaves them where they were: 15 does not move them, 150
    // does.
    if (m_form.m_iPercent >= 20 && m_form.m_iPercent <= 800)
        m_pSpin->SetValue(m_form.m_iPercent);
    m_pRedraw->SetValue(m_form.m_bRedrawImmediately);
    m_bShowing = false;
}
