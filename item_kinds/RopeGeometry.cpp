// Where a rope meets its items, and what its segments are: angles, outlines, width, tensions,
// dead tails, benders and the force components the solver and its debug text use.
#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "items/ItemDocument.h"
#include "rendering/Box.h"
#include "rendering/Geometry.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// The highest bender number. A rope of n places has n - 1 segments with two benders each, numbered
// from 0, so the last is 2n - 3: a rope of 3 places has benders 0 to 3.
constexpr int MAX_BENDER = 2 * MAX_TOOLS_ON_ROPE - 3;   // 77

void Report(const wxString& sText, bool bSupport, const CHere& here = CHere())
{
    PostMsg(false, sText, bSupport ? sText : wxString(), POSTMSG_BETA, "", bSupport, here);
}

CPoint Rounded(const GPoint& pt) { return pt.GetPoint(); }

// An item grips if it is a knot or descending device with a friction of exactly 1.0. With friction
// enabled in the frame's options, every item counts as gripping.
bool IsGrippingItem(const CTool& tool)
{
    const CFrameOptions* pOptions = GetFrameOptions();
    return (tool.m_dFriction == 1.0 && (tool.m_bIsDescendingDevice || tool.m_bIsKnot)) ||
           (pOptions && pOptions->m_bEnableFriction);
}

// Ends that hold nothing: a rope dot, or a bend that fewer than two ropes run through.
bool IsTailLike(const CTool& tool)
{
    return tool.IsRopeDot() || (tool.IsBend() && tool.GetRopeCount(true) < 2);
}

}

// Asks each item on the rope for its contact points and stores them in the rope's places, which
// the drawing, angle and outline methods then read. Duplicates go first because their removal can
// change the number of places. DrawSegments doesn't call this, so the points must be current
// before painting.
void CRope::CalculateConnectionPoints()
{
    RemoveDuplicates();
    if (m_iToolsOnRope > MAX_TOOLS_ON_ROPE - 1)
        PostAssertion("ASSERT() failed.");
    if (!m_pDoc)
        return;
    CItemDocument& doc = *m_pDoc;
    const int n = std::min(m_iToolsOnRope, MAX_TOOLS_ON_ROPE);
    for (int i = 0; i < n; ++i)
    {
        CRopeConnection& c = m_aRopeConnection[i];
        // Runs inside painting: a missing item only ends the pass (the repair removes it later).
        const int iIndex = doc.GetIndexFromID(c.m_lToolID, false, false);
        if (iIndex < 0)
            break;
        CTool* pTool = doc.GetTool(iIndex);
        // Which of the item's passes this is, counted among the places before it (one ID names
        // one item): the solver moves every rope in every round, and a rope has few places.
        int iOccurrence = 1;
        // For a rope running through items A, B and A again, the third place has occurrence 2,
        // which lets FindRopeSlot tell the two passes through A apart.
        for (int j = 0; j < i; ++j)
            iOccurrence += m_aRopeConnection[j].m_lToolID == c.m_lToolID ? 1 : 0;
        const int iRopeNumber = pTool->FindRopeSlot(iOccurrence, m_lID);
        if (iRopeNumber < 0)
        {
            const wxString s = wxString::Format("Rope not found, filename=\"%s\", tool=\"%s\", iRopeOccurrenceToFind=%d, "
                                    "iToolIndex=%d, iRopeNumber=%d, .",
                                    doc.GetPathName(), pTool->GetName(true), iOccurrence, iIndex, -1);
            PostMsg(false, s, "", POSTMSG_RECORD_ONLY, "", false);
        }
        // The item needs to know its neighbours on the rope; -1 says there is none, at the first
        // or last place.
        const int lFrom = i > 0 ? m_aRopeConnection[i - 1].m_lToolID : -1;
        const int lTo = i < n - 1 ? m_aRopeConnection[i + 1].m_lToolID : -1;
        pTool->GetScaledRopeContactPoints(iRopeNumber, lFrom, lTo, &c);
    }
}

// Segments count from 0 here and in the methods below, while DrawSegments counts from 1, so the
// label code passes s - 1. The angle is remembered separately for each end of the segment, since
// the solver and the drawing ask for it repeatedly.
double CRope::GetSegmentAngle(int iSegment, bool bFromStart) const
{
    if (iSegment < 0 || iSegment + 1 >= std::min(m_iToolsOnRope, MAX_TOOLS_ON_ROPE))
    {
        PostAssertion("ASSERT() failed.");
        return 0.0;
    }
    const GPoint& ptStart = m_aRopeConnection[iSegment].m_gsOut.m_gStart;
    const GPoint& ptEnd = m_aRopeConnection[iSegment + 1].m_gsIn.m_gStart;
    SegmentDirection& d = m_aDirections[iSegment][bFromStart ? 0 : 1];
    // The coordinates are compared by their bits, so any change at all, however small, makes the
    // angle be worked out again. No call has to clear the remembered value when a point moves.
    const std::uint64_t aPoints[4] = {std::bit_cast<std::uint64_t>(ptStart.m_dX), std::bit_cast<std::uint64_t>(ptStart.m_dY),
                                      std::bit_cast<std::uint64_t>(ptEnd.m_dX), std::bit_cast<std::uint64_t>(ptEnd.m_dY)};
    if (d.bAngle && std::equal(std::begin(aPoints), std::end(aPoints), std::begin(d.aPoints)))
        return d.dAngle;
    const double dAngle = bFromStart ? ptStart.GetAngleTo(ptEnd) : ptEnd.GetAngleTo(ptStart);
    // An angle that is not a number is reported each time it is met.
    d.bAngle = std::isfinite(dAngle);
    std::copy(std::begin(aPoints), std::end(aPoints), std::begin(d.aPoints));
    d.dAngle = dAngle;
    return dAngle;
}

// Gives the sine and cosine that split a tension into vertical and horizontal parts, remembered
// for the last angle and mode. iSegment isn't checked here, so the caller must have done it.
void CRope::GetSplitSinCos(int iSegment, bool bFromStart, double dAngle, bool bHorizontal, double* pdSin,
                           double* pdCos) const
{
    SegmentDirection& d = m_aDirections[iSegment][bFromStart ? 0 : 1];
    const std::uint64_t uAngle = std::bit_cast<std::uint64_t>(dAngle);
    if (d.bSplit && d.uSplitAngle == uAngle && d.bSplitHorizontal == bHorizontal)
    {
        *pdSin = d.dSplitSin;
        *pdCos = d.dSplitCos;
        return;
    }
    // Without horizontal forces a segment pulls straight up or straight down.
    double g = NormalizeAngle(dAngle);
    if (!bHorizontal)
        g = (g <= 90.0 || g > 270.0) ? 0.0 : 180.0;
    // Angles run clockwise from straight up, while sine and cosine expect them anticlockwise from
    // the right. 0 becomes 90, with sine 1, and 90 becomes a full turn, with cosine 1. Without
    // horizontal forces, 100 is first set to 180 and gives sine -1.
    const double r = DegreesToRadians(NormalizeAngle(450.0 - g));
    *pdSin = std::sin(r);
    *pdCos = std::cos(r);
    // An angle that is not a number is reported each time it is met.
    d.bSplit = std::isfinite(dAngle);
    d.uSplitAngle = uAngle;
    d.bSplitHorizontal = bHorizontal;
    d.dSplitSin = *pdSin;
    d.dSplitCos = *pdCos;
}

void CRope::GetSegmentOutline(CPoint (&aCorners)[4], int iSegment) const
{
    // The corners are zeroed first, so an invalid segment leaves a defined outline at the origin.
    for (CPoint& pt : aCorners)
        pt = CPoint(0, 0);
    if (iSegment < 0 || iSegment + 1 >= std::min(m_iToolsOnRope, MAX_TOOLS_ON_ROPE))
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    const CPoint ptS = Rounded(m_aRopeConnection[iSegment].m_gsOut.m_gStart);
    const CPoint ptE = Rounded(m_aRopeConnection[iSegment + 1].m_gsIn.m_gStart);
    const int iZoom = m_pDoc ? m_pDoc->m_iZoomPercent : 100;
    // Half the rope's drawn width: 7 wide at 200 percent gives 7 to each side. The corners then go
    // round the outline, two at the end and two at the start.
    const int h = CToskerMath::RoundToInt(GetUsersizedRopeWidth() * iZoom / 100.0 * 0.5);
    const double a = GetSegmentAngle(iSegment, false) + 90.0;
    aCorners[0] = GetPointAtAngle(ptE, a, -h);
    aCorners[1] = GetPointAtAngle(ptE, a, h);
    aCorners[2] = GetPointAtAngle(ptS, a, h);
    aCorners[3] = GetPointAtAngle(ptS, a, -h);
}

double CRope::GetUsersizedRopeWidth() const
{
    // The width follows the mean of both sizing percentages, so stretching one direction counts
    // half. Round rope at 100 and 200 percent gives 150, or 10.5 units.
    const double dPercent = CToskerMath::Round((m_iUserSizingPercentageWidth + m_iUserSizingPercentageHeight) / 2.0, 1);
    switch (m_iRopeStyle)
    {
    case ROPESTYLE_CHAIN: return dPercent / 100.0 * 21.0;
    case ROPESTYLE_ROUND: return dPercent / 100.0 * 7.0;
    case ROPESTYLE_WEBBING: return dPercent / 100.0 * 16.0;
    case ROPESTYLE_HOSE: return dPercent / 100.0 * 12.73;
    default:
        PostMsg(false, "Unhandled case (m_iRopeStyle)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
        return 0.0;
    }
}

bool CRope::IsRopeSegmentDeadTail(int iSegment, bool bRequireGrip)
{
    const int iLast = m_iToolsOnRope - 2;
    if (iSegment < 0 || iSegment > iLast || iSegment >= MAX_TOOLS_ON_ROPE - 1)
    {
        PostAssertion("ASSERT() failed.");
        return false;
    }
    if (bRequireGrip)
    {
        const CTool* pStart = m_aRopeConnection[iSegment].m_pTool;
        if (!pStart || !IsGrippingItem(*pStart))
            return false;
    }
    // Only the first and last segments can be tails; those between are held at both ends.
    if (iSegment != 0 && iSegment != iLast)
        return false;
    // Finds the rope's outer place and the one next to it. With 4 places, segment 0 gives 0 and 1,
    // and segment 2 gives 3 and 2.
    const int iEnd = iSegment == 0 ? 0 : iLast + 1;
    const int iNext = iSegment == 0 ? 1 : iLast;
    const CTool* pEnd = m_aRopeConnection[iEnd].m_pTool;
    const CTool* pNext = m_aRopeConnection[iNext].m_pTool;
    if (PostMsg(pEnd != nullptr, "pToolOnEndOfRope is null.", "pToolOnEndOfRope is null.", POSTMSG_BETA, "", true))
        return false;
    if (PostMsg(pNext != nullptr, "pToolNextToEndOfRope is null.", "pToolNextToEndOfRope is null.", POSTMSG_BETA, "",
                true))
        return false;
    if (!(pEnd->m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY))
        PostAssertion("ASSERT() failed.");
    if (bRequireGrip && pNext->m_dFriction != 1.0)
        return false;
    // With two places the single segment is both first and last, and the lines above treat place 0
    // as the end, so the other end is tested here as well.
    if (m_iToolsOnRope == 2 && IsTailLike(*pNext))
        return true;
    if (IsTailLike(*pEnd))
        return true;
    // An anchor or a weight can load the segment, so it is no tail. Any other item makes a tail
    // only if nothing is linked to it.
    if (pEnd->m_bIsAnchor || pEnd->m_dWeight != 0.0)
        return false;
    return pEnd->m_oLinkspots.GetLinkCount() == 0;
}

double CRope::GetSegmentTension(int iSegment) const
{
    if (iSegment < 0 || iSegment > m_iToolsOnRope - 2 || iSegment >= MAX_TOOLS_ON_ROPE)
    {
        PostAssertion("ASSERT() failed.");
        return 0.0;
    }
    return m_aRopeConnection[iSegment].m_dTension;
}

void CRope::ApplyLinkForceTolerance(double dTolerance)
{
    // Goes through the whole array, skipping places without an item. With a tolerance of 0.05,
    // both 0.04 and -0.04 become 0, while 0.05 itself stays.
    for (CRopeConnection& c : m_aRopeConnection)
        if (c.m_lToolID != 0 && std::fabs(c.m_dTension) < dTolerance)
            c.m_dTension = 0.0;
}

double CRope::GetLabelForce() const
{
    if (m_iSelectedSegment >= 0 && m_iSelectedSegment <= m_iToolsOnRope - 2 &&
        m_iSelectedSegment < MAX_TOOLS_ON_ROPE)
        return m_aRopeConnection[m_iSelectedSegment].m_dTension;
    return 0.0;
}

GPoint* CRope::GetBenderPoint(int iBender)
{
    if (iBender < 0 || iBender > MAX_BENDER)
    {
        Report("Invalid iBender", false);
        return nullptr;
    }
    // Even numbers are the outgoing bender of a place and odd ones the incoming bender: 0 is place
    // 0 out, 1 is place 1 in, 2 is place 1 out. The pointer leads into the rope's own array, so
    // writing through it moves the bender.
    CRopeConnection& c = m_aRopeConnection[(iBender + 1) / 2];
    return iBender % 2 ? &c.m_gsIn.m_gEnd : &c.m_gsOut.m_gEnd;
}

bool CRope::IsSegmentBent(int iSegment) const
{
    // A negative segment is quietly not bent, whereas one that is too high is reported.
    if (iSegment < 0)
        return false;
    if (iSegment >= m_iToolsOnRope || iSegment >= MAX_TOOLS_ON_ROPE - 1)
    {
        PostAssertion("ASSERT() failed.");
        return false;
    }
    const GSegment& gsOut = m_aRopeConnection[iSegment].m_gsOut;
    const GSegment& gsIn = m_aRopeConnection[iSegment + 1].m_gsIn;
    return gsOut.m_gEnd.m_dX != gsOut.m_gStart.m_dX || gsOut.m_gEnd.m_dY != gsOut.m_gStart.m_dY ||
           gsIn.m_gEnd.m_dX != gsIn.m_gStart.m_dX || gsIn.m_gEnd.m_dY != gsIn.m_gStart.m_dY;
}

bool CRope::HasBentSegments() const
{
    for (int i = 0; i < m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
        for (const GSegment* gs : {&m_aRopeConnection[i].m_gsIn, &m_aRopeConnection[i].m_gsOut})
            if (gs->m_gEnd.m_dX != gs->m_gStart.m_dX || gs->m_gEnd.m_dY != gs->m_gStart.m_dY)
                return true;
    return false;
}

void CRope::StraightenSegment(int iSegment)
{
    if (iSegment < 0 || iSegment >= m_iToolsOnRope || iSegment >= MAX_TOOLS_ON_ROPE)
    {
        Report("Invalid iSegment", false);
        return;
    }
    CRopeConnection& c = m_aRopeConnection[iSegment];
    // A bender lying exactly on its contact is what IsSegmentBent takes for straight, so both ends
    // of the segment are set to that.
    c.m_gsOut.m_gEnd = c.m_gsOut.m_gStart;
    if (iSegment < MAX_TOOLS_ON_ROPE - 1)
    {
        CRopeConnection& next = m_aRopeConnection[iSegment + 1];
        next.m_gsIn.m_gEnd = next.m_gsIn.m_gStart;
    }
}

int CRope::HitTestBender(CPoint pt) const
{
    if (m_bLocked || (m_iRopeStyle != ROPESTYLE_ROUND && m_iRopeStyle != ROPESTYLE_HOSE))
        return -1;
    // An empty rope gives -3, so the loop doesn't run. Where handles overlap, the lowest numbered
    // bender is taken.
    const int iLast = std::min(2 * m_iToolsOnRope - 3, MAX_BENDER);
    for (int iBender = 0; iBender <= iLast; ++iBender)
    {
        const CRopeConnection& c = m_aRopeConnection[(iBender + 1) / 2];
        const GPoint& b = iBender % 2 ? c.m_gsIn.m_gEnd : c.m_gsOut.m_gEnd;
        const int x = static_cast<int>(b.m_dX);
        const int y = static_cast<int>(b.m_dY);
        // The square's right and bottom edges lie outside it.
        if (pt.x >= x - 4 && pt.x < x + 4 && pt.y >= y - 4 && pt.y < y + 4)
            return iBender;
    }
    return -1;
}

// Keeps the rope smooth through an item: after one bender is dragged, the bender on the item's
// other side is turned to lie directly opposite.
void CRope::MatchBender(int iBender, bool bSameLength)
{
    const int iConnection = (iBender + 1) / 2;
    if (iBender < 0 || iConnection > MAX_TOOLS_ON_ROPE - 1)
    {
        Report("Invalid iConnection", false);
        Report("pPointAdjacentFixed is null.", true);
        return;
    }
    CRopeConnection& c = m_aRopeConnection[iConnection];
    GSegment& gsDragged = iBender % 2 ? c.m_gsIn : c.m_gsOut;
    GSegment& gsMoved = iBender % 2 ? c.m_gsOut : c.m_gsIn;
    const CPoint ptB = Rounded(gsDragged.m_gEnd);
    const CPoint ptC = Rounded(gsDragged.m_gStart);
    // If the rope enters and leaves the item at points well apart, there is no shared joint to
    // keep smooth, and the other bender stays put.
    if (!CToskerMath::IsNearlyEqual(gsMoved.m_gStart.m_dX, ptC.x, 10, 0) ||
        !CToskerMath::IsNearlyEqual(gsMoved.m_gStart.m_dY, ptC.y, 10, 0))
        return;
    const double d = GetAngleBetweenPoints(ptB, ptC);
    const CPoint ptF = Rounded(gsMoved.m_gStart);
    double dLength;
    if (bSameLength)
        dLength = GetDistance(ptB, ptC, true);
    else
    {
        const double dNow = GetDistance(ptF, Rounded(gsMoved.m_gEnd), false);
        // The other bender keeps its own length, rounded to a tenth, but one of 0 becomes 75 and
        // one below 5 becomes 5, so it comes clear of its contact.
        dLength = dNow == 0.0 ? 75.0 : dNow < 5.0 ? 5.0 : CToskerMath::Round(dNow, 1);
    }
    // The angle counts from straight up and y grows downwards, hence the 90 degrees taken off.
    // With d = 0 the offset is (0, -dLength), straight up.
    const double r = DegreesToRadians(d - 90.0);
    gsMoved.m_gEnd.Set(CToskerMath::Round(ptF.x + dLength * std::cos(r), 1),
                       CToskerMath::Round(ptF.y + dLength * std::sin(r), 1));
}

void CRope::ReportSegmentForces(int iSegment, bool bFromStart, double* pUp, double* pDown, double* pLeft,
                                double* pRight, wxString* pText)
{
    // Outputs the caller doesn't want are directed to a scratch array, so the code below can write
    // all four without testing. They are zeroed before the early returns.
    double dIgnored[4];
    double& dUp = pUp ? *pUp : dIgnored[0];
    double& dDown = pDown ? *pDown : dIgnored[1];
    double& dLeft = pLeft ? *pLeft : dIgnored[2];
    double& dRight = pRight ? *pRight : dIgnored[3];
    dUp = dDown = dLeft = dRight = 0.0;
    if (pText)
        *pText += wxString::Format("     Rope information for seg #%d (reported by %s)\r\n", iSegment, GetName(true));
    const double t = GetSegmentTension(iSegment);
    if (t < 0.0)
    {
        if (pText)
            *pText += "       Treating negative tension as zero.\r\n     Rope has zero tension.\r\n";
        return;
    }
    if (t == 0.0)
    {
        if (pText)
            *pText += "     Rope has zero tension.\r\n";
        return;
    }
    if (iSegment < 0 || iSegment + 1 >= std::min(m_iToolsOnRope, MAX_TOOLS_ON_ROPE))
        return;
    const double e = GetSegmentAngle(iSegment, bFromStart);
    const CFrameOptions* pOptions = GetFrameOptions();
    const bool bHorizontal = pOptions && pOptions->m_bCalcHorizontalForces;
    double dSin = 0;
    double dCos = 0;
    GetSplitSinCos(iSegment, bFromStart, e, bHorizontal, &dSin, &dCos);
    // The sign carries the direction: a tension of 100 at angle 0 gives dUp = -100, and at 180
    // gives dDown = 100. Likewise left comes out negative and right positive.
    const double v = -(dSin * t);
    const double hz = bHorizontal ? dCos * t : 0.0;
    if (e <= 90.0 || e > 270.0)
        dUp = v;
    else if (e > 90.0 && e < 270.0)
        dDown = v;
    if (e <= 0.0 || e > 180.0)
        dLeft = hz;
    else if (e > 0.0 && e < 180.0)
        dRight = hz;
    if (!pText)
        return;
    const CRopeConnection& cStart = m_aRopeConnection[iSegment];
    const CRopeConnection& cEnd = m_aRopeConnection[iSegment + 1];
    if (!cEnd.m_pTool)
        PostAssertion("ASSERT() failed.");
    const wxString sStart = cStart.m_pTool ? cStart.m_pTool->GetName(true) : wxString("?");
    const wxString sEnd = cEnd.m_pTool ? cEnd.m_pTool->GetName(true) : wxString("?");
    *pText += wxString::Format("      Connects %s to %s:\r\n      Coords: (%0.20f,%0.20f),(%0.20f,%0.20f)\r\n", sStart,
                               sEnd, cStart.m_gsOut.m_gStart.m_dX, cStart.m_gsOut.m_gStart.m_dY,
                               cEnd.m_gsIn.m_gStart.m_dX, cEnd.m_gsIn.m_gStart.m_dY);
    // The degree sign is built from its code point: the text's encoding must not depend on the locale.
    const wxString sDegree(wxUniChar(0x00B0));
    *pText += wxString::Format("      Angle: %0.20f%s (%0.20f%s)\r\n", e, sDegree, std::fabs(180.0 - e), sDegree);
    *pText += "      Forces\r\n";
    *pText += wxString::Format("        Net:   %f\r\n        Vert:  %f\r\n        Horz:  %f\r\n", t, v, hz);
    *pText += wxString::Format("        Up:    %f\r\n        Down:  %f\r\n        Left:  %f\r\n        Right: %f\r\n",
                               dUp, dDown, dLeft, dRight);
}
