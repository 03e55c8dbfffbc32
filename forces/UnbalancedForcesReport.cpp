// The report of a system that cannot balance: the weighted items that would move, and which way.
#include "forces/CalcForces.h"

#include "document/ToskerDoc.h"
#include "forces/SolverMessages.h"
#include "forces/SolverWindows.h"
#include "foundation/FrameOptions.h"
#include "foundation/ToskerMath.h"
#include "items/FrameRequests.h"
#include "items/Tool.h"

namespace
{

// Used for both the report's lines and the selection, so the items listed are the ones shown
// selected. Weightless gear is left out even when it has a direction, and so is an item whose
// direction is neither 'D' nor 'U'.
bool WouldMove(const CTool* pTool)
{
    return pTool && pTool->m_dWeight > 0 && (pTool->m_iMoveDirection == 'D' || pTool->m_iMoveDirection == 'U');
}

} // namespace

// Joins the lines with a newline between them and none at the end; the text is empty when no item
// would move.
wxString CCalcForces::GetUnbalancedText()
{
    wxString sText;
    for (const wxString& sLine : GetUnbalancedLines())
        sText += (sText.empty() ? "" : "\n") + sLine;
    return sText;
}

std::vector<wxString> CCalcForces::GetUnbalancedLines()
{
    std::vector<wxString> asLines;
    // The document is tested in the loop condition, so without one the list comes back empty.
    for (int i = 0; m_pDoc && i < m_pDoc->GetToolCount(); ++i)
    {
        const CTool* pTool = m_pDoc->GetTool(i);
        if (!WouldMove(pTool))
            continue;
        const wxString sWeight =
            CToskerMath::FormatForce(pTool->m_dWeight, m_pOptions ? m_pOptions->m_iForceDisplayUnits : 0, true, true);
        asLines.push_back(wxString::Format("%s weighing %s will move%s.", pTool->GetName(true), sWeight,
                                           pTool->m_iMoveDirection == 'D' ? " down" : " up"));
    }
    return asLines;
}

void CCalcForces::ShowUnbalancedForces()
{
    if (!m_pDoc)
        return;
    // The old selection is dropped first, so that afterwards only the moving items are selected.
    m_pDoc->SelectAllTools(false, false);
    CSolverReport report;
    report.m_sTitle = "Unbalanced Forces";
    report.m_sHelpPage = "forces_unbalanced.php";
    report.m_asLines = GetUnbalancedLines();
    for (int i = 0; i < m_pDoc->GetToolCount(); ++i)
        if (CTool* pTool = m_pDoc->GetTool(i); WouldMove(pTool))
            pTool->SetSelected(true);
    // Sent before the report because that is modal: control does not come back here until the user
    // closes it.
    if (m_pOptions)
    {
        GetFrameRequests().SetCalculatingForces(false);
        GetFrameRequests().ClearStatusBarText(false);
    }
    const CTimerHold hold(m_Timer);
    // The system can be unbalanced without any weighted item having a direction. The report then
    // has no list or heading, and no repaint is needed as nothing was selected.
    if (report.m_asLines.empty())
        report.m_sText = "This system cannot be solved because it is not balanced. Click the Help button for details.";
    else
    {
        // The listed items show selected behind the report.
        m_pDoc->SetModifiedFlag(true);
        GetSolverWindows().RepaintWorkspaceNow();
        report.m_sText = "This system cannot be solved because it is not balanced. Click the Help button for more "
                         "information.";
        report.m_sListHeading = "It appears that:";
    }
    ShowSolverReport(report);
}
