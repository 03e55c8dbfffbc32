#pragma once
// CArrow: the customisable arrow, a filled stem and a filled head pointing along the item's own x
// axis, drawn with the shape border and background. Unlike the other shapes it keeps its box at
// 104 by 29 and is sized through the sizing percentages, within limits tied to its head length.
#include "item_kinds/Shape.h"

constexpr int ARROW_TYPE_ID = 148;

enum enumArrowStemWidth
{
    ARROW_STEM_NARROW = 0,
    ARROW_STEM_MEDIUM = 1,
    ARROW_STEM_WIDE = 2,
    ARROW_STEM_WIDEST = 3,
};

enum enumArrowHeadLength
{
    ARROW_HEAD_SHORT = 0,
    ARROW_HEAD_MEDIUM = 1,
    ARROW_HEAD_LONG = 2,
    ARROW_HEAD_LONGEST = 3,
};

enum enumArrowStyle
{
    ARROW_STYLE_STRAIGHT = 0,
    ARROW_STYLE_TAPERED = 1,
};

// The corners and axis points of one drawn arrow, in client pixels.
struct CArrowGeometry
{
    int m_iLength = 0;       // L
    int m_iHeight = 0;       // H, at least 3
    int m_iHeadLength = 0;   // Lh
    CPoint m_ptTail;         // T, the middle of the tail
    CPoint m_ptTip;
    CPoint m_ptHeadBase;     // B, the middle of the head's base
    CPoint m_ptHeadCorner1;  // C1, on the top side
    CPoint m_ptHeadCorner2;  // C2, on the bottom side
    CPoint m_ptStemEnd;      // S
    CPoint m_aStem[4];       // tail top, stem end top, stem end bottom, tail bottom
};

class CArrow : public CShape
{
public:
    explicit CArrow(CGraphics* pGraphics = nullptr);

    // The shape's record, then the stem width, head length and style.
    bool Serialize(CArchive& ar) override;
    bool SetOpacity(double dOpacity) override;
    void Draw() override;
    // Rotation, mirror, sizing, opacity, stem width and head length at their defaults.
    bool IsDefaultSizeAndRotation() const override;
    // Also back to a Medium stem and head; the style stays.
    void SetDefaultSizeAndRotation() override;
    // The ordinary sizing of an item: nothing is folded into the arrow's box.
    void DragSizer(int iHandle, CPoint pt) override;
    int GetMinimumUserSizingPercentageWidth() const override { return MIN_USER_SIZING_PERCENTAGE; }
    int GetMinimumUserSizingPercentageHeight() const override;
    int GetMaximumUserSizingPercentageWidth() const override { return 1000; }
    int GetMaximumUserSizingPercentageHeight() const override;

    // Remembered under the arrow's own keys, also when unchanged.
    void SetBorderWidth(int iValue, bool bRemember) override;
    void SetBorderColor(int iValue, bool bRemember) override;
    void SetBackgroundColor(int iValue, bool bRemember) override;

    // Works out the arrow in four client corners (top-left first), lengthening a box too short
    // for its head at the tail, as DrawArrow draws it.
    CArrowGeometry GetArrowGeometry(const CBox& box) const;
    void DrawArrow(const CBox& box);

    // The three style ints after the shape's record; every value read is checked.
    void SerializeArrowTail(CArchive& ar, double dVersion);

    int m_enumArrowStemWidth = ARROW_STEM_MEDIUM;
    int m_enumArrowHeadLength = ARROW_HEAD_MEDIUM;
    int m_enumArrowStyle = ARROW_STYLE_TAPERED;
    // Set when the record held a stem width or head length no table has: the reader reported it
    // once, and the arrow is drawn and sized with the fallback factors without saying so again
    // at every paint. Not stored.
    bool m_bFallbackFactorsReported = false;

    // Texts of the properties pane. A value or text outside them is reported; values give the
    // empty text and texts give Medium (or Tapered).
    static wxString GetStemWidthString(int enumValue);
    static int GetStemWidthEnum(const wxString& sText);
    static wxString GetHeadLengthString(int enumValue);
    static int GetHeadLengthEnum(const wxString& sText);
    static wxString GetStyleString(int enumValue);
    static int GetStyleEnum(const wxString& sText);
};
