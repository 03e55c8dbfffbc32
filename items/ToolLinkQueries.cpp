// Link and rope queries of an item: where a linkspot lies on the screen, which item is linked
// at a slot, which side of the tension midline a point is on, and the pulls of the rope
// segments that meet the item.
#include "items/Tool.h"

#include "foundation/FailureReport.h"
#include "items/ItemDocument.h"
#include "items/RopeDrawing.h"
#include "items/RopeServices.h"
#include "items/RopesSeen.h"

#include <cmath>

namespace {
const char* const kLinkspotRange = "iLinkspot is out of range (0-MAX_LINKSPOTS_PER_TOOL - 1).";

// The side of the tension midline a pull (vertical and horizontal parts) points to: 1 the side
// IsPointBelowMidline names, -1 the other, 0 along the midline or no pull.
int PullSideOfMidline(const CTool& tool, double dV, double dH)
{
    const GPoint a = tool.GetScaledLinkspotPoint(tool.m_ptMidlineRight, true);
    const GPoint b = tool.GetScaledLinkspotPoint(tool.m_ptMidlineLeft, true);
    // The side test of IsPointBelowMidline, for a direction instead of a point.
    const double dCross = (a.m_dX - b.m_dX) * dV - (a.m_dY - b.m_dY) * dH;
    const double dScale = std::hypot(a.m_dX - b.m_dX, a.m_dY - b.m_dY) * std::hypot(dV, dH);
    if (dScale == 0 || std::fabs(dCross) <= 1e-9 * dScale)
        return 0;
    return dCross > 0 ? 1 : -1;
}

// A passive item whose two rope points the rope bends over (a home-made connector or a ring
// with a pair of points), as opposed to one that holds, grips or pulls the rope between them.
bool IsBentOverTwoPoints(const CTool& tool)
{
    const unsigned a = tool.m_uiRopeAttribs;
    return (a & (RCA_POINTS_VERTICAL | RCA_POINTS_HORIZONTAL)) != 0 &&
           (a & (RCA_AUTO_SWITCH_POINTS | RCA_CENTERED | RCA_SINGLE_POINT)) == 0 && !tool.m_bIsAnchor &&
           !tool.m_bIsDescendingDevice && !tool.m_bIsPuller && tool.m_iRatchetKind == RATCHET_NONE;
}
}

CPoint CTool::GetLinkspotClientPoint(int iLinkspot) const
{
    if (PostMsg(iLinkspot >= 0 && iLinkspot < MAX_LINKSPOTS_PER_TOOL, kLinkspotRange, kLinkspotRange, POSTMSG_BETA, "",
                false))
        return CPoint(-1, -1);
    return GetScaledLinkspotPoint(m_oLinkspots.m_aLinkspot[iLinkspot].m_ptLocation, false).GetPoint();
}

CTool* CTool::GetLinkedTool(int iLinkspot, int iLink) const
{
    if (PostMsg(iLinkspot >= 0 && iLinkspot < MAX_LINKSPOTS_PER_TOOL, kLinkspotRange, kLinkspotRange, POSTMSG_BETA, "",
                false))
        return nullptr;
    if (iLink < 0 || iLink >= MAX_LINKS_PER_LINKSPOT)
        return nullptr;
    const int lID = m_oLinkspots.m_aLinkspot[iLinkspot].m_aLink[iLink].m_iToolID;
    if (lID == 0 || !m_pDoc)
        return nullptr;
    return m_pDoc->GetToolFromID(lID);
}

bool CTool::IsPointBelowMidline(CPoint pt) const
{
    const CPoint a = GetScaledLinkspotPoint(m_ptMidlineRight, true).GetPoint();
    const CPoint b = GetScaledLinkspotPoint(m_ptMidlineLeft, true).GetPoint();
    // Differences of points from files are taken in 64 bits, before they can overflow an int.
    using W = long long;
    return (W(a.x) - b.x) * (W(pt.y) - b.y) + (W(a.y) - b.y) * (W(b.x) - pt.x) > 0;
}

// The sums GetRopeForce answers from: the four directions always, the two sides of the midline
// only when iDirection asks for one. False, with a report, when a rope slot's rope is missing.
bool CTool::SumRopeForces(int iDirection, wxString* pDump, RopeForceSums* pSums)
{
    const bool bSides = iDirection == FORCE_BELOW_MIDLINE || iDirection == FORCE_ABOVE_MIDLINE;
    // The solver asks for rope forces many times per iteration: texts only when dumping.
    const wxString sCarets = pDump ? wxString('^', 35) + "\r\n" : wxString();
    if (pDump)
        *pDump += wxString::Format("Dumping rope forces for %s\r\n", GetName(true)) + sCarets;

    double dUp = 0;
    double dDown = 0;
    double dLeft = 0;
    double dRight = 0;
    double dSideV = 0;
    double dSideH = 0;
    CRopeServices* pRopes = GetRopeServices();
    CRopeDrawing* pDrawing = GetRopeDrawing();
    CRopesSeen seen;
    const int iRopeCount = GetRopeCount(true);
    for (int iSlot = 0; iSlot < iRopeCount && iSlot < MAX_ROPES_PER_TOOL; ++iSlot)
    {
        CRope* pRope = GetRope(iSlot);
        if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
            return false;
        if (!seen.AddRope(pRope) || !pRopes || !pDrawing)
            continue;
        if (pDump)
            *pDump += wxString::Format("  Rope %d of %d\r\n", iSlot + 1, iRopeCount);
        const int iPlaces = pRopes->GetToolsOnRope(pRope);
        int iOccurrence = 0;
        for (int p = 0; p < iPlaces && iOccurrence < iRopeCount; ++p)
        {
            if (pRopes->GetToolOnSegmentEnd(pRope, p) != this)
                continue;
            const int i = iOccurrence++;
            // The segment arriving at the place, then the one leaving it.
            const struct
            {
                bool bPresent;
                int iSegment;
                bool bAtStart;
                const GPoint& pt;
            } segments[] = {{p > 0, p - 1, false, m_agRopeEntryPoint[i]}, {p < iPlaces - 1, p, true, m_agRopeExitPoint[i]}};
            // Each strand counts on the side of the midline where it meets the item.
            struct
            {
                double dV = 0;
                double dH = 0;
                bool bBelow = false;
            } strands[2];
            for (int k = 0; k < 2; ++k)
            {
                const auto& s = segments[k];
                if (!s.bPresent)
                    continue;
                double u = 0;
                double d = 0;
                double l = 0;
                double r = 0;
                pDrawing->ReportSegmentForces(pRope, s.iSegment, s.bAtStart, &u, &d, &l, &r, pDump);
                dUp += u;
                dDown += d;
                dLeft += l;
                dRight += r;
                strands[k] = {u + d, l + r, bSides && IsPointBelowMidline(s.pt.GetPoint())};
            }
            if (!bSides)
                continue;
            // A rope bent over a pair of points meets the item on both sides of its midline, yet
            // both strands pull the item the same way: together they are the load on that side.
            if (segments[0].bPresent && segments[1].bPresent && strands[0].bBelow != strands[1].bBelow &&
                IsBentOverTwoPoints(*this))
            {
                const int iSide0 = PullSideOfMidline(*this, strands[0].dV, strands[0].dH);
                if (iSide0 != 0 && iSide0 == PullSideOfMidline(*this, strands[1].dV, strands[1].dH))
                    strands[0].bBelow = strands[1].bBelow = iSide0 > 0;
            }
            for (int k = 0; k < 2; ++k)
                if (segments[k].bPresent && strands[k].bBelow == (iDirection == FORCE_BELOW_MIDLINE))
                {
                    dSideV += strands[k].dV;
                    dSideH += strands[k].dH;
                }
        }
    }
    if (pDump)
        *pDump += sCarets + wxString::Format("End of %s rope force dump.\r\n", GetName(true)) + sCarets;
    *pSums = {dUp, dDown, dLeft, dRight, dSideV, dSideH};
    return true;
}

void CTool::GetRopeForces(double* pdUp, double* pdDown, double* pdLeft, double* pdRight)
{
    RopeForceSums sums;
    if (!SumRopeForces(FORCE_UP, nullptr, &sums))
        sums = RopeForceSums();
    *pdUp = sums.dUp;
    *pdDown = sums.dDown;
    *pdLeft = sums.dLeft;
    *pdRight = sums.dRight;
}

double CTool::GetRopeForce(int iDirection, wxString* pDump, double* pdSumV, double* pdSumH)
{
    const bool bSides = iDirection == FORCE_BELOW_MIDLINE || iDirection == FORCE_ABOVE_MIDLINE;
    if (!bSides && (pdSumV || pdSumH))
        PostAssertion("ASSERT() failed.");
    RopeForceSums sums;
    if (!SumRopeForces(iDirection, pDump, &sums))
        return 0;
    switch (iDirection)
    {
    case FORCE_UP: return sums.dUp;
    case FORCE_DOWN: return sums.dDown;
    case FORCE_LEFT: return sums.dLeft;
    case FORCE_RIGHT: return sums.dRight;
    case FORCE_BELOW_MIDLINE:
    case FORCE_ABOVE_MIDLINE:
        if (pdSumV)
            *pdSumV = sums.dSideV;
        if (pdSumH)
            *pdSumH = sums.dSideH;
        return 0;
    default:
        PostMsg(false, "Unhandled case (iDirection)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
        return -1.0;
    }
}
