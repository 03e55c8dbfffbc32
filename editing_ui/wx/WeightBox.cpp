// The weight box window.
#include "editing_ui/wx/WeightBox.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

// Joins a text field and a unit button into one control over a CWeightEntry that it does not own
// and that must outlive it. Typing goes straight into the entry; a click on the button switches
// the entry's unit, and ShowEntry then copies text and unit back into both controls.
CWeightBox::CWeightBox(wxWindow* pParent, CWeightEntry* pEntry, const wxString& sName)
    : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, sName), m_pEntry(pEntry)
{
    m_pText = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(90, -1), 0, wxDefaultValidator,
                             sName + ".text");
    m_pButton = new wxButton(this, wxID_ANY, "kg", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator,
                             sName + ".units");
    m_pButton->SetMinSize(wxSize(44, -1));
    auto* pSizer = new wxBoxSizer(wxHORIZONTAL);
    pSizer->Add(m_pText, 1, wxALIGN_CENTER_VERTICAL);
    pSizer->Add(m_pButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    SetSizerAndFit(pSizer);

    // ChangeValue sends no text event, so only the user's typing counts as an edit.
    m_pText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_pEntry->OnTextEdited(m_pText->GetValue()); });
    m_pButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_pEntry->SwitchUnits();
        ShowEntry();
        m_pText->SetFocus();
    });
    ShowEntry();
}

void CWeightBox::ShowEntry()
{
    m_pText->ChangeValue(m_pEntry->GetText());
    m_pText->SetInsertionPointEnd();
    // The label follows the entry, so the "kg" given at construction lasts only until the
    // constructor's own ShowEntry call.
    m_pButton->SetLabel(m_pEntry->GetUnitsText());
}

bool CWeightBox::Enable(bool bEnable)
{
    m_pText->Enable(bEnable);
    m_pButton->Enable(bEnable);
    return wxPanel::Enable(bEnable);
}

void CWeightBox::SetFocus()
{
    m_pText->SetFocus();
    // Selecting everything lets typing replace the value. The unit button focuses the text control
    // directly instead, which skips this selection.
    m_pText->SelectAll();
}
