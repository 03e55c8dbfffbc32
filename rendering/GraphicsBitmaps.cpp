// CGraphics: bitmaps placed, sized, mirrored and turned, and PNG resources.
#include "rendering/Graphics.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "rendering/GraphicsHelpers.h"

#include <algorithm>
#include <cmath>

namespace {
// Where a picture placed at the top-left, mirrored within its place and turned about the centre
// can reach: its place when it is not turned, else the circle about the centre through its
// farthest corner.
CRect ReachOfPicture(CPoint ptTopLeft, double w, double h, CPoint ptCentre, double dAngle)
{
    const double x1 = ptTopLeft.x;
    const double y1 = ptTopLeft.y;
    const double x2 = x1 + w;
    const double y2 = y1 + h;
    if (dAngle == 0)
        return CRect(static_cast<int>(std::floor(x1)) - 1, static_cast<int>(std::floor(y1)) - 1,
                     static_cast<int>(std::ceil(x2)) + 1, static_cast<int>(std::ceil(y2)) + 1);
    const double dx = std::max(std::fabs(x1 - ptCentre.x), std::fabs(x2 - ptCentre.x));
    const double dy = std::max(std::fabs(y1 - ptCentre.y), std::fabs(y2 - ptCentre.y));
    const int r = static_cast<int>(std::ceil(std::hypot(dx, dy))) + 1;
    return CRect(ptCentre.x - r, ptCentre.y - r, ptCentre.x + r, ptCentre.y + r);
}
}

bool CGraphics::DrawBitmap(const CBitmap* pBitmap, CPoint ptTopLeft, int iWidth, int iHeight, CPoint ptRotationCenter,
                           double dAngle, bool bMirror, double dOpacity)
{
    if (PostMsg(pBitmap != nullptr, "pBitmap is null.", "pBitmap is null.", 1, "", true))
        return false;
    dAngle = kvdraw::UsableAngle(dAngle);
    cairo_t* cr = DrawingContext();
    const double bw = pBitmap->GetWidth();
    const double bh = pBitmap->GetHeight();
    const double w = iWidth > 0 ? iWidth : bw;
    const double h = iHeight > 0 ? iHeight : bh;
    if (cr && !pBitmap->IsEmpty() && IsAreaVisible(ReachOfPicture(ptTopLeft, w, h, ptRotationCenter, dAngle)))
    {
        cairo_save(cr);
        SetBaseTransform(cr);
        // Mirror first, then turn: the turn is applied last to the picture, so it is set first.
        if (dAngle != 0)
        {
            cairo_translate(cr, ptRotationCenter.x, ptRotationCenter.y);
            cairo_rotate(cr, DegreesToRadians(dAngle));
            cairo_translate(cr, -ptRotationCenter.x, -ptRotationCenter.y);
        }
        if (bMirror)
        {
            cairo_translate(cr, 2.0 * ptTopLeft.x + w, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_rectangle(cr, ptTopLeft.x, ptTopLeft.y, w, h);
        cairo_clip(cr);
        cairo_translate(cr, ptTopLeft.x, ptTopLeft.y);
        cairo_scale(cr, w / bw, h / bh);
        cairo_set_source_surface(cr, pBitmap->GetSurface(), 0, 0);
        cairo_pattern_t* pattern = cairo_get_source(cr);
        // Linear interpolation, except where the picture shrinks to less than half: there it
        // would skip pixels, so every pixel is weighed in.
        const bool bShrinksMuch = w / bw < 0.5 || h / bh < 0.5;
        cairo_pattern_set_filter(pattern, bShrinksMuch ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
        // The picture's edge pixels reach to the rectangle's edge instead of fading out.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_paint_with_alpha(cr, dOpacity);
        cairo_restore(cr);
    }
    return Flush("DrawBitmap()");
}

bool CGraphics::DrawPngResource(int iResourceID, CPoint pt, bool bCenterOnPoint, double dAngle, double dScale,
                                double dOpacity)
{
    CBitmap bitmap;
    int w = 0;
    int h = 0;
    if (!CreateD2dFromPngResource(iResourceID, &bitmap, &w, &h))
        return false;
    const int ws = CToskerMath::RoundToInt(w * dScale);
    const int hs = CToskerMath::RoundToInt(h * dScale);
    const CPoint topLeft = bCenterOnPoint ? GetImageTopLeft(pt, ws, hs, 0) : pt;
    const CPoint centre(topLeft.x + CToskerMath::RoundToInt(ws * 0.5), topLeft.y + CToskerMath::RoundToInt(hs * 0.5));
    DrawBitmap(&bitmap, topLeft, ws, hs, centre, dAngle, false, dOpacity);
    return true;
}
