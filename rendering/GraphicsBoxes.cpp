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
        Flush("FillGeometry()");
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
        Flush("DrawGeometry()");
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
    Flush("DrawGeometry()");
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
