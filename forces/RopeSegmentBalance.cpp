// The first pass of an iteration: at every item in the middle of a rope, the two segments'
// tensions move toward each other until their difference is what the item's friction holds.
#include "forces/CalcForces.h"

#include "document/ToskerDoc.h"
#include "forces/SolverRopeAccess.h"
#include "foundation/FailureReport.h"
#include "items/RopesSeen.h"
#include "items/Tool.h"

#include <algorithm>
#include <cmath>

using solver::Tension;

namespace
{

bool HasLinks(const CTool& tool)
{
    for (const CLinkspot& ls : tool.m_oLinkspots.m_aLinkspot)
        if (ls.m_iLinkCount > 0)
            return true;
    return false;
}

// Exact comparison is enough because straightening copies one point onto the other: the next
// iteration finds them identical and does not raise m_bPositionsChanged again.
bool SamePoint(const GPoint& a, const GPoint& b) { return a.m_dX == b.m_dX && a.m_dY == b.m_dY; }

} // namespace

// The result is the fraction of the larger tension that the item can hold as a difference between
// its two segments: 0 lets them even out fully, 1.0 makes BalanceSegPair leave them alone.
double CCalcForces::GetEffectiveFriction(CTool* pTool, CRope* pRope, int iSegA, int iSegB)
{
    if (!pTool)
        return 0;
    // A ratchet answers for this particular pair of segments and returns at once, so neither the
    // friction switch nor the free-item rule below applies to it.
    if (pTool->m_iRatchetKind != RATCHET_NONE)
        return pTool->GetRatchetFriction(pRope, iSegA, iSegB);
    double f = pTool->m_dFriction;
    // Descending devices keep their friction even when friction is switched off for the
    // calculation.
    if (!m_bEnableFriction && !pTool->m_bIsDescendingDevice)
        f = 0;
    // "No friction set" holds nothing.
    if (f < 0)
        f = 0;
    // Nothing else can hold a difference of tension on a free item hanging in one rope.
    if (pTool->GetRopeCount(true) <= 1 && !HasLinks(*pTool) && pTool->m_dWeight == 0 && !pTool->m_bIsAnchor)
        f = 0;
    return f;
}

bool CCalcForces::BalanceRopeSegmentsAll()
{
    SOLVER_DEBUG_HEADING(wxString::Format("Balance Rope Segments All (Test #%d, It #%d, Total Its %d)", m_iTestCount,
                                          m_iIteration, m_iTotalIterations),
                         0, '=');
    bool bResult = true;
    if (!m_pDoc)
        return bResult;
    // Balancing a rope twice in one pass would shift its tensions twice, so a rope reached through
    // more than one item is handled the first time only.
    CRopesSeen seen;
    int j = 0;
    for (int i = 0; i < m_pDoc->GetToolCount(); ++i)
    {
        CTool* pTool = m_pDoc->GetTool(i);
        if (!pTool || !pTool->IsRope() || pTool->IsHose())
            continue;
        CRope* pRope = dynamic_cast<CRope*>(pTool->GetRopeOrDotsRope());
        if (!pRope && PostMsg(false, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
            return false;
        if (!seen.AddRope(pRope))
            continue;
        SOLVER_DEBUG_LINE(wxString::Format("Balancing Rope #%d (%s):", j++, pRope->GetName(true)));
        // Segment c runs from place c to place c + 1, so 4 places give segments 0 to 2 and the
        // pairs (0,1) and (1,2).
        const int iPlaces = std::min(pRope->m_iToolsOnRope, MAX_TOOLS_ON_ROPE);

        // Loaded segments run straight between their contact points; the user's bends stay only
        // on unloaded segments and dead tails.
        if (m_iIteration < 10)
            for (int c = 0; c + 1 < iPlaces; ++c)
            {
                if (Tension(pRope, c) == 0 || solver::IsDeadTail(pRope, c, false))
                    continue;
                GSegment& out = pRope->m_aRopeConnection[c].m_gsOut;
                GSegment& in = pRope->m_aRopeConnection[c + 1].m_gsIn;
                if (!SamePoint(out.m_gEnd, out.m_gStart))
                {
                    // Collapsing the end onto the start removes the bend; the flag is raised only
                    // when a point really moved.
                    out.m_gEnd = out.m_gStart;
                    m_bPositionsChanged = true;
                }
                if (!SamePoint(in.m_gEnd, in.m_gStart))
                {
                    in.m_gEnd = in.m_gStart;
                    m_bPositionsChanged = true;
                }
            }

        // The first and last places have a segment on one side only and are left out. Pairs are
        // worked in order and each sees what the previous one wrote: without friction, tensions
        // 10, 0, 0 become 5, 5, 0 and then 5, 2.5, 2.5, so a rope needs several iterations to
        // settle.
        for (int l = 1; l + 1 < iPlaces; ++l)
        {
            SOLVER_DEBUG_LINE(wxString::Format("  Balancing Segs %d with %d", l - 1, l));
            // A place without its item cannot be read through; its segments stay as they are.
            CTool* pMiddle = pRope->m_aRopeConnection[l].m_pTool;
            if (!pMiddle)
                continue;
            // Friction fixed at full holds whatever difference there is. A ratchet is excluded
            // because its friction comes from GetRatchetFriction, not from these fields.
            if (pMiddle->m_dMinimumFriction == pMiddle->m_dMaximumFriction && pMiddle->m_dFriction >= 1.0 &&
                pMiddle->m_iRatchetKind == RATCHET_NONE)
            {
                SOLVER_DEBUG_LINE("    Ignoring balancing: Friction Min==Max==100%");
                continue;
            }
            if (pMiddle->m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY)
            {
                SOLVER_DEBUG_LINE("    Ignoring balancing: Gear connected to END of rope.");
                continue;
            }
            int bAnyway = 0;
            if (!BalanceSegPair(pRope, l - 1, l, &bAnyway))
                bResult = false;
        }
    }
    return bResult;
}

// Moves both tensions by half the excess over the allowed difference, which keeps their sum. With
// 100 and 40 at friction 0.2, 20 is allowed and 60 found, so each moves by 20 to 80 and 60. The
// larger is now 80 and allows only 16, so the next iteration moves them by 2 more, to 78 and 62.
bool CCalcForces::BalanceSegPair(CRope* pRope, int iSegA, int iSegB, int* pbBalanceSegsAnyway)
{
    int bLocal = 0;
    if (!pbBalanceSegsAnyway)
    {
        PostAssertion("ASSERT() failed.");
        pbBalanceSegsAnyway = &bLocal;
    }
    *pbBalanceSegsAnyway = 0;
    if (!solver::IsSegment(pRope, iSegA) || !solver::IsSegment(pRope, iSegB))
        return true;
    // The item between the segments sits at place iSegB, which holds only while iSegB is iSegA +
    // 1, as the caller passes them.
    CTool* pTool = pRope->m_aRopeConnection[iSegB].m_pTool;
    const double f = GetEffectiveFriction(pTool, pRope, iSegA, iSegB);
    if (pTool && pTool->m_iRatchetKind != RATCHET_NONE)
        SOLVER_DEBUG_LINE(wxString::Format("    Ratchet device friction is %0.8f", f));
    SOLVER_DEBUG_LINE(wxString::Format("    Friction between segs is %0.8f", f));
    if (f == 1.0)
        return true;

    // Tension gives access to the stored value itself, so the old figures are copied here for the
    // closeness test and the debug lines after the write.
    const double dA = Tension(pRope, iSegA);
    const double dB = Tension(pRope, iSegB);
    WriteSegPairLines(pRope, iSegA, iSegB, dA, dB);
    if (dA == dB)
    {
        SOLVER_DEBUG_LINE(wxString::Format("      Rope seg tensions are identical (%0.8f). Not changing.", dA));
        return true;
    }
    // The flag and the result are separate answers: a pair within tolerance counts as balanced yet
    // is still moved the last small step.
    bool bResult = AreRopeSegsBalanced(pRope, f, iSegA, iSegB, pbBalanceSegsAnyway);
    double dNewA = dA;
    double dNewB = dB;
    if (*pbBalanceSegsAnyway)
    {
        const double dAllowed = std::max({dA, dB, 0.0}) * f;
        const double dActual = std::fabs(dA - dB);
        const double dHalf = (dActual - dAllowed) * 0.5;
        WriteFrictionDiffLines(dAllowed, dActual);
        dNewA = dA >= dB ? dA - dHalf : dA + dHalf;
        dNewB = dA >= dB ? dB + dHalf : dB - dHalf;
        Tension(pRope, iSegA) = dNewA;
        Tension(pRope, iSegB) = dNewB;
        // A change too small to matter counts as settled, and a segment that started below zero
        // does not hold the iteration up, however far it moved.
        if ((GetEqual(dA, dNewA) || dA < 0) && (GetEqual(dB, dNewB) || dB < 0))
            bResult = true;
    }
    WriteComparedSegLines(pRope, iSegA, iSegB, dA, dB, dNewA, dNewB, bResult);
    return bResult;
}

bool CCalcForces::AreRopeSegsBalanced(CRope* pRope, double dFriction, int iSegA, int iSegB, int* pbBalanceSegsAnyway)
{
    if (!pRope && PostMsg(false, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return false;
    if (!pbBalanceSegsAnyway &&
        PostMsg(false, "pbBalanceSegsAnyway is null.", "pbBalanceSegsAnyway is null.", POSTMSG_BETA, "", true))
        return false;
    *pbBalanceSegsAnyway = 0;
    // A missing segment is unbalanced here, while BalanceSegPair returns true for one before it
    // gets this far.
    if (!solver::IsSegment(pRope, iSegA) || !solver::IsSegment(pRope, iSegB))
        return false;
    const double dA = Tension(pRope, iSegA);
    const double dB = Tension(pRope, iSegB);
    if (dA == dB)
    {
        SOLVER_DEBUG_LINE(wxString::Format("Rope seg tensions ARE identical (%0.8f). Not changing.", dA));
        return true;
    }
    // The 0.0 keeps the allowance from going negative when both segments are below zero: -10 and
    // -4 allow 0 and differ by 6.
    const double dAllowed = std::max({dA, dB, 0.0}) * dFriction;
    const double dActual = std::fabs(dA - dB);
    WriteFrictionDiffLines(dAllowed, dActual);
    if (dActual > dAllowed)
    {
        *pbBalanceSegsAnyway = 1;
        return GetEqual(dActual, dAllowed);
    }
    if (dAllowed >= dActual)
        return true;
    // Reached only when neither comparison holds, as with a tension that is not a number.
    PostMsg(false, "Unhandled else", "", POSTMSG_BETA, "", false);
    return false;
}
