// The puller's maximum after a calculation: a puller at its maximum is pointed out, and a solved
// system that needs more of the puller than it can give is not a solution. The user learns what
// the puller would need rather than seeing forces it cannot hold.
#include "forces/CalcForces.h"

#include "document/ToskerDoc.h"
#include "forces/SolverMessages.h"
#include "foundation/FrameOptions.h"
#include "foundation/ToskerMath.h"
#include "items/Tool.h"

#include <cmath>

namespace
{

// The one pulling or releasing item, also when stability testing did not take it.
CTool* OnlyPuller(CToskerDoc* pDoc)
{
    return pDoc && pDoc->GetPullerCount() == 1 ? pDoc->GetFirstPuller() : nullptr;
}

} // namespace

bool CCalcForces::PullerExceedsMaximum()
{
    m_dPullerNeededForce = -1.0;
    CTool* pPuller = m_pPullingTool ? m_pPullingTool : OnlyPuller(m_pDoc);
    if (!pPuller || m_bTestingAborted)
        return false;
    const double dForce = std::fabs(GetNetForce(pPuller));
    if (dForce <= pPuller->m_dPullersMaxForce || GetEqual(dForce, pPuller->m_dPullersMaxForce))
        return false;
    m_dPullerNeededForce = dForce;
    return true;
}

void CCalcForces::ShowPullerMaximum(bool bSolved, bool bExceeded)
{
    if (m_bTestingAborted || !m_pDoc)
        return;
    // Without stability testing only a puller that falls short is pointed out.
    CTool* pPuller = m_pPullingTool ? m_pPullingTool : (bExceeded ? OnlyPuller(m_pDoc) : nullptr);
    if (!pPuller)
        return;
    const double dMax = pPuller->m_dPullersMaxForce;
    const double dForce = std::fabs(GetNetForce(pPuller));
    if (!bExceeded && dForce < dMax && !GetEqual(dForce, dMax))
        return;
    m_pDoc->SelectAllTools(false, false);
    pPuller->SetSelected(true);
    const int iUnits = m_pOptions ? m_pOptions->m_iForceDisplayUnits : CToskerMath::GetDisplayUnits();
    CSolverReport report = MakePullerMaximumReport(*pPuller, bSolved && !bExceeded, iUnits);
    if (bExceeded && m_dPullerNeededForce > 0)
        report.m_sText +=
            wxString::Format("\n\nIt would need %s.", CToskerMath::FormatForce(m_dPullerNeededForce, iUnits, true, true));
    const CTimerHold hold(m_Timer);
    ShowSolverReport(report);
}
