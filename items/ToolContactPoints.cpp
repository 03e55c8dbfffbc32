// Where a rope enters and leaves an item: the contact points placed from the item's rope
// attribute bits and rope points, the side of a two-point item that gives the shorter path, a
// neighbour's contact point on the same rope, and the two points where webbing leaves an item.
// Everything here is in view coordinates.
#include "items/Tool.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "items/FrameRequests.h"
#include "items/ItemDocument.h"
#include "items/RopeOperations.h"
#include "items/RopeServices.h"
#include "rendering/Box.h"
#include "rendering/Geometry.h"
#include "rendering/GSegment.h"

#include <cmath>
#include <numbers>

namespace {

const char* const kRopeNumberRange = "iRopeNumber is out of range (0-MAX_ROPES_PER_TOOL - 1).";

// Further ropes on one item are drawn this many image pixels apart (at 100 %).
constexpr double ROPE_SHIFT_SPACING = 7.666666666666667;

bool IsRopeSlot(int i) { return i >= 0 && i < MAX_ROPES_PER_TOOL; }

bool IsUnset(CPoint pt) { return pt.x == TOOL_POINT_UNSET && pt.y == TOOL_POINT_UNSET; }

// While a calculation runs and while its results are shown, the routing stays as it was decided
// when the calculation started, so that the forces shown belong to the drawn system.
bool IsRoutingFrozen(const CTool& tool)
{
    return GetFrameRequests().IsCalculatingForces() || (tool.m_pDoc && tool.m_pDoc->m_bForcesCalculated);
}

GPoint Rounded(const GPoint& pt) { return GPoint(CToskerMath::Round(pt.m_dX, 0), CToskerMath::Round(pt.m_dY, 0)); }

double Distance(const GPoint& a, const GPoint& b) { return std::hypot(a.m_dX - b.m_dX, a.m_dY - b.m_dY); }

bool Report(bool bCondition, const CReportText& sText, bool bSupportNote = false, const CHere& here = CHere())
{
    return PostMsg(bCondition, sText, sText, POSTMSG_BETA, "", bSupportNote, here);
}

// The list places of the rope's items before and after this one (-1: none), as the rope
// attributes ask for them; false when the attributes ask for one and the rope names neither.
bool FindRopeNeighbours(const CTool& tool, unsigned a, int lFrom, int lTo, int* piPrev, int* piNext)
{
    *piPrev = -1;
    *piNext = -1;
    if (tool.m_pDoc && (a & (RCA_FROM_REQUIRED | RCA_FROM_AND_OR_TO)))
        *piPrev = tool.m_pDoc->GetIndexFromID(lFrom, true, false);
    if (tool.m_pDoc && (a & (RCA_TO_REQUIRED | RCA_FROM_AND_OR_TO)))
        *piNext = tool.m_pDoc->GetIndexFromID(lTo, true, false);
    if (a & (RCA_FROM_OR_TO_REQUIRED | RCA_FROM_AND_OR_TO))
    {
        // With one neighbour found, both sides use it. The first item of the document is a
        // neighbour like any other.
        if (*piNext >= 0 && *piPrev < 0)
            *piPrev = *piNext;
        else if (*piNext < 0 && *piPrev >= 0)
            *piNext = *piPrev;
        else if (lTo > -1)
            *piNext = tool.m_pDoc ? tool.m_pDoc->GetIndexFromID(lTo, true, false) : -1;
        else if (lFrom > -1)
            *piPrev = tool.m_pDoc ? tool.m_pDoc->GetIndexFromID(lFrom, true, false) : -1;
        else
        {
            Report(false, "Invalid lFrom and lTo");
            return false;
        }
    }
    return true;
}

// Further ropes on one item are shifted from the first by the rope spacing, in the direction the
// attributes give; knots space their ropes with their size, everything else at the plain spacing.
CPoint RopeShift(const CTool& tool, unsigned a, int iRopeNumber)
{
    double dSpacingScale = 1.0;
    if (tool.m_bIsKnot)
        dSpacingScale =
            CToskerMath::Round((tool.m_iUserSizingPercentageWidth + tool.m_iUserSizingPercentageHeight) * 0.5, 1) / 100;
    const int s = CToskerMath::RoundToInt(CToskerMath::Round(dSpacingScale * ROPE_SHIFT_SPACING, 1));
    CPoint shift(0, 0);
    if (a & (RCA_SHIFT_UP | RCA_SHIFT_DOWN))
        shift.y = (a & RCA_SHIFT_UP) ? -s * iRopeNumber : s * iRopeNumber;
    else if (a & (RCA_SHIFT_LEFT | RCA_SHIFT_RIGHT))
        shift.x = (a & RCA_SHIFT_LEFT) ? -s * iRopeNumber : s * iRopeNumber;
    else if ((a & RCA_SHIFT_INWARD) && !(a & (RCA_CENTERED | RCA_SINGLE_POINT)))
        shift.x = s * iRopeNumber;
    return shift;
}
}

void CTool::GetScaledRopeContactPoints(int iRopeNumber, int lFrom, int lTo, CRopeConnection* pConn)
{
    CRopeOperations* pOps = GetRopeOperations();
    GSegment* pIn = nullptr;
    GSegment* pOut = nullptr;
    GPoint* pMarker = nullptr;
    if (Report(pConn != nullptr, "pConnection is null.", true))
        return;
    if (!pOps || !pOps->GetConnectionContacts(pConn, &pIn, &pOut, &pMarker))
        return;
    PlaceRopeContactPoints(iRopeNumber, lFrom, lTo, pIn, pOut, pMarker);
}

void CTool::PlaceRopeContactPoints(int iRopeNumber, int lFrom, int lTo, GSegment* pIn, GSegment* pOut,
                                   GPoint* pMarker)
{
    if (Report(pIn && pOut && pMarker, "pConnection is null.", true))
        return;
    // The benders keep their offsets from the contact points they belong to.
    const double dInBenderX = pIn->m_gStart.m_dX - pIn->m_gEnd.m_dX;
    const double dInBenderY = pIn->m_gStart.m_dY - pIn->m_gEnd.m_dY;
    const double dOutBenderX = pOut->m_gStart.m_dX - pOut->m_gEnd.m_dX;
    const double dOutBenderY = pOut->m_gStart.m_dY - pOut->m_gEnd.m_dY;
    pMarker->Set(-1, -1);

    const unsigned a = m_uiRopeAttribs;
    if (Report(!(a & RCA_NO_ROPES_ALLOWED), "RCA_NO_ROPES_ALLOWED") ||
        Report(m_iRopesTo > 0, "m_iRopesTo is less than 1.", true) ||
        Report(IsRopeSlot(iRopeNumber), kRopeNumberRange, true) ||
        Report(iRopeNumber <= m_iMaxRopesAllowed, "iRopeNumber > m_iMaxRopesAllowed"))
        return;
    if (!IsRoutingFrozen(*this))
        m_iRopeRoutingSide = 0;

    if (Report(!(a & RCA_FROM_REQUIRED) || lFrom != -1, "Invalid lFrom (RCA_FROM_REQUIRED)") ||
        Report(!(a & RCA_TO_REQUIRED) || lTo != -1, "Invalid lTo (RCA_TO_REQUIRED)") ||
        Report(!(a & (RCA_FROM_OR_TO_REQUIRED | RCA_FROM_AND_OR_TO)) || lFrom != -1 || lTo != -1,
               "Invalid lTo and/or lFrom"))
        return;

    int iPrev = -1;
    int iNext = -1;
    if (!FindRopeNeighbours(*this, a, lFrom, lTo, &iPrev, &iNext))
        return;
    const CPoint shift = RopeShift(*this, a, iRopeNumber);
    const int dx = shift.x;
    const int dy = shift.y;

    const auto scaled = [&](CPoint pt, int ox, int oy) {
        if (IsUnset(pt))
            PostAssertion("ASSERT() failed.");
        const GPoint g = GetScaledLinkspotPoint(CPoint(pt.x + ox, pt.y + oy), true);
        return GPoint(g.m_dX, g.m_dY);
    };
    const auto neighbours = [&](GPoint* pPrev, GPoint* pNext) {
        GetAdjacentRopeContactPoint(iPrev, iRopeNumber, false, pPrev);
        GetAdjacentRopeContactPoint(iNext, iRopeNumber, true, pNext);
    };

    GPoint entry;
    GPoint exit;
    if (a & RCA_CENTERED)
    {
        CBox box;
        GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
        entry = box.GetCenter();
        exit = entry;
    }
    else if (a & RCA_SINGLE_POINT)
    {
        entry = scaled(m_ptSingleRopePoint, dx, dy);
        exit = entry;
    }
    else if (a & RCA_AUTO_SWITCH_POINTS)
    {
        entry = scaled(m_ptVerticalRopePoint1, 0, 0);
        exit = scaled(m_ptVerticalRopePoint2, 0, 0);
        GPoint prev;
        GPoint next;
        neighbours(&prev, &next);
        SetRopeRoutingSide(&prev, &entry, &next, &exit, true);
    }
    else if (a & (RCA_POINTS_VERTICAL | RCA_POINTS_HORIZONTAL))
    {
        // The horizontal pair's inward shift moves its two points towards each other.
        if (a & RCA_POINTS_VERTICAL)
        {
            entry = scaled(m_ptVerticalRopePoint1, dx, dy);
            exit = scaled(m_ptVerticalRopePoint2, dx, dy);
        }
        else
        {
            entry = scaled(m_ptHorizontalRopePoint1, dx, dy);
            exit = scaled(m_ptHorizontalRopePoint2, -dx, dy);
        }
        GPoint prev;
        GPoint next;
        neighbours(&prev, &next);
        if (m_bFirstRopeInFront != m_bSecondRopeInFront)
            *pMarker = entry;
        SetRopeRoutingSide(&prev, &entry, &next, &exit, false);
    }
    else
    {
        Report(false, "Unhandled m_uiRopeAttribs if()");
        return;
    }

    m_agRopeEntryPoint[iRopeNumber] = entry;
    m_agRopeExitPoint[iRopeNumber] = exit;
    pIn->m_gStart = entry;
    pOut->m_gStart = exit;
    pIn->m_gEnd.Set(entry.m_dX - dInBenderX, entry.m_dY - dInBenderY);
    pOut->m_gEnd.Set(exit.m_dX - dOutBenderX, exit.m_dY - dOutBenderY);
}

void CTool::SetRopeRoutingSide(GPoint* pPrev, GPoint* pIn, GPoint* pNext, GPoint* pOut, bool bAutoSwitch)
{
    if (PostMsg(pPrev && pIn && pNext && pOut, "pPoint is null.", "pPoint is null.", POSTMSG_BETA, "", true))
        return;
    // The side is chosen on whole units, so that it does not flicker while gear moves by less
    // than one; the contact points keep their exact places, which the solver's horizontal
    // balance needs as gear slides by fractions of a unit.
    const GPoint prev = Rounded(*pPrev);
    const GPoint in = Rounded(*pIn);
    const GPoint next = Rounded(*pNext);
    const GPoint out = Rounded(*pOut);

    if (IsRoutingFrozen(*this))
    {
        if (bAutoSwitch)
        {
            if (m_iRopeRoutingSide == 0)
                *pOut = *pIn;
            else
                *pIn = *pOut;
        }
        else if (m_iRopeRoutingSide == 1)
            CBox::Swap(pIn, pOut);
        return;
    }

    m_iRopeRoutingSide = 0;
    if (bAutoSwitch)
    {
        // Like a carabiner the rope lies on one point of the two; a tie takes the second.
        const double dCostIn = Distance(in, next) + Distance(in, prev);
        const double dCostOut = Distance(out, prev) + Distance(out, next);
        if (dCostOut > dCostIn)
            *pOut = *pIn;
        else
        {
            *pIn = *pOut;
            m_iRopeRoutingSide = 1;
        }
        return;
    }
    const double dStraight = Distance(in, prev) + Distance(out, next);
    const double dCrossed = Distance(out, prev) + Distance(in, next);
    m_iRopeRoutingSide = dStraight > dCrossed ? 1 : 0;
    if (m_bReverseRopeRouting)
        m_iRopeRoutingSide = 1 - m_iRopeRoutingSide;
    if (m_iRopeRoutingSide == 1)
        CBox::Swap(pIn, pOut);
}

bool CTool::GetAdjacentRopeContactPoint(int iAdjacentToolsDocIndex, int iOurRopeIndex, bool bNext, GPoint* pt)
{
    const auto report = [&](bool bCondition, const CReportText& sText, bool bSupportNote, const CHere& here = CHere()) {
        return PostMsg(bCondition, sText, sText, POSTMSG_BETA, "", bSupportNote, here);
    };
    if (report(pt != nullptr, "pt is null.", true))
        return false;
    pt->Set(0, 0);
    if (report(m_pDoc && iAdjacentToolsDocIndex >= 0 && iAdjacentToolsDocIndex < m_pDoc->GetToolCount(),
               "iAdjacentToolsDocIndex is invalid", false) ||
        report(IsRopeSlot(iOurRopeIndex), kRopeNumberRange, true) ||
        report(m_alRopedTo[iOurRopeIndex] != 0, "m_alRopedTo[iOurRopeIndex] is zero.", true))
        return false;
    CTool* pAdjacent = m_pDoc->GetTool(iAdjacentToolsDocIndex);
    if (report(pAdjacent != nullptr, "pAdjacentTool is null.", true))
        return false;
    CRope* pRope = GetRope(iOurRopeIndex);
    CRopeServices* pRopes = GetRopeServices();
    if (report(
            pRope && pRopes, [&] { return wxString::Format("pRope is null (rope index is %d)", iOurRopeIndex); },
            false))
        return false;

    // The neighbour's occurrence on the rope that stands next to ours.
    const int lRopeID = pRopes->AsTool(pRope)->m_lID;
    const int iPlaces = pRopes->GetToolsOnRope(pRope);
    int k = 0;
    int c = 0;
    bool bFound = false;
    for (int p = 0; p < iPlaces && !bFound; ++p)
    {
        const CTool* pTool = pRopes->GetToolOnSegmentEnd(pRope, p);
        if (pTool == pAdjacent)
            ++k;
        if (pTool == this && GetRopeIndexNumber(lRopeID, ++c) == iOurRopeIndex)
            bFound = true;
    }
    if (report(bFound, "Adjacent point not found", false))
        return false;
    if (bNext)
        ++k;
    const int j = pAdjacent->GetRopeIndexNumber(lRopeID, k);
    if (report(j >= 0, "iAdjacentToolsRopeIndex < 0", false))
        return false;
    if (report(pAdjacent->GetRope(j) == pRope, "Ropes do not match", false))
        return false;
    *pt = bNext ? pAdjacent->m_agRopeEntryPoint[j] : pAdjacent->m_agRopeExitPoint[j];
    return true;
}

void CTool::GetRopeExitPoints(int iWidth, CPoint ptCentre, CPoint* p1, CPoint* p2) const
{
    if (PostMsg(p1 && p2, "pPoint is null.", "pPoint is null.", POSTMSG_BETA, "", true))
        return;
    const double h = CToskerMath::Round(iWidth * 0.5, 1);
    const double r = m_iRotation;
    // Angles here are measured from the screen's x axis, y down.
    const auto at = [&](double dDegrees) {
        const double rad = DegreesToRadians(dDegrees);
        return CPoint(CToskerMath::RoundToInt(ptCentre.x + h * std::cos(rad)),
                      CToskerMath::RoundToInt(ptCentre.y + h * std::sin(rad)));
    };
    *p1 = at(m_bWebbingVertical ? r - 90 : r - 180);
    *p2 = at(m_bWebbingVertical ? r + 90 : r);
}
