// The solver's windows where there are none, and the install point of the real ones.
#include "forces/HeadlessSolverWindows.h"

#include "forces/SolverMessages.h"
#include "platform/MessageFacade.h"

#include <cstdio>
#include <cstdlib>

namespace
{

CSolverWindows* g_pInstalled = nullptr;

} // namespace

CalcOptionsEnd CHeadlessSolverWindows::ShowCalcOptions(CCalcOptions&) { return CalcOptionsEnd::NotAsked; }

void CHeadlessSolverWindows::ShowReport(const CSolverReport& report)
{
    KvMessageBox(report.GetPlainText(), MB_OK | MB_ICONINFORMATION, report.m_sTitle);
}

bool CHeadlessSolverWindows::AskTimeQuestion(CCalcTimeQuestion& question)
{
    return KvMessageBox(question.m_sMessage, MB_OKCANCEL) != IDCANCEL;
}

void CHeadlessSolverWindows::RepaintWorkspaceNow() {}

CSolverWindows& GetSolverWindows()
{
    if (!g_pInstalled)
    {
        std::fputs("Kelvane: the solver asked the windows for something before any solver windows were installed.\n",
                   stderr);
        std::abort();
    }
    return *g_pInstalled;
}

CSolverWindows* FindSolverWindows() { return g_pInstalled; }

CSolverWindows* SetSolverWindows(CSolverWindows* pWindows)
{
    CSolverWindows* pPrevious = g_pInstalled;
    g_pInstalled = pWindows;
    return pPrevious;
}
