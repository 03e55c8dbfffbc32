#pragma once
// What the solver shows the user beyond plain boxes: reports that come with a help page (for an
// unbalanced system also the list of the items that would move), and the time question with its
// box of seconds. They are shown through the solver's windows (forces/SolverWindows.h); without
// them the same texts go through the message facade.
#include <wx/string.h>

#include <vector>

// A report with its title, text and help page; a list report also has its heading and lines.
struct CSolverReport
{
    wxString m_sTitle;
    wxString m_sText;
    wxString m_sHelpPage;
    wxString m_sListHeading;
    std::vector<wxString> m_asLines;

    // The whole report as one text: the text, then the heading and the lines when there are any.
    wxString GetPlainText() const;
};

// Shows the report in the solver's windows.
void ShowSolverReport(const CSolverReport& report);
// A report of a title, a text and a help page.
void ShowSolverHelpMessage(const wxString& sTitle, const wxString& sText, const wxString& sHelpPage);

class CTool;
// The report of a puller whose force came to its maximum pulling force: "reached" in a solved
// system, "exceeded" in one that could not be solved within it; the maximum in the given force
// units, rounded, with the unit.
CSolverReport MakePullerMaximumReport(const CTool& puller, bool bSolved, int iForceDisplayUnits);

// The "Calculation Progress" question: the solver has run for a multiple of its interval. Besides
// Continue and Cancel it offers the interval itself for change.
class CCalcTimeQuestion
{
  public:
    explicit CCalcTimeQuestion(int iSeconds);

    // As the window opens: the seconds box shows the stored interval.
    void OnInitDialog();
    // Continue: true when the window may end. An empty box changes nothing; seconds from 5 to 600
    // are stored; any other text is refused with a message, and the window keeps the focus in the
    // seconds box.
    bool OnOK();

    wxString m_sSeconds;
    wxString m_sMessage;
};

// Asks after iSeconds; true to go on.
bool AskSolverTimeQuestion(int iSeconds);
