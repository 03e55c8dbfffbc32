#pragma once
// A straight line annotation along the item's own x axis, sized in length only, with an optional
// concave arrowhead at either end. Its border is the line itself: its width is the line's
// thickness and never below 1.
#include "item_kinds/Shape.h"

constexpr int SHAPE_LINE_TYPE_ID = 152;

enum enumShapeLineArrowheads
{
    ARROWHEADS_NONE = 0,
    ARROWHEADS_START = 1,   // the left end of the unrotated line
    ARROWHEADS_END = 2,     // the right end
    ARROWHEADS_BOTH = 3,
};

class CShapeLine : public CShape
{
public:
    explicit CShapeLine(CGraphics* pGraphics = nullptr);

    // The shape's record, then the arrowheads.
    bool Serialize(CArchive& ar) override;
    void Draw() override;
    bool CanSizeHeight() const override { return false; }
    bool CanSizeProportionally() const override { return false; }

    int GetMinimumHeightPixels() const override { return 1; }
    int GetMinimumBorderWidth() const override { return 1; }
    int GetMaximumBorderWidth() const override { return 30; }
    // Raised to at least 1; remembered also when unchanged.
    void SetBorderWidth(int iValue, bool bRemember) override;
    // Remembered also when unchanged.
    void SetBorderColor(int iValue, bool bRemember) override;

    // Draws one head with its tip at pt pointing along iAngle (degrees, 0 to the right, turning
    // clockwise); returns how far the line must stop short of that end.
    int DrawArrowhead(CPoint pt, int iAngle);

    // The arrowheads after the shape's record tail, from the version that has them.
    void SerializeLineTail(CArchive& ar, double dVersion);

    int m_enumArrowheads = ARROWHEADS_NONE;
};

// The texts the properties pane shows for the arrowheads; the empty text for any other value.
wxString GetArrowheadsText(int enumArrowheads);
