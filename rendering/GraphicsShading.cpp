// CGraphics: the shaded bands of ropes on the screen in fewer strokes than the one stroke per unit
// of width that files, images and prints keep: wide straight bands in one stroke whose colour
// runs across them, and the shaded dots where segments meet laid from a small image made once.
#include "rendering/Box.h"
#include "rendering/Graphics.h"

#include "rendering/GraphicsHelpers.h"

#include <algorithm>
#include <cmath>

using kvdraw::SetSourceColour;

bool CGraphics::CanShadeInOneStroke(const CBox& points, bool bRoundCaps) const
{
    const bool bPoint = points.m_pt1 == points.m_pt4 && points.m_pt2 == points.m_pt1 && points.m_pt3 == points.m_pt4;
    const bool bStraight = points.m_pt2 == points.m_pt1 && points.m_pt3 == points.m_pt4;
    if (bRoundCaps ? !bPoint : !bStraight || bPoint)
        return false;
    cairo_t* c = DrawingContext();
    if (!c)
        return true;
    cairo_rectangle_list_t* pRectangles = cairo_copy_clip_rectangle_list(c);
    const bool bWholePixels = pRectangles->status == CAIRO_STATUS_SUCCESS;
    cairo_rectangle_list_destroy(pRectangles);
    return bWholePixels;
}

bool CGraphics::DrawShadedBezierCurve(const CBox& points, int iWidth, const std::vector<COLORREF>& shades,
                                      bool bRoundCaps)
{
    if (!CanShadeInOneStroke(points, bRoundCaps) || iWidth < 1 || shades.size() < static_cast<std::size_t>(iWidth))
        return false;
    // The strokes' flat ends lie on one another, each adding its antialiased edge: about each
    // end, inside a box of whole pixels, the strokes themselves are drawn, and the gradient only
    // outside the boxes. Ends too near each other for two boxes keep the strokes throughout.
    CRect ends[2];
    if (!bRoundCaps)
    {
        const double dx = points.m_pt4.x - points.m_pt1.x;
        const double dy = points.m_pt4.y - points.m_pt1.y;
        const double dLength = std::hypot(dx, dy);
        const double nx = -dy / dLength * iWidth * 0.5;
        const double ny = dx / dLength * iWidth * 0.5;
        for (int k = 0; k < 2; ++k)
        {
            const CPoint pt = k == 0 ? points.m_pt1 : points.m_pt4;
            ends[k] = CRect(static_cast<int>(std::floor(pt.x - std::abs(nx))) - 2,
                            static_cast<int>(std::floor(pt.y - std::abs(ny))) - 2,
                            static_cast<int>(std::ceil(pt.x + std::abs(nx))) + 2,
                            static_cast<int>(std::ceil(pt.y + std::abs(ny))) + 2);
        }
        if (ends[0].left < ends[1].right && ends[1].left < ends[0].right && ends[0].top < ends[1].bottom &&
            ends[1].top < ends[0].bottom)
            return false;
    }
    cairo_t* c = DrawingContext();
    if (c)
    {
        cairo_save(c);
        SetBaseTransform(c);
        const auto [xMin, xMax] = std::minmax({points.m_pt1.x, points.m_pt4.x});
        const auto [yMin, yMax] = std::minmax({points.m_pt1.y, points.m_pt4.y});
        const int iReach = iWidth + 2;
        if (IsAreaVisible(CRect(xMin - iReach, yMin - iReach, xMax + iReach, yMax + iReach)))
        {
            // The strokes leave the colour of the narrowest one over each point, a step every half
            // unit out from the middle, which the pixels average: a colour that runs evenly from
            // the narrowest stroke's in the middle (0) to the widest's at the edge (1), mirrored
            // on the other side.
            const double x0 = points.m_pt1.x;
            const double y0 = points.m_pt1.y;
            const double dHalf = iWidth * 0.5;
            cairo_pattern_t* pattern = nullptr;
            if (bRoundCaps)
                pattern = cairo_pattern_create_radial(x0, y0, 0.0, x0, y0, dHalf);
            else
            {
                const double dx = points.m_pt4.x - x0;
                const double dy = points.m_pt4.y - y0;
                const double dLength = std::hypot(dx, dy);
                pattern = cairo_pattern_create_linear(x0, y0, x0 - dy / dLength * dHalf, y0 + dx / dLength * dHalf);
                cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REFLECT);
            }
            const auto AddStop = [pattern](double dOffset, double r, double g, double b) {
                cairo_pattern_add_color_stop_rgb(pattern, dOffset, r / 255.0, g / 255.0, b / 255.0);
            };
            const auto AddShade = [&](double dOffset, COLORREF cr) {
                AddStop(dOffset, GetRValue(cr), GetGValue(cr), GetBValue(cr));
            };
            AddShade(0.0, shades[0]);
            AddShade(1.0, shades[iWidth - 1]);
            // A segment's clip covers the window: a rectangle about the stroke keeps the mask
            // cairo makes for a gradient to the stroke's size.
            const CRect around(xMin - iReach, yMin - iReach, xMax + iReach, yMax + iReach);
            cairo_rectangle(c, around.left, around.top, around.Width(), around.Height());
            cairo_clip(c);
            if (!bRoundCaps)
                for (const CRect& r : ends)
                {
                    cairo_rectangle(c, around.left, around.top, around.Width(), around.Height());
                    cairo_rectangle(c, r.left, r.top, r.Width(), r.Height());
                    cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
                    cairo_clip(c);
                }
            cairo_set_source(c, pattern);
            cairo_pattern_destroy(pattern);
            CStrokeStyle style;
            style.m_cap = bRoundCaps ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT;
            style.m_join = CAIRO_LINE_JOIN_MITER;
            style.m_dMiterLimit = 10.0;
            style.Apply(c, iWidth);
            cairo_new_path(c);
            cairo_move_to(c, points.m_pt1.x, points.m_pt1.y);
            cairo_curve_to(c, points.m_pt2.x, points.m_pt2.y, points.m_pt3.x, points.m_pt3.y, points.m_pt4.x,
                           points.m_pt4.y);
            cairo_stroke(c);
            cairo_restore(c);
            if (!bRoundCaps)
                for (const CRect& r : ends)
                {
                    cairo_save(c);
                    SetBaseTransform(c);
                    cairo_rectangle(c, r.left, r.top, r.Width(), r.Height());
                    cairo_clip(c);
                    for (int i = iWidth; i >= 1; --i)
                    {
                        SetSourceColour(c, shades[i - 1], 1.0);
                        style.Apply(c, i);
                        cairo_new_path(c);
                        cairo_move_to(c, points.m_pt1.x, points.m_pt1.y);
                        cairo_curve_to(c, points.m_pt2.x, points.m_pt2.y, points.m_pt3.x, points.m_pt3.y,
                                       points.m_pt4.x, points.m_pt4.y);
                        cairo_stroke(c);
                    }
                    cairo_restore(c);
                }
        }
        else
            cairo_restore(c);
    }
    Flush("DrawGeometry()");
    return true;
}

bool CGraphics::DrawShadedPoint(CPoint pt, int iWidth, const std::vector<COLORREF>& shades, double dOpacity)
{
    if (iWidth < 1 || shades.size() < static_cast<std::size_t>(iWidth) || !DrawsInWholePixels())
        return false;
    cairo_t* c = DrawingContext();
    // The dot reaches half the width and its antialiased edge from the point.
    const int iReach = iWidth / 2 + 2;
    if (!IsAreaVisible(CRect(pt.x - iReach, pt.y - iReach, pt.x + iReach, pt.y + iReach)))
        return true;
    const std::vector<COLORREF> used(shades.begin(), shades.begin() + iWidth);
    const int iSize = iWidth + 4;
    const int iCentre = iSize / 2;
    auto it = std::find_if(m_vShadedDots.begin(), m_vShadedDots.end(), [&](const CShadedDot& d) {
        return d.iWidth == iWidth && d.dOpacity == dOpacity && d.shades == used;
    });
    if (it == m_vShadedDots.end())
    {
        // The strokes the drawing would get, at a point of whole pixels as the drawing's are, onto
        // a clear image: laid over the drawing their blends come out the same but for rounding.
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iSize, iSize);
        cairo_t* d = cairo_create(pSurface);
        CStrokeStyle style;
        style.m_cap = CAIRO_LINE_CAP_ROUND;
        style.m_join = CAIRO_LINE_JOIN_MITER;
        style.m_dMiterLimit = 10.0;
        for (int i = iWidth; i >= 1; --i)
        {
            SetSourceColour(d, used[i - 1], dOpacity);
            style.Apply(d, i);
            cairo_new_path(d);
            cairo_move_to(d, iCentre, iCentre);
            cairo_curve_to(d, iCentre, iCentre, iCentre, iCentre, iCentre, iCentre);
            cairo_stroke(d);
        }
        const bool bMade = cairo_status(d) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(d);
        cairo_surface_flush(pSurface);
        if (!bMade || cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(pSurface);
            return false;
        }
        CShadedDot dot{iWidth, dOpacity, used, pSurface};
        if (m_vShadedDots.size() < kShadedDotsKept)
            it = m_vShadedDots.insert(m_vShadedDots.end(), std::move(dot));
        else
        {
            it = m_vShadedDots.begin() + static_cast<std::ptrdiff_t>(m_nOldestShadedDot);
            cairo_surface_destroy(it->pSurface);
            *it = std::move(dot);
            m_nOldestShadedDot = (m_nOldestShadedDot + 1) % kShadedDotsKept;
        }
    }
    if (c)
    {
        cairo_save(c);
        SetBaseTransform(c);
        cairo_set_source_surface(c, it->pSurface, pt.x - iCentre, pt.y - iCentre);
        cairo_paint(c);
        cairo_restore(c);
    }
    Flush("DrawBitmap()");
    return true;
}
