// The solver's windows where there are none, and the install point of the real ones.
#include "forces/HeadlessSolverWindows.h"

#include "forces/SolverMessages.h"
#include "platform/MessageFacade.h"
#include "foundation/InstalledRequests.h"

namespace
{

// The one slot behind the three functions at the end: SetSolverWindows fills it, the other two
// read it.
CInstalledRequests<CSolverWindows> g_installed;

} // namespace

CalcOptionsEnd CHeadlessSolverWindows::ShowCalcOptions(CCalcOptions&) { return CalcOptionsEnd::NotAsked; }

void CHeadlessSolverWindows::ShowReport(const CSolverReport& report)
{
    KvMessageBox(report.GetPlainText(), MB_OK | MB_ICONINFORMATION, report.m_sTitle);
}

bool CHeadlessSolverWindows::AskTimeQuestion(CCalcTimeQuestion& question)
{
    // Every answer other than IDCANCEL comes back as true, so a new button added to this box would
    // count as agreement.
    return KvMessageBox(question.m_sMessage, MB_OKCANCEL) != IDCANCEL;
}

void CHeadlessSolverWindows::RepaintWorkspaceNow() {}

// Hands back a reference, so callers have no null to test, unlike with FindSolverWindows; the text
// covers a request made before SetSolverWindows.
CSolverWindows& GetSolverWindows()
{
    return g_installed.Get(
        "Kelvane: the solver asked the windows for something before any solver windows were installed.\n");
}

CSolverWindows* FindSolverWindows() { return g_installed.Find(); }

CSolverWindows* SetSolverWindows(CSolverWindows* pWindows) { return g_installed.Set(pWindows); }
