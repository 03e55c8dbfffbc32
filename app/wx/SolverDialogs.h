#pragma once
// The force solver's dialogs: the Calculation Options of a debug run, the "Unbalanced Forces"
// report with its list of the items that would move, and the "Calculation Progress" question
// with its box of seconds. Each only moves values between its controls and the solver's plain
// objects (CCalcOptions, CSolverReport, CCalcTimeQuestion), which hold every rule.
#include <wx/dialog.h>

#include <vector>

class CCalcOptions;
class CCalcTimeQuestion;
struct CSolverReport;
class wxCheckBox;
class wxListBox;
class wxTextCtrl;

// The control ids the solver's dialogs have always used.
enum : int
{
    IDC_CALC_UNBALANCED_LIST = 3350,
    IDC_CALC_TIME_SECONDS = 3407,
    IDC_CALC_TIME_MESSAGE = 3437,
    IDC_CALC_MAX_SECONDS = 3313,
    IDC_CALC_ENABLE_FRICTION = 3140,
    IDC_CALC_CHECK_CONVERGENCE = 3066,
    IDC_CALC_CHECK_STABILITY = 3434,
    IDC_CALC_MIN_MAX = 3430,
    IDC_CALC_CLEAR_COMPRESSIVE = 3061,
    IDC_CALC_GEAR_MOVEMENT = 3316,
    IDC_CALC_PIXEL_MOVEMENT = 3324,
    IDC_CALC_SMART_DISTRIBUTION = 3425,
    IDC_CALC_DEBUG_START = 3072,
    IDC_CALC_DEBUG_STOP = 3073,
    IDC_CALC_DEBUG_TEXT = 3454,
    IDC_CALC_DEBUG_CSV = 3433,
};

// "Calculation Options": ends with wxID_OK only after CCalcOptions::OnClose agreed.
class CCalcOptionsDialog : public wxDialog
{
public:
    CCalcOptionsDialog(wxWindow* pParent, CCalcOptions& options);

    wxWindow* GetControl(int iId) const { return FindWindow(iId); }
    // Close, as its button does.
    void OnCloseButton();

private:
    void ReadControls();
    void UpdateEnabling();

    CCalcOptions& m_options;
};

// "Unbalanced Forces": the report's text, its heading and one list row per line; Help opens
// the report's page, which is the frame's current help page while the dialog is up.
class CUnbalancedForcesDialog : public wxDialog
{
public:
    CUnbalancedForcesDialog(wxWindow* pParent, const CSolverReport& report);
    ~CUnbalancedForcesDialog() override;

    wxListBox* GetList() const { return m_pList; }

private:
    wxListBox* m_pList = nullptr;
};

// "Calculation Progress": ends with wxID_OK (Continue) only after CCalcTimeQuestion::OnOK
// agreed; Cancel ends it with wxID_CANCEL.
class CCalcTimeDialog : public wxDialog
{
public:
    CCalcTimeDialog(wxWindow* pParent, CCalcTimeQuestion& question);

    wxTextCtrl* GetSecondsBox() const { return m_pSeconds; }
    // Continue, as its button does.
    void OnContinue();

private:
    CCalcTimeQuestion& m_question;
    wxTextCtrl* m_pSeconds = nullptr;
};
