#pragma once
// What the gear preview draws with: the few primitives of the drawing layer it uses, and the
// sample rope, chain and webbing pieces. The window draws them through CGraphics
// (CGraphicsPreviewPainter); tests record them.
#include "foundation/Here.h"
#include "platform/Types.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CBitmap;
class CBox;

class CPreviewPainter
{
public:
    virtual ~CPreviewPainter() = default;

    // False when there is nothing to draw on; then nothing is drawn.
    virtual bool HasTarget() const = 0;
    // A failure's report names the function that began the drawing.
    virtual void BeginDrawing(const CHere& here = CHere()) = 0;
    virtual void EndDrawing() = 0;

    virtual void DrawPngResource(int iResourceID, CPoint pt, bool bCenterOnPoint, double dAngle, double dScale) = 0;
    // The width in pixels of a picture resource, 0 when it cannot be loaded.
    virtual int GetPngResourceWidth(int iResourceID) = 0;
    virtual void DrawBitmap(const CBitmap* pBitmap, CPoint ptTopLeft, int iWidth, int iHeight) = 0;
    // Draws image-file bytes with their top-left at ptTopLeft, each pixel dScale pixels; false
    // when they cannot be decoded. Their size in pixels goes to the outputs.
    virtual bool DrawImageData(const std::vector<unsigned char>& bytes, CPoint ptTopLeft, double dScale,
                               int* piWidth, int* piHeight) = 0;
    virtual void DrawBox(const CBox& box, COLORREF crOutline, int iWidth) = 0;
    virtual void DrawRectangle(int iLeft, int iTop, int iRight, int iBottom, COLORREF crOutline) = 0;
    virtual void DrawLine(CPoint ptFrom, CPoint ptTo, COLORREF cr, int iWidth, double dOpacity, int enumStyle) = 0;
    virtual void DrawCircle(CPoint ptCenter, int iDiameter, COLORREF crOutline, int iOutlineWidth, COLORREF crFill,
                            double dFillOpacity) = 0;
    virtual void DrawCross(CPoint ptCenter, int iArm, COLORREF cr, int iWidth) = 0;
    virtual void DrawEllipseInBox(const CBox& box, COLORREF crFill, double dFillOpacity) = 0;
    // A straight curve (control points on its ends) with round caps, opaque.
    virtual void DrawStraightCurve(CPoint ptFrom, CPoint ptTo, COLORREF cr, int iWidth) = 0;
    // Text of dFontSize pixels (already at the preview's zoom), anchored by the text flags
    // of the view's text drawing; the size it takes goes to the outputs.
    virtual void DrawText(const wxString& sText, CPoint pt, double dFontSize, COLORREF cr, int iAlignment,
                          int iFlags, int* piWidth, int* piHeight, bool bMeasureOnly) = 0;

    // Sample pieces: a round-rope segment in a rope colour (enumRopeColor) at the preview's
    // zoom, chain links, a webbing band lying as the orientation says.
    virtual void DrawRopeSegment(CPoint ptFrom, CPoint ptTo, int enumRopeColor) = 0;
    virtual void DrawChainLine(CPoint ptFrom, CPoint ptTo) = 0;
    virtual void DrawWebbingSegment(CPoint ptFrom, CPoint ptTo, bool bVertical, int enumRopeColor) = 0;
};
