#pragma once
// The preview's painter over the drawing layer: what the preview draws lands on the CGraphics
// target (a window's context while it paints, or an image file), and the sample pieces are drawn
// by a sample rope, chain or webbing made on the same layer for the one call.
#include "gear_builder/GearPreviewPainter.h"
#include "view/ToskerView.h"

class CGraphics;
class CToskerDoc;

class CGraphicsPreviewPainter : public CPreviewPainter
{
public:
    // pDoc: the document whose zoom the sample pieces follow (null: 100 %).
    CGraphicsPreviewPainter(CGraphics& graphics, CToskerDoc* pDoc);

    bool HasTarget() const override;
    void BeginDrawing(const CHere& here = CHere()) override;
    void EndDrawing() override;
    void DrawPngResource(int iResourceID, CPoint pt, bool bCenterOnPoint, double dAngle, double dScale) override;
    int GetPngResourceWidth(int iResourceID) override;
    void DrawBitmap(const CBitmap* pBitmap, CPoint ptTopLeft, int iWidth, int iHeight) override;
    bool DrawImageData(const std::vector<unsigned char>& bytes, CPoint ptTopLeft, double dScale, int* piWidth,
                       int* piHeight) override;
    void DrawBox(const CBox& box, COLORREF crOutline, int iWidth) override;
    void DrawRectangle(int iLeft, int iTop, int iRight, int iBottom, COLORREF crOutline) override;
    void DrawLine(CPoint ptFrom, CPoint ptTo, COLORREF cr, int iWidth, double dOpacity, int enumStyle) override;
    void DrawCircle(CPoint ptCenter, int iDiameter, COLORREF crOutline, int iOutlineWidth, COLORREF crFill,
                    double dFillOpacity) override;
    void DrawCross(CPoint ptCenter, int iArm, COLORREF cr, int iWidth) override;
    void DrawEllipseInBox(const CBox& box, COLORREF crFill, double dFillOpacity) override;
    void DrawStraightCurve(CPoint ptFrom, CPoint ptTo, COLORREF cr, int iWidth) override;
    void DrawText(const wxString& sText, CPoint pt, double dFontSize, COLORREF cr, int iAlignment, int iFlags,
                  int* piWidth, int* piHeight, bool bMeasureOnly) override;
    void DrawRopeSegment(CPoint ptFrom, CPoint ptTo, int enumRopeColor) override;
    void DrawChainLine(CPoint ptFrom, CPoint ptTo) override;
    void DrawWebbingSegment(CPoint ptFrom, CPoint ptTo, bool bVertical, int enumRopeColor) override;

private:
    CGraphics& m_graphics;
    CToskerDoc* m_pDoc;
    // Lays the texts out; its sizes are given already zoomed.
    CToskerView m_textView;
};
