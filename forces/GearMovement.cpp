// Gear that hangs free slides sideways while horizontal forces are considered: one step per
// iteration for each linked group, growing while the net horizontal force keeps its direction and
// reversed and halved when it turns, so that the group closes in on its balance point from both
// sides. The ropes then take their new contact points for the next iteration.
#include "forces/CalcForces.h"

#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "items/RopeOperations.h"
#include "items/Tool.h"

#include <algorithm>

namespace
{

// The rounded whole unit that decides whether the view needs a redraw.
int WholeX(const CTool& tool) { return CToskerMath::ToInt(CToskerMath::Round(tool.m_ptPosition.m_dX, 1.0)); }

} // namespace

bool CCalcForces::MoveGear(CTool* pTool, GroupWalk* pGroup)
{
    if (!pTool && PostMsg(false, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
        return false;
    WriteMoveGearEntryLines(pTool);
    if (!IsHorizontal() || !m_bEnableGearMovement || !m_pDoc)
        return false;

    const int iCount = m_pDoc->GetToolCount();
    int iLocked = 0;
    {
        CTool::ToolMarks& counted = FreshMarks(MARKS_MOVE_LOCKED, iCount);
        pTool->RecurseLinkedTools(0, 0, &counted, 0, &iLocked);
        // Locked gear stays where the user put it until the user agreed to its moving.
        if (iLocked > 0 && !m_bUnlockAllowed)
            return false;
    }

    double dLeft = 0;
    double dRight = 0;
    if (pGroup)
    {
        double& dUp = pGroup->aSums[0];
        double& dDown = pGroup->aSums[1];
        GetGroupNetForce(*pGroup->pMembers, &dUp, &dDown, &dLeft, &dRight, nullptr, nullptr, pGroup->pPlaces);
        pGroup->aSums[2] = dLeft;
        pGroup->aSums[3] = dRight;
        pGroup->bSumsKept = iLocked == 0 && !IsDebugLineWanted();
    }
    else
        GetLinkedNetForce(pTool, nullptr, nullptr, &dLeft, &dRight);
    const double dNHF = dLeft + dRight;
    SOLVER_DEBUG_LINE(wxString::Format("    %s (linked group) H net force is %10.20f.", pTool->GetName(true), dNHF));

    const bool bMovable = !(pGroup ? pGroup->bAnchored : pTool->IsAnchored(&FreshMarks(MARKS_MOVE_ANCHORED, iCount)));
    if (!bMovable)
        SOLVER_DEBUG_LINE("    Will not move anchored gear");

    if (pTool->m_dMoveMark == static_cast<double>(m_iIteration))
    {
        SOLVER_DEBUG_LINE(wxString::Format("    %s has already moved on iteration %d. Skipping.", pTool->GetName(true),
                                           m_iIteration));
        // The rule is made only when written: its text is converted on every call.
        if (IsDebugLineWanted())
            WriteDebugLine("-", 2);
        return false;
    }
    if (!bMovable || dNHF == 0.0)
    {
        if (IsDebugLineWanted())
            WriteDebugLine("-", 2);
        return false;
    }

    const double p = pTool->m_dMoveStep;
    SOLVER_DEBUG_LINE(wxString::Format("    Acceleration: Last move was %f, NHF is %f.", p, dNHF));
    double m = p;
    if ((dNHF > 0 && p < 0) || (dNHF < 0 && p > 0))
    {
        m = -(p * 0.5);
        pTool->m_bMoveFlag = true;
        SOLVER_DEBUG_LINE("      Negated and halved movement.");
    }
    else if (!pTool->m_bMoveFlag)
    {
        m = p * GROWTH_FACTOR;
        SOLVER_DEBUG_LINE("      Increased movement by 1.9.");
    }
    else
    {
        // The step after a reversal keeps its size once before it grows again.
        pTool->m_bMoveFlag = false;
        SOLVER_DEBUG_LINE("      Did not change movement amount.");
    }
    SOLVER_DEBUG_LINE(wxString::Format("    Acceleration movement is now %0.20f.", m));
    const int xBefore = WholeX(*pTool);

    pTool->m_ptPosition.Offset(m, 0);
    CTool::ToolMarks& group = FreshMarks(MARKS_MOVE_GROUP, iCount);
    // The walk marks each member once; its places, in list order, are the marked ones.
    m_aMovedPlaces.clear();
    pTool->RecurseLinkedTools(m, 0, &group, 2, nullptr, &m_aMovedPlaces);
    std::sort(m_aMovedPlaces.begin(), m_aMovedPlaces.end());
    m_aMovedPlaces.erase(std::unique(m_aMovedPlaces.begin(), m_aMovedPlaces.end()), m_aMovedPlaces.end());

    for (const int k : m_aMovedPlaces)
    {
        if (k >= iCount || !group[k])
            continue;
        CTool* pShifted = m_pDoc->GetTool(k);
        if (!pShifted && PostMsg(false, "pShiftedTool is null.", "pShiftedTool is null.", POSTMSG_BETA, "", true))
            return false;
        pShifted->m_dMoveStep = m;
        pShifted->m_dMoveMark = m_iIteration;
        SOLVER_DEBUG_LINE(wxString::Format("    Marked %s as having been moved %f on iteration %d",
                                           pShifted->GetName(true), m, m_iIteration));
    }
    m_bPositionsChanged = true;

    const bool bRedraw = WholeX(*pTool) != xBefore;
    WriteMovedGearLines(pTool, m, bRedraw);
    return bRedraw;
}

void CCalcForces::MoveRopes()
{
    if (!IsHorizontal() || !m_pDoc)
        return;
    SOLVER_DEBUG_HEADING("In MoveRopes()", 2, '-');
    int j = 0;
    for (int i = 0; i < m_pDoc->GetToolCount(); ++i)
    {
        CTool* pTool = m_pDoc->GetTool(i);
        if (!pTool || !pTool->IsRope() || pTool->IsHose())
            continue;
        CTool* pRopeItem = pTool->GetRopeOrDotsRope();
        CRope* pRope = pRopeItem ? pRopeItem->AsRopeItem() : nullptr;
        if (!pRope && PostMsg(false, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
            return;
        // Through the rope kinds' table, as every other road to a rope's geometry goes.
        if (CRopeOperations* pOps = GetRopeOperations())
            pOps->CalculateConnectionPoints(pRope);
        else
            pRope->CalculateConnectionPoints();
        SOLVER_DEBUG_LINE(wxString::Format("Moving rope #%d (tool #%d):", j, m_pDoc->GetIndexFromID(pRope->m_lID, true, false)));
        ++j;
    }
}

