#pragma once
// A weight box: an edit box for a force with a small button beside it that shows the unit and
// switches to the next one on a click. The value lives in the CWeightEntry it is given (owned
// by the dialog's plain data); the box only moves text between the control and it.
#include "editing_ui/WeightEntry.h"

#include <wx/panel.h>

class wxButton;
class wxTextCtrl;

class CWeightBox : public wxPanel
{
public:
    CWeightBox(wxWindow* pParent, CWeightEntry* pEntry, const wxString& sName);

    // Shows the entry's text and unit again (after the entry was changed from outside).
    void ShowEntry();
    bool Enable(bool bEnable = true) override;
    void SetFocus() override;

    wxTextCtrl* GetTextCtrl() const { return m_pText; }
    wxButton* GetUnitsButton() const { return m_pButton; }
    CWeightEntry* GetEntry() const { return m_pEntry; }

private:
    CWeightEntry* m_pEntry;
    wxTextCtrl* m_pText;
    wxButton* m_pButton;
};
