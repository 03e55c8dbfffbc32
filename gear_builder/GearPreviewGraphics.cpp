/*
 * Passes the gear preview's drawing calls on to one CGraphics held by reference, filling in the
 * arguments the preview never varies, such as full opacity or no rotation. A drawing pass runs
 * from BeginDrawing, which also wipes the surface to white, through the draw calls to EndDrawing.
 * Primitives and pictures go straight to that CGraphics, and text goes through a view member that
 * lays it out on the same target. Sample rope, chain and webbing are painted by short-lived item
 * objects, which receive the shared document pointer before they draw.
 */
#include "gear_builder/GearPreviewGraphics.h"

#include "document/ToskerDoc.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Addin.h"
#include "item_kinds/Chain.h"
#include "item_kinds/Rope.h"
#include "rendering/Box.h"
#include "rendering/Graphics.h"

CGraphicsPreviewPainter::CGraphicsPreviewPainter(CGraphics& graphics, CToskerDoc* pDoc)
    : m_graphics(graphics), m_pDoc(pDoc)
{
}

bool CGraphicsPreviewPainter::HasTarget() const
{
    // Drawing to a file counts as a target even while the render target pointer is null.
    return m_graphics.m_pRenderTarget != nullptr || m_graphics.m_bRenderingToFile;
}

void CGraphicsPreviewPainter::BeginDrawing(const CHere& here)
{
    // Passing here along keeps the caller's location in a failure report instead of this
    // wrapper's.
    m_graphics.BeginDrawing(nullptr, here);
    m_graphics.Clear(RGB(255, 255, 255));
}

void CGraphicsPreviewPainter::EndDrawing() { m_graphics.EndDrawing(); }

void CGraphicsPreviewPainter::DrawPngResource(int iResourceID, CPoint pt, bool bCenterOnPoint, double dAngle,
                                              double dScale)
{
    m_graphics.DrawPngResource(iResourceID, pt, bCenterOnPoint, dAngle, dScale, 1.0);
}

int CGraphicsPreviewPainter::GetPngResourceWidth(int iResourceID)
{
    CBitmap bmp;
    int w = 0;
    return m_graphics.CreateD2dFromPngResource(iResourceID, &bmp, &w, nullptr) ? w : 0;
}

void CGraphicsPreviewPainter::DrawBitmap(const CBitmap* pBitmap, CPoint ptTopLeft, int iWidth, int iHeight)
{
    m_graphics.DrawBitmap(pBitmap, ptTopLeft, iWidth, iHeight, CPoint(0, 0), 0.0, false, 1.0);
}

bool CGraphicsPreviewPainter::DrawImageData(const std::vector<unsigned char>& bytes, CPoint ptTopLeft, double dScale,
                                            int* piWidth, int* piHeight)
{
    CBitmap bmp;
    int w = 0;
    int h = 0;
    // The empty test comes first, so the decoder never gets a zero-length buffer. On either
    // failure the output sizes are left untouched.
    if (bytes.empty() || !m_graphics.CreateD2dFromImageData(bytes.data(), bytes.size(), &bmp, &w, &h))
        return false;
    // Only the drawn size is scaled: a 200 x 100 image at dScale 0.25 is painted 50 x 25, yet the
    // outputs below still receive 200 and 100.
    m_graphics.DrawBitmap(&bmp, ptTopLeft, CToskerMath::RoundToInt(w * dScale), CToskerMath::RoundToInt(h * dScale),
                          CPoint(0, 0), 0.0, false, 1.0);
    if (piWidth)
        *piWidth = w;
    if (piHeight)
        *piHeight = h;
    return true;
}

void CGraphicsPreviewPainter::DrawBox(const CBox& box, COLORREF crOutline, int iWidth)
{
    m_graphics.DrawBox(box, crOutline, iWidth, 0, 0.0, 0);
}

void CGraphicsPreviewPainter::DrawRectangle(int iLeft, int iTop, int iRight, int iBottom, COLORREF crOutline)
{
    m_graphics.DrawRectangle(iLeft, iTop, iRight, iBottom, crOutline, 0.0);
}

void CGraphicsPreviewPainter::DrawLine(CPoint ptFrom, CPoint ptTo, COLORREF cr, int iWidth, double dOpacity,
                                       int enumStyle)
{
    m_graphics.DrawLine(ptFrom, ptTo, cr, iWidth, dOpacity, enumStyle);
}

void CGraphicsPreviewPainter::DrawCircle(CPoint ptCenter, int iDiameter, COLORREF crOutline, int iOutlineWidth,
                                         COLORREF crFill, double dFillOpacity)
{
    m_graphics.DrawCircle(ptCenter, iDiameter, crOutline, iOutlineWidth, crFill, dFillOpacity);
}

void CGraphicsPreviewPainter::DrawCross(CPoint ptCenter, int iArm, COLORREF cr, int iWidth)
{
    m_graphics.DrawCross(ptCenter, iArm, cr, iWidth);
}

void CGraphicsPreviewPainter::DrawEllipseInBox(const CBox& box, COLORREF crFill, double dFillOpacity)
{
    m_graphics.DrawEllipseInBox(box, crFill, 0, crFill, dFillOpacity, 0);
}

void CGraphicsPreviewPainter::DrawStraightCurve(CPoint ptFrom, CPoint ptTo, COLORREF cr, int iWidth)
{
    // With each control point lying on its own end, the Bezier formula reduces to the straight
    // line between ptFrom and ptTo.
    CBox points;
    points.m_pt1 = ptFrom;
    points.m_pt2 = ptFrom;
    points.m_pt3 = ptTo;
    points.m_pt4 = ptTo;
    m_graphics.DrawBezierCurve(points, cr, iWidth, true, 1.0);
}

void CGraphicsPreviewPainter::DrawText(const wxString& sText, CPoint pt, double dFontSize, COLORREF cr,
                                       int iAlignment, int iFlags, int* piWidth, int* piHeight, bool bMeasureOnly)
{
    // The font size arrives already zoomed, so DTV_NO_SCALING is added to whatever flags the
    // caller gives; without it the zoom could be applied twice.
    m_textView.DrawTextV(&m_graphics, sText, pt, dFontSize, FONT_WEIGHT_NORMAL, 0.0, cr, iAlignment,
                         iFlags | DTV_NO_SCALING, piWidth, piHeight, bMeasureOnly);
}

void CGraphicsPreviewPainter::DrawRopeSegment(CPoint ptFrom, CPoint ptTo, int enumRopeColor)
{
    CRope rope(&m_graphics);
    // The document must be set before drawing, as the rope is constructed from the graphics alone.
    rope.m_pDoc = m_pDoc;
    rope.m_enumRopeColor = enumRopeColor;
    rope.DrawRopeSegment(ptFrom, ptFrom, ptTo, ptTo, true);
}

void CGraphicsPreviewPainter::DrawChainLine(CPoint ptFrom, CPoint ptTo)
{
    CChain chain(&m_graphics);
    chain.m_pDoc = m_pDoc;
    chain.DrawChainLine(ptFrom, ptTo);
}

void CGraphicsPreviewPainter::DrawWebbingSegment(CPoint ptFrom, CPoint ptTo, bool bVertical, int enumRopeColor)
{
    CRope rope(&m_graphics);
    rope.m_pDoc = m_pDoc;
    rope.m_iRopeStyle = ROPESTYLE_WEBBING;
    rope.m_enumRopeColor = enumRopeColor;
    // These two temporary add-ins stand for the gear at the band's ends and carry its orientation.
    // Both get the same flag, and they need to live only until the draw call returns.
    CAddin end1(&m_graphics);
    CAddin end2(&m_graphics);
    end1.m_bWebbingVertical = bVertical;
    end2.m_bWebbingVertical = bVertical;
    rope.DrawWebbingSegment(ptFrom, ptTo, &end1, &end2);
}
