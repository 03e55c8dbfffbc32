// Rope segments left pushing carry nothing, and forces too small to matter are zero.
#include "forces/CalcForces.h"

#include "document/ToskerDoc.h"
#include "forces/SolverDebugWriter.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"

#include <cmath>

// A negative tension means that a segment pushes, which a rope cannot do. Only ropes are touched;
// the links between other gear keep their compression.
void CCalcForces::ZeroCompressedConnections()
{
    SOLVER_DEBUG_LINE("Zeroing connections in compression");
    for (int i = 0; m_pDoc && i < m_pDoc->GetToolCount(); ++i)
        if (CTool* pTool = m_pDoc->GetTool(i); pTool && pTool->IsRope())
            if (CRope* pRope = dynamic_cast<CRope*>(pTool->GetRopeOrDotsRope()))
                pRope->ClampNegativeTensions();
}

void CCalcForces::SetNearZeroForcesToZero()
{
    // With a precision of 0.001 the tolerance is 0.02: a tension of 0.015 or -0.015 becomes zero,
    // while 0.02 itself stays because the comparison is strict.
    const double dTolerance = 20 * m_dPrecisionConstant;
    SOLVER_DEBUG_LINE(wxString::Format("Setting forces < %0.8f to zero", dTolerance));
    for (int i = 0; m_pDoc && i < m_pDoc->GetToolCount(); ++i)
    {
        CTool* pTool = m_pDoc->GetTool(i);
        if (!pTool)
            continue;
        if (CRope* pRope = dynamic_cast<CRope*>(pTool))
        {
            // The count of places is capped at the array's size, and places without a tool are
            // passed over.
            for (int p = 0; p < pRope->m_iToolsOnRope && p < MAX_TOOLS_ON_ROPE; ++p)
                if (pRope->m_aRopeConnection[p].m_pTool &&
                    std::fabs(pRope->m_aRopeConnection[p].m_dTension) < dTolerance)
                    pRope->m_aRopeConnection[p].m_dTension = 0;
        }
        else
            pTool->ApplyLinkForceTolerance(dTolerance);
    }
    // Written once after the whole pass, so the row shows the forces with the small ones already
    // removed.
    WriteSolverCsvRow(*this, false, "Set near zero to zero");
}
