// The second pass of an iteration: every gear item shares its net force out over its links and
// the rope segments inside its linked group, so that an imbalance travels toward what can hold it.
#include "forces/CalcForces.h"

#include "document/ToskerDoc.h"
#include "forces/SolverRopeAccess.h"
#include "foundation/FailureReport.h"
#include "items/Tool.h"

#include <algorithm>

namespace
{

// The signed share of a segment leaving at angle A: vertical shares go to segments that rise or
// fall, horizontal ones to segments that run left or right.
double VerticalPart(double dAngle, double dShare)
{
    if (dAngle == 90 || dAngle == 270)
        return 0;
    return dAngle < 90 || dAngle > 270 ? dShare : -dShare;
}

double HorizontalPart(double dAngle, double dShare)
{
    if (dAngle == 0 || dAngle == 180)
        return 0;
    return dAngle > 180 ? dShare : -dShare;
}

} // namespace

bool CCalcForces::BalanceGearToGearAll()
{
    SOLVER_DEBUG_HEADING(wxString::Format("Balance Gear To Gear All (Test #%d, It #%d, Total Its %d)", m_iTestCount,
                                          m_iIteration, m_iTotalIterations),
                         0, '=');
    bool bResult = true;
    for (int i = 0; m_pDoc && i < m_pDoc->GetToolCount(); ++i)
    {
        if (m_bTestingAborted)
            return bResult;
        CTool* pTool = m_pDoc->GetTool(i);
        if (!pTool)
            continue;
        SOLVER_DEBUG_LINE(wxString::Format("Tool #%d (%s):", i, pTool->GetName(true)));
        if (pTool->IsUnconnected())
        {
            SOLVER_DEBUG_LINE("  Skipping balancing of orphaned tool");
            continue;
        }
        if (pTool->IsRope())
        {
            SOLVER_DEBUG_LINE("  Skipping balancing of rope/webbing");
            continue;
        }
        const bool bPuller = IsPullingOrReleasing(pTool);
        if (pTool->m_bIsAnchor && !bPuller)
        {
            SOLVER_DEBUG_LINE("  Skipping balancing of (non-pulling) anchor");
            continue;
        }
        double dUp = 0;
        double dDown = 0;
        double dLeft = 0;
        double dRight = 0;
        GetNetForce(pTool, &dUp, &dDown, &dLeft, &dRight);
        WriteToolForceLines(pTool, dUp, dDown);
        // A pulling anchor keeps its forces and does not hold the pass up.
        if (pTool->m_bIsAnchor)
            continue;
        if (!DistributeGearToGear(pTool, dUp, dDown, dLeft, dRight))
        {
            SOLVER_DEBUG_LINE("   Item is not balanced.");
            bResult = false;
        }
    }
    if (IsHorizontal())
        MoveRopes();
    SOLVER_DEBUG_LINE(wxString::Format("All Tool Forces are %sbalanced", bResult ? "" : "NOT "));
    return bResult;
}

bool CCalcForces::DistributeGearToGear(CTool* pTool, double dUp, double dDown, double dLeft, double dRight)
{
    if (!pTool && PostMsg(false, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
        return true;
    const double dV = dUp + dDown;
    const double dH = dLeft + dRight;
    WriteGearToGearStartLines(pTool, dV, dH);
    if (dV == 0 && dH == 0)
    {
        SOLVER_DEBUG_LINE("    Skip distribution: Net H and V-force exactly zero.");
        return true;
    }
    const bool bBalancedV = GetEqual(-dUp, dDown);
    const bool bBalancedH = GetEqual(-dLeft, dRight);

    RopeSegGroupInfo (&aSegs)[MAX_ROPE_SEG_GROUP_INFO] = m_aGearPassSegs;
    // An item in no rope has no internal segment, and its group need not be walked to find none.
    // Otherwise the group's marks go into a list kept for the calculation, not one allocated.
    int n = 0;
    if (std::any_of(std::begin(pTool->m_alRopedTo), std::end(pTool->m_alRopedTo), [](int lID) { return lID > 0; }))
    {
        CTool::ToolMarks* pMembers = nullptr;
        if (pTool->m_pDoc)
        {
            pMembers = &FreshMarks(MARKS_GEAR_PASS_GROUP, pTool->m_pDoc->GetToolCount());
            pTool->FindLinkedTools(pMembers, true);
        }
        n = std::max(pTool->GetRopeSegmentGroupCount(aSegs, true, pMembers), 0);
    }
    int w = 0;
    for (const CLinkspot& ls : pTool->m_oLinkspots.m_aLinkspot)
        w += std::clamp(ls.m_iLinkCount, 0, MAX_LINKS_PER_LINKSPOT);
    SOLVER_DEBUG_LINE(wxString::Format("      There are %d total gear connections.", w));
    if (w == 0 && n <= 0)
    {
        SOLVER_DEBUG_LINE("      Aborting. No gear connections or internal rope segments.");
        return true;
    }
    const double sV = dV / (w + n);
    const double sH = dH / (w + n);
    const bool bHorizontal = IsHorizontal();

    for (int k = 0; k < MAX_LINKSPOTS_PER_TOOL; ++k)
    {
        CLinkspot& ls = pTool->m_oLinkspots.m_aLinkspot[k];
        for (int j = 0; j < ls.m_iLinkCount && j < MAX_LINKS_PER_LINKSPOT; ++j)
        {
            CTool* pOther = pTool->GetLinkedTool(k, j);
            if (!pOther)
                continue;
            int iOtherSpot = -1;
            int iOtherLink = -1;
            // A link the partner does not hold back takes no share: only one end would change.
            if (!pOther->m_oLinkspots.GetLinkNumbersFromToolID(pTool->m_lID, &iOtherSpot, &iOtherLink) ||
                iOtherSpot < 0 || iOtherLink < 0)
            {
                PostAssertion("ASSERT() failed.");
                continue;
            }
            CLink& mine = ls.m_aLink[j];
            CLink& theirs = pOther->m_oLinkspots.m_aLinkspot[iOtherSpot].m_aLink[iOtherLink];
            WriteLinkShareLines(pTool, pOther, sV, sH);
            mine.m_dForceV -= sV;
            theirs.m_dForceV += sV;
            if (bHorizontal)
            {
                mine.m_dForceH -= sH;
                theirs.m_dForceH += sH;
            }
        }
    }

    SOLVER_DEBUG_LINE(wxString::Format("      There are %d internal rope segments.", n));
    for (int s = 0; s < n; ++s)
    {
        CRope* pRope = aSegs[s].m_pRope;
        if (!pRope && PostMsg(false, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
            break;
        const int iSeg = aSegs[s].m_iSegment;
        if (!solver::IsSegment(pRope, iSeg))
            continue;
        if (!CToskerDoc::IsForceRelevantTool(pRope))
            PostAssertion("ASSERT() failed.");
        const double dAngle = aSegs[s].m_dSegmentAngle;
        const double dAddV = VerticalPart(dAngle, sV);
        const double dAddH = HorizontalPart(dAngle, sH);
        double& dTension = solver::Tension(pRope, iSeg);
        const double dOld = dTension;
        dTension += dAddV + dAddH;
        WriteInternalSegmentLines(iSeg, dOld, dAddV, dAddH, dTension);
    }
    WriteAlreadyBalancedLines(pTool, bBalancedV, bBalancedH);
    return bBalancedV && bBalancedH;
}
