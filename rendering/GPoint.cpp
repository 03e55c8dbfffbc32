/*
 * Moves a coordinate pair while keeping it inside the point's own box, and measures directions
 * between points. Assignment and Offset go through Set, which stores first and clamps after.
 * SetBounds clamps too, so a shrinking box moves the point at once.
 */
#include "rendering/GPoint.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"

#include <cmath>

namespace {
// Radians to degrees, and the direction straight up as atan2 sees it from a point 200 units above.
constexpr double kDegreesPerRadian = 57.29577951308232;
const double kUpAtan2 = std::atan2(-200.0, 0.0);
} // namespace

// Needs no Clamp, as the default bounds admit every finite double.
GPoint::GPoint(double x, double y) : m_dX(x), m_dY(y) {}

GPoint& GPoint::operator=(const GPoint& other)
{
    if (this != &other)
        Set(other.m_dX, other.m_dY);
    return *this;
}

GPoint& GPoint::operator=(CPoint pt)
{
    Set(pt.x, pt.y);
    return *this;
}

void GPoint::Clamp()
{
    // Minimum first, then maximum: with inverted bounds the maximum wins.
    if (m_dX < m_dMinX)
        m_dX = m_dMinX;
    if (m_dX > m_dMaxX)
        m_dX = m_dMaxX;
    if (m_dY < m_dMinY)
        m_dY = m_dMinY;
    if (m_dY > m_dMaxY)
        m_dY = m_dMaxY;
}

void GPoint::Set(double x, double y)
{
    m_dX = x;
    m_dY = y;
    Clamp();
}

bool GPoint::Offset(double dx, double dy)
{
    Set(m_dX + dx, m_dY + dy);
    return dx != 0 || dy != 0;
}

CPoint GPoint::GetPoint() const { return {CToskerMath::RoundToInt(m_dX), CToskerMath::RoundToInt(m_dY)}; }

void GPoint::SetBounds(double minX, double minY, double maxX, double maxY)
{
    // Negated so that equal bounds and NaN are reported too.
    if (!(minX < maxX))
        PostAssertion("ASSERT() failed.");
    if (!(minY < maxY))
        PostAssertion("ASSERT() failed.");
    m_dMinX = minX;
    m_dMinY = minY;
    m_dMaxX = maxX;
    m_dMaxY = maxY;
    Clamp();
}

double GPoint::GetAngleTo(const GPoint& other) const
{
    // Coincident points must be caught here: atan2(0, 0) is 0, which would come out as 90 degrees
    // instead of 180.
    if (other.m_dX == m_dX)
        return other.m_dY < m_dY ? 0.0 : 180.0;
    // Straight right gives 0 - (-90) = 90 degrees.
    return NormalizeAngle((std::atan2(other.m_dY - m_dY, other.m_dX - m_dX) - kUpAtan2) * kDegreesPerRadian);
}
