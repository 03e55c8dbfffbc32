// The report of a system that cannot balance: the weighted items that would move, and which way.
#include "forces/CalcForces.h"

#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "foundation/ToskerMath.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"

wxString CCalcForces::GetUnbalancedText()
{
    wxString sText;
    for (int i = 0; m_pDoc && i < m_pDoc->GetToolCount(); ++i)
    {
        const CTool* pTool = m_pDoc->GetTool(i);
        if (!pTool || pTool->m_dWeight <= 0 || (pTool->m_iMoveDirection != 'D' && pTool->m_iMoveDirection != 'U'))
            continue;
        const wxString sWeight =
            CToskerMath::FormatForce(pTool->m_dWeight, m_pFrame ? m_pFrame->m_iForceDisplayUnits : 0, true, true);
        if (!sText.empty())
            sText += "\n";
        sText += wxString::Format("%s weighing %s will move%s.", pTool->GetName(true), sWeight,
                                  pTool->m_iMoveDirection == 'D' ? " down" : " up");
    }
    return sText;
}

void CCalcForces::ShowUnbalancedForces()
{
    if (!m_pDoc)
        return;
    for (int i = 0; i < m_pDoc->GetToolCount(); ++i)
        if (CTool* pTool = m_pDoc->GetTool(i))
            pTool->SetSelected(false, true);
    const wxString sText = GetUnbalancedText();
    for (int i = 0; i < m_pDoc->GetToolCount(); ++i)
    {
        CTool* pTool = m_pDoc->GetTool(i);
        if (pTool && pTool->m_dWeight > 0 && (pTool->m_iMoveDirection == 'D' || pTool->m_iMoveDirection == 'U'))
            pTool->SetSelected(true, false);
    }
    if (m_pFrame)
        m_pFrame->m_bCalculatingForces = 0;
    m_Timer.Pause();
    // The window layer shows the list in its own dialog; here the lines follow the heading.
    if (sText.empty())
        KvMessageBox("This system cannot be solved because it is not balanced. Click the Help button for details.",
                     MB_OK | MB_ICONINFORMATION, "Unbalanced Forces");
    else
    {
        m_pDoc->SetModifiedFlag(true);
        KvMessageBox("This system cannot be solved because it is not balanced. Click the Help button for more "
                     "information.\n\nIt appears that:\n" +
                         sText,
                     MB_OK | MB_ICONINFORMATION, "Unbalanced Forces");
    }
    m_Timer.Start();
}
