#pragma once
// The solver's windows in the program: the Calculation Options, the reports with their Help and
// the time question, each over the main frame window of the moment, and the workspace window's
// immediate repaint.
#include "forces/SolverWindows.h"

#include <functional>

class wxWindow;

class CProgramSolverWindows final : public CSolverWindows
{
public:
    // fnParent: the window the dialogs belong to at the moment they open (the main frame's).
    explicit CProgramSolverWindows(std::function<wxWindow*()> fnParent) : m_fnParent(std::move(fnParent)) {}

    CalcOptionsEnd ShowCalcOptions(CCalcOptions& options) override;
    // A report with lines is the "Unbalanced Forces" list; any other is the frame's help box.
    void ShowReport(const CSolverReport& report) override;
    bool AskTimeQuestion(CCalcTimeQuestion& question) override;
    // The workspace window is invalidated whole and painted before this returns.
    void RepaintWorkspaceNow() override;

private:
    std::function<wxWindow*()> m_fnParent;
};
