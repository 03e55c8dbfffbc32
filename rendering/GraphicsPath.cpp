/*
 * Builds figures point by point, hands them to cairo as sub-paths, and computes unions,
 * intersections and differences of two paths through Clipper. Each figure begins with one point,
 * lines and flattened arcs extend the last figure, and ending it only settles whether its outline
 * closes. For combining, filled figures are scaled to integers, clipped under the non-zero rule
 * and scaled back into new filled, closed figures. Hollow figures and those of fewer than three
 * points drop out of that step.
 */
#include "rendering/GraphicsPath.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Arcs are flattened to within this many drawing units of the true curve: well below a pixel,
// so outlines and clipping masks look round at every zoom the view offers.
constexpr double ARC_TOLERANCE = 0.05;

// Clipper works in integers: coordinates are scaled to 1/1024 of a drawing unit.
constexpr double CLIPPER_SCALE = 1024.0;
// Largest scaled coordinate accepted, about 9.8e11 drawing units. Doubles still hold every integer
// of this size exactly, so the rounding in ToClipper loses nothing more.
constexpr double CLIPPER_LIMIT = 1e15;

}

// A figure has a point from the start, which lets the arc code read its last point unchecked. It
// counts as closed until EndFigure says otherwise.
void CGeometricPath::BeginFigure(double x, double y, bool bFilled)
{
    CPathFigure f;
    f.m_bFilled = bFilled;
    f.m_points.push_back({x, y});
    m_figures.push_back(std::move(f));
}

// Without a figure, the point starts a filled one instead of drawing a line from the origin.
void CGeometricPath::AddLine(double x, double y)
{
    if (m_figures.empty())
        BeginFigure(x, y, true);
    else
        m_figures.back().m_points.push_back({x, y});
}

void CGeometricPath::AddSmallClockwiseArc(double x2, double y2, double dRadius)
{
    if (m_figures.empty())
        return;
    // A copy, because AddLine may reallocate the vector that holds the point.
    const CPathPoint start = m_figures.back().m_points.back();
    const double x1 = start.x;
    const double y1 = start.y;
    if (x1 == x2 && y1 == y2)
        return;
    double r = std::fabs(dRadius);
    // A radius that is zero, infinite or not a number gives the straight chord.
    if (!(r > 0) || !std::isfinite(r))
    {
        AddLine(x2, y2);
        return;
    }
    // Centre from the two end points (the usual end-point form of an arc, for a circle).
    const double hx = (x1 - x2) / 2;
    const double hy = (y1 - y2) / 2;
    const double d2 = hx * hx + hy * hy;
    // Half the chord is the least radius that reaches: for a chord of 10 and a radius of 3, d2 =
    // 25 exceeds 9, so r becomes 5 and the arc a half circle.
    if (d2 > r * r)
        r = std::sqrt(d2);
    // Small arc swept clockwise: the centre lies on this side of the chord.
    const double coef = std::sqrt(std::max(0.0, (r * r - d2) / d2));
    // From (0, 0) to (10, 0) with radius 10: hx = -5, hy = 0, coef = sqrt(75 / 25) = 1.73, so the
    // centre is (5, 8.66), below the chord with y pointing down. The angles run from -120 to -60
    // degrees, a sweep of 60 over the top.
    const double cx = coef * hy + (x1 + x2) / 2;
    const double cy = -coef * hx + (y1 + y2) / 2;
    const double a1 = std::atan2(y1 - cy, x1 - cx);
    double sweep = std::atan2(y2 - cy, x2 - cx) - a1;
    while (sweep < 0)
        sweep += 2 * M_PI;   // clockwise on the screen is the growing angle when y points down
    while (sweep > 2 * M_PI)
        sweep -= 2 * M_PI;
    // The angle whose chord strays from the circle by just the tolerance. For r = 10 it is about
    // 0.2 radians, so a 60 degree sweep (1.047) takes 6 edges. A radius within the tolerance takes
    // a single edge.
    const double step = r > ARC_TOLERANCE ? 2 * std::acos(1 - ARC_TOLERANCE / r) : sweep;
    const int n = std::clamp(static_cast<int>(std::ceil(sweep / step)), 1, 4096);
    for (int i = 1; i < n; ++i)
    {
        const double a = a1 + sweep * i / n;
        AddLine(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    // The end point is added as given, not computed, so the next edge joins without a rounding
    // gap.
    AddLine(x2, y2);
}

void CGeometricPath::EndFigure(bool bClosed)
{
    if (!m_figures.empty())
        m_figures.back().m_bClosed = bClosed;
}

// Sums cross products around each filled figure, which gives twice its signed area: 200 for a 10
// by 10 square. The sign depends only on direction, hence the absolute value.
bool CGeometricPath::HasArea() const
{
    for (const CPathFigure& f : m_figures)
    {
        if (!f.m_bFilled || f.m_points.size() < 3)
            continue;
        double a = 0;
        for (std::size_t i = 0, n = f.m_points.size(); i < n; ++i)
        {
            const CPathPoint& p = f.m_points[i];
            const CPathPoint& q = f.m_points[(i + 1) % n];
            a += p.x * q.y - q.x * p.y;
        }
        if (std::fabs(a) > 1e-9)
            return true;
    }
    return false;
}

void CGeometricPath::AppendTo(cairo_t* cr, bool bFilledOnly) const
{
    for (const CPathFigure& f : m_figures)
    {
        if ((bFilledOnly && !f.m_bFilled) || f.m_points.empty())
            continue;
        // Each figure starts its own sub-path, so no edge links it to the one before. Clearing the
        // context's old path is left to the caller.
        cairo_move_to(cr, f.m_points[0].x, f.m_points[0].y);
        for (std::size_t i = 1; i < f.m_points.size(); ++i)
            cairo_line_to(cr, f.m_points[i].x, f.m_points[i].y);
        if (bFilledOnly || f.m_bClosed)
            cairo_close_path(cr);
    }
}

namespace {

// On false, pOut may already hold the earlier figures; Combine discards them.
bool ToClipper(const CGeometricPath& path, ClipperLib::Paths* pOut)
{
    for (const CPathFigure& f : path.GetFigures())
    {
        if (!f.m_bFilled || f.m_points.size() < 3)
            continue;
        ClipperLib::Path poly;
        poly.reserve(f.m_points.size());
        for (const CPathPoint& p : f.m_points)
        {
            const double x = p.x * CLIPPER_SCALE;
            const double y = p.y * CLIPPER_SCALE;
            if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > CLIPPER_LIMIT || std::fabs(y) > CLIPPER_LIMIT)
                return false;
            // Rounded to the nearest step: 1.5 units become 1536.
            poly.emplace_back(static_cast<ClipperLib::cInt>(std::llround(x)),
                              static_cast<ClipperLib::cInt>(std::llround(y)));
        }
        pOut->push_back(std::move(poly));
    }
    return true;
}

}

bool CGeometricPath::Combine(const CGeometricPath& first, const CGeometricPath& second, enumCombineMode mode,
                             CGeometricPath* pResult)
{
    if (!pResult)
        return false;
    // Emptied before the inputs are read, so pResult must not be either of them. It stays empty on
    // every later false return.
    pResult->m_figures.clear();
    ClipperLib::ClipType type;
    switch (mode)
    {
    case COMBINE_MODE_UNION: type = ClipperLib::ctUnion; break;
    case COMBINE_MODE_INTERSECT: type = ClipperLib::ctIntersection; break;
    case COMBINE_MODE_XOR: type = ClipperLib::ctXor; break;
    case COMBINE_MODE_EXCLUDE: type = ClipperLib::ctDifference; break;
    default: return false;
    }
    ClipperLib::Paths subject;
    ClipperLib::Paths clip;
    if (!ToClipper(first, &subject) || !ToClipper(second, &clip))
        return false;
    ClipperLib::Paths solution;
    try
    {
        ClipperLib::Clipper c;
        c.AddPaths(subject, ClipperLib::ptSubject, true);
        c.AddPaths(clip, ClipperLib::ptClip, true);
        if (!c.Execute(type, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
            return false;
    }
    catch (const ClipperLib::clipperException&)
    {
        return false;
    }
    // Clipper gives outlines counter-wise to their holes, which the winding rule fills rightly.
    for (const ClipperLib::Path& poly : solution)
    {
        // Fewer than three points enclose nothing.
        if (poly.size() < 3)
            continue;
        CPathFigure f;
        f.m_points.reserve(poly.size());
        for (const ClipperLib::IntPoint& p : poly)
            f.m_points.push_back({p.X / CLIPPER_SCALE, p.Y / CLIPPER_SCALE});
        pResult->m_figures.push_back(std::move(f));
    }
    return true;
}
