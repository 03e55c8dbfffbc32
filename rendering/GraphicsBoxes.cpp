// CGraphics: the primitives placed by a rotatable box: boxes, ellipses in boxes, bezier curves,
// bitmaps in boxes, and the placement of centred images.
#include "rendering/Box.h"
#include "rendering/Graphics.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "rendering/Geometry.h"
#include "rendering/GraphicsHelpers.h"

#include <algorithm>
#include <cmath>

using kvdraw::CheckOutlineAndFill;
using kvdraw::HIT_TOLERANCE;
using kvdraw::SetSourceColour;

CPoint CGraphics::GetImageTopLeft(CPoint ptCenter, int iWidth, int iHeight, double dAngle)
{
    if (dAngle == 0)
        return {ptCenter.x - CToskerMath::RoundToInt(iWidth * 0.5), ptCenter.y - CToskerMath::RoundToInt(iHeight * 0.5)};
    CBox box(ptCenter.x - iWidth / 2, ptCenter.y - iHeight / 2, iWidth, iHeight);
    box.Rotate(dAngle);
    return box.GetBoundingRect().TopLeft();
}

void CGraphics::DrawBox(CBox box, COLORREF crOutline, int iOutlineWidth, COLORREF crFill, double dFillOpacity,
                        int enumStyle)
{
    CheckOutlineAndFill(iOutlineWidth, dFillOpacity);
    const CRect bounds = box.GetBoundingRect();
    if (bounds.left == bounds.right || bounds.top == bounds.bottom)
        return;
    // A thin outline goes inside the box; one too thick for it is drawn on the corners.
    if (2 * iOutlineWidth < bounds.Width() && 2 * iOutlineWidth < bounds.Height())
        box.Inflate(CToskerMath::RoundToInt(-iOutlineWidth * 0.5));

    const CPoint pts[4] = {box.m_pt2, box.m_pt3, box.m_pt4, box.m_pt1};
    std::unique_ptr<CGeometricPath> path;
    CreateGeometricPath(pts, 4, &path);
    cairo_t* cr = DrawingContext();
    auto begin = [&]() {
        cairo_save(cr);
        SetBaseTransform(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_new_path(cr);
        path->AppendTo(cr, true);
    };
    if (dFillOpacity != 0)
    {
        if (cr)
        {
            begin();
            SetSourceColour(cr, crFill, dFillOpacity);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        Flush("CGraphics::DrawBox: FillGeometry()");
    }
    if (iOutlineWidth != 0)
    {
        if (cr)
        {
            begin();
            SetSourceColour(cr, crOutline, 1.0);
            std::unique_ptr<CStrokeStyle> style = GetID2D1StrokeStyle(enumStyle);
            if (!style)
            {
                // An unknown style still gets its outline, plainly solid.
                style = std::make_unique<CStrokeStyle>();
                style->m_cap = CAIRO_LINE_CAP_BUTT;
            }
            style->Apply(cr, iOutlineWidth);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        Flush("CGraphics::DrawBox: DrawGeometry()");
    }
}

void CGraphics::DrawEllipseInBox(CBox box, COLORREF crOutline, int iOutlineWidth, COLORREF crFill, double dFillOpacity,
                                 int enumStyle)
{
    CheckOutlineAndFill(iOutlineWidth, dFillOpacity);
    const CPoint centre = box.GetCenter();
    const double angle = CToskerMath::Round(GetAngleBetweenPoints(box.m_pt1, box.m_pt2), 1);
    box.Rotate(-angle);
    const CRect r = box.GetBoundingRect();
    const CEllipse e{static_cast<double>(centre.x), static_cast<double>(centre.y), (r.right - r.left) * 0.5,
                     (r.bottom - r.top) * 0.5};
    DrawEllipseTurned(e, crOutline, iOutlineWidth, crFill, dFillOpacity, enumStyle, angle, centre);
}

void CGraphics::DrawBezierCurve(const CBox& points, COLORREF cr, int iWidth, bool bRoundCaps, double dOpacity,
                                const CPoint* pHitPoint, bool* pbHit)
{
    CStrokeStyle style;
    style.m_cap = bRoundCaps ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT;
    style.m_join = CAIRO_LINE_JOIN_MITER;
    style.m_dMiterLimit = 10.0;
    auto appendCurve = [&](cairo_t* c) {
        cairo_new_path(c);
        cairo_move_to(c, points.m_pt1.x, points.m_pt1.y);
        cairo_curve_to(c, points.m_pt2.x, points.m_pt2.y, points.m_pt3.x, points.m_pt3.y, points.m_pt4.x,
                       points.m_pt4.y);
    };
    if (pHitPoint)
    {
        if (PostMsg(pbHit != nullptr, "pbHit is null.", "pbHit is null.", 1, "", true))
            return;
        // Only the stroke is tested; nothing is drawn.
        cairo_t* c = ScratchContext();
        cairo_identity_matrix(c);
        cairo_set_tolerance(c, HIT_TOLERANCE);
        style.Apply(c, iWidth);
        appendCurve(c);
        *pbHit = cairo_in_stroke(c, pHitPoint->x, pHitPoint->y) != 0 && cairo_status(c) == CAIRO_STATUS_SUCCESS;
        cairo_new_path(c);
        return;
    }
    if (cairo_t* c = DrawingContext())
    {
        cairo_save(c);
        SetBaseTransform(c);
        // A curve lies within its points' hull, and its stroke within half the width (and as
        // much again for the caps) of it. A rope drawn as many strokes is mostly outside a
        // window that shows part of a large rig, and cairo works out each of those strokes
        // before it finds that none of it shows.
        const auto [xMin, xMax] = std::minmax({points.m_pt1.x, points.m_pt2.x, points.m_pt3.x, points.m_pt4.x});
        const auto [yMin, yMax] = std::minmax({points.m_pt1.y, points.m_pt2.y, points.m_pt3.y, points.m_pt4.y});
        const int iReach = std::abs(iWidth) + 2;
        if (IsAreaVisible(CRect(xMin - iReach, yMin - iReach, xMax + iReach, yMax + iReach)))
        {
            SetSourceColour(c, cr, dOpacity);
            style.Apply(c, iWidth);
            appendCurve(c);
            cairo_stroke(c);
        }
        cairo_restore(c);
    }
    Flush("CGraphics::DrawBezierCurve: DrawGeometry()");
}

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
    Flush("CGraphics::DrawShadedBezierCurve: DrawGeometry()");
    return true;
}

bool CGraphics::DrawBitmapInBox(const CBitmap* pBitmap, CPoint ptTopLeft, const CBox* pBox, CPoint ptRotationCenter,
                                double dAngle, double dOpacity)
{
    int w = -1;
    int h = -1;
    if (pBox)
    {
        const CRect r = pBox->GetBoundingRect();
        w = CToskerMath::RoundToInt(static_cast<double>(r.right) - r.left);
        h = CToskerMath::RoundToInt(static_cast<double>(r.bottom) - r.top);
    }
    return DrawBitmap(pBitmap, ptTopLeft, w, h, ptRotationCenter, dAngle, false, dOpacity);
}
