#pragma once
// A double point that keeps itself inside its own clamp box. Bounds belong to the point: copying
// a point copies them, assigning one point to another moves only the coordinates.
#include "platform/Types.h"

#include <cfloat>

class GPoint
{
public:
    GPoint() = default;
    // An unbounded point at (x, y).
    GPoint(double x, double y);
    GPoint(const GPoint& other) = default;

    // Takes the other's coordinates, clamped into this point's own bounds.
    GPoint& operator=(const GPoint& other);
    GPoint& operator=(CPoint pt);

    void Set(double x, double y);
    // True when dx or dy is not zero, whether or not the bounds let the point move.
    bool Offset(double dx, double dy);
    // Each coordinate rounded to the nearest whole number, halves away from zero.
    CPoint GetPoint() const;
    // Inverted bounds are recorded and stored all the same; the maximum then wins.
    void SetBounds(double minX, double minY, double maxX, double maxY);
    // Degrees clockwise from straight up of the direction to other; 180 for the same point.
    double GetAngleTo(const GPoint& other) const;

    // Read freely; change only through Set, Offset and the assignments so the bounds hold.
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dMinX = -DBL_MAX;
    double m_dMinY = -DBL_MAX;
    double m_dMaxX = DBL_MAX;
    double m_dMaxY = DBL_MAX;

private:
    void Clamp();
};
