#include "rendering/GSegment.h"

#include "foundation/ToskerMath.h"
#include "rendering/Geometry.h"

#include <cmath>

namespace {

// A bender handle is pulled out to this many workspace units, whatever the zoom.
constexpr double kHandleWorkspaceLength = 40.0;

HandleScalingSource g_pHandleScalingSource = nullptr;

// The point at angle and distance from pt without GetPointAtAngle's check of the angle.
CPoint PointAt(CPoint pt, double angle, double distance)
{
    const double r = DegreesToRadians(angle - 90);
    return {CToskerMath::RoundToInt(std::cos(r) * distance + pt.x),
            CToskerMath::RoundToInt(std::sin(r) * distance + pt.y)};
}

} // namespace

void SetHandleScalingSource(HandleScalingSource pSource) { g_pHandleScalingSource = pSource; }
HandleScalingSource GetHandleScalingSource() { return g_pHandleScalingSource; }

GPoint GSegment::RotateEndToAngle(int angle)
{
    const CPoint start = m_gStart.GetPoint();
    const CPoint end = m_gEnd.GetPoint();
    const double length = GetDistance(start, end, true);
    m_gEnd = PointAt(start, angle, length);
    return m_gEnd;
}

GPoint GSegment::SetHandleLength()
{
    double zoom = 1.0;
    int offsetY = 0;
    if (!g_pHandleScalingSource || !g_pHandleScalingSource(zoom, offsetY))
    {
        zoom = 1.0;
        offsetY = 0;
    }
    return SetHandleLength(zoom, offsetY);
}

GPoint GSegment::SetHandleLength(double dZoomScaling, int iScrolledOffsetY)
{
    // The client distance between workspace y 0 and y 40, rounded as the view rounds positions.
    const double top = CToskerMath::Round(0 * dZoomScaling - iScrolledOffsetY * dZoomScaling, 1);
    const double bottom = CToskerMath::Round(kHandleWorkspaceLength * dZoomScaling - iScrolledOffsetY * dZoomScaling, 1);
    const double length = std::fabs(bottom - top);

    const CPoint start = m_gStart.GetPoint();
    if (m_gEnd.m_dX != m_gStart.m_dX || m_gEnd.m_dY != m_gStart.m_dY)
    {
        // Along the handle's own direction, so a handle keeps its side of the contact point.
        m_gEnd = PointAt(start, GetAngleBetweenPoints(start, m_gEnd.GetPoint()), length);
    }
    else
    {
        // A handle lying on its contact point is pulled out straight down.
        m_gEnd = PointAt(start, 180.0, length);
    }
    return m_gEnd;
}
