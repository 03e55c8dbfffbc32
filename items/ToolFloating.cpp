// Floating: sliding a weightless, unlinked item along its rope until the midpoint of its contact
// points lies on the straight line between its neighbours' contact points.
#include "items/Tool.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "items/ItemDocument.h"
#include "items/RopeOperations.h"
#include "items/RopeServices.h"
#include "items/Scaling.h"
#include "rendering/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// However close the item sits to its first neighbour, it floats at least this share of the way.
constexpr double MIN_BALANCE_SHARE = 0.03;

// The place of the item's first occurrence on the rope, -1 when it is not on it.
int FirstPlaceOnRope(CRope* pRope, const CTool* pTool)
{
    CRopeServices* pRopes = GetRopeServices();
    if (!pRopes || !pRope)
        return -1;
    const int iPlaces = pRopes->GetToolsOnRope(pRope);
    for (int p = 0; p < iPlaces; ++p)
        if (pRopes->GetToolOnSegmentEnd(pRope, p) == pTool)
            return p;
    return -1;
}

// Where a point at P goes on the line from p0 to p1; false when P sits on both ends, where no
// share of the way can be told and the point stays.
bool GetBalancePoint(CPoint p0, CPoint p1, CPoint P, double* px, double* py)
{
    const double d0 = GetDistance(p0, P, false);
    const double d1 = GetDistance(p1, P, false);
    if (d0 + d1 == 0)
        return false;
    const double f = std::max(MIN_BALANCE_SHARE, d0 / (d0 + d1));
    *px = p0.x + CToskerMath::Round((p1.x - p0.x) * f, 1);
    *py = p0.y + CToskerMath::Round((p1.y - p0.y) * f, 1);
    return true;
}

}

bool CTool::IsFloatable() const
{
    if (m_bIsAnchor || m_bLocked || m_oLinkspots.GetLinkCount() > 0 || m_dWeight != 0)
        return false;
    return GetRopeCount(false) == ((m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY) ? 2 : 1);
}

bool CTool::GetAdjacentRopeContactPointsToFloat(GPoint* pt0, GPoint* pt1, int* pbFirstStartsHere,
                                                int* pbSecondStartsHere)
{
    if (PostMsg(pt0 && pt1 && pbFirstStartsHere && pbSecondStartsHere, "pPoint is null.", "pPoint is null.",
                POSTMSG_BETA, "", true))
        return false;
    pt0->Set(-1, -1);
    pt1->Set(-1, -1);
    *pbFirstStartsHere = 0;
    *pbSecondStartsHere = 0;
    const bool bTwoRopes = IsBend() || (m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY);
    if (PostMsg(GetRopeCount(true) == (bTwoRopes ? 2 : 1), "Invalid connections to float",
                "Invalid connections to float", POSTMSG_BETA, "", false))
        return false;
    CRopeServices* pRopes = GetRopeServices();
    CRope* pRope0 = GetRope(0);
    CRope* pRope1 = bTwoRopes ? GetRope(1) : pRope0;
    if (PostMsg(pRopes && pRope0 && pRope1, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return false;
    const int i0 = FirstPlaceOnRope(pRope0, this);
    int i1 = FirstPlaceOnRope(pRope1, this);
    if (i0 < 0 || i1 < 0)
    {
        PostAssertion("ASSERT() failed.");
        return false;
    }

    int n0 = i0 - 1;
    int n1 = i1 + 1;
    if (bTwoRopes)
    {
        // The item ends both ropes (or both ends of one rope); each neighbour is the place next
        // to that end.
        if (pRope0 == pRope1)
            i1 = pRopes->GetToolsOnRope(pRope1) - 1;
        n0 = i0 == 0 ? 1 : i0 - 1;
        n1 = i1 == 0 ? 1 : i1 - 1;
        *pbFirstStartsHere = i0 == 0;
        *pbSecondStartsHere = i1 == 0;
    }
    else
        *pbFirstStartsHere = 1;

    const auto neighbourIndex = [&](CRope* pRope, int n, const char* kRange, const char* kInvalid) {
        const bool bInRope = n >= 0 && n < MAX_TOOLS_ON_ROPE && n < pRopes->GetToolsOnRope(pRope);
        if (PostMsg(bInRope, kRange, kRange, POSTMSG_BETA, "", true))
            return -1;
        const CTool* pTool = pRopes->GetToolOnSegmentEnd(pRope, n);
        const int iIndex = pTool && m_pDoc ? m_pDoc->GetIndexFromID(pTool->m_lID, false, false) : -1;
        PostMsg(iIndex >= 0, kInvalid, kInvalid, POSTMSG_BETA, "", false);
        return iIndex;
    };
    const int d0 = neighbourIndex(pRope0, n0, "iAdjacentToolsNumberOnRope0 is out of range (0-MAX_TOOLS_ON_ROPE - 1).",
                                  "iAdjacentToolsDocIndex0 is invalid");
    if (d0 < 0)
        return false;
    const int d1 = neighbourIndex(pRope1, n1, "iAdjacentToolsNumberOnRope1 is out of range (0-MAX_TOOLS_ON_ROPE - 1).",
                                  "iAdjacentToolsDocIndex1 is invalid");
    if (d1 < 0)
        return false;
    if (PostMsg(m_pDoc->GetTool(d0) != this && m_pDoc->GetTool(d1) != this, "Invalid adjacent gear",
                "Invalid adjacent gear", POSTMSG_BETA, "", false))
        return false;

    // At a rope's start the neighbour's entry point faces this item, at its end the exit point.
    if (bTwoRopes)
        return GetAdjacentRopeContactPoint(d0, 0, i0 == 0, pt0) && GetAdjacentRopeContactPoint(d1, 1, i1 == 0, pt1);
    return GetAdjacentRopeContactPoint(d0, 0, false, pt0) && GetAdjacentRopeContactPoint(d1, 0, true, pt1);
}

void CTool::MoveToBalancePoint(CPoint p0, CPoint p1)
{
    double x = 0;
    double y = 0;
    if (GetBalancePoint(p0, p1, m_ptPosition.GetPoint(), &x, &y))
        m_ptPosition.Set(x, y);
}

int CTool::Float()
{
    if (!IsFloatable())
        return 0;
    const GPoint ptStart = m_ptPosition;

    GPoint pt0;
    GPoint pt1;
    int bFirstStartsHere = 0;
    int bSecondStartsHere = 0;
    // Without both neighbours there is no line to float onto.
    if (!GetAdjacentRopeContactPointsToFloat(&pt0, &pt1, &bFirstStartsHere, &bSecondStartsHere))
        return 1;
    const CPoint p0 = pt0.GetPoint();
    const CPoint p1 = pt1.GetPoint();
    const double dAngle = GetAngleBetweenPoints(p0, p1);

    if (m_bAllowRotation && (m_agRopeEntryPoint[0].m_dX != m_agRopeExitPoint[0].m_dX ||
                             m_agRopeEntryPoint[0].m_dY != m_agRopeExitPoint[0].m_dY))
        SetRotation(CToskerMath::RoundToInt((m_uiRopeAttribs & RCA_POINTS_HORIZONTAL) ? dAngle + 90 : dAngle));

    CRope* pRope = GetRope(0);
    CRopeOperations* pOps = GetRopeOperations();
    if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return 1;
    if (pOps)
        pOps->CalculateConnectionPoints(pRope);

    // The midpoint of the contact points, not the item's corner, goes onto the line.
    const GPoint& entry = m_agRopeEntryPoint[0];
    const GPoint& exit = m_agRopeExitPoint[0];
    const CPoint mid(CToskerMath::RoundToInt(entry.m_dX - CToskerMath::Round(entry.m_dX - exit.m_dX, 1) * 0.5),
                     CToskerMath::RoundToInt(entry.m_dY - CToskerMath::Round(entry.m_dY - exit.m_dY, 1) * 0.5));
    const CScaling& scaling = GetScaling();
    const CPoint old = scaling.GetClientPointFromVirtual(m_ptPosition);
    double x = old.x;
    double y = old.y;
    GetBalancePoint(p0, p1, old, &x, &y);
    x += old.x - mid.x;
    y += old.y - mid.y;
    m_ptPosition.Set(scaling.GetVirtualDoubleFromClient_X(CToskerMath::RoundToInt(x)),
                     scaling.GetVirtualDoubleFromClient_Y(CToskerMath::RoundToInt(y)));

    const int iPlace = FirstPlaceOnRope(pRope, this);
    const char* const kRange = "iIndexOnRope is out of range (0-MAX_TOOLS_ON_ROPE - 1).";
    if (PostMsg(iPlace >= 0 && iPlace < MAX_TOOLS_ON_ROPE, kRange, kRange, POSTMSG_BETA, "", true))
        return 1;
    if (pOps)
    {
        if (iPlace > 0)
            pOps->StraightenSegment(pRope, iPlace - 1);
        if (CRopeServices* pRopes = GetRopeServices(); pRopes && iPlace < pRopes->GetToolsOnRope(pRope) - 1)
            pOps->StraightenSegment(pRope, iPlace);
    }
    return CToskerMath::RoundToInt(std::hypot(m_ptPosition.m_dX - ptStart.m_dX, m_ptPosition.m_dY - ptStart.m_dY));
}
