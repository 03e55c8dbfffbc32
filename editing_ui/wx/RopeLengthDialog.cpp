/*
 * Builds the rope length dialog and keeps its controls in step with a form object that holds the
 * real state. A click or a slider move writes one value into the form, and ShowForm then copies
 * the form's state back to the controls. Choosing a unit only tells the form, as no other control
 * here depends on it. The form is initialized before any control is made, because the slider takes
 * its starting value from it.
 */
#include "editing_ui/wx/RopeLengthDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

CRopeLengthDialog::CRopeLengthDialog(wxWindow* pParent) : wxDialog(pParent, wxID_ANY, "Show Rope Lengths")
{
    const bool bReady = m_form.Initialize();
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    const char* const labels[3] = {"Show rope &lengths", "Show rope &dimensions", "Show rope &angles"};
    for (int i = 0; i < 3; ++i)
    {
        // The loop index doubles as the ShowOption value, so the labels must stay in the order of
        // that enum. ShowForm and GetShowBox index m_apShow the same way.
        const auto e = static_cast<CRopeLengthForm::ShowOption>(i);
        m_apShow[i] = new wxCheckBox(this, wxID_ANY, labels[i]);
        m_apShow[i]->Bind(wxEVT_CHECKBOX, [this, e](wxCommandEvent& evt) {
            m_form.SetShowOption(e, evt.IsChecked());
            ShowForm();
        });
        pSizer->Add(m_apShow[i], 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(8));
    }
    auto* pGrid = new wxFlexGridSizer(3, wxSize(FromDIP(8), FromDIP(6)));
    m_pUnitsLabel = new wxStaticText(this, wxID_ANY, "Length display &units:");
    wxArrayString units;
    units.Add("Feet");
    units.Add("Meters");
    m_pUnits = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, units);
    m_pUnits->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_form.SelectUnits(m_pUnits->GetSelection()); });
    pGrid->Add(m_pUnitsLabel, 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(m_pUnits);
    // The grid has three columns; this empty cell fills the units row so that the scaling label
    // starts the next one.
    pGrid->AddSpacer(0);
    m_pScalingLabel = new wxStaticText(this, wxID_ANY, "Rope &scaling:");
    m_pSlider = new wxSlider(this, wxID_ANY, m_form.GetScaling(), CRopeLengthForm::MIN_SCALING,
                             CRopeLengthForm::MAX_SCALING, wxDefaultPosition, wxSize(FromDIP(200), -1),
                             wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    m_pSlider->SetTickFreq(5);
    // The scaling follows the slider while it is dragged.
    m_pSlider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
        m_form.SetScaling(m_pSlider->GetValue());
        ShowForm();
    });
    m_pScaling = new wxStaticText(this, wxID_ANY, "1x", wxDefaultPosition, wxSize(FromDIP(40), -1));
    pGrid->Add(m_pScalingLabel, 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(m_pSlider);
    pGrid->Add(m_pScaling, 0, wxALIGN_CENTER_VERTICAL);
    pSizer->Add(pGrid, 0, wxALL, FromDIP(8));
    pSizer->Add(CreateButtonSizer(wxOK | wxCANCEL | wxHELP), 0, wxEXPAND | wxALL, FromDIP(8));
    SetSizerAndFit(pSizer);
    m_oHelpPage.emplace(this, "rope_lengths.php");
    // Controls are filled from the form only when Initialize succeeded. Otherwise OK is disabled,
    // which leaves Cancel to close the dialog.
    if (bReady)
    {
        m_pUnits->SetSelection(m_form.GetUnits());
        ShowForm();
    }
    else
        FindWindow(wxID_OK)->Enable(false);
}

// Reads everything from the form rather than from the event, so the form has the last word on what
// the boxes show after a click.
void CRopeLengthDialog::ShowForm()
{
    for (int i = 0; i < 3; ++i)
        m_apShow[i]->SetValue(m_form.GetShowOption(static_cast<CRopeLengthForm::ShowOption>(i)));
    const bool bLengths = m_form.AreLengthControlsEnabled();
    m_pUnitsLabel->Enable(bLengths);
    m_pUnits->Enable(bLengths);
    m_pScalingLabel->Enable(bLengths);
    m_pScaling->Enable(bLengths);
    m_pScaling->SetLabel(m_form.GetScalingText());
    m_apShow[CRopeLengthForm::SHOW_DIMENSIONS]->Enable(bLengths);
    m_pSlider->Show(bLengths);
    // During a drag the slider already holds the value it has just sent to the form, so it is
    // moved only when the two differ.
    if (m_pSlider->GetValue() != m_form.GetScaling())
        m_pSlider->SetValue(m_form.GetScaling());
    // The slider and its "1x" come and go with the lengths: the dialog takes the size they need.
    Layout();
    Fit();
}
