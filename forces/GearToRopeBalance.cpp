// The last pass of an iteration: every linked group not held by an anchor puts nine tenths of its
// net force into the rope segments that leave it, in equal signed shares or by each segment's
// stiffness in the direction of the force.
#include "forces/CalcForces.h"

#include "document/ToskerDoc.h"
#include "forces/SolverRopeAccess.h"
#include "foundation/FailureReport.h"
#include "items/GroupPlaces.h"
#include "items/Tool.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace
{

double SignedV(double dAngle, double dShare)
{
    if (dAngle == 90 || dAngle == 270)
        return 0;
    return dAngle < 90 || dAngle > 270 ? dShare : -dShare;
}

double SignedH(double dAngle, double dShare)
{
    if (dAngle == 0 || dAngle == 180)
        return 0;
    return dAngle > 180 ? dShare : -dShare;
}

constexpr double kRadians = std::numbers::pi / 180.0;

} // namespace

double CCalcForces::GetVRopeSegStiffness(CRope* pRope, int iSegment, bool bFromStart)
{
    if (!pRope && PostMsg(false, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return 0;
    if (iSegment < 0)
        return 0;
    const double c = std::cos(solver::SegmentAngle(pRope, iSegment, bFromStart) * kRadians);
    return c * c;
}

double CCalcForces::GetHRopeSegStiffness(CRope* pRope, int iSegment, bool bFromStart)
{
    if (!pRope && PostMsg(false, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return 0;
    if (iSegment < 0)
        return 0;
    const double s = std::sin(solver::SegmentAngle(pRope, iSegment, bFromStart) * kRadians);
    return s * s;
}

// Gear the pass leaves alone: orphans, ropes, anchored gear that cannot pull, and the members of a
// group already distributed. *pbAnchored tells whether an anchor holds the gear, asked only of gear
// that could be balanced.
bool CCalcForces::SkipsGearToRopes(CTool* pTool, bool bPuller, bool bDistributed, int iCount, bool* pbAnchored)
{
    if (pTool->IsUnconnected())
    {
        SOLVER_DEBUG_LINE("  Skipping balancing: tool is an orphan");
        return true;
    }
    if (pTool->IsRope())
    {
        SOLVER_DEBUG_LINE("  Skipping balancing: tool is rope/webbing");
        return true;
    }
    // Whether it hangs from an anchor is asked only of gear that could be balanced.
    *pbAnchored = pTool->IsAnchored(&FreshMarks(MARKS_ROPES_PASS_ANCHORED, iCount));
    if (*pbAnchored && !bPuller)
    {
        SOLVER_DEBUG_LINE("  Skipping balancing: gear is anchored and can't pull");
        if (pTool->m_bIsPuller)
            SOLVER_DEBUG_LINE("    (this is a non-pulling puller)");
        return true;
    }
    if (bDistributed)
    {
        SOLVER_DEBUG_LINE("  Skipping balancing: this tool's forces were already distributed (in a group of "
                          "tools, I think)");
        return true;
    }
    return false;
}

// A pulling puller holds its loaded segment at the forced force; *pbResult turns false while the
// segment was not there yet. False for a puller without a rope.
bool CCalcForces::HoldPullerSegment(CTool* pTool, bool* pbResult)
{
    if (!pTool->m_bPullerSegmentFound)
        PostAssertion("ASSERT() failed.");
    CRope* pRope = pTool->GetRope(0);
    if (!pRope && PostMsg(false, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return false;
    // Without the segment found its number means nothing; the hold waits for it.
    const int iSeg = pTool->m_iPullerLoadedSegmentNumber;
    if (pTool->m_bPullerSegmentFound && solver::IsSegment(pRope, iSeg))
    {
        const double T = solver::Tension(pRope, iSeg);
        const double F = m_dForcedPullerSegForce;
        const bool bHeld = GetEqual(T, F) || (F <= 0 && (T <= 0 || GetEqual(T, 0)));
        if (bHeld)
            SOLVER_DEBUG_LINE(wxString::Format("  Puller's seg already %0.8f. Treat as balanced.", F));
        else
        {
            SOLVER_DEBUG_LINE("   Puller is not balanced.");
            *pbResult = false;
        }
        solver::Tension(pRope, iSeg) = F;
        SOLVER_DEBUG_LINE(wxString::Format("  Set Puller's seg to %0.8f", F));
    }
    return true;
}

bool CCalcForces::BalanceGearToRopesAll()
{
    SOLVER_DEBUG_HEADING(wxString::Format("Balance Gear To Ropes All (Test #%d, It #%d, Total Its %d)", m_iTestCount,
                                          m_iIteration, m_iTotalIterations),
                         0, '=');
    bool bResult = true;
    bool bMoved = false;
    if (!m_pDoc)
        return bResult;
    const int iCount = m_pDoc->GetToolCount();
    std::vector<int> distributed(iCount, 0);
    for (int c = 0; c < iCount; ++c)
    {
        CTool* pTool = m_pDoc->GetTool(c);
        if (!pTool)
            continue;
        SOLVER_DEBUG_LINE(wxString::Format("Tool #%d (%s):", c, pTool->GetName(true)));
        const bool bPuller = IsPullingOrReleasing(pTool);
        bool bAnchored = false;
        if (SkipsGearToRopes(pTool, bPuller, distributed[c] != 0, iCount, &bAnchored))
            continue;

        if (bPuller)
            SOLVER_DEBUG_LINE("    Allowing balancing of a pulling or releasing puller");
        CTool::ToolMarks& members = FreshMarks(MARKS_ROPES_PASS_GROUP, iCount);
        pTool->FindLinkedTools(&members, true);
        m_aGroupPlaces.clear();
        for (int k = 0; k < iCount; ++k)
            if (members[k])
                m_aGroupPlaces.push_back(k);
        GroupWalk groupWalk{&members, bAnchored, &m_aGroupPlaces};
        if (IsHorizontal() && MoveGear(pTool, &groupWalk))
            bMoved = true;

        if (bPuller && m_bForcePullerSeg && !HoldPullerSegment(pTool, &bResult))
            return false;

        double dUp = 0;
        double dDown = 0;
        double dLeft = 0;
        double dRight = 0;
        // The sums MoveGear took still hold unless a puller's segment was set since.
        if (groupWalk.bSumsKept && !(bPuller && m_bForcePullerSeg))
        {
            dUp = groupWalk.aSums[0];
            dDown = groupWalk.aSums[1];
            dLeft = groupWalk.aSums[2];
            dRight = groupWalk.aSums[3];
        }
        else
            GetGroupNetForce(members, &dUp, &dDown, &dLeft, &dRight, nullptr, nullptr, &m_aGroupPlaces);
        WriteGroupForceLines(dUp, dDown, dLeft, dRight);
        if (pTool->m_bIsAnchor)
        {
            if (!bPuller)
                PostAssertion("ASSERT() failed.");
            SOLVER_DEBUG_LINE("   Not distributing anchored item (puller)");
            continue;
        }
        RopeSegGroupInfo (&aSegs)[MAX_ROPE_SEG_GROUP_INFO] = m_aRopesPassSegs;
        const int n = pTool->GetRopeSegmentGroupCount(aSegs, false, &members, &m_aGroupPlaces);
        SOLVER_DEBUG_LINE(wxString::Format("  There are %d segments in this group:", n));
        if (!DistributeGearToRopes(pTool, aSegs, n, dUp, dDown, dLeft, dRight, &groupWalk))
        {
            SOLVER_DEBUG_LINE("   Item is not balanced.");
            bResult = false;
        }
        SOLVER_DEBUG_LINE("  Flagging members of this group as distributed:");
        for (const int k : m_aGroupPlaces)
        {
            distributed[k] = 1;
            if (IsDebugLineWanted())
                if (const CTool* pMember = m_pDoc->GetTool(k))
                    WriteDebugLine("    Flagged " + pMember->GetName(true));
        }
    }
    if (IsHorizontal())
    {
        MoveRopes();
        if (bMoved)
            RedrawDuringCalc();
    }
    SOLVER_DEBUG_LINE(wxString::Format("Tool Forces are %sbalanced", bResult ? "" : "NOT "));
    return bResult;
}

// Marks the members of the group with the way it would move, for the report of an unbalanced
// system; false for a member that is missing.
bool CCalcForces::MarkGroupMoveDirection(CTool* pTool, double dUp, double dDown, const GroupWalk* pGroup)
{
    const double dV = dUp + dDown;
    const int iCount = m_pDoc ? m_pDoc->GetToolCount() : 0;
    int iMark = 0;
    if (!(pGroup ? pGroup->bAnchored : pTool->IsAnchored(&FreshMarks(MARKS_SHARE_ANCHORED, iCount))) &&
        !GetEqual(-dUp, dDown))
        iMark = dV > 0 ? 'D' : 'U';
    const CTool::ToolMarks* pMembers = pGroup ? pGroup->pMembers : nullptr;
    if (!pMembers)
    {
        CTool::ToolMarks& walked = FreshMarks(MARKS_SHARE_GROUP, iCount);
        pTool->FindLinkedTools(&walked, true);
        pMembers = &walked;
    }
    const CTool::ToolMarks& group = *pMembers;
    return ForEachGroupPlace(group, pGroup ? pGroup->pPlaces : nullptr, [&](int k) {
        CTool* pMember = m_pDoc->GetTool(k);
        if (!pMember && PostMsg(false, "pLinkedTool is null.", "pLinkedTool is null.", POSTMSG_BETA, "", true))
            return false;
        pMember->m_iMoveDirection = iMark;
        return true;
    });
}

// The equal shares: each segment takes its part of the forces the smart distribution does not
// share out; false for a segment without its rope.
bool CCalcForces::AddEqualShares(RopeSegGroupInfo* pSegs, int iSegCount, bool bSmartV, bool bSmartH, double v, double h)
{
    for (int j = 0; j < iSegCount; ++j)
    {
        CRope* pRope = pSegs[j].m_pRope;
        if (!pRope && PostMsg(false, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
            return false;
        const int iSeg = pSegs[j].m_iSegment;
        if ((bSmartV && bSmartH) || !solver::IsSegment(pRope, iSeg))
            continue;
        const double A = pSegs[j].m_dSegmentAngle;
        const double dAddV = bSmartV ? 0 : SignedV(A, v);
        const double dAddH = bSmartH ? 0 : SignedH(A, h);
        double& T = solver::Tension(pRope, iSeg);
        const double dOld = T;
        T += dAddV + dAddH;
        WriteDumbShareLines(bSmartV, bSmartH, iSeg, dOld, dAddV, dAddH, T);
    }
    return true;
}

// The smart shares: each segment takes the part of the force its stiffness in that direction
// gives it.
void CCalcForces::AddSmartShares(RopeSegGroupInfo* pSegs, int iSegCount, bool bSmartV, bool bSmartHTakesTension,
                                 double v, double h)
{
    double SV = 0;
    double SH = 0;
    for (int j = 0; j < iSegCount; ++j)
    {
        SV += pSegs[j].m_dVStiffness;
        SH += pSegs[j].m_dHStiffness;
    }
    const double FV = v * iSegCount;
    const double FH = h * iSegCount;
    WriteStiffnessLines(pSegs, iSegCount, SV, SH, FV, FH);
    for (int j = 0; j < iSegCount; ++j)
    {
        CRope* pRope = pSegs[j].m_pRope;
        if (!solver::IsSegment(pRope, pSegs[j].m_iSegment))
            continue;
        const double A = pSegs[j].m_dSegmentAngle;
        double& T = solver::Tension(pRope, pSegs[j].m_iSegment);
        // With every segment level (or every segment plumb) no segment can take a share in
        // that direction: nothing is added rather than 0 / 0.
        if (bSmartV && SV > 0)
        {
            const double dShare = pSegs[j].m_dVStiffness / SV;
            const double K = dShare * FV;
            const double L = SignedV(A, K);
            const double c = std::fabs(std::cos(A * kRadians));
            const double dChange = c == 0 ? 0 : L / c;
            const double dBefore = T;
            T += dChange;
            WriteSmartShareLines(true, j, pSegs[j], {dBefore, dShare, FV, K, L, c, dChange, T});
        }
        if (bSmartHTakesTension && SH > 0)
        {
            const double dShare = pSegs[j].m_dHStiffness / SH;
            const double K = dShare * FH;
            const double L = SignedH(A, K);
            const double s = std::fabs(std::sin(A * kRadians));
            const double dChange = s == 0 ? 0 : L / s;
            const double dBefore = T;
            T += dChange;
            WriteSmartShareLines(false, j, pSegs[j], {dBefore, dShare, FH, K, L, s, dChange, T});
        }
    }
}

bool CCalcForces::DistributeGearToRopes(CTool* pTool, RopeSegGroupInfo* pSegs, int iSegCount, double dUp, double dDown,
                                        double dLeft, double dRight, const GroupWalk* pGroup)
{
    if (!pTool && PostMsg(false, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
        return false;
    double dV = dUp + dDown;
    double dH = dLeft + dRight;

    if (!MarkGroupMoveDirection(pTool, dUp, dDown, pGroup))
        return false;

    if (iSegCount < 1 || !pSegs)
        return true;
    WriteGearToRopesStartLines(pTool, dV, dH);
    dV *= DISTRIBUTION_FACTOR;
    dH *= DISTRIBUTION_FACTOR;
    if (dV == 0 && dH == 0)
    {
        SOLVER_DEBUG_LINE("    Skip distribution: Net H and V-force exactly zero.");
        return true;
    }
    const bool bBalancedV = GetEqual(-dUp, dDown);
    const bool bBalancedH = GetEqual(-dLeft, dRight);
    const double v = dV / iSegCount;
    const double h = dH / iSegCount;

    // Without horizontal forces, or with smart distribution off, both shares are equal ones; a
    // group that moved this iteration shares its horizontal force equally too.
    const bool bSmartV = IsHorizontal() && m_bSmartDistribution;
    const bool bSmartH = bSmartV && pTool->m_dMoveMark != m_iIteration;
    // Tension moves a horizontal force only from segments pulling one way to segments pulling the
    // other. When all of them pull one way (a group hanging on a single rope), lowering their
    // tensions against the sideways pull would undo the vertical share each time, and the group
    // would settle carrying a fraction of its load: its sideways pull is left to gear movement.
    bool bPullsLeft = false;
    bool bPullsRight = false;
    for (int j = 0; j < iSegCount; ++j)
    {
        const double dSin = std::sin(pSegs[j].m_dSegmentAngle * kRadians);
        bPullsLeft = bPullsLeft || dSin < 0;
        bPullsRight = bPullsRight || dSin > 0;
    }
    const bool bSmartHTakesTension = bSmartH && bPullsLeft && bPullsRight;
    WriteDistributionModeLines(bSmartV, bSmartH, bSmartHTakesTension, iSegCount);

    if (!AddEqualShares(pSegs, iSegCount, bSmartV, bSmartH, v, h))
        return false;
    if (bSmartV || bSmartH)
        AddSmartShares(pSegs, iSegCount, bSmartV, bSmartHTakesTension, v, h);
    WriteAlreadyBalancedLines(pTool, bBalancedV, bBalancedH);
    return bBalancedV && bBalancedH;
}
