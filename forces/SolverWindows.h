#pragma once
// What the solver asks of the windows: the Calculation Options of a debug run, the reports that
// come with a help page (for an unbalanced system also the list of the items that would move),
// the time question with its box of seconds, and a repaint of the workspace in the middle of a
// calculation. The program installs its windows before its frame exists; a process without windows
// (kvtool, benchmarks, plain tests) installs CHeadlessSolverWindows. One that asks before
// installing either is wired wrongly and stops with a message.
class CCalcOptions;
class CCalcTimeQuestion;
struct CSolverReport;

// How the Calculation Options ended.
enum class CalcOptionsEnd
{
    Closed,    // Close, after CCalcOptions::OnClose agreed: the choices are stored and taken
    Dismissed, // any other end: the debug run stops
    NotAsked,  // no window to ask: the run goes on with the stored settings and writes no output
};

class CSolverWindows
{
public:
    virtual ~CSolverWindows() = default;
    // Shows the options modally: fills the controls from the fields, follows the enabling rules,
    // calls OnClose on Close and ends only when that agrees.
    virtual CalcOptionsEnd ShowCalcOptions(CCalcOptions& options) = 0;
    // Shows a report modally; its Help opens the report's page.
    virtual void ShowReport(const CSolverReport& report) = 0;
    // Asks after the interval: true for Continue (after OnOK agreed), false for Cancel.
    virtual bool AskTimeQuestion(CCalcTimeQuestion& question) = 0;
    // Draws the workspace again now, before returning, so that the user sees gear move during a
    // calculation and the drawing behind a box is the one the box speaks of. The calculation runs
    // on the window's thread: a repaint merely asked for would wait until it ends.
    virtual void RepaintWorkspaceNow() = 0;
};

// The installed windows; a process that installed none stops here with a message.
CSolverWindows& GetSolverWindows();
// The installed windows, null when none are.
CSolverWindows* FindSolverWindows();
// Installs pWindows (null removes them) and answers the ones installed before.
CSolverWindows* SetSolverWindows(CSolverWindows* pWindows);
