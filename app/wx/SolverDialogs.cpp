/*
 * Builds three dialogs over plain solver objects and carries values between those objects and the
 * controls. The options and the progress question are held by reference, so they must outlive
 * their dialogs; the unbalanced-forces report is needed only during construction. On Close or
 * Continue the control values are written to the object first, and then the object's OnClose or
 * OnOK decides whether the dialog may end. A refusal keeps the dialog open with the focus in a
 * text box. Tables of member pointers tie the option control ids to their fields, so the same
 * entries serve for filling the check boxes and for reading them back.
 */
#include "app/wx/SolverDialogs.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "app/wx/HelpDlg.h"
#include "forces/CalcOptions.h"
#include "forces/SolverMessages.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Ties one check box to one bool of the options, so that AddCheck and ReadControls need no code of
// their own for each box.
struct CheckField
{
    int iId;
    const char* sLabel;
    // A pointer to member names the field without an object; it is applied with .* to whichever
    // CCalcOptions is at hand.
    bool CCalcOptions::*pbValue;
    // Counted in steps of 16 device-independent pixels from the left edge.
    int iIndent;
};

// The check boxes in the order the dialog shows them, each with its field.
const CheckField kTestingChecks[] = {
    {IDC_CALC_ENABLE_FRICTION, "Enable &friction", &CCalcOptions::m_bEnableFriction, 0},
    {IDC_CALC_CHECK_CONVERGENCE, "&Check for convergence", &CCalcOptions::m_bCheckConvergence, 0},
    {IDC_CALC_CHECK_STABILITY, "Check for &stability", &CCalcOptions::m_bCheckStability, 0},
    {IDC_CALC_MIN_MAX, "Perform +/-Max Puller &Round", &CCalcOptions::m_bPerformStabilityMinMax, 1},
    {IDC_CALC_CLEAR_COMPRESSIVE, "Clear compressive segs each &it", &CCalcOptions::m_bClearCompressiveEachIt, 0},
    {IDC_CALC_GEAR_MOVEMENT, "Move gear during &horizontal tests", &CCalcOptions::m_bEnableGearMovement, 0},
};
// Kept out of kTestingChecks because the pixel movement box goes between that group and this check
// box.
const CheckField kSmartCheck = {IDC_CALC_SMART_DISTRIBUTION, "&Smart force distribution",
                                &CCalcOptions::m_bSmartDistribution, 0};
const CheckField kDebugChecks[] = {
    {IDC_CALC_DEBUG_TEXT, "&Verbose data to text file", &CCalcOptions::m_bDebugText, 0},
    {IDC_CALC_DEBUG_CSV, "&Tabular data to csv file", &CCalcOptions::m_bDebugCsv, 0},
};

// Holds no label, since the constructor passes the labels to AddLabelledBox itself. This table
// serves for reading the boxes back.
struct TextField
{
    int iId;
    wxString CCalcOptions::*psValue;
};

// The ids must be the ones the constructor gives its text boxes; a box without a row here would
// show its value but lose the user's edit.
const TextField kTextFields[] = {
    {IDC_CALC_MAX_SECONDS, &CCalcOptions::m_sMaxSeconds},
    {IDC_CALC_PIXEL_MOVEMENT, &CCalcOptions::m_sStartingPixelMovement},
    {IDC_CALC_DEBUG_START, &CCalcOptions::m_sDebugStartIteration},
    {IDC_CALC_DEBUG_STOP, &CCalcOptions::m_sDebugStopIteration},
};

// Visits the three groups of check boxes as one. ReadControls depends on it, so a new group has to
// be added here as well as in the constructor.
template <class Fn> void ForEachCheck(Fn fn)
{
    for (const CheckField& f : kTestingChecks)
        fn(f);
    fn(kSmartCheck);
    for (const CheckField& f : kDebugChecks)
        fn(f);
}

// A label and its edit box on one row.
void AddLabelledBox(wxWindow* pParent, wxSizer* pSizer, const wxString& sLabel, int iId, const wxString& sValue,
                    int iIndent)
{
    auto* pRow = new wxBoxSizer(wxHORIZONTAL);
    // The label takes all the spare width, which pushes the edit boxes to the right edge and lines
    // them up whatever the length of the label or its indent.
    pRow->Add(new wxStaticText(pParent, wxID_ANY, sLabel), 1, wxALIGN_CENTER_VERTICAL | wxLEFT,
              pParent->FromDIP(16 * iIndent));
    pRow->Add(new wxTextCtrl(pParent, iId, sValue, wxDefaultPosition, wxSize(pParent->FromDIP(70), -1)), 0,
              wxALIGN_CENTER_VERTICAL | wxLEFT, pParent->FromDIP(6));
    pSizer->Add(pRow, 0, wxEXPAND | wxTOP, pParent->FromDIP(3));
}

void AddCheck(wxWindow* pParent, wxSizer* pSizer, const CheckField& f, const CCalcOptions& options)
{
    auto* pBox = new wxCheckBox(pParent, f.iId, f.sLabel);
    // The box starts from the options' current value, so opening and closing the dialog without
    // edits writes the same value back.
    pBox->SetValue(options.*f.pbValue);
    auto* pRow = new wxBoxSizer(wxHORIZONTAL);
    pRow->AddSpacer(pParent->FromDIP(16 * f.iIndent));
    pRow->Add(pBox);
    pSizer->Add(pRow, 0, wxTOP, pParent->FromDIP(3));
}

} // namespace

// --- Calculation Options ---------------------------------------------------------------------

CCalcOptionsDialog::CCalcOptionsDialog(wxWindow* pParent, CCalcOptions& options)
    : wxDialog(pParent, wxID_ANY, "Calculation Options"), m_options(options)
{
    auto* pTesting = new wxStaticBoxSizer(wxVERTICAL, this, "Testing");
    // The controls are made children of the static box itself, as wxWidgets recommends for a
    // wxStaticBoxSizer.
    wxWindow* pTestingBox = pTesting->GetStaticBox();
    AddLabelledBox(pTestingBox, pTesting, "&Maximum seconds:", IDC_CALC_MAX_SECONDS, options.m_sMaxSeconds, 0);
    for (const CheckField& f : kTestingChecks)
        AddCheck(pTestingBox, pTesting, f, options);
    // An indent of 1 sets this row under the gear movement check box, the last of the group above.
    AddLabelledBox(pTestingBox, pTesting, "Starting &pixel movement", IDC_CALC_PIXEL_MOVEMENT,
                   options.m_sStartingPixelMovement, 1);
    AddCheck(pTestingBox, pTesting, kSmartCheck, options);

    auto* pDebugging = new wxStaticBoxSizer(wxVERTICAL, this, "Debugging");
    wxWindow* pDebuggingBox = pDebugging->GetStaticBox();
    AddLabelledBox(pDebuggingBox, pDebugging, "&Iteration to start debugging:", IDC_CALC_DEBUG_START,
                   options.m_sDebugStartIteration, 0);
    AddLabelledBox(pDebuggingBox, pDebugging, "Iteration to stop debugging:", IDC_CALC_DEBUG_STOP,
                   options.m_sDebugStopIteration, 0);
    for (const CheckField& f : kDebugChecks)
        AddCheck(pDebuggingBox, pDebugging, f, options);

    // The button carries wxID_OK, whose standard handling would end the dialog at once. The
    // handler bound at the end of the constructor replaces that, so OnClose can refuse.
    auto* pClose = new wxButton(this, wxID_OK, "Close");
    pClose->SetDefault();
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(pTesting, 0, wxEXPAND | wxALL, FromDIP(8));
    pSizer->Add(pDebugging, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    pSizer->Add(pClose, 0, wxALIGN_CENTER | wxALL, FromDIP(8));
    SetSizerAndFit(pSizer);
    CentreOnParent();

    // Sets the first enabled state from the options as passed in, before any box has been clicked.
    UpdateEnabling();
    for (int iId : {IDC_CALC_CHECK_STABILITY, IDC_CALC_GEAR_MOVEMENT})
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
            // UpdateEnabling asks the options object, not the boxes, so the click must be copied
            // there first. This means m_options already changes while the dialog is open, before
            // Close is pressed.
            ReadControls();
            UpdateEnabling();
        }, iId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCloseButton(); }, wxID_OK);
}

// Copies the controls into m_options. Text goes over as typed, and judging it is left to OnClose.
// FindWindow searches nested children too, so the boxes inside the static boxes are found; an id
// with no matching control leaves its field untouched.
void CCalcOptionsDialog::ReadControls()
{
    ForEachCheck([this](const CheckField& f) {
        if (auto* pBox = dynamic_cast<wxCheckBox*>(FindWindow(f.iId)))
            m_options.*(f.pbValue) = pBox->GetValue();
    });
    for (const TextField& f : kTextFields)
        if (auto* pBox = dynamic_cast<wxTextCtrl*>(FindWindow(f.iId)))
            m_options.*(f.psValue) = pBox->GetValue();
}

void CCalcOptionsDialog::UpdateEnabling()
{
    // The options decide which of the two dependent controls may be used. Disabling a control
    // leaves its value alone, and ReadControls still reads it.
    if (wxWindow* p = FindWindow(IDC_CALC_MIN_MAX))
        p->Enable(m_options.IsMinMaxEnabled());
    if (wxWindow* p = FindWindow(IDC_CALC_PIXEL_MOVEMENT))
        p->Enable(m_options.IsStartingPixelMovementEnabled());
}

// EndModal requires that the dialog was started with ShowModal, which also holds when this is
// called directly instead of through the button.
void CCalcOptionsDialog::OnCloseButton()
{
    // OnClose judges the fields of m_options, so they must hold the latest input before it is
    // asked.
    ReadControls();
    if (m_options.OnClose())
    {
        EndModal(wxID_OK);
        return;
    }
    // Any focus field other than StartingPixelMovement leads to the box for the maximum seconds.
    const int iFocus = m_options.GetFocusField() == CCalcOptions::EField::StartingPixelMovement
                           ? IDC_CALC_PIXEL_MOVEMENT
                           : IDC_CALC_MAX_SECONDS;
    if (auto* pBox = dynamic_cast<wxTextCtrl*>(FindWindow(iFocus)))
    {
        // With the whole text selected, the next keystroke replaces the refused value.
        pBox->SetFocus();
        pBox->SelectAll();
    }
}

// --- Unbalanced Forces -----------------------------------------------------------------------

CUnbalancedForcesDialog::CUnbalancedForcesDialog(wxWindow* pParent, const CSolverReport& report)
    : wxDialog(pParent, wxID_ANY, report.m_sTitle)
{
    auto* pText = new wxStaticText(this, wxID_ANY, report.m_sText);
    // Wrapped at the same 360 units as the list's width, so a long text does not widen the dialog.
    pText->Wrap(FromDIP(360));
    m_pList = new wxListBox(this, IDC_CALC_UNBALANCED_LIST, wxDefaultPosition, wxSize(FromDIP(360), FromDIP(80)), 0,
                            nullptr, wxLB_SINGLE | wxLB_HSCROLL);
    for (const wxString& sLine : report.m_asLines)
        m_pList->Append(sLine);
    auto* pClose = new wxButton(this, wxID_OK, "Close");
    pClose->SetDefault();
    auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
    pButtons->Add(pClose, 0, wxRIGHT, FromDIP(8));
    pButtons->Add(new wxButton(this, wxID_HELP, "Help"));
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(pText, 0, wxALL, FromDIP(8));
    pSizer->Add(new wxStaticText(this, wxID_ANY, report.m_sListHeading), 0, wxLEFT | wxRIGHT, FromDIP(8));
    // The list is the one item with a proportion of 1, so it takes any spare height.
    pSizer->Add(m_pList, 1, wxEXPAND | wxALL, FromDIP(8));
    pSizer->Add(pButtons, 0, wxALIGN_CENTER | wxBOTTOM, FromDIP(8));
    SetSizerAndFit(pSizer);
    CentreOnParent();
    // The help page is shared state on the frame and is set here for as long as the dialog lives.
    // There may be no frame, in which case nothing is set.
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->m_sCurrentHelpURL = report.m_sHelpPage;
    BindHelpButton(this);
}

CUnbalancedForcesDialog::~CUnbalancedForcesDialog()
{
    // Empties the page instead of restoring an earlier one, so a page set before this dialog
    // opened is gone afterwards.
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->m_sCurrentHelpURL.clear();
}

// --- Calculation Progress --------------------------------------------------------------------

CCalcTimeDialog::CCalcTimeDialog(wxWindow* pParent, CCalcTimeQuestion& question)
    : wxDialog(pParent, wxID_ANY, "Calculation Progress"), m_question(question)
{
    // Must run before the controls are made, because they take their starting text from m_sMessage
    // and m_sSeconds.
    m_question.OnInitDialog();
    auto* pMessage = new wxStaticText(this, IDC_CALC_TIME_MESSAGE, m_question.m_sMessage);
    auto* pContinue = new wxButton(this, wxID_OK, "Continue");
    pContinue->SetDefault();
    auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
    pButtons->Add(pContinue, 0, wxRIGHT, FromDIP(8));
    // Cancel has no handler here: wxDialog's own handling ends the dialog, and the typed seconds
    // are not copied to the question.
    pButtons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    // Created after the buttons, so the Tab key reaches it after Continue and Cancel.
    m_pSeconds = new wxTextCtrl(this, IDC_CALC_TIME_SECONDS, m_question.m_sSeconds, wxDefaultPosition,
                                wxSize(FromDIP(50), -1));
    auto* pEvery = new wxBoxSizer(wxHORIZONTAL);
    pEvery->Add(new wxStaticText(this, wxID_ANY, "&Display this message every"), 0, wxALIGN_CENTER_VERTICAL);
    pEvery->Add(m_pSeconds, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(6));
    pEvery->Add(new wxStaticText(this, wxID_ANY, "seconds."), 0, wxALIGN_CENTER_VERTICAL);
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(pMessage, 0, wxALL, FromDIP(8));
    pSizer->Add(pButtons, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT, FromDIP(8));
    pSizer->Add(pEvery, 0, wxALL, FromDIP(8));
    SetSizerAndFit(pSizer);
    CentreOnParent();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnContinue(); }, wxID_OK);
}

// The text is handed over first because OnOK judges m_sSeconds. If it refuses, the dialog stays up
// with the text selected for retyping.
void CCalcTimeDialog::OnContinue()
{
    m_question.m_sSeconds = m_pSeconds->GetValue();
    if (m_question.OnOK())
    {
        EndModal(wxID_OK);
        return;
    }
    m_pSeconds->SetFocus();
    m_pSeconds->SelectAll();
}
