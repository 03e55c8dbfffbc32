#pragma once
// A geometric path of the drawing layer: figures of straight edges in drawing units, filled by
// the non-zero winding rule. Arcs are flattened finely when they are added, so that paths can be
// drawn by cairo and combined by Clipper alike.
#include <cairo.h>

#include <vector>

// How two paths combine: the first with the second.
enum enumCombineMode
{
    COMBINE_MODE_UNION = 0,
    COMBINE_MODE_INTERSECT = 1,
    COMBINE_MODE_XOR = 2,
    COMBINE_MODE_EXCLUDE = 3,   // the first minus the second
};

struct CPathPoint
{
    double x = 0;
    double y = 0;
};

struct CPathFigure
{
    std::vector<CPathPoint> m_points;
    bool m_bFilled = true;   // hollow figures are outlined but take no part in fills and combinations
    bool m_bClosed = true;
};

class CGeometricPath
{
public:
    void BeginFigure(double x, double y, bool bFilled);
    void AddLine(double x, double y);
    // The circular arc of the radius from the current point to (x, y), the smaller of the two,
    // swept clockwise on the screen. A radius too small to reach is grown until it does.
    void AddSmallClockwiseArc(double x, double y, double dRadius);
    void EndFigure(bool bClosed);

    const std::vector<CPathFigure>& GetFigures() const { return m_figures; }
    bool HasArea() const;

    // Appends the figures to the context's current path: every figure for outlining, or only
    // the filled ones (closed) for filling, clipping and containment tests.
    void AppendTo(cairo_t* cr, bool bFilledOnly) const;

    // Combines the filled figures of both; false when a coordinate cannot be represented.
    static bool Combine(const CGeometricPath& first, const CGeometricPath& second, enumCombineMode mode,
                        CGeometricPath* pResult);

private:
    std::vector<CPathFigure> m_figures;
};
