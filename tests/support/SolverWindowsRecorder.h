#pragma once
// The solver's windows for a test: installed while it lives, each request counted, answered by
// the test's script when it gives one and otherwise as with no window at all.
#include "forces/CalcOptions.h"
#include "forces/HeadlessSolverWindows.h"
#include "forces/SolverMessages.h"

#include <functional>
#include <vector>

namespace kvtest {

class SolverWindowsRecorder : public CSolverWindows
{
public:
    SolverWindowsRecorder() : m_pPrevious(SetSolverWindows(this)) {}
    ~SolverWindowsRecorder() override { SetSolverWindows(m_pPrevious); }
    SolverWindowsRecorder(const SolverWindowsRecorder&) = delete;
    SolverWindowsRecorder& operator=(const SolverWindowsRecorder&) = delete;

    // The options window: true for Close (the script calls OnClose as the window does).
    std::function<bool(CCalcOptions&)> fnOptions;
    // The time question, met after OnInitDialog as the window meets it: true for Continue.
    std::function<bool(CCalcTimeQuestion&)> fnTimeQuestion;
    // Reports are kept here when set; otherwise they go to the message facade.
    bool bKeepReports = false;

    int nOptions = 0;
    int nTimeQuestions = 0;
    int nRepaints = 0;
    // Runs at each repaint, to look at what the drawing would show then.
    std::function<void()> fnRepaint;
    std::vector<CSolverReport> reports;

    CalcOptionsEnd ShowCalcOptions(CCalcOptions& options) override
    {
        ++nOptions;
        if (!fnOptions)
            return m_headless.ShowCalcOptions(options);
        return fnOptions(options) ? CalcOptionsEnd::Closed : CalcOptionsEnd::Dismissed;
    }
    void ShowReport(const CSolverReport& report) override
    {
        if (!bKeepReports)
            return m_headless.ShowReport(report);
        reports.push_back(report);
    }
    bool AskTimeQuestion(CCalcTimeQuestion& question) override
    {
        ++nTimeQuestions;
        if (!fnTimeQuestion)
            return m_headless.AskTimeQuestion(question);
        question.OnInitDialog();
        return fnTimeQuestion(question);
    }
    void RepaintWorkspaceNow() override
    {
        ++nRepaints;
        if (fnRepaint)
            fnRepaint();
    }

private:
    CHeadlessSolverWindows m_headless;
    CSolverWindows* m_pPrevious;
};

} // namespace kvtest
