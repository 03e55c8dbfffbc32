// The last pass of an iteration: every linked group not held by an anchor puts nine tenths of its
// net force into the rope segments that leave it, in equal signed shares or by each segment's
// stiffness in the direction of the force.
#include "forces/CalcForces.h"

#include "document/ToskerDoc.h"
#include "forces/SolverRopeAccess.h"
#include "foundation/FailureReport.h"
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
    if (!pRope && PostMsg(__FILE__, __LINE__, "CCalcForces::GetVRopeSegStiffness", false, "pRope is null.",
                          "pRope is null.", POSTMSG_BETA, "", true))
        return 0;
    if (iSegment < 0)
        return 0;
    const double c = std::cos(solver::SegmentAngle(pRope, iSegment, bFromStart) * kRadians);
    return c * c;
}

double CCalcForces::GetHRopeSegStiffness(CRope* pRope, int iSegment, bool bFromStart)
{
    if (!pRope && PostMsg(__FILE__, __LINE__, "CCalcForces::GetHRopeSegStiffness", false, "pRope is null.",
                          "pRope is null.", POSTMSG_BETA, "", true))
        return 0;
    if (iSegment < 0)
        return 0;
    const double s = std::sin(solver::SegmentAngle(pRope, iSegment, bFromStart) * kRadians);
    return s * s;
}

bool CCalcForces::BalanceGearToRopesAll()
{
    const char* const kFn = "CCalcForces::BalanceGearToRopesAll";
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
        CTool::ToolMarks visited(iCount, 0);
        const bool bAnchored = pTool->IsAnchored(&visited);
        const bool bPuller = IsPullingOrReleasing(pTool);
        if (pTool->IsUnconnected())
        {
            SOLVER_DEBUG_LINE("  Skipping balancing: tool is an orphan");
            continue;
        }
        if (pTool->IsRope())
        {
            SOLVER_DEBUG_LINE("  Skipping balancing: tool is rope/webbing");
            continue;
        }
        if (bAnchored && !bPuller)
        {
            SOLVER_DEBUG_LINE("  Skipping balancing: gear is anchored and can't pull");
            if (pTool->m_bIsPuller)
                SOLVER_DEBUG_LINE("    (this is a non-pulling puller)");
            continue;
        }
        if (distributed[c])
        {
            SOLVER_DEBUG_LINE("  Skipping balancing: this tool's forces were already distributed (in a group of "
                              "tools, I think)");
            continue;
        }

        if (bPuller)
            SOLVER_DEBUG_LINE("    Allowing balancing of a pulling or releasing puller");
        if (IsHorizontal() && MoveGear(pTool))
            bMoved = true;

        if (bPuller && m_bForcePullerSeg)
        {
            if (!pTool->m_bPullerSegmentFound)
                PostAssertion(__FILE__, __LINE__, "ASSERT() failed.");
            CRope* pRope = pTool->GetRope(0);
            if (!pRope &&
                PostMsg(__FILE__, __LINE__, kFn, false, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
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
                    bResult = false;
                }
                solver::Tension(pRope, iSeg) = F;
                SOLVER_DEBUG_LINE(wxString::Format("  Set Puller's seg to %0.8f", F));
            }
        }

        double dUp = 0;
        double dDown = 0;
        double dLeft = 0;
        double dRight = 0;
        GetLinkedNetForce(pTool, &dUp, &dDown, &dLeft, &dRight);
        if (IsDebugLineWanted())
        {
            WriteDebugLine("    Group forces:");
            WriteDebugLine(wxString::Format("      Up force   = %0.8f", dUp));
            WriteDebugLine(wxString::Format("      Dn force   = %0.8f", dDown));
            WriteDebugLine(wxString::Format("      Left force = %0.8f", dLeft));
            WriteDebugLine(wxString::Format("      Right force= %0.8f", dRight));
        }
        if (pTool->m_bIsAnchor)
        {
            if (!bPuller)
                PostAssertion(__FILE__, __LINE__, "ASSERT() failed.");
            SOLVER_DEBUG_LINE("   Not distributing anchored item (puller)");
            continue;
        }
        RopeSegGroupInfo aSegs[MAX_ROPE_SEG_GROUP_INFO];
        const int n = pTool->GetRopeSegmentGroupCount(aSegs, false);
        SOLVER_DEBUG_LINE(wxString::Format("  There are %d segments in this group:", n));
        if (!DistributeGearToRopes(pTool, aSegs, n, dUp, dDown, dLeft, dRight))
        {
            SOLVER_DEBUG_LINE("   Item is not balanced.");
            bResult = false;
        }
        SOLVER_DEBUG_LINE("  Flagging members of this group as distributed:");
        CTool::ToolMarks group(iCount, 0);
        pTool->FindLinkedTools(&group, true);
        for (int k = 0; k < iCount; ++k)
            if (group[k])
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

bool CCalcForces::DistributeGearToRopes(CTool* pTool, RopeSegGroupInfo* pSegs, int iSegCount, double dUp, double dDown,
                                        double dLeft, double dRight)
{
    const char* const kFn = "CCalcForces::DistributeGearToRopes";
    if (!pTool && PostMsg(__FILE__, __LINE__, kFn, false, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
        return false;
    double dV = dUp + dDown;
    double dH = dLeft + dRight;

    // Which way the group would move, for the report of an unbalanced system.
    const int iCount = m_pDoc ? m_pDoc->GetToolCount() : 0;
    CTool::ToolMarks visited(iCount, 0);
    int iMark = 0;
    if (!pTool->IsAnchored(&visited) && !GetEqual(-dUp, dDown))
        iMark = dV > 0 ? 'D' : 'U';
    CTool::ToolMarks group(iCount, 0);
    pTool->FindLinkedTools(&group, true);
    for (int k = 0; k < iCount; ++k)
        if (group[k])
        {
            CTool* pMember = m_pDoc->GetTool(k);
            if (!pMember && PostMsg(__FILE__, __LINE__, kFn, false, "pLinkedTool is null.", "pLinkedTool is null.",
                                    POSTMSG_BETA, "", true))
                return false;
            pMember->m_iMoveDirection = iMark;
        }

    if (iSegCount < 1 || !pSegs)
        return true;
    const wxString sName = IsDebugLineWanted() ? pTool->GetName(true) : wxString();
    SOLVER_DEBUG_LINE(wxString::Format("    Going to distribute %s's group V-force of %0.8f and", sName, dV));
    SOLVER_DEBUG_LINE(wxString::Format("    Going to distribute %s's group H-force %0.8f.", sName, dH));
    dV *= DISTRIBUTION_FACTOR;
    dH *= DISTRIBUTION_FACTOR;
    SOLVER_DEBUG_LINE(wxString::Format("    Reduced distributed V-force by %f to %0.8f:", DISTRIBUTION_FACTOR, dV));
    SOLVER_DEBUG_LINE(wxString::Format("    Reduced distributed H-force by %f to %0.8f:", DISTRIBUTION_FACTOR, dH));
    if (dV == 0 && dH == 0)
    {
        SOLVER_DEBUG_LINE("    Skip distribution: Net H and V-force exactly zero.");
        return true;
    }
    const bool bBalancedV = GetEqual(-dUp, dDown);
    const bool bBalancedH = GetEqual(-dLeft, dRight);
    const double v = dV / iSegCount;
    const double h = dH / iSegCount;

    bool bSmartV = false;
    bool bSmartH = false;
    SOLVER_DEBUG_LINE("      Determining reasons to be dumb.");
    if (!IsHorizontal())
        SOLVER_DEBUG_LINE("        H forces are disabled. Using V and H dumb modes.");
    else if (m_bSmartDistribution)
    {
        bSmartV = true;
        bSmartH = pTool->m_dMoveMark != m_iIteration;
        SOLVER_DEBUG_LINE(bSmartH ? "        Didn't move this iteration. Using H smart mode."
                                  : "        Moved this iteration. Using H dumb mode.");
    }
    else
        SOLVER_DEBUG_LINE("        Smart distribution is disabled.");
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
    if (bSmartH && !bSmartHTakesTension)
        SOLVER_DEBUG_LINE("        All segments pull one way. H is left to gear movement.");
    SOLVER_DEBUG_LINE(wxString::Format("        V will distribute %s", bSmartV ? "Smart" : "Dumb"));
    if (bSmartH && !bSmartHTakesTension)
        SOLVER_DEBUG_LINE("        H will not distribute");
    else
        SOLVER_DEBUG_LINE(wxString::Format("        H will distribute %s", bSmartH ? "Smart" : "Dumb"));
    SOLVER_DEBUG_LINE(wxString::Format("      There are %d total segs.", iSegCount));

    for (int j = 0; j < iSegCount; ++j)
    {
        CRope* pRope = pSegs[j].m_pRope;
        if (!pRope &&
            PostMsg(__FILE__, __LINE__, kFn, false, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
            return false;
        const int iSeg = pSegs[j].m_iSegment;
        if ((bSmartV && bSmartH) || !solver::IsSegment(pRope, iSeg))
            continue;
        const double A = pSegs[j].m_dSegmentAngle;
        const double dAddV = bSmartV ? 0 : SignedV(A, v);
        const double dAddH = bSmartH ? 0 : SignedH(A, h);
        double& T = solver::Tension(pRope, iSeg);
        if (!bSmartV)
            SOLVER_DEBUG_LINE("      About to distribute V forces dumbly");
        if (!bSmartH)
            SOLVER_DEBUG_LINE("      About to distribute H forces dumbly");
        SOLVER_DEBUG_LINE(wxString::Format("        The old tension in Seg #%d was %0.8f", iSeg, T));
        SOLVER_DEBUG_LINE(wxString::Format("          Add %0.8f V-Force to Seg #%d", dAddV, iSeg));
        SOLVER_DEBUG_LINE(wxString::Format("          Add %0.8f H-Force to Seg #%d", dAddH, iSeg));
        T += dAddV + dAddH;
        SOLVER_DEBUG_LINE(wxString::Format("        The new tension in Seg #%d is %0.8f", iSeg, T));
    }

    if (bSmartV || bSmartH)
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
        if (IsDebugLineWanted())
        {
            WriteDebugLine("      Gathering stiffness data:");
            for (int j = 0; j < iSegCount; ++j)
            {
                WriteDebugLine(wxString::Format(L"        V-Stiffness of Seg %d of rope at angle %f\u00b0 = %f",
                                                pSegs[j].m_iSegment, pSegs[j].m_dSegmentAngle, pSegs[j].m_dVStiffness));
                WriteDebugLine(wxString::Format(L"        H-Stiffness of Seg %d of rope at angle %f\u00b0 = %f",
                                                pSegs[j].m_iSegment, pSegs[j].m_dSegmentAngle, pSegs[j].m_dHStiffness));
            }
            WriteDebugLine("        Summarizing stiffness:");
            WriteDebugLine(wxString::Format("          Total V-Stiffness %f, H-Stiffness %f", SV, SH));
            WriteDebugLine(wxString::Format("          Will Distribute V-Force %f and H-Force %f", FV, FH));
        }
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
                if (IsDebugLineWanted())
                {
                    WriteDebugLine("    Distributing V forces smartly");
                    WriteDebugLine(wxString::Format("  RopeConn #%d is segment %d:", j, pSegs[j].m_iSegment));
                    WriteDebugLine(wxString::Format("    Beginning tension was %f:", dBefore));
                    WriteDebugLine(wxString::Format("    V-Stiffness is %f so gets %f%% of %f or %f",
                                                    pSegs[j].m_dVStiffness, dShare * 100, FV, K));
                    WriteDebugLine(wxString::Format(L"      Signed based on %f\u00b0 %f becomes %f", A, K, L));
                    WriteDebugLine(wxString::Format(L"      1/fabs(cos(%f\u00b0)) is 1/%f is %f", A, c, dChange));
                    WriteDebugLine(wxString::Format("      Adding %f results in a new tension of %f", dChange, T));
                }
            }
            if (bSmartHTakesTension && SH > 0)
            {
                const double dShare = pSegs[j].m_dHStiffness / SH;
                const double K = dShare * FH;
                const double L = SignedH(A, K);
                const double s = std::fabs(std::sin(A * kRadians));
                const double dChange = s == 0 ? 0 : L / s;
                T += dChange;
                if (IsDebugLineWanted())
                {
                    WriteDebugLine("    Distributing H forces smartly");
                    WriteDebugLine(wxString::Format("    H-Stiffness is %f so gets %f%% of %f or %f",
                                                    pSegs[j].m_dHStiffness, dShare * 100, FH, K));
                    WriteDebugLine(wxString::Format(L"      Signed based on %f\u00b0 %f becomes %f", A, K, L));
                    WriteDebugLine(wxString::Format(L"      1/fabs(sin(%f\u00b0)) is 1/%f is %f", A, s, dChange));
                    WriteDebugLine(wxString::Format("      Adding %f results in a new tension of %f", dChange, T));
                }
            }
        }
    }
    SOLVER_DEBUG_LINE(wxString::Format("  The %s was %salready balanced vertically.", sName, bBalancedV ? "" : "NOT "));
    SOLVER_DEBUG_LINE(
        wxString::Format("  The %s was %salready balanced horizontally.", sName, bBalancedH ? "" : "NOT "));
    return bBalancedV && bBalancedH;
}
