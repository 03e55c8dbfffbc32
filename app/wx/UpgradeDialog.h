#pragma once
// The "Kelvane Update" dialog: the answer's message, one or two answer buttons, Postpone/Close/
// Cancel, the AutoUpdate check box and, while a setup program downloads, a progress bar in its
// place. Everything it decides is the plain CUpgradeDlg's; this class shows that state.
#include "app/UpgradeDlg.h"

#include <wx/dialog.h>

#include <functional>

class CMainFrame;
class wxButton;
class wxCheckBox;
class wxGauge;
class wxStaticText;

class CUpgradeDialog : public wxDialog
{
public:
    CUpgradeDialog(wxWindow* pParent, CMainFrame* pFrame, bool bAutomatic);

    CUpgradeDlg& GetModel() { return m_model; }
    // Runs the check, waiting for its answer; true when there is something to show (the caller then
    // shows the dialog). For tests: the program uses StartCheck.
    bool RunCheck();
    // Starts the check and returns at once. A check the user asked for: true when the dialog is to
    // be shown now (its answer arrives while it is up). The automatic one: true while its answer
    // is awaited; the dialog then shows itself for an offer, and destroys itself in any case.
    bool StartCheck();
    wxButton* GetButton(int iId) const;
    wxCheckBox* GetAutoUpdateBox() const { return m_pAutoUpdate; }
    wxGauge* GetProgress() const { return m_pProgress; }
    wxStaticText* GetMessage() const { return m_pMessage; }
    bool HasEnded() const { return m_bEnded; }

    // Called after each event the download lets through (tests watch the running download here).
    std::function<void()> m_fnAfterPump;

private:
    void ToControls();
    void OnAnswerButton(int iButton);
    void OnCancelButton();
    void Finish();

    CUpgradeDlg m_model;
    wxStaticText* m_pMessage = nullptr;
    wxButton* m_pButton1 = nullptr;
    wxButton* m_pButton2 = nullptr;
    wxButton* m_pCancel = nullptr;
    wxCheckBox* m_pAutoUpdate = nullptr;
    wxGauge* m_pProgress = nullptr;
    bool m_bEnded = false;
};

// The update check with its dialog, modal over pParent: shown only when there is something to show.
void RunUpgradeDialog(wxWindow* pParent, CMainFrame* pFrame, bool bAutomatic);
