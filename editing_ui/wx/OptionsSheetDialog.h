#pragma once
// The "Kelvane Options" sheet: General and Updates pages, made at once; OK applies through
// COptionsSheetModel and closes, Cancel closes with nothing applied.
#include "editing_ui/OptionsSheet.h"
#include "editing_ui/wx/DialogHelpPage.h"

#include <wx/propdlg.h>

#include <functional>
#include <optional>

class CMainFrame;
class wxCheckBox;
class wxChoice;
class wxRadioButton;

class COptionsSheetDialog : public wxPropertySheetDialog
{
public:
    COptionsSheetDialog(wxWindow* pParent, CMainFrame* pFrame);
    COptionsSheetModel& GetModel() { return m_model; }
    wxCheckBox* GetCheckBox(int iId) const;
    wxChoice* GetUnitsChoice() const { return m_pUnits; }
    // The Updates page's Check for Updates: the update dialog (tests replace it), then, when it
    // left a downloaded setup program, the sheet applies its options and ends with 0.
    void OnCheckForUpdates();
    std::function<void()> m_fnRunUpdateCheck;

private:
    void ToControls();
    void FromControls();
    void OnOK(wxCommandEvent& event);

    CMainFrame* m_pFrame;
    COptionsSheetModel m_model;
    wxChoice* m_pUnits = nullptr;
    wxRadioButton* m_apUndo[3] = {};
    wxCheckBox* m_pAutoUpdate = nullptr;
    std::optional<CDialogHelpPage> m_oHelpPage;
};

// Opens the sheet modally on a page (0 General, 100 Updates with an update check); the result of the
// run. A result of 0 (an update check left a downloaded setup program) has the frame offer it.
int RunOptionsSheet(wxWindow* pParent, CMainFrame* pFrame, int iPage);
// The Updates page's "Manually Download the Latest Version": the service's download page.
void OpenDownloadPage(CMainFrame* pFrame);
