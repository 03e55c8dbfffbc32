#pragma once
// The "Gear Filename" dialog window over CGBuilderFilenameDlg: the prompt, the name box, OK and
// Cancel; OK stays open while the name is refused.
#include <wx/dialog.h>

class CGBuilderFilenameDlg;
class wxTextCtrl;

class CGearFileNameWindow : public wxDialog
{
public:
    CGearFileNameWindow(wxWindow* pParent, CGBuilderFilenameDlg& dlg);
    wxTextCtrl* GetNameBox() const { return m_pName; }

private:
    CGBuilderFilenameDlg& m_dlg;
    wxTextCtrl* m_pName;
    void OnOK(wxCommandEvent& event);
};

// Shows the dialog; true when it ended with an accepted name in dlg.m_sFilename.
bool AskGearFileNameWindow(wxWindow* pParent, CGBuilderFilenameDlg& dlg);
