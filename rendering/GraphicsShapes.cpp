// CGraphics: filled and outlined geometries, arcs, polygons, rectangles, ellipses, lines, crosses.
#include "rendering/Graphics.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "rendering/GraphicsHelpers.h"

#include <algorithm>
#include <cmath>

using kvdraw::CheckOutlineAndFill;
using kvdraw::HIT_TOLERANCE;
using kvdraw::SetSourceColour;

namespace {

// The four-curve approximation of a quarter circle.
constexpr double KAPPA = 0.5522847498307936;

// Goes from the right end through the bottom, left and top, with y pointing down. The control
// points lie KAPPA times the radius along each tangent, 55.2 units for a radius of 100. Any turn
// has to be on the context before this call, since points are transformed as they are added.
void AppendEllipse(cairo_t* cr, const CEllipse& e)
{
    const double kx = e.radiusX * KAPPA;
    const double ky = e.radiusY * KAPPA;
    cairo_move_to(cr, e.x + e.radiusX, e.y);
    cairo_curve_to(cr, e.x + e.radiusX, e.y + ky, e.x + kx, e.y + e.radiusY, e.x, e.y + e.radiusY);
    cairo_curve_to(cr, e.x - kx, e.y + e.radiusY, e.x - e.radiusX, e.y + ky, e.x - e.radiusX, e.y);
    cairo_curve_to(cr, e.x - e.radiusX, e.y - ky, e.x - kx, e.y - e.radiusY, e.x, e.y - e.radiusY);
    cairo_curve_to(cr, e.x + kx, e.y - e.radiusY, e.x + e.radiusX, e.y - ky, e.x + e.radiusX, e.y);
    cairo_close_path(cr);
}

}

// Fills and then outlines a path, or with pHitPoint tests whether the point lies in the filled
// figures instead of painting the fill. The outline follows in both cases unless its width is 0.
// The test runs, and *pbHit is written, only when dFillOpacity is not 0.
bool CGraphics::DrawAndFillGeometry(const CGeometricPath* pGeometry, COLORREF crOutline, int iOutlineWidth,
                                    double dOutlineOpacity, COLORREF crFill, double dFillOpacity,
                                    const CPoint* pHitPoint, bool* pbHit)
{
    if (PostMsg(pGeometry != nullptr, "pGeometry is null.", "pGeometry is null.", 1, "", true))
        return false;
    if (PostMsg(!pHitPoint || pbHit, "pbHit is null.", "pbHit is null.", 1, "", true))
        return false;
    if (dFillOpacity != 0)
    {
        if (pHitPoint)
        {
            // Containment needs no target: the test runs on a context of the layer's own.
            cairo_t* cr = ScratchContext();
            cairo_new_path(cr);
            // The hit point is given in drawing units, so the path must be laid down without any
            // transform.
            cairo_identity_matrix(cr);
            cairo_set_tolerance(cr, HIT_TOLERANCE);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            pGeometry->AppendTo(cr, true);
            *pbHit = cairo_in_fill(cr, pHitPoint->x, pHitPoint->y) != 0;
            // Leaves no figures behind on the scratch context.
            cairo_new_path(cr);
            // An error makes the answer meaningless, so the point counts as missed and the call
            // fails.
            if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
            {
                *pbHit = false;
                return false;
            }
        }
        else
        {
            if (cairo_t* cr = DrawingContext())
            {
                cairo_save(cr);
                SetBaseTransform(cr);
                SetSourceColour(cr, crFill, dFillOpacity);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                // Cairo's save and restore do not cover the current path, so leftovers from other
                // drawing must be cleared by hand.
                cairo_new_path(cr);
                pGeometry->AppendTo(cr, true);
                cairo_fill(cr);
                cairo_restore(cr);
            }
            // Runs even without a context, as do the other Flush calls in these shape methods.
            Flush("FillGeometry()");
        }
    }
    if (iOutlineWidth == 0)
        return true;
    if (cairo_t* cr = DrawingContext())
    {
        cairo_save(cr);
        SetBaseTransform(cr);
        SetSourceColour(cr, crOutline, dOutlineOpacity);
        // The plain stroke: flat ends, mitred corners.
        CStrokeStyle plain;
        plain.m_cap = CAIRO_LINE_CAP_BUTT;
        plain.Apply(cr, iOutlineWidth);
        cairo_new_path(cr);
        // Here hollow figures are included, and only those marked closed get their closing edge.
        pGeometry->AppendTo(cr, false);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    Flush("DrawGeometry()");
    return true;
}

// With bReturnPath the path is handed to the caller and nothing is drawn. Otherwise it is drawn at
// once and the result is null, which therefore does not signal a failure.
std::unique_ptr<CGeometricPath> CGraphics::DrawAndFillArc(CPoint ptStart, CPoint ptEnd, int iRadius,
                                                          COLORREF crOutline, int iOutlineWidth, COLORREF crFill,
                                                          double dFillOpacity, bool bReturnPath)
{
    // Without a fill the figure is hollow and open, so the outline shows the arc but not its
    // chord.
    const bool bFilled = dFillOpacity != 0;
    auto path = std::make_unique<CGeometricPath>();
    path->BeginFigure(ptStart.x, ptStart.y, bFilled);
    path->AddSmallClockwiseArc(ptEnd.x, ptEnd.y, iRadius);
    path->EndFigure(bFilled);   // a filled arc is closed by its chord
    if (bReturnPath)
        return path;
    DrawAndFillGeometry(path.get(), crOutline, iOutlineWidth, 1.0, crFill, dFillOpacity);
    return nullptr;
}

// Fills a four-cornered shape or tests a point against it. The visibility shortcut is skipped for
// a hit test, whose answer must not depend on the clip.
bool CGraphics::DrawPolygon(CPoint p1, CPoint p2, CPoint p3, CPoint p4, COLORREF crFill, double dFillOpacity,
                            const CPoint* pHitPoint, bool* pbHit)
{
    // A polygon wholly outside the clip (a bender handle of a rope outside a drag step's area)
    // draws nothing; its antialiased edge reaches a pixel beyond its corners.
    if (!pHitPoint && dFillOpacity != 0)
    {
        const auto [xMin, xMax] = std::minmax({p1.x, p2.x, p3.x, p4.x});
        const auto [yMin, yMax] = std::minmax({p1.y, p2.y, p3.y, p4.y});
        if (!IsAreaVisible(CRect(xMin - 2, yMin - 2, xMax + 2, yMax + 2)))
        {
            // Called as the fill would have done, so skipping the drawing does not skip this step.
            Flush("FillGeometry()");
            return true;
        }
    }
    const CPoint pts[4] = {p2, p3, p4, p1};   // the figure begins at the last point: p1, p2, p3, p4
    std::unique_ptr<CGeometricPath> path;
    CreateGeometricPath(pts, 4, &path);
    if (!path)
        return false;
    // An outline width of 0 makes DrawAndFillGeometry stop after the fill or the test.
    return DrawAndFillGeometry(path.get(), 0, 0, 1.0, crFill, dFillOpacity, pHitPoint, pbHit);
}

void CGraphics::DrawRectangle(int iLeft, int iTop, int iRight, int iBottom, COLORREF crOutline, double dFillOpacity)
{
    // Written as a negated range so that a NaN is recorded too; the drawing goes on regardless.
    if (!(dFillOpacity >= 0 && dFillOpacity <= 1))
        PostAssertion("ASSERT() failed.");
    // Half a unit up and left, so that the one-unit aliased outline covers whole pixels.
    const double l = iLeft - 0.5;
    const double t = iTop - 0.5;
    // Widened to double before subtracting, so far-apart edges cannot overflow an int.
    const double w = static_cast<double>(iRight) - iLeft;
    const double h = static_cast<double>(iBottom) - iTop;
    cairo_t* cr = DrawingContext();
    if (dFillOpacity != 0)
    {
        if (cr)
        {
            cairo_save(cr);
            SetBaseTransform(cr);
            cairo_set_source_rgba(cr, 0, 0, 0, dFillOpacity);   // the fill is always black
            // Lying on half units, the smooth fill only partly covers the border pixels. The
            // opaque outline is drawn afterwards and covers them.
            cairo_rectangle(cr, l, t, w, h);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        Flush("FillRectangle()");
    }
    if (cr)
    {
        cairo_save(cr);
        SetBaseTransform(cr);
        // With edges 10 and 20 the outline runs along 9.5 and 19.5, filling pixels 9 and 19
        // completely when one unit is one pixel. Smoothing is off so that it stays crisp.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        SetSourceColour(cr, crOutline, 1.0);
        if (std::unique_ptr<CStrokeStyle> style = GetID2D1StrokeStyle(LINE_STYLE_SOLID))
        {
            style->Apply(cr, 1.0);
            cairo_rectangle(cr, l, t, w, h);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    Flush("DrawRectangle()");
}

void CGraphics::DrawEllipse(const CEllipse& ellipse, COLORREF crOutline, int iOutlineWidth, COLORREF crFill,
                            double dFillOpacity, int enumStyle)
{
    // At angle 0 the centre of the turn is not used, so a default point will do.
    DrawEllipseTurned(ellipse, crOutline, iOutlineWidth, crFill, dFillOpacity, enumStyle, 0, CPoint());
}

// Fills and outlines an ellipse turned by dAngle degrees about ptCenter, which need not be the
// ellipse's own centre. An unusable angle is treated as 0, while a coordinate or radius that is
// not finite ends the call with nothing drawn and no Flush.
void CGraphics::DrawEllipseTurned(const CEllipse& ellipse, COLORREF crOutline, int iOutlineWidth, COLORREF crFill,
                                  double dFillOpacity, int enumStyle, double dAngle, CPoint ptCenter)
{
    CheckOutlineAndFill(iOutlineWidth, dFillOpacity);
    dAngle = kvdraw::UsableAngle(dAngle);
    if (!std::isfinite(ellipse.x) || !std::isfinite(ellipse.y) || !std::isfinite(ellipse.radiusX) ||
        !std::isfinite(ellipse.radiusY))
        return;
    cairo_t* cr = DrawingContext();
    // An ellipse wholly outside the clip (a linkspot of an item outside a drag step's area)
    // draws nothing. Turned about a point, it stays within its farthest reach from that point.
    const double dReach = std::max(ellipse.radiusX, ellipse.radiusY) + std::abs(iOutlineWidth) + 2;
    double cx = ellipse.x;
    double cy = ellipse.y;
    double dOut = dReach;
    if (dAngle != 0)
    {
        cx = ptCenter.x;
        cy = ptCenter.y;
        // The distance to the turning point is added, which makes the box hold for any angle.
        // Radii of 10 and 5 with an outline of 2 reach 14; an offset of (30, 40) adds 50, so the
        // box extends 64 each way from ptCenter.
        dOut += std::hypot(ellipse.x - ptCenter.x, ellipse.y - ptCenter.y);
    }
    // The 1e6 limits keep the conversions to int in range. Beyond them the shortcut is not taken
    // and the ellipse is drawn in the ordinary way.
    if (cr && std::isfinite(dOut) && dOut < 1e6 && std::abs(cx) < 1e6 && std::abs(cy) < 1e6 &&
        !IsAreaVisible(CRect(static_cast<int>(std::floor(cx - dOut)), static_cast<int>(std::floor(cy - dOut)),
                             static_cast<int>(std::ceil(cx + dOut)), static_cast<int>(std::ceil(cy + dOut)))))
    {
        // The same Flush calls, in the same order and under the same conditions, as when the
        // ellipse is drawn.
        if (dFillOpacity != 0)
            Flush("FillEllipse()");
        if (iOutlineWidth != 0)
            Flush("DrawEllipse()");
        return;
    }
    // Called after each cairo_save, because the restore that follows the fill also removes the
    // turn. Cairo applies the last step to a point first: the centre moves to the origin, the turn
    // is made, and the centre moves back.
    auto turn = [&]() {
        SetBaseTransform(cr);
        if (dAngle != 0)
        {
            cairo_translate(cr, ptCenter.x, ptCenter.y);
            cairo_rotate(cr, DegreesToRadians(dAngle));
            cairo_translate(cr, -ptCenter.x, -ptCenter.y);
        }
    };
    if (dFillOpacity != 0)
    {
        if (cr)
        {
            cairo_save(cr);
            turn();
            SetSourceColour(cr, crFill, dFillOpacity);
            cairo_new_path(cr);
            AppendEllipse(cr, ellipse);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        Flush("FillEllipse()");
    }
    if (iOutlineWidth == 0)
        return;
    // Without a usable style the outline is left out, though its Flush still runs.
    std::unique_ptr<CStrokeStyle> style = GetID2D1StrokeStyle(enumStyle);
    if (cr && style)
    {
        cairo_save(cr);
        turn();
        // Set within the save, so it affects only the outline; the fill above keeps its smooth
        // edge.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        SetSourceColour(cr, crOutline, 1.0);
        style->Apply(cr, iOutlineWidth);
        cairo_new_path(cr);
        AppendEllipse(cr, ellipse);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    Flush("DrawEllipse()");
}

void CGraphics::DrawCircle(CPoint ptCenter, int iDiameter, COLORREF crOutline, int iOutlineWidth, COLORREF crFill,
                           double dFillOpacity)
{
    CheckOutlineAndFill(iOutlineWidth, dFillOpacity);
    // Halved as a double, so an odd diameter of 7 gives a radius of 3.5 instead of 3.
    const double r = iDiameter * 0.5;
    DrawEllipse(CEllipse{static_cast<double>(ptCenter.x), static_cast<double>(ptCenter.y), r, r}, crOutline,
                iOutlineWidth, crFill, dFillOpacity, LINE_STYLE_SOLID);
}

// Draws one unsmoothed line. Flush runs whether or not the line was visible, and its result is
// what the caller gets.
bool CGraphics::DrawLine(CPoint ptFrom, CPoint ptTo, COLORREF cr, int iWidth, double dOpacity, int enumStyle)
{
    // A zero width is recorded, but the call carries on.
    if (iWidth == 0)
        PostAssertion("ASSERT() failed.");
    std::unique_ptr<CStrokeStyle> style = GetID2D1StrokeStyle(enumStyle);
    cairo_t* c = DrawingContext();
    // A line wholly outside the clip draws nothing: its caps reach less than its width beyond
    // its ends.
    const int iReach = std::abs(iWidth) + 2;
    // Given two variables, std::minmax returns references to them. That holds here because the
    // points are parameters that live to the end of the call; passing temporaries would leave the
    // references dangling.
    const auto [xMin, xMax] = std::minmax(ptFrom.x, ptTo.x);
    const auto [yMin, yMax] = std::minmax(ptFrom.y, ptTo.y);
    // The box sorts the ends, so direction does not matter: from x = 50 to x = 20 with width 3 the
    // reach is 5 and the box spans 15 to 55.
    if (c && style && IsAreaVisible(CRect(xMin - iReach, yMin - iReach, xMax + iReach, yMax + iReach)))
    {
        cairo_save(c);
        SetBaseTransform(c);
        cairo_set_antialias(c, CAIRO_ANTIALIAS_NONE);
        SetSourceColour(c, cr, dOpacity);
        style->Apply(c, iWidth);
        cairo_new_path(c);
        cairo_move_to(c, ptFrom.x, ptFrom.y);
        cairo_line_to(c, ptTo.x, ptTo.y);
        cairo_stroke(c);
        cairo_restore(c);
    }
    return Flush("various");
}

// Two lines through ptCenter, the vertical one first. Both are fully opaque, so the centre where
// they overlap looks like the rest.
bool CGraphics::DrawCross(CPoint ptCenter, int iArm, COLORREF cr, int iWidth)
{
    const int x = ptCenter.x;
    const int y = ptCenter.y;
    // Each line spans 2 * iArm - 1 units: with y = 100 and iArm = 5 it runs from 96 to 105.
    DrawLine(CPoint(x, y - iArm + 1), CPoint(x, y + iArm), cr, iWidth, 1.0, LINE_STYLE_SOLID);
    // The result reported is that of this horizontal line.
    return DrawLine(CPoint(x - iArm + 1, y), CPoint(x + iArm, y), cr, iWidth, 1.0, LINE_STYLE_SOLID);
}
