#pragma once
// CShape: the common base of the annotation shapes (ellipse, box, line, water spray) and of the
// customisable arrow. A shape has no picture: its size is a box of workspace units it holds
// itself, at the origin, into which the sizing percentages are folded after every resize, and it
// carries a border width, border colour, border style and background colour whose last values
// are remembered in the settings for the next new item.
#include "items/Tool.h"
#include "rendering/Box.h"
#include "rendering/GraphicsStroke.h"

class CArchive;

// A shape's box is read from files; corners further out than this are damage.
constexpr int MAX_SHAPE_BOX_COORDINATE = 10 * WORKSPACE_SIZE;
// Border widths a record may hold; the properties pane keeps far narrower ones.
constexpr int MAX_STORED_BORDER_WIDTH = 100;

constexpr int COLOR_WHITE = 0xFFFFFF;
constexpr int COLOR_BLACK = 0;

// Versions whose records differ.
constexpr double FILE_VERSION_12_07 = 12.07;
constexpr double FILE_VERSION_12_12 = 12.12;
constexpr double FILE_VERSION_12_13 = 12.13;

class CShape : public CTool
{
public:
    explicit CShape(CGraphics* pGraphics = nullptr);

    // --- CTool operations a shape changes ------------------------------------------------------

    // The item record followed by the shape's tail. A tail cut short or holding a value no writer
    // stores raises the archive's exception, which ends the read of the whole document.
    bool Serialize(CArchive& ar) override;
    // The image box: the shape box at the sizing percentages, turned, at the view's zoom.
    void UpdateMainImageBox() override;
    bool IsShape() const override { return true; }
    int GetMinimumUserSizingPercentageWidth() const override;
    int GetMinimumUserSizingPercentageHeight() const override;
    int GetMaximumUserSizingPercentageWidth() const override;
    int GetMaximumUserSizingPercentageHeight() const override;
    // Only the rotation counts: sizing is folded into the box and the opacity is a style.
    bool IsDefaultSizeAndRotation() const override;
    // Sizes the shape box itself; with Shift on a corner the box first becomes a square.
    void DragSizer(int iHandle, CPoint pt) override;
    // A plain shape is never drawn; every kind draws itself.
    void Draw() override;

    // --- Shape operations, in their order ------------------------------------------------------

    virtual int GetMinimumHeightPixels() const { return 10; }
    virtual int GetMinimumBorderWidth() const { return 0; }
    virtual int GetMaximumBorderWidth() const { return 10; }
    virtual int GetBorderWidth() const { return m_iBorderWidth; }
    virtual void SetBorderWidth(int iValue, bool bRemember);
    virtual int GetBorderColor() const { return m_iBorderColor; }
    virtual void SetBorderColor(int iValue, bool bRemember);
    virtual int GetBorderStyle() const { return m_enumBorderStyle; }
    virtual void SetBorderStyle(int iValue);
    virtual int GetBackgroundColor() const { return m_iBackgroundColor; }
    virtual void SetBackgroundColor(int iValue, bool bRemember);

    // --- Plain operations ----------------------------------------------------------------------

    // A box away from the origin is recorded and kept.
    void SetShapeBox(const CBox& box);
    int GetShapeBoxWidth() const;
    int GetShapeBoxHeight() const;
    // The border width at the document's zoom; a border that exists stays at least 1 wide.
    int GetScaledBorderWidth() const;
    // Gives an invisible shape a black border of width 1.
    void EnsureVisibleStyle();
    // Folds the sizing percentages into the shape box and sets them back to 100.
    void ApplySizingToShapeBox();

    // The record tail after the item record: the box, the border and the background, at the
    // version being read (loading) or the current one (storing). Every value read is checked.
    void SerializeShapeTail(CArchive& ar, double dVersion);

    CBox m_oShapeBox;
    int m_iBorderWidth = 0;
    int m_iBorderColor = COLOR_BLACK;
    int m_enumBorderStyle = LINE_STYLE_SOLID;
    int m_iBackgroundColor = COLOR_WHITE;

protected:
    // The rotated box in client pixels, as drawing needs it.
    CBox GetClientBox() const;
};
