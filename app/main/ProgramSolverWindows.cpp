/*
 * Answers the solver's requests for windows with dialogs over whatever window m_fnParent returns
 * at the moment of the call, and turns a closing button into the answer the solver expects.
 */
#include "app/main/ProgramSolverWindows.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "app/wx/HelpDlg.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/SolverDialogs.h"
#include "items/FrameRequests.h"
#include "forces/SolverMessages.h"
#include "platform/MessageFacade.h"
#include "view/ToskerView.h"


CalcOptionsEnd CProgramSolverWindows::ShowCalcOptions(CCalcOptions& options)
{
    CCalcOptionsDialog dlg(m_fnParent(), options);
    // Any ending other than OK counts as Dismissed.
    return dlg.ShowModal() == wxID_OK ? CalcOptionsEnd::Closed : CalcOptionsEnd::Dismissed;
}

void CProgramSolverWindows::ShowReport(const CSolverReport& report)
{
    if (!report.m_asLines.empty())
    {
        CUnbalancedForcesDialog dlg(m_fnParent(), report);
        dlg.ShowModal();
        return;
    }
    // Only reports without lines get here; with no main frame to ask, the help dialog is made
    // directly below, so the text is still shown.
    if (GetMainFrame())
    {
        GetFrameRequests().ShowHelpDialog(report.m_sTitle, report.m_sText, report.m_sHelpPage, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CHelpDlg dlg(m_fnParent());
    dlg.SetText(report.m_sTitle, report.m_sText, report.m_sHelpPage);
    dlg.ShowModal();
}

bool CProgramSolverWindows::AskTimeQuestion(CCalcTimeQuestion& question)
{
    CCalcTimeDialog dlg(m_fnParent(), question);
    return dlg.ShowModal() == wxID_OK;
}

void CProgramSolverWindows::RepaintWorkspaceNow()
{
    if (CToskerView* pView = GetView())
    {
        // Marking comes first, since an update paints only what is already invalid.
        pView->Invalidate();
        pView->UpdateWindowNow();
    }
}
