/*
 * Keeps the size and style that annotation shapes share. The unrotated shape box at the origin is
 * the source of the size: UpdateMainImageBox derives the client-pixel m_box from a copy of it,
 * while ApplySizingToShapeBox writes the sizing percentages into the box itself. The percentage
 * limits are worked out from the same box, so they shift once a resize is folded in. Style setters
 * mark the item changed, refresh the properties pane and, on request, store the value that the
 * constructor reads for the next shape.
 */
#include "item_kinds/Shape.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/AnnotationHelpers.h"
#include "item_kinds/ShapeLine.h"
#include "items/ItemDocument.h"
#include "items/Scaling.h"

#include <algorithm>

using annotation::ReadColorSetting;
using annotation::ReadSetting;
using annotation::WriteSetting;

CShape::CShape(CGraphics* pGraphics) : CTool(pGraphics)
{
    m_sName.clear();
    m_sKeywords.clear();
    m_iBuiltInMainImageResourceID = -1;
    m_sHelpURL = "gear_shapes.php";
    m_bHasHelpURL = true;
    // No image size is known yet; UpdateMainImageBox fills both from the shape box.
    m_iImageWidth = -1;
    m_iImageHeight = -1;
    m_bAllowRotation = true;
    m_bAllowFlipping = false;
    m_bAllowSizing = true;
    m_bKeepAspectRatio = false;
    m_bAlwaysDisplayOpacityProperty = true;
    m_bListInGearReport = false;
    m_oShapeBox = CBox(0, 0, 100, 100);

    // The remembered styles are outside data: a width out of the shape's range is brought back.
    m_iBorderWidth = std::clamp(ReadSetting("Shape Border Width", 2), CShape::GetMinimumBorderWidth(),
                                CShape::GetMaximumBorderWidth());
    // Writing the value back replaces a stored width outside 0 to 10: a remembered 25 becomes 10
    // here and in the settings.
    WriteSetting("Shape Border Width", m_iBorderWidth);
    m_iBorderColor = ReadColorSetting("Shape Border Color", COLOR_BLACK);
    WriteSetting("Shape Border Color", m_iBorderColor);
    // Unlike the width and the colours, the style is not read from the settings, so it starts
    // solid here.
    m_enumBorderStyle = LINE_STYLE_SOLID;
    m_iBackgroundColor = ReadColorSetting("Shape Background Color", COLOR_WHITE);
    WriteSetting("Shape Background Color", m_iBackgroundColor);
}

int CShape::GetShapeBoxWidth() const { return annotation::BoxWidth(m_oShapeBox); }

int CShape::GetShapeBoxHeight() const { return annotation::BoxHeight(m_oShapeBox); }

void CShape::SetShapeBox(const CBox& box)
{
    const CRect r = box.GetBoundingRect();
    if (r.left != 0 || r.top != 0)
        PostAssertion("ASSERT() failed.");
    // Only the stored box changes here; m_box keeps its old corners until UpdateMainImageBox runs.
    if (!(box == m_oShapeBox))
        m_oShapeBox = box;
}

void CShape::UpdateMainImageBox()
{
    const int w = GetShapeBoxWidth();
    const int h = GetShapeBoxHeight();
    m_iImageWidth = w;
    m_iImageHeight = h;

    const double sw = m_iUserSizingPercentageWidth / 100.0;
    const double sh = m_iUserSizingPercentageHeight / 100.0;
    // Sizing works on a copy, so repeated updates do not compound. With the first corner at the
    // origin, only the right x and lower y values need scaling: a width of 100 at 150 percent puts
    // pt2.x and pt3.x at 150.
    CBox work = m_oShapeBox;
    work.m_pt2.x = CToskerMath::RoundToInt(sw * work.m_pt2.x);
    work.m_pt3.x = CToskerMath::RoundToInt(sw * work.m_pt3.x);
    if (dynamic_cast<const CShapeLine*>(this))
    {
        // A line is as high as it is thick.
        work.m_pt3.y = m_iBorderWidth;
        work.m_pt4.y = m_iBorderWidth;
    }
    else
    {
        work.m_pt3.y = CToskerMath::RoundToInt(sh * work.m_pt3.y);
        work.m_pt4.y = CToskerMath::RoundToInt(sh * work.m_pt4.y);
    }
    // A zero size is reported but does not stop the update; the one-pixel widening further down
    // still gives the box an extent.
    PostMsg(annotation::BoxWidth(work) != 0, "Invalid shape width.", "Invalid shape width.", POSTMSG_BETA, "", false);
    PostMsg(annotation::BoxHeight(work) != 0, "Invalid shape height.", "Invalid shape height.", POSTMSG_BETA, "",
            false);

    // The turn is made in workspace units, before the corners are converted to client pixels.
    work.Rotate(m_iRotation);
    const CScaling& scaling = GetScaling();
    for (CPoint* p : {&work.m_pt1, &work.m_pt2, &work.m_pt3, &work.m_pt4})
        *p = scaling.GetClientPointFromVirtual(p->x, p->y);
    annotation::MoveBoxToOrigin(&work);
    // A box without width or height still has a pixel to hit and to handle.
    if (annotation::BoxWidth(work) == 0)
    {
        work.m_pt2.x += 1;
        work.m_pt3.x += 1;
    }
    if (annotation::BoxHeight(work) == 0)
    {
        work.m_pt3.y += 1;
        work.m_pt4.y += 1;
    }
    m_box = work;
    annotation::KeepCentreOnWorkspace(this);
}

namespace {
// Limits are rounded inwards to steps of five, minimums up and maximums down, so that rounding
// does not carry a shape past its size limit.
int UpFive(double dPercent) { return CToskerMath::ToInt(CToskerMath::RoundUpToMultiple(dPercent, 5)); }
int DownFive(double dPercent) { return CToskerMath::ToInt(CToskerMath::RoundDownToMultiple(dPercent, 5)); }
// Shapes stay between 10 units (their kind's minimum height for the height) and this many.
constexpr double MAX_SHAPE_UNITS = 2000.0;
}

// A width of 30 needs 33.3 percent to stay 10 units wide, which becomes 35. The fixed result for a
// box without width avoids dividing by zero.
int CShape::GetMinimumUserSizingPercentageWidth() const
{
    const int w = GetShapeBoxWidth();
    return w < 1 ? 10 : UpFive(10.0 / w * 100.0);
}

int CShape::GetMinimumUserSizingPercentageHeight() const
{
    const int h = GetShapeBoxHeight();
    // The lower limit comes from a virtual call, so a kind can set its own. With the default of 10
    // units, a height of 40 gives 25 percent.
    return h < 1 ? 20 : UpFive(static_cast<double>(GetMinimumHeightPixels()) / h * 100.0);
}

int CShape::GetMaximumUserSizingPercentageWidth() const
{
    const int w = GetShapeBoxWidth();
    // A width of 300 gives 666.7 percent, rounded down to 665, or 1995 units.
    return w < 1 ? 20 : DownFive(MAX_SHAPE_UNITS / w * 100.0);
}

int CShape::GetMaximumUserSizingPercentageHeight() const
{
    const int h = GetShapeBoxHeight();
    return h < 1 ? 20 : DownFive(MAX_SHAPE_UNITS / h * 100.0);
}

bool CShape::IsDefaultSizeAndRotation() const
{
    return NormalizeAngle(m_iRotation) == NormalizeAngle(m_iDefaultRotation);
}

void CShape::Draw() { PostMsg(false, "This should never get called", "", POSTMSG_BETA, "", false); }

void CShape::SetBorderWidth(int iValue, bool bRemember)
{
    // An equal value returns before the item is marked changed or the setting written; the other
    // style setters do the same.
    if (iValue == m_iBorderWidth)
        return;
    m_iBorderWidth = iValue;
    MarkChanged();
    if (bRemember)
        WriteSetting("Shape Border Width", iValue);
    RefreshPropertiesPane();
}

void CShape::SetBorderColor(int iValue, bool bRemember)
{
    if (iValue == m_iBorderColor)
        return;
    m_iBorderColor = iValue;
    MarkChanged();
    if (bRemember)
        WriteSetting("Shape Border Color", iValue);
    RefreshPropertiesPane();
}

void CShape::SetBorderStyle(int iValue)
{
    if (iValue == m_enumBorderStyle)
        return;
    m_enumBorderStyle = iValue;
    MarkChanged();
    RefreshPropertiesPane();
}

void CShape::SetBackgroundColor(int iValue, bool bRemember)
{
    if (iValue == m_iBackgroundColor)
        return;
    m_iBackgroundColor = iValue;
    MarkChanged();
    if (bRemember)
        WriteSetting("Shape Background Color", iValue);
    RefreshPropertiesPane();
}

int CShape::GetScaledBorderWidth() const
{
    const double z = (m_pDoc ? m_pDoc->m_iZoomPercent : 100) / 100.0;
    const int w = CToskerMath::RoundToInt(z * m_iBorderWidth);
    // Width 1 at 25 percent zoom rounds to 0 and is raised to 1, while width 0 stays 0 so that no
    // border appears.
    return (m_iBorderWidth > 0 && w < 1) ? 1 : w;
}

// White counts as invisible for border and fill alike. Only the failing part of the border is
// altered: a white border of width 2 around a white fill turns black and keeps its width. The
// setters are told to remember, so the correction also becomes the starting style of the next new
// shape.
void CShape::EnsureVisibleStyle()
{
    const bool bBorderVisible = GetBorderColor() != COLOR_WHITE && GetBorderWidth() != 0;
    const bool bFillVisible = GetBackgroundColor() != COLOR_WHITE && m_dOpacity != 0;
    if (bBorderVisible || bFillVisible)
        return;
    if (GetBorderWidth() == 0)
        SetBorderWidth(1, true);
    if (GetBorderColor() == COLOR_WHITE)
        SetBorderColor(COLOR_BLACK, true);
}

void CShape::ApplySizingToShapeBox()
{
    if (m_iUserSizingPercentageWidth == 100 && m_iUserSizingPercentageHeight == 100)
        return;
    // A locked item keeps its percentages, so folding them in would size it twice.
    if (m_bLocked)
        return;
    const double sw = m_iUserSizingPercentageWidth / 100.0;
    const double sh = m_iUserSizingPercentageHeight / 100.0;
    m_oShapeBox.m_pt2.x = CToskerMath::RoundToInt(sw * m_oShapeBox.m_pt2.x);
    m_oShapeBox.m_pt3.x = CToskerMath::RoundToInt(sw * m_oShapeBox.m_pt3.x);
    m_oShapeBox.m_pt3.y = CToskerMath::RoundToInt(sh * m_oShapeBox.m_pt3.y);
    m_oShapeBox.m_pt4.y = CToskerMath::RoundToInt(sh * m_oShapeBox.m_pt4.y);
    // The percentages must go back to 100 once they are in the box. Otherwise a width of 100 at
    // 150 percent, now stored as 150, would be shown as 225 at the next update.
    itemchanges::Quietly([&] { SetUserSizingPercentages(100, 100); });
}

CBox CShape::GetClientBox() const
{
    CBox box;
    GetRotatedBox(&box, {.bClient = true});
    return box;
}
