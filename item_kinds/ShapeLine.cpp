/*
 * Sets up, edits and paints a straight line with optional heads. The constructor and the two
 * setters share the remembered width and color: the setters store what the next new line starts
 * with. Draw takes the ends from the middles of the box's left and right sides, has DrawArrowhead
 * paint the heads, pulls each headed end back by the length that call returns, and draws the shaft
 * last.
 */
#include "item_kinds/ShapeLine.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/AnnotationHelpers.h"
#include "item_kinds/ItemKinds.h"
#include "items/ItemDocument.h"
#include "rendering/Geometry.h"
#include "rendering/Graphics.h"

#include <algorithm>
#include <cmath>
#include <tuple>

using annotation::PointInDirection;

namespace {
const char* const kWidthKey = "Line Shape Border Width";
const char* const kColorKey = "Line Shape Border Color";
}

CShapeLine::CShapeLine(CGraphics* pGraphics) : CShape(pGraphics)
{
    ApplyItemKind(*this, SHAPE_LINE_TYPE_ID);
    m_iRotationAnchor = ANCHOR_OPPOSITE;
    m_iSizingAnchor = ANCHOR_OPPOSITE;
    m_bAlwaysDisplayOpacityProperty = false;
    m_bAllowStickRotator = false;
    m_enumArrowheads = ARROWHEADS_NONE;

    m_iBorderColor = annotation::ReadColorSetting(kColorKey, COLOR_BLACK);
    annotation::WriteSetting(kColorKey, m_iBorderColor);
    const int iStored = annotation::ReadSetting(kWidthKey, 2);
    // A stored 0 becomes 1 and a stored 45 becomes 30. The clamped value is written back, so the
    // setting itself is in range from here on.
    m_iBorderWidth = std::clamp(iStored, 1, CShapeLine::GetMaximumBorderWidth());
    annotation::WriteSetting(kWidthKey, m_iBorderWidth);
    if (iStored < 1)
        RefreshPropertiesPane();

    if (CreateMainImage())
        CreateIconImage();
}

void CShapeLine::SetBorderWidth(int iValue, bool bRemember)
{
    // Noted before the raise, because afterwards it can't be told. With a width of 1, a request
    // for 0 changes nothing in the line, yet the pane still has to replace the typed 0.
    const bool bRaised = iValue < 1;
    iValue = std::max(1, iValue);
    if (bRemember)
        annotation::WriteSetting(kWidthKey, iValue);
    const bool bChanged = iValue != m_iBorderWidth;
    if (bChanged)
    {
        m_iBorderWidth = iValue;
        MarkChanged();
        // The line's box is as high as the line is thick.
        UpdateMainImageBox();
    }
    // A width raised to 1 shows its raised value in the pane.
    if (bChanged || bRaised)
        RefreshPropertiesPane();
}

void CShapeLine::SetBorderColor(int iValue, bool bRemember)
{
    if (bRemember)
        annotation::WriteSetting(kColorKey, iValue);
    // An equal color ends here, so the item is not marked changed and the pane is left alone.
    if (iValue == m_iBorderColor)
        return;
    m_iBorderColor = iValue;
    MarkChanged();
    RefreshPropertiesPane();
}

void CShapeLine::Draw()
{
    if (m_bHidden)
        return;
    if (PostMsg(m_pGraphics != nullptr, "m_pGraphics is null.", "m_pGraphics is null.", POSTMSG_BETA, "", true))
        return;
    // A white line would vanish on the white workspace.
    if (m_iBorderColor == COLOR_WHITE)
    {
        // The setting is replaced along with the member, so the next new line doesn't start white
        // again.
        annotation::WriteSetting(kColorKey, COLOR_BLACK);
        m_iBorderColor = COLOR_BLACK;
        RefreshPropertiesPane();
    }

    const CBox box = GetClientBox();
    // The corners run clockwise from the top left, so points 1 and 4 bound the left side and
    // points 2 and 3 the right one.
    CPoint ptStart = annotation::MidPoint(box.m_pt1, box.m_pt4);
    CPoint ptEnd = annotation::MidPoint(box.m_pt2, box.m_pt3);

    // One length serves both ends, because a head's size depends on the border width and the zoom,
    // not on the end it sits at. Zero means no head was asked for.
    int r = 0;
    if (m_enumArrowheads == ARROWHEADS_END || m_enumArrowheads == ARROWHEADS_BOTH)
        r = DrawArrowhead(ptEnd, m_iRotation);
    // The starting head points away from the line, half a turn from its direction: a rotation of
    // 200 gives 20.
    if (m_enumArrowheads == ARROWHEADS_START || m_enumArrowheads == ARROWHEADS_BOTH)
        r = DrawArrowhead(ptStart, static_cast<int>(NormalizeAngle(m_iRotation - 180.0)));
    if (r != 0)
    {
        // Each end that carries a head stops short of its tip.
        int n = CToskerMath::RoundToInt(GetDistance(ptEnd, ptStart, false));
        if (m_enumArrowheads == ARROWHEADS_END || m_enumArrowheads == ARROWHEADS_BOTH)
        {
            n -= r;
            ptEnd = PointInDirection(ptStart, m_iRotation, n);
        }
        if (m_enumArrowheads == ARROWHEADS_START || m_enumArrowheads == ARROWHEADS_BOTH)
        {
            // Measured from the end point as already moved, so n has to shrink once per head. With
            // both heads, tips 200 apart and r = 40, the end goes to 160 from the start, then the
            // start to 120 from the new end.
            n -= r;
            ptStart = PointInDirection(ptEnd, m_iRotation - 180.0, n);
        }
    }
    // A line stored without thickness still shows as a hairline.
    const int w = std::max(1, GetScaledBorderWidth());
    m_pGraphics->DrawLine(ptStart, ptEnd, static_cast<COLORREF>(m_iBorderColor), w, m_dOpacity, m_enumBorderStyle);
    annotation::DrawLockBadgeIfLocked(this);
}

int CShapeLine::DrawArrowhead(CPoint pt, int iAngle)
{
    // The head is sized from the unscaled width and zoomed afterwards. The logarithm lets it grow
    // more slowly than the line: at 100 percent a width of 2 gives a head 29 wide and 44 long, a
    // width of 30 one 67 wide.
    const double b = m_iBorderWidth;
    const double e = std::max(25.0 * std::log((b + 6.0) * 0.4), 10.0);
    const double f = 1.5 * e;
    const double z = (m_pDoc ? m_pDoc->m_iZoomPercent : 100) / 100.0;
    const int iHeadWidth = CToskerMath::RoundToInt(z * e);
    const int iHeadLength = CToskerMath::RoundToInt(z * f);

    const CPoint ptBase = PointInDirection(pt, iAngle, -iHeadLength);
    const int q = iHeadWidth / 2;
    const CPoint c1 = PointInDirection(ptBase, iAngle - 90.0, q);
    const CPoint c2 = PointInDirection(ptBase, iAngle + 90.0, q);
    // A tenth of the head's length is left for the shaft to run into the head, which covers the
    // hollow that the base arc leaves. A head 44 long gives 40.
    const int iReturn = CToskerMath::RoundToInt(0.9 * iHeadLength);
    if (!m_pGraphics)
        return iReturn;

    // The triangle less three shallow circular segments, one bulging in from each side.
    const CPoint triangle[3] = {c1, pt, c2};
    std::unique_ptr<CGeometricPath> pTriangle;
    m_pGraphics->CreateGeometricPath(triangle, 3, &pTriangle);
    const COLORREF cr = static_cast<COLORREF>(m_iBorderColor);
    const int iSideRadius = CToskerMath::RoundToInt(5.0 * iHeadWidth);
    const int iBaseRadius = CToskerMath::RoundToInt(2.0 * iHeadWidth);
    // The clip starts as the whole triangle and loses one arc shape per side. It must be applied
    // before the fill and ended after it, or later drawing would be clipped too.
    m_pGraphics->BeginClipping();
    m_pGraphics->CombineClippingPath(pTriangle.get(), COMBINE_MODE_UNION);
    for (const auto& [from, to, radius] : {std::tuple{pt, c1, iSideRadius}, std::tuple{c1, c2, iBaseRadius},
                                           std::tuple{c2, pt, iSideRadius}})
    {
        std::unique_ptr<CGeometricPath> pArc = m_pGraphics->DrawAndFillArc(from, to, radius, cr, 0, cr, 1.0, true);
        m_pGraphics->CombineClippingPath(pArc.get(), COMBINE_MODE_EXCLUDE);
    }
    m_pGraphics->ApplyClipping();
    // A single fill through the clip gives the whole head one even opacity.
    m_pGraphics->DrawAndFillGeometry(pTriangle.get(), cr, 0, m_dOpacity, cr, m_dOpacity);
    m_pGraphics->EndClipping();
    return iReturn;
}

wxString GetArrowheadsText(int enumArrowheads)
{
    switch (enumArrowheads)
    {
    case ARROWHEADS_NONE: return "None";
    case ARROWHEADS_START: return "Starting";
    case ARROWHEADS_END: return "Ending";
    case ARROWHEADS_BOTH: return "Both";
    default: return wxString();
    }
}
