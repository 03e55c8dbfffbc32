/*
 * Offers print quality and print size as two radio boxes whose selected indexes are the values
 * kept in CPrintForm. wxWidgets calls TransferDataToWindow when the dialog is initialised and
 * TransferDataFromWindow when OK is pressed, so the form is loaded on opening and stored only on
 * OK.
 */
#include "editing_ui/wx/PrintCustomDlg.h"

#include "view/ToskerView.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

namespace {
wxArrayString Labels(const char* const* ppLabels)
{
    wxArrayString a;
    // Both label tables must hold at least CHOICE_COUNT entries, in the order of the form's
    // values, because the position becomes the value.
    for (int i = 0; i < CPrintForm::CHOICE_COUNT; ++i)
        a.Add(ppLabels[i]);
    return a;
}
}

CPrintCustomDlg::CPrintCustomDlg(wxWindow* pParent) : wxDialog(pParent, wxID_ANY, "Print")
{
    auto* pTop = new wxBoxSizer(wxVERTICAL);
    auto* pRow = new wxBoxSizer(wxHORIZONTAL);
    m_pQuality = new wxRadioBox(this, wxID_ANY, "Print Quality", wxDefaultPosition, wxDefaultSize,
                                Labels(CPrintForm::kQualityLabels), 1, wxRA_SPECIFY_COLS);
    m_pSize = new wxRadioBox(this, wxID_ANY, "Print Size", wxDefaultPosition, wxDefaultSize,
                             Labels(CPrintForm::kSizeLabels), 1, wxRA_SPECIFY_COLS);
    pRow->Add(m_pQuality, 1, wxEXPAND | wxALL, 8);
    pRow->Add(m_pSize, 1, wxEXPAND | wxALL, 8);
    pTop->Add(pRow, 1, wxEXPAND);
    pTop->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(pTop);
}

bool CPrintCustomDlg::TransferDataToWindow()
{
    m_form.Load();
    m_pQuality->SetSelection(m_form.m_iPrintQuality);
    m_pSize->SetSelection(m_form.m_iPrintSize);
    return true;
}

bool CPrintCustomDlg::TransferDataFromWindow()
{
    m_form.m_iPrintQuality = m_pQuality->GetSelection();
    m_form.m_iPrintSize = m_pSize->GetSelection();
    m_form.Store();
    // Returning true lets wxDialog go on and close with OK.
    return true;
}
