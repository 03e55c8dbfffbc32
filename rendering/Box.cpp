/*
 * Works out points, directions and hit tests from the four corners of an item's outline. No angle
 * or size is stored: the box's direction is read from the edge m_pt1 to m_pt4, so methods that
 * change corners must keep their order. The bounding rectangle serves the centre, the containment
 * test and a quick rejection before regions are compared, while exact hit tests turn the corners
 * into a polygon region. Handle numbers lead to points through two matching switches, one for the
 * handle and one for the point opposite.
 */
#include "rendering/Box.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"

#include <algorithm>
#include <cmath>

namespace {

// How far the rotation handle stands out from the middle of the top edge.
constexpr int kRotationHandleDistance = 28;
constexpr const char* kInvalidCase = "An \"invalid case\" error occurred.";

// The sum is formed in double so that two large coordinates cannot overflow an int.
CPoint Midpoint(CPoint a, CPoint b)
{
    return {CToskerMath::RoundToInt((static_cast<double>(a.x) + b.x) * 0.5),
            CToskerMath::RoundToInt((static_cast<double>(a.y) + b.y) * 0.5)};
}

void ReportHandle(const CHere& here = CHere())
{
    PostMsg(false, "Unhandled case (iHandle)", kInvalidCase, POSTMSG_ERROR, "", true, here);
}

} // namespace

// Right and bottom lie at x + width and y + height: (10, 20, 30, 40) puts m_pt3 at (40, 60). A
// negative size is not put in order, so m_pt1 is then no longer the top-left corner.
CBox::CBox(int x, int y, int width, int height)
    : m_pt1(x, y), m_pt2(x + width, y), m_pt3(x + width, y + height), m_pt4(x, y + height)
{
}

CBox::CBox(const CRect& rect)
    : m_pt1(rect.left, rect.top), m_pt2(rect.right, rect.top), m_pt3(rect.right, rect.bottom),
      m_pt4(rect.left, rect.bottom)
{
}

CBox& CBox::operator=(const CBox& other)
{
    if (this != &other)
    {
        m_pt1 = other.m_pt1;
        m_pt2 = other.m_pt2;
        m_pt3 = other.m_pt3;
        m_pt4 = other.m_pt4;
    }
    return *this;
}

// Once the box is turned, any corner may be the outermost one on a side, so all four are compared.
CRect CBox::GetBoundingRect() const
{
    return {std::min({m_pt1.x, m_pt2.x, m_pt3.x, m_pt4.x}), std::min({m_pt1.y, m_pt2.y, m_pt3.y, m_pt4.y}),
            std::max({m_pt1.x, m_pt2.x, m_pt3.x, m_pt4.x}), std::max({m_pt1.y, m_pt2.y, m_pt3.y, m_pt4.y})};
}

CPoint CBox::GetCenter() const
{
    const CRect r = GetBoundingRect();
    // A box (0, 0, 5, 3) has its middle at (2.5, 1.5), which rounds to (3, 2).
    return {CToskerMath::RoundToInt((static_cast<double>(r.right) - r.left) * 0.5 + r.left),
            CToskerMath::RoundToInt((static_cast<double>(r.bottom) + r.top) * 0.5)};
}

// A corner and its rotation handle give the same point; only the rotation handle of the top edge
// has a place of its own.
CPoint CBox::GetPointFromHandle(int iHandle) const
{
    switch (iHandle)
    {
    case 1: case -1: return m_pt1;
    case 2: case -2: return m_pt2;
    case 3: case -3: return m_pt3;
    case 4: case -4: return m_pt4;
    case HANDLE_TOP: return Midpoint(m_pt1, m_pt2);
    case HANDLE_RIGHT: return Midpoint(m_pt2, m_pt3);
    case HANDLE_BOTTOM: return Midpoint(m_pt3, m_pt4);
    case HANDLE_LEFT: return Midpoint(m_pt4, m_pt1);
    case ROTATOR_STICK:
    {
        // Straight out from the middle of the top edge, in the box's own upward direction.
        const double up = NormalizeAngle(GetAngleOfHandle(HANDLE_LEFT) - 90);
        const CPoint p = Midpoint(m_pt1, m_pt2);
        // The angle counts from straight up, while cos and sin count from the x axis, hence the
        // quarter turn back. For an unrotated box (0, 0, 100, 50), up is 0, r is -90 degrees and
        // the handle stands at (50, -28), above the top middle (50, 0).
        const double r = DegreesToRadians(up - 90);
        return {CToskerMath::RoundToInt(std::cos(r) * kRotationHandleDistance + p.x),
                CToskerMath::RoundToInt(std::sin(r) * kRotationHandleDistance + p.y)};
    }
    default: ReportHandle(); return {0, 0};
    }
}

// Mirrors the cases of GetPointFromHandle, and the two have to change together: dragging corner 1
// holds m_pt3 still, dragging the top edge holds the middle of the bottom edge.
CPoint CBox::GetPointFromOppositeHandle(int iHandle) const
{
    switch (iHandle)
    {
    case 1: case -1: return m_pt3;
    case 2: case -2: return m_pt4;
    case 3: case -3: return m_pt1;
    case 4: case -4: return m_pt2;
    case HANDLE_TOP: return Midpoint(m_pt3, m_pt4);
    case HANDLE_RIGHT: return Midpoint(m_pt4, m_pt1);
    case HANDLE_BOTTOM: return Midpoint(m_pt2, m_pt1);
    case HANDLE_LEFT: return Midpoint(m_pt3, m_pt2);
    case ROTATOR_STICK: return GetCenter();
    default: ReportHandle(); return {0, 0};
    }
}

double CBox::GetAngleOfHandle(int iHandle) const
{
    // Offsets from the box's downward direction; the corners take a fixed 45 degrees whatever
    // the box's proportions.
    static constexpr double kOffsets[] = {-45, 45, 135, 225, 0, 90, 180, 270};
    // Besides reporting, this keeps the table index in range: handles 1..8 map to entries 0..7.
    // Rotation handles are refused, which is why the rotation handle's place is worked out from
    // HANDLE_LEFT.
    if (!IsSizingHandle(iHandle))
    {
        PostAssertion("ASSERT() failed.");
        ReportHandle();
        return 0;
    }
    // On an unrotated box down is 180 degrees, so the left handle gives 180 + 270 = 450,
    // normalized to 90, which points right across the box.
    return NormalizeAngle(GetAngleBetweenPoints(m_pt1, m_pt4) + kOffsets[iHandle - HANDLE_CORNER_FIRST]);
}

CPoint CBox::GetNearestCorner(CPoint pt, int* piHandle) const
{
    const CPoint corners[] = {m_pt1, m_pt2, m_pt3, m_pt4};
    int best = 0;
    double bestDistance = GetDistance(pt, corners[0], false);
    for (int i = 1; i < 4; ++i)
    {
        const double d = GetDistance(pt, corners[i], false);
        // The strict comparison lets the earlier corner win a tie.
        if (d < bestDistance)
        {
            bestDistance = d;
            best = i;
        }
    }
    // Index 2, for m_pt3, is reported as -3: the corner's rotation handle, not its sizing handle.
    // Callers that need no number may pass null.
    if (piHandle)
        *piHandle = -(best + 1);
    return corners[best];
}

// Each step starts from corners already moved by the ones before, so the order matters. With a 10
// x 10 box at the origin and distance 2, the first four steps stretch the top and bottom edges to
// x = -2..12, and the last four stretch the sides to y = -2..12, giving 14 x 14.
void CBox::Inflate(int distance)
{
    if (distance == 0)
        return;
    // Top and bottom edges are lengthened at both ends first, then the left and right ones.
    m_pt2 = GetPointAlongLine(m_pt1, m_pt2, distance);
    m_pt1 = GetPointAlongLine(m_pt2, m_pt1, distance);
    m_pt3 = GetPointAlongLine(m_pt4, m_pt3, distance);
    m_pt4 = GetPointAlongLine(m_pt3, m_pt4, distance);
    m_pt1 = GetPointAlongLine(m_pt4, m_pt1, distance);
    m_pt4 = GetPointAlongLine(m_pt1, m_pt4, distance);
    m_pt2 = GetPointAlongLine(m_pt3, m_pt2, distance);
    m_pt3 = GetPointAlongLine(m_pt2, m_pt3, distance);
}

void CBox::Rotate(double angle)
{
    // The centre is fixed before a corner moves; asked again in between, it would shift and pull
    // the box out of shape. Corners are whole numbers, so many small turns need not end where one
    // large turn does.
    const CPoint c = GetCenter();
    m_pt1 = RotatePoint(m_pt1, c, angle);
    m_pt2 = RotatePoint(m_pt2, c, angle);
    m_pt3 = RotatePoint(m_pt3, c, angle);
    m_pt4 = RotatePoint(m_pt4, c, angle);
}

void CBox::GetRegion(CRgn* pRgn) const
{
    if (!pRgn)
    {
        PostMsg(false, "pRgn is null.", "pRgn is null.", POSTMSG_BETA, "", true);
        return;
    }
    // The corners go in their order round the outline; any other order would make the polygon
    // cross itself.
    const CPoint corners[] = {m_pt1, m_pt2, m_pt3, m_pt4};
    if (!pRgn->CreatePolygonRgn(corners, 4, WINDING))
        PostMsg(false, "CreatePolygonRgn() failed", "", POSTMSG_BETA, "", false);
}

// Tests the turned outline, not the bounding rectangle, so a point in the empty corner beside a
// tilted box is outside. A region is built anew for each call.
bool CBox::PtInBox(CPoint pt) const
{
    CRgn rgn;
    GetRegion(&rgn);
    return rgn.PtInRegion(pt);
}

bool CBox::IntersectsBox(const CBox& other) const
{
    CRect overlap;
    // Comparing rectangles is cheap and settles most distant pairs before three regions have to be
    // made.
    if (!overlap.IntersectRect(GetBoundingRect(), other.GetBoundingRect()))
        return false;
    CRgn mine;
    CRgn theirs;
    GetRegion(&mine);
    other.GetRegion(&theirs);
    CRgn both;
    // CombineRgn writes into a region that already exists, as in the Windows API; this small
    // rectangle is only there to be replaced by the intersection.
    both.CreateRectRgn(1, 1, 2, 2);
    // A combination that fails counts as overlapping: a hit test should rather find too much.
    return both.CombineRgn(&mine, &theirs, RGN_AND) != NULLREGION;
}

// Equal boxes contain each other. For tilted boxes the answer can be true although a corner of the
// other lies outside this outline, since only the bounding rectangles count.
bool CBox::ContainsBox(const CBox& other) const
{
    const CRect mine = GetBoundingRect();
    const CRect theirs = other.GetBoundingRect();
    return mine.left <= theirs.left && theirs.right <= mine.right && mine.top <= theirs.top &&
           theirs.bottom <= mine.bottom;
}

void CBox::Swap(GPoint* pgPoint1, GPoint* pgPoint2)
{
    if (PostMsg(pgPoint1 != nullptr, "pgPoint1 is null.", "pgPoint1 is null.", POSTMSG_BETA, "", true))
        return;
    if (PostMsg(pgPoint2 != nullptr, "pgPoint2 is null.", "pgPoint2 is null.", POSTMSG_BETA, "", true))
        return;
    // The first point is copied because the next assignment overwrites it.
    const GPoint first(*pgPoint1);
    *pgPoint1 = *pgPoint2;
    *pgPoint2 = first;
}
