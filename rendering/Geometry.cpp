/*
 * Computes angles, distances, rotations and crossings on integer points. Positions that need roots
 * or trigonometry are worked out in double and rounded at the end, while the crossing tests stay
 * in exact integers and decide by sign. No function keeps state between calls.
 */
#include "rendering/Geometry.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "rendering/GPoint.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// Wide enough for every product of coordinate differences of 32-bit points, so no crossing test
// can overflow.
using Wide = __int128;

int Saturate(Wide v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

Wide Cross(Wide ux, Wide uy, Wide vx, Wide vy) { return ux * vy - uy * vx; }

Wide Abs(Wide v) { return v < 0 ? -v : v; }

} // namespace

CPoint GetPointAtAngle(CPoint pt, double angle, int distance)
{
    // Negative angles and NaN are reported, but the calculation still goes on with them.
    if (!(angle >= 0))
        PostAssertion("ASSERT() failed.");
    // Cosine and sine count from the right, hence the shift by 90: angle 90 and distance 10 from
    // (5, 5) give (15, 5).
    const double r = DegreesToRadians(angle - 90);
    return {CToskerMath::RoundToInt(std::cos(r) * distance + pt.x),
            CToskerMath::RoundToInt(std::sin(r) * distance + pt.y)};
}

CPoint RotatePoint(CPoint pt, CPoint centre, double angle)
{
    if (angle == 0)
        return pt;
    const double r = DegreesToRadians(angle);
    const double dx = static_cast<double>(pt.x) - centre.x;
    // Flipping y to point up lets the formulas below turn clockwise on screen: (10, 0) about (0,
    // 0) by 90 gives nx = 0, ny = -10, so (0, 10).
    const double dyUp = static_cast<double>(centre.y) - pt.y;
    const int nx = CToskerMath::RoundToInt(dx * std::cos(r) + dyUp * std::sin(r));
    const int ny = CToskerMath::RoundToInt(dyUp * std::cos(r) - dx * std::sin(r));
    // The sum is taken in Wide because centre plus offset can exceed an int.
    return {Saturate(Wide(centre.x) + nx), Saturate(Wide(centre.y) - ny)};
}

double GetAcuteAngle(double angle)
{
    // For example, 350 becomes 170 and then 10.
    double a = NormalizeAngle(angle);
    while (a > 180)
        a -= 180;
    if (a > 90)
        a = 180 - a;
    return a;
}

CPoint GetNearestEdgePoint(CPoint pt, const CRect& rect)
{
    // Clamping first puts an outside point on the outline, where the distance to that side is 0
    // and wins below. An inside point keeps its place and goes to the closest side.
    const int x = CToskerMath::ToInt(CToskerMath::Clamp(pt.x, rect.left, rect.right));
    const int y = CToskerMath::ToInt(CToskerMath::Clamp(pt.y, rect.top, rect.bottom));
    const double toLeft = std::fabs(static_cast<double>(rect.left) - x);
    const double toRight = std::fabs(static_cast<double>(rect.right) - x);
    const double toTop = std::fabs(static_cast<double>(rect.top) - y);
    const double toBottom = std::fabs(static_cast<double>(rect.bottom) - y);
    // Ties go to top, bottom, left, right in that order.
    double best = toTop;
    CPoint result(x, rect.top);
    if (toBottom < best)
    {
        best = toBottom;
        result = CPoint(x, rect.bottom);
    }
    if (toLeft < best)
    {
        best = toLeft;
        result = CPoint(rect.left, y);
    }
    if (toRight < best)
        result = CPoint(rect.right, y);
    return result;
}

double GetAngleBetweenPoints(CPoint from, CPoint to)
{
    const GPoint a(from.x, from.y);
    const GPoint b(to.x, to.y);
    return a.GetAngleTo(b);
}

double GetDistance(CPoint a, CPoint b, bool bRound)
{
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    return bRound ? CToskerMath::Round(d, 1) : d;
}

CPoint GetPointAlongLine(CPoint a, CPoint b, int distance)
{
    // Equal points have length 0, which would divide by zero below.
    if (a == b || distance == 0)
        return b;
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    return {CToskerMath::RoundToInt(dx / length * distance + b.x),
            CToskerMath::RoundToInt(dy / length * distance + b.y)};
}

// Solves a + t(b - a) = c + u(d - c), with t = T / D and u = U / D, and needs both within 0 to 1.
// Comparing signs and magnitudes avoids the division.
bool SegmentsIntersect(CPoint a, CPoint b, CPoint c, CPoint d)
{
    const Wide rx = Wide(b.x) - a.x, ry = Wide(b.y) - a.y;
    const Wide sx = Wide(d.x) - c.x, sy = Wide(d.y) - c.y;
    const Wide qx = Wide(c.x) - a.x, qy = Wide(c.y) - a.y;
    const Wide D = Cross(rx, ry, sx, sy);
    if (D == 0)
        return false;
    const Wide T = Cross(qx, qy, sx, sy);
    // t = 1 passes, but t = 0 passes only when D is positive.
    if (Abs(T) > Abs(D) || (T < 0) != (D < 0))
        return false;
    const Wide U = Cross(qx, qy, rx, ry);
    // Here u = 0 passes only when D is negative.
    if (Abs(U) > Abs(D) || (U > 0) == (D < 0))
        return false;
    return true;
}

bool GetSegmentIntersection(CPoint a, CPoint b, CPoint c, CPoint d, CPoint* pOut)
{
    if (pOut)
        *pOut = CPoint(-1, -1);
    // A zero means the point lies on the line, so touching does not count as being on the same
    // side.
    const auto sameSide = [](Wide p, Wide q) { return p != 0 && q != 0 && (p < 0) == (q < 0); };

    // A1 x + B1 y + C1 is zero on the line through a and b, and its sign tells the side on which c
    // and d lie.
    const Wide A1 = Wide(b.y) - a.y;
    const Wide B1 = Wide(a.x) - b.x;
    const Wide C1 = Wide(b.x) * a.y - Wide(a.x) * b.y;
    const Wide r3 = A1 * c.x + B1 * c.y + C1;
    const Wide r4 = A1 * d.x + B1 * d.y + C1;
    if (sameSide(r3, r4))
        return false;

    const Wide A2 = Wide(d.y) - c.y;
    const Wide B2 = Wide(c.x) - d.x;
    const Wide C2 = Wide(d.x) * c.y - Wide(c.x) * d.y;
    const Wide r1 = A2 * a.x + B2 * a.y + C2;
    const Wide r2 = A2 * b.x + B2 * b.y + C2;
    if (sameSide(r1, r2))
        return false;

    if (!pOut)
        return true;
    const Wide denom = A1 * B2 - A2 * B1;
    // Separate parallel lines were rejected by the side tests, so only collinear points arrive
    // here.
    if (denom == 0)
    {
        // All four points on one line: the first segment's start stands for the crossing.
        *pOut = a;
        return true;
    }
    // Rounds the quotient to the nearest whole number, as integer division alone would truncate.
    const Wide offset = Abs(denom) / 2;
    // The half takes the numerator's sign, so halves round away from zero: -7 / 2 becomes -8 / 2 =
    // -4.
    const auto divide = [&](Wide num) { return (num < 0 ? num - offset : num + offset) / denom; };
    *pOut = CPoint(Saturate(divide(B1 * C2 - B2 * C1)), Saturate(divide(A2 * C1 - A1 * C2)));
    return true;
}
