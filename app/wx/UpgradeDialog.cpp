/*
 * Shows the state of an update model and hands the user's clicks back to it. The model calls
 * ToControls whenever it changes, and the buttons, Escape and the close box go to OnAnswerButton
 * or OnCancelButton, where the model says whether the dialog ends. StartCheck begins the check and
 * its callback later fills, shows or ends the dialog. A check the user asked for runs in a dialog
 * on the stack; an automatic one lives on the heap and destroys itself after its answer.
 */
#include "app/wx/UpgradeDialog.h"

#include "app/MainFrame.h"
#include "platform/KindCast.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
// A button text from the service shows its "&" as a character, never as a mnemonic.
wxString AsLabel(wxString s)
{
    // "Save & Exit" becomes "Save && Exit", which the button draws with a single "&".
    s.Replace("&", "&&");
    return s;
}
}

CUpgradeDialog::CUpgradeDialog(wxWindow* pParent, CMainFrame* pFrame, bool bAutomatic)
    : wxDialog(pParent, 1045, "Kelvane Update"), m_model(pFrame)
{
    m_model.m_bAutomatic = bAutomatic;
    auto* pTop = new wxBoxSizer(wxVERTICAL);
    m_pMessage = new wxStaticText(this, 3314, wxString(), wxDefaultPosition, FromDIP(wxSize(420, -1)));
    pTop->Add(m_pMessage, 0, wxALL | wxEXPAND, 12);
    m_pAutoUpdate = new wxCheckBox(this, 3047, "Automatically check for program and gear &updates");
    pTop->Add(m_pAutoUpdate, 0, wxLEFT | wxRIGHT, 12);
    m_pProgress = new wxGauge(this, 3452, 100, wxDefaultPosition, FromDIP(wxSize(420, 16)));
    pTop->Add(m_pProgress, 0, wxLEFT | wxRIGHT | wxEXPAND, 12);
    auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
    m_pButton1 = new wxButton(this, 3450, "Button1");
    m_pButton2 = new wxButton(this, 3451, "Button2");
    m_pCancel = new wxButton(this, wxID_CANCEL, "Postpone");
    pButtons->Add(m_pButton1, 0, wxRIGHT, 6);
    pButtons->Add(m_pButton2, 0, wxRIGHT, 6);
    pButtons->AddStretchSpacer();
    pButtons->Add(m_pCancel, 0);
    pTop->Add(pButtons, 0, wxALL | wxEXPAND, 12);
    SetSizer(pTop);
    SetEscapeId(wxID_NONE);   // Escape and the close box come to OnCancelButton as the button does

    m_pButton1->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAnswerButton(1); });
    m_pButton2->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAnswerButton(2); });
    m_pCancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancelButton(); });
    // Keys other than Escape are skipped so that they still reach the controls.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE)
            OnCancelButton();
        else
            e.Skip();
    });
    // The close is vetoed where it can be, because the model may refuse to end; Finish is what
    // takes the dialog down.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        if (e.CanVeto())
            e.Veto();
        OnCancelButton();
    });
    m_pAutoUpdate->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_model.m_bAutoUpdateBox = m_pAutoUpdate->GetValue(); });
    m_model.m_fnChanged = [this] { ToControls(); };
    // The yield handles only painting and user input, and input only for this dialog: the
    // program's other windows cannot be used meanwhile, while Postpone stays clickable.
    m_model.m_fnPump = [this] {
        wxTheApp->SafeYieldFor(this, wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
        if (m_fnAfterPump)
            m_fnAfterPump();
    };
    ToControls();
}

bool CUpgradeDialog::RunCheck()
{
    const bool bShow = m_model.OnInitDialog();
    ToControls();
    return bShow;
}

wxButton* CUpgradeDialog::GetButton(int iId) const { return KindCast<wxButton>(FindWindow(iId)); }

void CUpgradeDialog::ToControls()
{
    const CUpgradeDlg& m = m_model;
    m_pMessage->SetLabel(m.m_sMessage);
    m_pMessage->Wrap(FromDIP(420));
    m_pButton1->SetLabel(AsLabel(m.m_sButtonText1));
    m_pButton2->SetLabel(AsLabel(m.m_sButtonText2));
    m_pButton1->Show(!m.m_sButtonText1.empty());
    m_pButton2->Show(!m.m_sButtonText2.empty());
    m_pCancel->SetLabel(m.m_sCancelText);
    m_pAutoUpdate->SetValue(m.m_bAutoUpdateBox);
    m_pAutoUpdate->Show(!m.m_bProgressShown);
    m_pProgress->Show(m.m_bProgressShown);
    if (m.m_bProgressShown)
    {
        // The gauge gets a range of at least 1 and a position inside it: range 0 with position 5
        // gives 1 of 1, and range 200 with position 250 gives 200 of 200.
        m_pProgress->SetRange(std::max(1, m.m_iProgressRange));
        m_pProgress->SetValue(std::min(std::max(0, m.m_iProgressPos), std::max(1, m.m_iProgressRange)));
    }
    if (m_pButton1->IsShown())
        m_pButton1->SetDefault();
    else
        m_pCancel->SetDefault();
    // Controls were shown or hidden above, so the window is laid out and fitted again. Update
    // paints at once, without waiting for the event loop.
    Layout();
    GetSizer()->SetSizeHints(this);
    Refresh();
    Update();
}

// The pump lets clicks through during a download, so a second answer is dropped here until it is
// over.
void CUpgradeDialog::OnAnswerButton(int iButton)
{
    if (m_model.m_bDownloading)
        return;
    if (m_model.OnButton(iButton))
        Finish();
}

void CUpgradeDialog::OnCancelButton()
{
    m_model.m_bAutoUpdateBox = m_pAutoUpdate->GetValue();
    if (m_model.OnCancel())
        Finish();
}

// EndModal is valid only inside ShowModal; a dialog that is not modal is just hidden. The result
// code is the same for every ending, so callers learn nothing from it.
void CUpgradeDialog::Finish()
{
    m_bEnded = true;
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

void RunUpgradeDialog(wxWindow* pParent, CMainFrame* pFrame, bool bAutomatic)
{
    if (!bAutomatic)
    {
        // Shown at once, saying it checks; the answer fills it in, or an error box ends it.
        CUpgradeDialog dlg(pParent, pFrame, false);
        if (dlg.StartCheck())
        {
            dlg.CentreOnParent();
            dlg.ShowModal();
        }
        return;
    }
    // The automatic check shows nothing until an answer offers something; the dialog waits
    // unseen, and goes with its parent when the program ends first.
    auto* pDlg = new CUpgradeDialog(pParent, pFrame, true);
    // False means no answer is awaited, so the dialog is destroyed here; otherwise the callback in
    // StartCheck does it.
    if (!pDlg->StartCheck())
        pDlg->Destroy();
}

bool CUpgradeDialog::StartCheck()
{
    const bool bAutomatic = m_model.m_bAutomatic;
    const bool bShowNow = m_model.StartCheck([this, bAutomatic](bool bShow) {
        if (!bAutomatic)
        {
            if (!bShow)
                Finish();
            else
                ToControls();
            return;
        }
        // ShowModal returns only when the user has finished, so Destroy comes after the offer is
        // answered, or straight away when there is none.
        if (bShow)
        {
            ToControls();
            CentreOnParent();
            ShowModal();
        }
        Destroy();
    });
    ToControls();
    // For an automatic check still waiting, true keeps the unseen dialog alive until its callback
    // runs.
    return bShowNow || (bAutomatic && m_model.IsChecking());
}
