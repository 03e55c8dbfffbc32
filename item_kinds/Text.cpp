/*
 * Keeps a text annotation whose box is derived from its content. UpdateMainImageBox measures the
 * text, adds border and margin and rotates the result; Draw refreshes that box and then takes the
 * same border and margin off again to find where the text goes. Setters that alter the size save
 * the old box first, rebuild, and reposition against it. The style setters also store their value,
 * from which the next text starts.
 */
#include "item_kinds/Text.h"

#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/AnnotationHelpers.h"
#include "item_kinds/ItemKinds.h"
#include "item_kinds/Shape.h"
#include "items/FrameRequests.h"
#include "items/ItemDocument.h"
#include "items/ItemView.h"
#include "rendering/Box.h"
#include "rendering/Graphics.h"

#include <algorithm>
#include <initializer_list>

namespace {
const char* const kInvalidCase = "An \"invalid case\" error occurred.";
// The length of the text shown in the item's name.
constexpr int NAME_TEXT_LENGTH = 13;

bool IsBlank(const wxString& s)
{
    // Trimming works in place, so it is done on a copy.
    wxString t = s;
    t.Trim(true).Trim(false);
    return t.empty();
}

int IndexOf(const wxString& sText, std::initializer_list<const char*> texts)
{
    int i = 0;
    for (const char* p : texts)
    {
        if (sText == p)
            return i;
        ++i;
    }
    return -1;
}

wxString TextAt(int i, std::initializer_list<const char*> texts)
{
    return i >= 0 && i < static_cast<int>(texts.size()) ? wxString(*(texts.begin() + i)) : wxString();
}

// A text's position in these lists is its enum value, in both directions. Reordering the entries
// would change what existing items mean.
const std::initializer_list<const char*> kWeights = {"Normal", "Bold", "Extra Bold"};
const std::initializer_list<const char*> kAlignments = {"Left", "Center", "Right"};
}

CText::CText(CGraphics* pGraphics) : CTool(pGraphics)
{
    // Remembered styles are read, not written back: only the user's changes write them.
    m_sText = " ";
    // An out-of-range setting is brought into range for this item only: a stored 0 gives size 1.
    m_iFontSize = std::clamp(annotation::ReadSetting("Text Font Size", 12), 1, MAX_TEXT_FONT_SIZE);
    m_enumFontWeight = FONT_WEIGHT_NORMAL;
    m_iTextColor = annotation::ReadColorSetting("Text Color", COLOR_BLACK);
    m_enumAlignment = ALIGNMENT_LEFT;
    m_iBorderSize = std::clamp(annotation::ReadSetting("Text Border Size", 0), 0, MAX_TEXT_BORDER_SIZE);
    m_iBorderColor = annotation::ReadColorSetting("Text Border Color", COLOR_BLACK);
    m_iBackgroundColor = annotation::ReadColorSetting("Text Background Color", COLOR_WHITE);

    ApplyItemKind(*this, TEXT_TYPE_ID);
    m_iImageWidth = 120;
    m_iImageHeight = 20;
    // A starting size, needed because the initial single space counts as blank and
    // UpdateMainImageBox doesn't measure blank text.
    m_box = CBox(0, 0, 120, 20);
    annotation::KeepCentreOnWorkspace(this);
    m_bAlwaysDisplayOpacityProperty = false;
    m_bAllowOpacity = false;
    m_bAllowRotation = true;
    m_iDefaultRotation = 90;
    m_bAllowFlipping = false;
    m_bAllowSizing = false;
    m_bListInGearReport = false;
    // A rotation of 90 is level text: measuring and drawing both subtract 90 from it.
    itemchanges::Quietly([&] { SetRotation(90); });
    if (CreateMainImage())
        CreateIconImage();
}

double CText::GetZoomFactor() const { return (m_pDoc ? m_pDoc->m_iZoomPercent : 100) / 100.0; }

int CText::GetScaledBorderSize() const
{
    const int bb = CToskerMath::RoundToInt(GetZoomFactor() * m_iBorderSize);
    // A border that exists never vanishes through zoom: size 1 at 25 percent rounds to 0 and is
    // raised to 1, while size 0 stays 0.
    return (m_iBorderSize > 0 && bb < 1) ? 1 : bb;
}

int CText::GetMargin() const
{
    // Plain text on white needs no margin. Otherwise it is a third of the zoomed font size: size
    // 12 at 100 percent gives 4.
    if (m_iBorderSize > 0 || m_iBackgroundColor != COLOR_WHITE)
        return CToskerMath::RoundToInt(m_iFontSize * GetZoomFactor() / 3.0);
    return 0;
}

int CText::GetTextFrameInflation() const
{
    return (m_iBorderSize > 0 ? 2 : 0) + (m_iBackgroundColor != COLOR_WHITE ? 2 : 0);
}

void CText::UpdateMainImageBox()
{
    // Blank text, or an item without a view, keeps the box it had.
    if (IsBlank(m_sText) || !m_pView)
        return;
    int w = 0;
    int h = 0;
    m_pView->DrawTextV(m_pGraphics, m_sText, CPoint(0, 0), m_iFontSize, m_enumFontWeight, m_iRotation - 90.0,
                       static_cast<COLORREF>(m_iTextColor), m_enumAlignment, DTV_TOP, &w, &h, true);
    CBox box(0, 0, w, h);
    // Grown before it is rotated, so that border and margin run parallel to the text. A text of 80
    // by 16 with border 2 and margin 4 grows by 6 on each side, to 92 by 28.
    box.Inflate(GetScaledBorderSize() + GetMargin());
    box.Rotate(m_iRotation - 90.0);
    annotation::MoveBoxToOrigin(&box);
    m_box = box;
    // The new box was moved to the origin, so the item's center has to be restored on the
    // workspace after the size changes.
    annotation::KeepCentreOnWorkspace(this);
}

wxString CText::GetName(bool bAsTyped) const
{
    const wxString sName = CTool::GetName(bAsTyped);
    wxString sTrimmed = m_sText;
    sTrimmed.Trim(true).Trim(false);
    // Blank text adds nothing to the name, which avoids an empty pair of quotes.
    if (sTrimmed.empty())
        return sName;
    return wxString::Format("%s (\"%s\")", sName, CHelpers::GetTruncatedString(sTrimmed, NAME_TEXT_LENGTH));
}

void CText::Draw()
{
    if (m_bHidden)
        return;
    if (PostMsg(m_pView != nullptr && m_pGraphics != nullptr, "m_pView or m_pGraphics is null.",
                "m_pView or m_pGraphics is null.", POSTMSG_BETA, "", true))
        return;
    // The box follows the current text and zoom at every paint.
    UpdateMidlineAndRopePoints();
    UpdateMainImageBox();

    CBox box;
    GetRotatedBox(&box, {.bClient = true});
    const int bb = GetScaledBorderSize();
    double dFillOpacity = 0.0;
    // White counts as no background: without a border the fill stays at opacity 0 and what lies
    // behind shows through. A white border doesn't bring in the white fill either.
    if (m_iBackgroundColor != COLOR_WHITE)
        dFillOpacity = 1.0;
    else if (bb != 0 && m_iBorderColor != COLOR_WHITE)
        dFillOpacity = 1.0;   // a bordered text stands on a white box
    if (bb != 0 || dFillOpacity == 1.0)
    {
        m_pGraphics->DrawBox(box, static_cast<COLORREF>(m_iBorderColor), bb, static_cast<COLORREF>(m_iBackgroundColor),
                             dFillOpacity, LINE_STYLE_SOLID);
        if (bb != 0)
            box.Inflate(-bb);
    }
    // With the border already taken off, this leaves the rectangle of the text alone.
    box.Inflate(-GetMargin());

    // The anchor lies on the top edge of that rectangle: its left corner, middle or right corner,
    // to match the alignment passed on below.
    CPoint ptLocation = box.m_pt1;
    if (m_enumAlignment == ALIGNMENT_CENTER)
        ptLocation = annotation::MidPoint(box.m_pt1, box.m_pt2);
    else if (m_enumAlignment == ALIGNMENT_RIGHT)
        ptLocation = box.m_pt2;
    m_pView->DrawTextV(m_pGraphics, m_sText, ptLocation, m_iFontSize, m_enumFontWeight, m_iRotation - 90.0,
                       static_cast<COLORREF>(m_iTextColor), m_enumAlignment, DTV_TOP);
    annotation::DrawLockBadgeIfLocked(this);
}

void CText::SetText(const wxString& sText)
{
    wxString s = sText;
    // Only the end is trimmed; leading spaces stay. Since the comparison follows, adding nothing
    // but trailing spaces to a text is no change.
    s.Trim(true);
    if (s == m_sText)
        return;
    m_sText = s;
    MarkChanged();
    UpdateMidlineAndRopePoints();
    UpdateMainImageBox();
    // The item's name quotes the text, so the selection pane needs updating as well.
    CItemChangeBatch::UpdateSelectionPane();
    RefreshPropertiesPane();
}

void CText::SetFontSize(int iSize)
{
    if (iSize == m_iFontSize)
        return;
    CBox old;
    // Taken before the size changes, since repositioning needs the box as it was.
    GetRotatedBox(&old, {.bClient = true});
    m_iFontSize = iSize;
    MarkChanged();
    UpdateMidlineAndRopePoints();
    UpdateMainImageBox();
    // The side the text is aligned to stays put, so left-aligned text grows to the right.
    RepositionAfterSizingOrRotating(GetStationaryPointFromTextAlignment(), &old, 0);
    annotation::WriteSetting("Text Font Size", iSize);
}

void CText::SetBorderSize(int iSize)
{
    if (iSize == m_iBorderSize)
        return;
    CBox old;
    GetRotatedBox(&old, {.bClient = true});
    m_iBorderSize = iSize;
    MarkChanged();
    UpdateMidlineAndRopePoints();
    UpdateMainImageBox();
    // A border grows the box evenly on all sides, so the center is held whatever the alignment.
    RepositionAfterSizingOrRotating(ANCHOR_CENTER, &old, 0);
    annotation::WriteSetting("Text Border Size", iSize);
    RefreshPropertiesPane();
}

void CText::SetBackgroundColor(int iColor)
{
    if (iColor == m_iBackgroundColor)
        return;
    CBox old;
    GetRotatedBox(&old, {.bClient = true});
    m_iBackgroundColor = iColor;
    MarkChanged();
    UpdateMidlineAndRopePoints();
    // The color affects the size too: leaving white on a borderless text adds the margin, 4 on
    // each side for size 12 at 100 percent.
    UpdateMainImageBox();
    RepositionAfterSizingOrRotating(ANCHOR_CENTER, &old, 0);
    annotation::WriteSetting("Text Background Color", iColor);
    RefreshPropertiesPane();
}

void CText::SetTextColor(int iColor)
{
    if (iColor == m_iTextColor)
        return;
    // The text color has no part in measuring, so no box is rebuilt.
    m_iTextColor = iColor;
    MarkChanged();
    annotation::WriteSetting("Text Color", iColor);
    RefreshPropertiesPane();
}

int CText::GetStationaryPointFromTextAlignment() const
{
    switch (m_enumAlignment)
    {
    case ALIGNMENT_LEFT: return ANCHOR_LEFT;
    case ALIGNMENT_CENTER: return ANCHOR_CENTER;
    case ALIGNMENT_RIGHT: return ANCHOR_RIGHT;
    default:
        PostMsg(false, "Unhandled case (GetAlignmentEnum())", kInvalidCase, POSTMSG_ERROR, "", true);
        return ANCHOR_LEFT;
    }
}

int CText::GetFontWeightEnum(const wxString& sFontWeight)
{
    const int i = IndexOf(sFontWeight, kWeights);
    // PostMsg returns true when its condition fails, so an unknown text is reported and read as
    // Normal.
    if (PostMsg(i >= 0, "sFontWeight is invalid", "", POSTMSG_BETA, "", false))
        return FONT_WEIGHT_NORMAL;
    return i;
}

wxString CText::GetFontWeightText(int enumFontWeight)
{
    const wxString s = TextAt(enumFontWeight, kWeights);
    // An unknown value is reported, and the caller gets the empty text.
    PostMsg(!s.empty(), "Unhandled case (m_enumFontWeight)", kInvalidCase, POSTMSG_ERROR, "", true);
    return s;
}

int CText::GetAlignmentEnum(const wxString& sAlignment)
{
    const int i = IndexOf(sAlignment, kAlignments);
    if (PostMsg(i >= 0, "sAlignment is invalid", "", POSTMSG_BETA, "", false))
        return ALIGNMENT_LEFT;
    return i;
}

wxString CText::GetAlignmentText(int enumAlignment)
{
    const wxString s = TextAt(enumAlignment, kAlignments);
    PostMsg(!s.empty(), "Unhandled case (m_enumAlignment)", kInvalidCase, POSTMSG_ERROR, "", true);
    return s;
}

int CText::GetAlignmentWindowsStyle() const
{
    if (PostMsg(m_enumAlignment >= ALIGNMENT_LEFT && m_enumAlignment <= ALIGNMENT_RIGHT,
                "Unhandled case (m_enumAlignment)", kInvalidCase, POSTMSG_ERROR, "", true))
        return 0;
    // The values 0, 1 and 2 coincide with the Windows styles DT_LEFT, DT_CENTER and DT_RIGHT, so
    // no mapping is needed. Renumbering the alignments would break this.
    return m_enumAlignment;
}
