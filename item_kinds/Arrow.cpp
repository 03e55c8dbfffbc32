/*
 * Turns a box and three style ints into a painted arrow, and keeps the user's last colours, border
 * width and opacity as settings for the next one. The constructor reads those settings, and the
 * setters write them back. Painting runs from Draw through DrawArrow to GetArrowGeometry, which
 * works out the points without drawing. The head length also sets the largest height percentage,
 * so the sizing limits and the picture depend on the same field. Style values are plain ints, so
 * they are checked before they index a table.
 */
#include "item_kinds/Arrow.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/AnnotationHelpers.h"
#include "item_kinds/ItemKinds.h"
#include "items/ItemDocument.h"
#include "rendering/Geometry.h"
#include "rendering/Graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <tuple>

using annotation::PointInDirection;

namespace {
const char* const kOpacityKey = "Arrow Opacity";
const char* const kBorderWidthKey = "Arrow Border Width";
const char* const kBorderColorKey = "Arrow Border Color";
const char* const kBackgroundKey = "Arrow Background Color";
const char* const kInvalidCase = "An \"invalid case\" error occurred.";

// Per value 0..3: the stem's share of the height, the head's multiple of it, and the largest
// height percent as a multiple of the width percent.
constexpr std::array<double, 4> kStemShare = {0.1, 0.27, 0.43, 0.55};
constexpr std::array<double, 4> kHeadMultiple = {0.5, 1.4, 2.3, 3.2};
constexpr std::array<double, 4> kMaxHeightFactor = {6.2, 2.41, 1.5, 1.095};

// Guards the four-entry tables above: the style fields can hold a value read from a record, and an
// index outside 0..3 would read past the array.
bool InRange(int v) { return v >= 0 && v <= 3; }

void ReportInvalidCase(const char* pszCase, const CHere& here = CHere())
{
    PostMsg(false, wxString::Format("Unhandled case (%s)", pszCase), kInvalidCase, POSTMSG_ERROR, "", true, here);
}

// A text of the table, or the fallback with a report.
int EnumFromText(const wxString& sText, const std::initializer_list<const char*>& texts, const char* pszProblem,
                 const CHere& here = CHere())
{
    int i = 0;
    for (const char* p : texts)
    {
        if (sText == p)
            return i;
        ++i;
    }
    PostMsg(false, pszProblem, "", POSTMSG_BETA, "", false, here);
    return 1;
}

// The reverse of EnumFromText, using the value as the position in the list: 2 in the stem list
// gives "Wide".
wxString TextFromEnum(int iValue, const std::initializer_list<const char*>& texts, const char* pszCase,
                      const CHere& here = CHere())
{
    if (iValue >= 0 && iValue < static_cast<int>(texts.size()))
        return *(texts.begin() + iValue);
    ReportInvalidCase(pszCase, here);
    return wxString();
}
}

// Each setting is read, brought into range where it has one, and written back, so that the stored
// value is the one this arrow uses. The pictures are made last because they show the colours,
// opacity and style set before.
CArrow::CArrow(CGraphics* pGraphics) : CShape(pGraphics)
{
    ApplyItemKind(*this, ARROW_TYPE_ID);
    m_uiIndustries = INDUSTRY_GENERAL;
    m_iRotationAnchor = ANCHOR_RIGHT;
    m_iSizingAnchor = ANCHOR_OPPOSITE;
    m_oShapeBox = CBox(0, 0, 104, 29);

    m_iBackgroundColor = annotation::ReadColorSetting(kBackgroundKey, COLOR_BLACK);
    annotation::WriteSetting(kBackgroundKey, m_iBackgroundColor);
    m_iBorderColor = annotation::ReadColorSetting(kBorderColorKey, COLOR_BLACK);
    annotation::WriteSetting(kBorderColorKey, m_iBorderColor);
    m_iBorderWidth = std::clamp(annotation::ReadSetting(kBorderWidthKey, 0), CShape::GetMinimumBorderWidth(),
                                CShape::GetMaximumBorderWidth());
    annotation::WriteSetting(kBorderWidthKey, m_iBorderWidth);

    // The setting is a whole percentage and the item holds a fraction, so a stored 55 becomes 0.55
    // before it is clamped.
    const double dFraction =
        std::clamp(annotation::ReadSetting(kOpacityKey, 100) * 0.01, m_dMinimumOpacity, MAXIMUM_OPACITY);
    annotation::WriteSetting(kOpacityKey, CToskerMath::RoundToInt(dFraction * 100.0));
    // The base version is called because the override would write the opacity setting again.
    if (m_bAllowOpacity)
        CTool::SetOpacity(dFraction);

    m_enumArrowStemWidth = ARROW_STEM_MEDIUM;
    m_enumArrowHeadLength = ARROW_HEAD_MEDIUM;
    m_enumArrowStyle = ARROW_STYLE_TAPERED;

    if (CreateMainImage())
        CreateIconImage();
}

bool CArrow::SetOpacity(double dOpacity)
{
    annotation::WriteSetting(kOpacityKey, CToskerMath::RoundToInt(dOpacity * 100.0));
    return CTool::SetOpacity(dOpacity);
}

// Remembering comes before the test for an unchanged value, so choosing the present width again
// still makes it the one new arrows start with. An unchanged value does not mark the item changed.
// The two colour setters follow the same order.
void CArrow::SetBorderWidth(int iValue, bool bRemember)
{
    if (bRemember)
        annotation::WriteSetting(kBorderWidthKey, iValue);
    if (iValue == m_iBorderWidth)
        return;
    m_iBorderWidth = iValue;
    MarkChanged();
    RefreshPropertiesPane();
}

void CArrow::SetBorderColor(int iValue, bool bRemember)
{
    if (bRemember)
        annotation::WriteSetting(kBorderColorKey, iValue);
    if (iValue == m_iBorderColor)
        return;
    m_iBorderColor = iValue;
    MarkChanged();
    RefreshPropertiesPane();
}

void CArrow::SetBackgroundColor(int iValue, bool bRemember)
{
    if (bRemember)
        annotation::WriteSetting(kBackgroundKey, iValue);
    if (iValue == m_iBackgroundColor)
        return;
    m_iBackgroundColor = iValue;
    MarkChanged();
    RefreshPropertiesPane();
}

// Angles are normalised first so that equal directions stored as different numbers match. Colours,
// border width and arrow style are not compared.
bool CArrow::IsDefaultSizeAndRotation() const
{
    return NormalizeAngle(m_iRotation) == NormalizeAngle(m_iDefaultRotation) && !m_bFlipped &&
           m_iUserSizingPercentageWidth == 100 && m_iUserSizingPercentageHeight == 100 &&
           m_dOpacity == m_dDefaultOpacity && m_enumArrowStemWidth == ARROW_STEM_MEDIUM &&
           m_enumArrowHeadLength == ARROW_HEAD_MEDIUM;
}

// Ties the height to the width so that the head keeps room along the arrow. With a Medium head,
// width 100 allows round(100 * 2.41) = 241, while width 200 would give 482 and is held at 300. An
// unknown head length uses the factor 1.0.
int CArrow::GetMaximumUserSizingPercentageHeight() const
{
    double f = 1.0;
    if (InRange(m_enumArrowHeadLength))
        f = kMaxHeightFactor[m_enumArrowHeadLength];
    else if (!m_bFallbackFactorsReported)
        ReportInvalidCase("m_enumArrowHeadLength");
    return std::min(300, CToskerMath::RoundToInt(m_iUserSizingPercentageWidth * f));
}

// Lowered to the maximum when that is smaller, so that the range never turns upside down.
int CArrow::GetMinimumUserSizingPercentageHeight() const
{
    return std::min(MIN_USER_SIZING_PERCENTAGE, GetMaximumUserSizingPercentageHeight());
}

// Lengths come from the corners of the box but directions from m_iRotation, so the box must
// already be turned by that angle. For a 104 by 29 box with Medium stem, Medium head and tapering,
// the head is round(29 * 1.4) = 41 long and its base lies 104 - 41 = 63 from the tail.
CArrowGeometry CArrow::GetArrowGeometry(const CBox& box) const
{
    double s = 1.0;
    if (InRange(m_enumArrowStemWidth))
        s = kStemShare[m_enumArrowStemWidth];
    else if (!m_bFallbackFactorsReported)
        ReportInvalidCase("GetStemWidth()");
    double h = 3.0;
    if (InRange(m_enumArrowHeadLength))
        h = kHeadMultiple[m_enumArrowHeadLength];
    else if (!m_bFallbackFactorsReported)
        ReportInvalidCase("GetHeadLength()");

    CArrowGeometry a;
    CPoint p0 = box.m_pt1;
    const CPoint p1 = box.m_pt2;
    const CPoint p2 = box.m_pt3;
    CPoint p3 = box.m_pt4;
    int L = CToskerMath::RoundToInt(GetDistance(p0, p1, false));
    int H = CToskerMath::RoundToInt(GetDistance(p1, p2, false));
    // Heights below 4 are drawn as 3, which also selects the one-pixel stem further down.
    if (H < 4)
        H = 3;
    const int Lh = std::max(1, CToskerMath::RoundToInt(H * h));
    // With length 30 and head 41 the tail moves out by round(45.1) - 30 = 15. The length becomes
    // about 45, which leaves a short stem behind the head.
    if (L < Lh)
    {
        // Too short for its head: the arrow grows at its tail.
        const int x = CToskerMath::RoundToInt(Lh * 1.1) - L;
        p0 = GetPointAlongLine(p1, p0, x);
        p3 = GetPointAlongLine(p2, p3, x);
        L = CToskerMath::RoundToInt(GetDistance(p0, p1, false));
    }
    const bool bTapered = m_enumArrowStyle == ARROW_STYLE_TAPERED;
    // Half the stem's thickness, at least 1: height 29 with a Medium stem gives round(7.83) = 8,
    // so 4 to each side of the axis. When tapered, the tail end takes round(4 * 1.6) = 6 and the
    // stem narrows towards the head.
    const int w = std::max(1, static_cast<int>(std::max(1, CToskerMath::RoundToInt(H * s)) * 0.5));
    const int wt = bTapered ? CToskerMath::RoundToInt(w * 1.6) : w;

    const double u = m_iRotation;
    const double up = m_iRotation - 90.0;
    const double down = m_iRotation + 90.0;
    a.m_iLength = L;
    a.m_iHeight = H;
    a.m_iHeadLength = Lh;
    a.m_ptTail = annotation::MidPoint(p0, p3);
    a.m_ptTip = annotation::MidPoint(p1, p2);
    a.m_ptHeadBase = PointInDirection(a.m_ptTail, u, L - Lh);
    const int q = H / 2;
    a.m_ptHeadCorner1 = PointInDirection(a.m_ptHeadBase, up, q);
    a.m_ptHeadCorner2 = PointInDirection(a.m_ptHeadBase, down, q);
    // A tapered head has a hollow base, so the stem must run on into the head or a gap would show.
    // With a head of 41 that is round(41 * 0.3) = 12 pixels; a Short head uses the larger share.
    int k = 0;
    if (bTapered)
        k = CToskerMath::RoundToInt(Lh * (m_enumArrowHeadLength == ARROW_HEAD_SHORT ? 0.44 : 0.3));
    a.m_ptStemEnd = PointInDirection(a.m_ptHeadBase, u, k);
    // At height 3 there is no room for a stem on both sides of the axis, so it becomes a band one
    // pixel thick on the lower side.
    if (H > 3)
    {
        a.m_aStem[0] = PointInDirection(a.m_ptTail, up, wt);
        a.m_aStem[1] = PointInDirection(a.m_ptStemEnd, up, w);
        a.m_aStem[2] = PointInDirection(a.m_ptStemEnd, down, w);
        a.m_aStem[3] = PointInDirection(a.m_ptTail, down, wt);
    }
    else
    {
        a.m_aStem[0] = a.m_ptTail;
        a.m_aStem[1] = a.m_ptStemEnd;
        a.m_aStem[2] = PointInDirection(a.m_ptStemEnd, down, 1);
        a.m_aStem[3] = PointInDirection(a.m_ptTail, down, 1);
    }
    return a;
}

void CArrow::Draw()
{
    if (m_bHidden)
        return;
    // The style is settled before the paint that uses it, and the lock badge comes last so that
    // the arrow does not cover it.
    EnsureVisibleStyle();
    DrawArrow(GetClientBox());
    annotation::DrawLockBadgeIfLocked(this);
}

void CArrow::DrawArrow(const CBox& box)
{
    // PostMsg returns true when its condition does not hold, so this leaves before the pointer is
    // used.
    if (PostMsg(m_pGraphics != nullptr, "m_pGraphics is null.", "m_pGraphics is null.", POSTMSG_BETA, "", true))
        return;
    const CArrowGeometry a = GetArrowGeometry(box);
    const int bw = GetScaledBorderWidth();
    const COLORREF crBorder = static_cast<COLORREF>(m_iBorderColor);
    const COLORREF crFill = static_cast<COLORREF>(m_iBackgroundColor);
    CGraphics& g = *m_pGraphics;

    // The stem, outlined twice as wide as its border under a clip to itself, so that the
    // border lies inside its edge.
    std::unique_ptr<CGeometricPath> pStem;
    g.CreateGeometricPath(a.m_aStem, 4, &pStem);
    g.BeginClipping();
    g.CombineClippingPath(pStem.get(), COMBINE_MODE_UNION);
    g.ApplyClipping();
    g.DrawAndFillGeometry(pStem.get(), crBorder, 2 * bw, m_dOpacity, crFill, m_dOpacity);
    g.EndClipping();

    // The head: a triangle, hollowed on all three sides when tapered.
    const CPoint triangle[3] = {a.m_ptHeadCorner1, a.m_ptTip, a.m_ptHeadCorner2};
    std::unique_ptr<CGeometricPath> pHead;
    g.CreateGeometricPath(triangle, 3, &pHead);
    const bool bTapered = m_enumArrowStyle == ARROW_STYLE_TAPERED;
    // The radii follow the zoom so that the curves keep their shape: 150 percent gives 3000 for
    // the sides and 90 for the base. Without a document the zoom counts as 100.
    const double z = (m_pDoc ? m_pDoc->m_iZoomPercent : 100) / 100.0;
    const int iSideRadius = CToskerMath::RoundToInt(z * 2000.0);
    const int iBaseRadius = CToskerMath::RoundToInt(z * 60.0);
    const std::array<std::tuple<CPoint, CPoint, int>, 3> arcs = {
        std::tuple{a.m_ptTip, a.m_ptHeadCorner1, iSideRadius},
        std::tuple{a.m_ptHeadCorner1, a.m_ptHeadCorner2, iBaseRadius},
        std::tuple{a.m_ptHeadCorner2, a.m_ptTip, iSideRadius}};
    g.BeginClipping();
    // The clip starts as the whole triangle and loses one arc shape per side, so the fill below
    // comes out hollowed. The exclusions must be in place before ApplyClipping.
    g.CombineClippingPath(pHead.get(), COMBINE_MODE_UNION);
    if (bTapered)
        for (const auto& [from, to, radius] : arcs)
        {
            std::unique_ptr<CGeometricPath> pArc = g.DrawAndFillArc(from, to, radius, crBorder, 0, crFill, 1.0, true);
            g.CombineClippingPath(pArc.get(), COMBINE_MODE_EXCLUDE);
        }
    g.ApplyClipping();
    g.DrawAndFillGeometry(pHead.get(), crBorder, bw, m_dOpacity, crFill, m_dOpacity);
    // The curved edges get their border after the fill, at twice the width, since the clip still
    // in force cuts off the half that falls in the hollows.
    if (bTapered)
        for (const auto& [from, to, radius] : arcs)
            g.DrawAndFillArc(from, to, radius, crBorder, 2 * bw, crFill, 0.0, false);
    g.EndClipping();
}

// This list and the one in GetStemWidthEnum must stay the same and in enum order, or a text shown
// in the pane would come back as another width.
wxString CArrow::GetStemWidthString(int enumValue)
{
    return TextFromEnum(enumValue, {"Narrow", "Medium", "Wide", "Widest"}, "enumArrowStemWidth");
}

int CArrow::GetStemWidthEnum(const wxString& sText)
{
    return EnumFromText(sText, {"Narrow", "Medium", "Wide", "Widest"}, "Invalid sStemWidth");
}

wxString CArrow::GetHeadLengthString(int enumValue)
{
    return TextFromEnum(enumValue, {"Short", "Medium", "Long", "Longest"}, "enumArrowHeadLength");
}

int CArrow::GetHeadLengthEnum(const wxString& sText)
{
    return EnumFromText(sText, {"Short", "Medium", "Long", "Longest"}, "Invalid sHeadLength");
}

wxString CArrow::GetStyleString(int enumValue)
{
    return TextFromEnum(enumValue, {"Straight", "Tapered"}, "enumArrowStyle");
}

int CArrow::GetStyleEnum(const wxString& sText)
{
    return EnumFromText(sText, {"Straight", "Tapered"}, "Invalid sStyle");
}
