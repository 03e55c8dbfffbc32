// The solver's windows where there are none, and the install point of the real ones.
#include "forces/HeadlessSolverWindows.h"

#include "forces/SolverMessages.h"
#include "platform/MessageFacade.h"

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
    static CHeadlessSolverWindows headless;
    return g_pInstalled ? *g_pInstalled : headless;
}

void SetSolverWindows(CSolverWindows* pWindows) { g_pInstalled = pWindows; }
