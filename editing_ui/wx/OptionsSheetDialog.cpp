/*
 * Builds the General and Updates pages and moves their values between the controls and
 * COptionsSheetModel. ToControls fills the General page at the start and after Defaults;
 * FromControls reads it back just before the model's Apply, which runs on OK or when an update
 * check has left a setup program. The automatic update flag is kept in the frame and handled apart
 * from the model. RunOptionsSheet stores the wanted page in the settings before it makes the
 * dialog, and acts on a result of 0 afterwards.
 */
#include "editing_ui/wx/OptionsSheetDialog.h"

#include "app/FrameDialogs.h"
#include "app/HelpAddress.h"
#include "app/MainFrame.h"
#include "app/wx/UpgradeDialog.h"
#include "foundation/AppServices.h"
#include "foundation/FailureReport.h"
#include "platform/KindCast.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {
struct CBox
{
    // The id must be unique across both pages, since GetCheckBox searches the whole dialog for it.
    int iId;
    const char* sText;
    int COptionsGeneral::*pValue;
};
const CBox kBoxes[] = {
    {3273, "Allow &non-opening gear to connect", &COptionsGeneral::m_bIgnoreGearOpening},
    {3044, "Always display the &Opacity property", &COptionsGeneral::m_bEnableOpacityProperty},
    {3045, "&Always display the \"rotator on a stick\"", &COptionsGeneral::m_bAlwaysDisplayStickRotator},
    {3325, "&Automatically send error/usage information", &COptionsGeneral::m_bSendErrorUsageInfo},
    {3412, "Display &copyright notice on systems", &COptionsGeneral::m_bShowCopyright},
    {3094, "&Enable the rope arrangement commands", &COptionsGeneral::m_bEnableRopeArrangementCommands},
    {3426, "&Enable sounds", &COptionsGeneral::m_bEnableSounds},
    {3351, "Reverse Shift &key behavior during rotation", &COptionsGeneral::m_bReverseShiftKeyDuringRotation},
    {3270, "Use &hardware-accelerated graphics", &COptionsGeneral::m_bHardwareGraphics},
};
// Index 1 is the Updates page, as the pages are added in the order General, Updates; any other
// index gets the general help.
const char* OptionsHelpPage(int iPage) { return iPage == 1 ? "options_updates.php" : "options_general.php"; }
// The force units in the order of their values.
const char* const kUnits[] = {"Kilograms (kg)", "Kilonewtons (kN)", "Pounds (lb)"};
}

COptionsSheetDialog::COptionsSheetDialog(wxWindow* pParent, CMainFrame* pFrame)
    : m_pFrame(pFrame), m_model(pFrame)
{
    // The base was default-constructed, so the book control exists only after Create; GetBookCtrl
    // must not be used earlier.
    Create(pParent, wxID_ANY, "Kelvane Options");
    CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* pBook = GetBookCtrl();

    auto* pGeneral = new wxPanel(pBook, 1023);
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    auto* pOptions = new wxStaticBoxSizer(wxVERTICAL, pGeneral, "General Options");
    for (const CBox& b : kBoxes)
        pOptions->Add(new wxCheckBox(pOptions->GetStaticBox(), b.iId, b.sText), 0, wxALL, 3);
    auto* pUnitsRow = new wxBoxSizer(wxHORIZONTAL);
    pUnitsRow->Add(new wxStaticText(pOptions->GetStaticBox(), wxID_ANY, "&Force units:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pUnits = new wxChoice(pOptions->GetStaticBox(), 3446);
    for (const char* s : kUnits)
        m_pUnits->Append(s);
    pUnitsRow->Add(m_pUnits, 0);
    pOptions->Add(pUnitsRow, 0, wxALL, 3);
    pSizer->Add(pOptions, 0, wxALL | wxEXPAND, 6);
    auto* pUndo = new wxStaticBoxSizer(wxVERTICAL, pGeneral, "Undo Options");
    const char* const undoTexts[] = {"&Disable undo/redo", "Enable undo/&redo", "&Temporarily disable undo/redo"};
    for (int k = 0; k < 3; ++k)
    {
        // The button's index k is also the stored undo state: 0 disabled, 1 enabled, 2 temporarily
        // disabled. wxRB_GROUP on the first makes the three exclude each other.
        m_apUndo[k] = new wxRadioButton(pUndo->GetStaticBox(), 3443 + k, undoTexts[k], wxDefaultPosition, wxDefaultSize,
                                        k == 0 ? wxRB_GROUP : 0);
        pUndo->Add(m_apUndo[k], 0, wxALL, 3);
    }
    pSizer->Add(pUndo, 0, wxALL | wxEXPAND, 6);
    auto* pGeneralButtons = new wxBoxSizer(wxHORIZONTAL);
    auto* pDefaults = new wxButton(pGeneral, 3074, "Defaults");
    pGeneralButtons->Add(pDefaults, 0, wxRIGHT, 6);
    pGeneralButtons->Add(new wxButton(pGeneral, wxID_HELP, "Help"), 0);
    pSizer->Add(pGeneralButtons, 0, wxALL, 6);
    pDefaults->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Defaults changes the model only, so the controls have to be refilled from it. The
        // automatic update box keeps its state, because ToControls does not set it.
        m_model.Defaults();
        ToControls();
    });
    pGeneral->SetSizer(pSizer);
    pBook->AddPage(pGeneral, "General");

    auto* pUpdates = new wxPanel(pBook, 1024);
    auto* pUp = new wxBoxSizer(wxVERTICAL);
    pUp->Add(new wxStaticText(pUpdates, 3455, m_model.GetVersionText()), 0, wxALL, 6);
    pUp->Add(new wxStaticText(pUpdates, 3335, m_model.GetProgramRevisionText()), 0, wxLEFT | wxRIGHT, 6);
    pUp->Add(new wxStaticText(pUpdates, 3143, m_model.GetGearRevisionText()), 0, wxALL, 6);
    m_pAutoUpdate = new wxCheckBox(pUpdates, 3047, "Automatically check for &updates");
    // This flag comes from the frame rather than the model; without a frame the box starts
    // unticked.
    m_pAutoUpdate->SetValue(pFrame && pFrame->m_bAutoUpdate);
    pUp->Add(m_pAutoUpdate, 0, wxALL, 6);
    // --- Updates: the check, the list of changes and the download page ---
    for (auto [iId, sText] : {std::pair{3060, "Check for Updates"}, std::pair{3336, "View Revision History"},
                              std::pair{3080, "Manually Download the Latest Version"}})
        pUp->Add(new wxButton(pUpdates, iId, sText), 0, wxALL, 4);
    pUp->Add(new wxButton(pUpdates, wxID_HELP, "Help"), 0, wxALL, 4);
    // Button events travel up from the button to its parents, so the panel can catch them by id
    // without keeping pointers to the buttons.
    pUpdates->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCheckForUpdates(); }, 3060);
    pUpdates->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_pFrame)
            m_pFrame->OnHelpViewProgramRevisionHistory();
    }, 3336);
    pUpdates->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenDownloadPage(m_pFrame); }, 3080);
    pUpdates->SetSizer(pUp);
    pBook->AddPage(pUpdates, "Updates");

    LayoutDialog();
    // Both pages must exist by now, because the boxes are looked up by id among the dialog's
    // children.
    ToControls();
    pBook->SetSelection(m_model.GetStartPage());
    // Each page has its own help page, current while the page is in front.
    m_oHelpPage.emplace(this, OptionsHelpPage(pBook->GetSelection()));
    // Bound after the start page is selected, so from here on the handler follows the user's page
    // changes. Skip lets the book carry on with its own handling of the event.
    pBook->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [](wxBookCtrlEvent& e) {
        CDialogHelpPage::SetPage(OptionsHelpPage(e.GetSelection()));
        e.Skip();
    });
    Bind(wxEVT_BUTTON, &COptionsSheetDialog::OnOK, this, wxID_OK);
    // Opened through Check for Updates, the page checks at once, once it is on the screen.
    if (m_model.m_bCheckOnOpen)
        CallAfter([this] {
            // CallAfter leaves this to the event loop, which is ShowModal's when the sheet is run
            // modally, so the check can end the sheet with EndModal. The flag is cleared first so
            // that the check starts once.
            m_model.m_bCheckOnOpen = false;
            wxMilliSleep(100);
            OnCheckForUpdates();
        });
}

wxCheckBox* COptionsSheetDialog::GetCheckBox(int iId) const { return KindCast<wxCheckBox>(FindWindow(iId)); }

void COptionsSheetDialog::ToControls()
{
    for (const CBox& b : kBoxes)
        GetCheckBox(b.iId)->SetValue(m_model.m_general.*b.pValue != 0);
    // The list index is the unit's value, for example 1 for kilonewtons, so it goes in and out
    // without conversion.
    m_pUnits->SetSelection(m_model.m_general.m_iForceDisplayUnits);
    const int iUndo = m_model.m_general.m_iUndoState;
    // An undo state outside 0 to 2 falls back to button 1, "Enable undo/redo"; a stored 7 would
    // otherwise index past the array.
    m_apUndo[iUndo >= 0 && iUndo <= 2 ? iUndo : 1]->SetValue(true);
}

void COptionsSheetDialog::FromControls()
{
    for (const CBox& b : kBoxes)
        m_model.m_general.*b.pValue = GetCheckBox(b.iId)->GetValue() ? 1 : 0;
    m_model.m_general.m_iForceDisplayUnits = m_pUnits->GetSelection();
    // The buttons form one group, so at most one of them matches; if none is set, the model keeps
    // its old state.
    for (int k = 0; k < 3; ++k)
        if (m_apUndo[k]->GetValue())
            m_model.m_general.m_iUndoState = k;
}

void COptionsSheetDialog::OnOK(wxCommandEvent&)
{
    // The pages hold only boxes and choices, so no value can fail a check.
    FromControls();
    // The frame gets its flag directly, before the model applies the General page's values.
    if (m_pFrame && m_pAutoUpdate)
        m_pFrame->m_bAutoUpdate = m_pAutoUpdate->GetValue() ? 1 : 0;
    m_model.Apply(GetBookCtrl()->GetSelection());
    EndModal(wxID_OK);
}

int RunOptionsSheet(wxWindow* pParent, CMainFrame* pFrame, int iPage)
{
    // The constructor takes no page, so this setting is how iPage reaches the dialog and must be
    // written first. Anything but 100 is stored as 0, the General page.
    GetSettings().SetInt("Settings", "Options Last Page", iPage == 100 ? 100 : 0);
    COptionsSheetDialog dlg(pParent, pFrame);
    const int iResult = dlg.ShowModal();
    // 0: the update check left a downloaded setup program, which the frame now offers.
    if (iResult == 0 && pFrame)
        pFrame->CheckForAndRunSetupProgram();
    return iResult;
}

// --- Updates ---
void COptionsSheetDialog::OnCheckForUpdates()
{
    if (!m_pFrame)
        return;
    // The box is written to the frame before the update dialog runs and read back afterwards, so a
    // change made to the flag in between shows in the box.
    m_pFrame->m_bAutoUpdate = m_pAutoUpdate->GetValue() ? 1 : 0;
    if (m_fnRunUpdateCheck)
        m_fnRunUpdateCheck();
    else
        RunUpgradeDialog(this, m_pFrame, false);
    m_pAutoUpdate->SetValue(m_pFrame->m_bAutoUpdate != 0);
    // An empty path means that no setup program is waiting: the sheet stays open and nothing is
    // applied.
    if (m_pFrame->m_sSetupProgramPath.empty())
        return;
    // As OK, but the run ends with 0: the caller then offers the downloaded setup program.
    FromControls();
    m_model.Apply(GetBookCtrl()->GetSelection());
    // EndModal is valid only during a modal run. The 0 differs from both wxID_OK and wxID_CANCEL,
    // which is how RunOptionsSheet tells this ending apart.
    if (IsModal())
        EndModal(0);
}

void OpenDownloadPage(CMainFrame* pFrame)
{
    const wxString sAddress = BuildWebServiceAddress("/redirect?task=download_program_beta");
    // An empty address stands for a web service host that is not set, so the user is told where to
    // enter it and no browser is started.
    if (sAddress.empty())
    {
        KvMessageBox("The download page comes from the web service, whose address is not set: enter it as \"Web "
                     "Service Host\" in the \"Settings\" section of Kelvane's settings file.",
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The tests run left to right and stop at the first that fails, so the browser is opened only
    // for an https address that IsBrowserAddress accepts. A refused address and a failed start end
    // in the same error message. Lower makes the scheme test ignore case.
    if (!sAddress.Lower().StartsWith("https://") || !IsBrowserAddress(sAddress) ||
        !GetFrameDialogs().OpenBrowser(sAddress))
        PostMsg(
            false, [&] { return wxString::Format("Error %d opening \"%s\".", 0, sAddress); },
            [&] { return wxString::Format("Error %d opening \"%s\".", 0, sAddress); }, POSTMSG_ERROR, "", false);
}
