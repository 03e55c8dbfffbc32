#pragma once
// The Show Rope Lengths dialog: three show boxes, the length unit, and the rope scaling slider,
// each applied at once through its form so that the workspace redraws behind the dialog.
#include "editing_ui/RopeLengthForm.h"
#include "editing_ui/wx/DialogHelpPage.h"

#include <wx/dialog.h>

#include <optional>

class wxCheckBox;
class wxChoice;
class wxSlider;
class wxStaticText;

class CRopeLengthDialog : public wxDialog
{
public:
    explicit CRopeLengthDialog(wxWindow* pParent);

    CRopeLengthForm& GetForm() { return m_form; }
    wxCheckBox* GetShowBox(CRopeLengthForm::ShowOption e) const { return m_apShow[e]; }
    wxChoice* GetUnitsList() const { return m_pUnits; }
    wxSlider* GetSlider() const { return m_pSlider; }
    wxStaticText* GetScalingText() const { return m_pScaling; }

private:
    void ShowForm();

    CRopeLengthForm m_form;
    wxCheckBox* m_apShow[3] = {};
    wxStaticText* m_pUnitsLabel = nullptr;
    wxChoice* m_pUnits = nullptr;
    wxStaticText* m_pScalingLabel = nullptr;
    wxSlider* m_pSlider = nullptr;
    wxStaticText* m_pScaling = nullptr;
    std::optional<CDialogHelpPage> m_oHelpPage;
};
