#pragma once
// The Zoom dialog: the To Fit and To Selection choices, the fixed percents, the Other Percent
// box and Redraw immediately. It only moves values between its controls and the form.
#include <wx/dialog.h>

#include <array>

class CZoomDlgForm;
class wxCheckBox;
class wxRadioButton;
class wxSpinButton;
class wxTextCtrl;

class CZoomDialog : public wxDialog
{
public:
    CZoomDialog(wxWindow* pParent, CZoomDlgForm& form);

    wxRadioButton* GetChoiceButton(int iChoice) const { return m_apChoices[static_cast<size_t>(iChoice)]; }
    wxTextCtrl* GetPercentBox() const { return m_pPercent; }
    wxCheckBox* GetRedrawBox() const { return m_pRedraw; }

private:
    void ShowForm();

    CZoomDlgForm& m_form;
    std::array<wxRadioButton*, 13> m_apChoices{};
    wxRadioButton* m_pNoChoice = nullptr;
    wxTextCtrl* m_pPercent = nullptr;
    wxSpinButton* m_pSpin = nullptr;
    wxCheckBox* m_pRedraw = nullptr;
    bool m_bShowing = false;
};
