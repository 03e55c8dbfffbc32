// The preview's mapping, placement and scrolling, and its drawing steps.
#include "gear_builder/GearPreview.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "gear_builder/GearBuilder.h"
#include "gear_builder/GearPreviewPainter.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"
#include "rendering/Box.h"
#include "rendering/Geometry.h"
#include "view/ToskerView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The displayed scale is 100 minus the reduction, so a negative reduction enlarges: -100 gives 200
// percent and 95 gives 5 percent. Keeping the upper bound below 100 keeps the scale above zero,
// and PreviewToImageX and PreviewToImageY divide by it.
constexpr int MIN_REDUCTION = -100;
constexpr int MAX_REDUCTION = 95;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey128 = RGB(128, 128, 128);
constexpr COLORREF kGrey148 = RGB(148, 148, 148);

int RoundInt(double v) { return CToskerMath::RoundToInt(v); }

// The corners must run round the outline in order. Callers pass top left, top right, bottom right,
// bottom left.
CBox BoxThrough(CPoint a, CPoint b, CPoint c, CPoint d)
{
    CBox box;
    box.m_pt1 = a;
    box.m_pt2 = b;
    box.m_pt3 = c;
    box.m_pt4 = d;
    return box;
}
}

// Text reading 120 shows the maximum message, stores "95" in *psCorrected and returns false. On
// success *psCorrected is left untouched, and it may be null when the caller only wants the
// verdict.
bool CheckReductionText(const wxString& sText, wxString* psCorrected)
{
    const int r = ReadWholeNumber(sText);
    if (r >= MIN_REDUCTION && r <= MAX_REDUCTION)
        return true;
    const int iBound = r < MIN_REDUCTION ? MIN_REDUCTION : MAX_REDUCTION;
    KvMessageBox(wxString::Format(r < MIN_REDUCTION ? "The minimum image size reduction is %d%%."
                                                    : "The maximum image size reduction is %d%%.",
                                  iBound),
                 MB_OK | MB_ICONINFORMATION);
    if (psCorrected)
        *psCorrected = wxString::Format("%d", iBound);
    return false;
}

CGearPreview::CGearPreview(CGearBuilder& builder) : m_builder(builder) {}

CAddin* CGearPreview::Tool() const { return m_builder.GetTool(); }
int CGearPreview::Tab() const { return m_builder.GetForm().m_iCurrentTab; }
bool CGearPreview::IsChecked(int iId) const { return m_builder.GetForm().IsChecked(iId); }
bool CGearPreview::AnyRopeKind() const
{
    return IsChecked(IDC_GB_TO_CHAIN) || IsChecked(IDC_GB_TO_ROPE) || IsChecked(IDC_GB_TO_WEBBING);
}
void CGearPreview::SetHint(const wxString& sText) { m_builder.GetForm().SetText(IDC_GB_INSTRUCTIONS, sText); }

int CGearPreview::GetZoom() const { return m_pDoc ? m_pDoc->m_iZoomPercent : m_iOwnZoom; }

// The preview's own zoom is written even when a document is attached, so once m_pDoc is null
// GetZoom returns the last value set here.
void CGearPreview::SetZoom(int iPercent)
{
    m_iOwnZoom = iPercent;
    if (m_pDoc)
        m_pDoc->m_iZoomPercent = iPercent;
}

int CGearPreview::GetImageScalePercent() const
{
    // The limits match CheckReductionText, but here a value outside them is pulled in silently: 30
    // gives a scale of 70, 150 gives 5.
    const int r = std::clamp(ReadWholeNumber(m_builder.GetForm().GetText(IDC_GB_REDUCE)), MIN_REDUCTION, MAX_REDUCTION);
    return 100 - r;
}

// The mapping functions, SetDefaultRopePoints and the drawing steps rely on this test. Once it
// holds, Tool() is not null and both image sides are above zero, which is why the drawing steps
// use Tool() unchecked.
bool CGearPreview::HasMainImage() const
{
    const CAddin* p = Tool();
    return p && p->m_pD2dMainImage && p->m_iImageWidth > 0 && p->m_iImageHeight > 0;
}

// Preview pixels per image pixel. Zoom 200 with a reduction of 50 gives 2.0 * 50 / 100 = 1.0.
double CGearPreview::Scale() const { return GetZoom() / 100.0 * GetImageScalePercent() / 100.0; }

void CGearPreview::GetDisplayedImageSize(int* piWidth, int* piHeight) const
{
    int w = 0;
    int h = 0;
    if (HasMainImage())
    {
        const CAddin* p = Tool();
        // At this menu value both the zoom and the typed reduction are left out of the size.
        if (m_builder.m_iZoomMenuValue == -2)
        {
            w = p->m_iImageWidth;
            h = p->m_iImageHeight;
        }
        else
        {
            // An image 300 pixels wide at zoom 50 with a reduction of 20 is shown 300 * 0.5 * 0.8
            // = 120 pixels wide.
            w = RoundInt(GetZoom() / 100.0 * p->m_iImageWidth * GetImageScalePercent() / 100.0);
            h = RoundInt(GetZoom() / 100.0 * p->m_iImageHeight * GetImageScalePercent() / 100.0);
        }
    }
    // Either pointer may be null when the caller needs only one side.
    if (piWidth)
        *piWidth = w;
    if (piHeight)
        *piHeight = h;
}

// The result counts from the preview's own top left corner and leaves out m_rectPreview.left. With
// scale 2 and origin 50, image pixel 10 lands on 70. Without an image the answer is -1.
int CGearPreview::ImageToPreviewX(int x) const { return HasMainImage() ? RoundInt(Scale() * x + m_iOriginX) : -1; }
int CGearPreview::ImageToPreviewY(int y) const { return HasMainImage() ? RoundInt(Scale() * y + m_iOriginY) : -1; }

// Unlike ImageToPreviewX, this takes a point that still includes m_rectPreview.left and subtracts
// it. To send a result of ImageToPreviewX back through here, add the rectangle's left edge first.
int CGearPreview::PreviewToImageX(int x) const
{
    return HasMainImage() ? RoundInt((x - m_rectPreview.left - m_iOriginX) / Scale()) : -1;
}

int CGearPreview::PreviewToImageY(int y) const
{
    return HasMainImage() ? RoundInt((y - m_rectPreview.top - m_iOriginY) / Scale()) : -1;
}

// Half the width of a connection mark, in preview pixels. It is 5 at zoom 100 with normal sizing
// and follows the zoom, but stays within 2 and 10 so marks remain visible at low zoom and don't
// cover the image at high zoom. Hit tests and the rotator distance use it too, so changing it
// moves what can be clicked.
int CGearPreview::GetMarkSize() const
{
    const CAddin* p = Tool();
    if (!p)
        return 2;
    // The two sizing percentages are expected to average 100 here; anything else is reported.
    if (RoundInt((p->m_iUserSizingPercentageWidth + p->m_iUserSizingPercentageHeight) * 0.5) != 100)
        PostAssertion("ASSERT() failed.");
    const double dSizing = std::max(p->m_iUserSizingPercentageWidth, p->m_iUserSizingPercentageHeight) / 100.0;
    return std::clamp(RoundInt(GetZoom() / 100.0 * dSizing * 5.0), 2, 10);
}

int CGearPreview::GetScrollMargin() const
{
    const int s = GetMarkSize();
    // Subtracting two mapped points cancels the origin and the rectangle's edge, leaving the
    // length of two mark sizes in image pixels. Without an image both calls give -1, so the
    // difference is 0 and the next test supplies a value.
    int m = std::abs(PreviewToImageX(2 * s) - PreviewToImageX(0));
    if (m == 0)
        m = 2 * s;
    // At zoom 25 without a reduction the mark size is 2, so 4 preview pixels make 16 image pixels
    // and the margin is 24. At zoom 100 the sum gives 15 and the floor of 20 applies.
    return std::max(RoundInt(1.5 * m), 20);
}

void CGearPreview::UpdateScrollBars()
{
    int w = 0;
    int h = 0;
    GetDisplayedImageSize(&w, &h);
    const int M = GetScrollMargin();
    auto setBar = [M](CPreviewScrollBar& bar, int iSize, int iPreview, int* piOrigin) {
        // The scroll range is the image plus a margin on both sides. The origin centres the image
        // and turns negative when the image is larger than the preview.
        const int total = iSize + 2 * M;
        *piOrigin = (iPreview - iSize) / 2;
        // Starting from a fresh bar leaves a disabled one with every number at zero.
        bar = CPreviewScrollBar();
        bar.m_bEnabled = iPreview < total;
        if (bar.m_bEnabled)
        {
            bar.m_iMin = 0;
            bar.m_iMax = total;
            bar.m_iPage = iPreview;
            // This must agree with OnScroll, which reads the position back as margin minus origin.
            // For a 600 pixel image, a 400 pixel preview and a margin of 20, the total is 640, the
            // origin -100 and the position 120, which equals 20 + 100.
            bar.m_iPos = (total - iPreview) / 2;
        }
    };
    setBar(m_hScroll, w, m_rectPreview.Width(), &m_iOriginX);
    setBar(m_vScroll, h, m_rectPreview.Height(), &m_iOriginY);
    Redraw();
}

void CGearPreview::ClampRopeEndPoint(CPoint* pPoint) const
{
    if (!pPoint)
        return;
    const int s = GetMarkSize();
    int b = std::abs(PreviewToImageX(2 * s) - PreviewToImageX(0));
    if (b == 0)
        b = 2 * s;
    int w = 0;
    int h = 0;
    GetDisplayedImageSize(&w, &h);
    // PreviewToImageX subtracts the rectangle's left edge, so it is added here first. The band
    // comes out in image pixels, the unit of *pPoint. At scale 1 with mark size 5, a 300 by 200
    // image gets a band from (-10, -10) to (310, 210).
    const CRect rcBand(PreviewToImageX(m_rectPreview.left + m_iOriginX - b),
                       PreviewToImageY(m_rectPreview.top + m_iOriginY - b),
                       PreviewToImageX(m_rectPreview.left + m_iOriginX + b + w),
                       PreviewToImageY(m_rectPreview.top + m_iOriginY + b + h));
    *pPoint = GetNearestEdgePoint(*pPoint, rcBand);
}

// The checks go from the item to the index to the definition, because each one guards the access
// made by the next. PostMsg is given the condition that should hold, and a true result means it
// failed.
CPoint CGearPreview::GetGearLinkspotRotator(int iLinkspot) const
{
    const CAddin* p = Tool();
    if (PostMsg(p != nullptr, "m_pTool is null.", "m_pTool is null.", POSTMSG_BETA, "", true))
        return CPoint(-1, -1);
    if (PostMsg(iLinkspot >= 0 && iLinkspot < MAX_LINKSPOTS_PER_TOOL,
                wxString::Format("Invalid iLinkspot (%d)", iLinkspot),
                wxString::Format("Invalid iLinkspot (%d)", iLinkspot), POSTMSG_BETA, "", true))
        return CPoint(-1, -1);
    const CLinkspot& ls = p->m_oLinkspots.m_aLinkspot[iLinkspot];
    if (PostMsg(ls.m_bDefined, "m_bDefined is false", "m_bDefined is false", POSTMSG_BETA, "", true))
        return CPoint(-1, -1);
    // The handle stands 2.3 mark sizes from the connection in the direction of its angle, 23
    // pixels at mark size 10. Like ToPreview, the result counts from the preview's top left
    // corner.
    return GetPointAtAngle(ToPreview(ls.m_ptLocation), ls.m_iAngle, RoundInt(2.3 * GetMarkSize()));
}

// DrawWindow calls this on each paint and MoveRopePoint after each nudge, so a point dragged out
// of place is put back here and not in the mouse code.
void CGearPreview::SetDefaultRopePoints()
{
    CAddin* p = Tool();
    if (!HasMainImage())
        return;
    const int W = p->m_iImageWidth;
    const int H = p->m_iImageHeight;
    // Read once before anything changes, because both blocks below depend on it and the second one
    // overwrites the ends. An unset far end is (-1, -1), while an unset rope point is (0, 0), also
    // a real image corner. It therefore counts as unset only while the ends are unset too.
    const bool bEndsUnset = p->m_ptPreviewRopeStart == CPoint(-1, -1) && p->m_ptPreviewRopeEnd == CPoint(-1, -1);
    if (bEndsUnset && p->m_ptRopePoint1 == CPoint(0, 0) && p->m_ptRopePoint2 == CPoint(0, 0))
    {
        // For a 200 pixel high image the points land 20 pixels above and below the middle, at
        // heights 80 and 120.
        const int d = RoundInt(H * 0.1);
        p->m_ptRopePoint1 = CPoint(W / 2, H / 2 - d);
        p->m_ptRopePoint2 = CPoint(W / 2, H / 2 + d);
    }
    if (bEndsUnset)
    {
        // The corners are only starting values; the clamping below moves them out to the band.
        p->m_ptPreviewRopeStart = CPoint(0, 0);
        p->m_ptPreviewRopeEnd = CPoint(W, H);
    }
    ClampRopeEndPoint(&p->m_ptPreviewRopeStart);
    ClampRopeEndPoint(&p->m_ptPreviewRopeEnd);
    const CRect rcImage(0, 0, W, H);
    // Points inside the image or on its edge stay where they are; only those outside are moved.
    for (CPoint* pt : {&p->m_ptRopePoint1, &p->m_ptRopePoint2})
        if (pt->x < 0 || pt->x > W || pt->y < 0 || pt->y > H)
            *pt = GetNearestEdgePoint(*pt, rcImage);
}

// --- Drawing ------------------------------------------------------------------------------------

void CGearPreview::DrawWindow(CPreviewPainter& p)
{
    // Cleared before the early return, so a paint skipped during loading is not requested again
    // until something calls Redraw.
    m_bNeedsRedraw = false;
    if (m_builder.m_bLoading || !p.HasTarget())
        return;
    // This changes the item's points, so it runs before any step that reads them.
    SetDefaultRopePoints();
    p.BeginDrawing();
    const double dDpi = m_iDpiX / 96.0;
    // The checkerboard is laid side by side until it covers the whole preview.
    const int iTile = std::max(1, RoundInt(246 * dDpi));
    for (int y = 0; y < std::max(1, m_rectPreview.Height()); y += iTile)
        for (int x = 0; x < std::max(1, m_rectPreview.Width()); x += iTile)
            p.DrawPngResource(IDB_GB_PREVIEW_BACKGROUND, CPoint(x, y), false, 0.0, dDpi);
    if (HasMainImage())
    {
        const CAddin* pTool = Tool();
        const int iLayering = m_builder.GetForm().GetSelection(IDC_GB_LAYERING);
        const bool bEndOnly = IsChecked(IDC_GB_END_ONLY);
        int w = 0;
        int h = 0;
        GetDisplayedImageSize(&w, &h);
        const int x0 = m_iOriginX;
        const int y0 = m_iOriginY;
        DrawExtraRopeSegments(p, 0);
        // Drawing order decides what covers what. Layering 0 puts both ropes in front of the
        // image, 1 puts both behind it, and 2 puts rope 2 behind and rope 1 in front. With the
        // end-only box checked, rope 2 is left out in each case.
        if (iLayering == 1)
            DrawRopes(p, 1);
        if ((iLayering == 1 || iLayering == 2) && !bEndOnly)
            DrawRopes(p, 2);
        p.DrawBitmap(pTool->m_pD2dMainImage.get(), CPoint(x0, y0), w, h);
        p.DrawBox(BoxThrough(CPoint(x0 - 1, y0 - 1), CPoint(x0 + w + 2, y0 - 1), CPoint(x0 + w + 2, y0 + h + 2),
                             CPoint(x0 - 1, y0 + h + 2)),
                  RGB(196, 196, 196), 1);
        DrawTensionMidline(p);
        DrawForceLabel(p);
        DrawWrappedRope(p);
        DrawExtraRopeSegments(p, 1);
        DrawMeasurementGrid(p, CPoint(x0, y0), w, h);
        if (iLayering == 0 || iLayering == 2)
            DrawRopes(p, 1);
        if (iLayering == 0 && !bEndOnly)
            DrawRopes(p, 2);
        DrawRopePointMarks(p);
        DrawGearLinkspots(p);
        DrawIcon(p);
        p.DrawRectangle(1, 1, m_rectPreview.Width(), m_rectPreview.Height(), kGrey128);
    }
    p.EndDrawing();
}

// The Connections tab gets the full marks with selection and rotator. The Forces tab gets plain
// filled discs for orientation, and only when a custom midline applies.
void CGearPreview::DrawGearLinkspots(CPreviewPainter& p)
{
    const int t = Tab();
    const bool bForcesMarks = t == GBTAB_FORCES && !IsChecked(IDC_GB_DEFAULT_MIDLINE) && !IsChecked(IDC_GB_ANCHOR);
    if (t != GBTAB_CONNECTIONS && !bForcesMarks)
        return;
    const int Z = GetZoom();
    const int s = GetMarkSize();
    const int lw = Z <= 300 ? 1 : 2;
    const CAddin* pTool = Tool();
    for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
    {
        const CLinkspot& ls = pTool->m_oLinkspots.m_aLinkspot[i];
        if (!ls.m_bDefined)
            continue;
        const CPoint c = ToPreview(ls.m_ptLocation);
        if (t == GBTAB_CONNECTIONS)
        {
            const bool bSelected = i == m_builder.m_iGearLinkspotSelected;
            p.DrawCross(c, s, kGrey128, 1);
            p.DrawCircle(c, 2 * s, bSelected ? kRed : kGrey148, lw, 0, 0.0);
            // IsOverRotator uses the same zoom limit, so a handle that isn't drawn can't be
            // grabbed. Change both together.
            if (Z >= 100)
            {
                const CPoint r = GetGearLinkspotRotator(i);
                // The picture is turned to the direction from the connection to the handle and
                // scaled by a tenth of the mark size; IsOverRotator repeats this geometry.
                p.DrawPngResource(bSelected ? IDB_GB_ROTATOR_SELECTED : IDB_GB_ROTATOR, r, true,
                                  RoundInt(GetAngleBetweenPoints(c, r)), s / 10.0);
            }
        }
        else
            p.DrawCircle(c, 2 * s, kGrey148, lw, kGrey128, 0.5);
        p.DrawCircle(c, 2 * s + 2, kGrey128, 1, 0, 0.0);
    }
}

void CGearPreview::DrawTensionMidline(CPreviewPainter& p)
{
    if (Tab() != GBTAB_FORCES || IsChecked(IDC_GB_DEFAULT_MIDLINE) || IsChecked(IDC_GB_ANCHOR))
        return;
    const CAddin* pTool = Tool();
    const CPoint a = ToPreview(pTool->m_ptMidlineStart);
    const CPoint b = ToPreview(pTool->m_ptMidlineEnd);
    p.DrawLine(a, b, kBlue, 3, 0.5, 0);
    for (const CPoint& e : {a, b})
        p.DrawEllipseInBox(CBox(CRect(e.x - 3, e.y - 3, e.x + 3, e.y + 3)), kBlue, 0.5);
}

void CGearPreview::DrawForceLabel(CPreviewPainter& p)
{
    if (Tab() != GBTAB_FORCES || !m_builder.CanHaveForces())
        return;
    CAddin* pTool = Tool();
    CForceLabel& label = pTool->m_oForceLabelSettings;
    const bool bCustom = IsChecked(IDC_GB_CUSTOM_LABEL);
    const CPoint ptDefault(pTool->m_iImageWidth, pTool->m_iImageHeight / 2);
    CPoint ptAnchor = label.m_ptLabelPosition;
    // A custom position of (0, 0) counts as unset. The default, halfway down the right edge, is
    // then written into the item, so a drag starts from where the label is actually shown.
    if (!bCustom || ptAnchor == CPoint(0, 0))
    {
        if (bCustom)
            label.m_ptLabelPosition = ptDefault;
        ptAnchor = ptDefault;
    }
    const int iUnits = CToskerMath::GetDisplayUnits();
    wxString sText = iUnits == UNITS_KN ? "12" : "1234";
    if (IsChecked(IDC_GB_LABEL_UNITS))
        sText += " " + CToskerMath::GetUnitsString(iUnits);
    const CPoint pt = ToPreview(ptAnchor);
    int tw = 0;
    int th = 0;
    p.DrawText(sText, pt, label.m_iTextSize * GetZoom() / 100.0, label.GetTextColor(), label.GetTextAlignment(),
               DTV_UPRIGHT | DTV_MIDDLE | DTV_NO_SCALING, &tw, &th, false);
    // Only a custom label can be dragged, so the box below is stored for that case alone.
    if (!bCustom)
        return;
    // Turns the anchor into the left edge of the text. With the anchor at 100 and a width of 40,
    // left aligned text starts at 100, centred at 80 and right aligned at 60.
    int iOffset = 0;
    switch (label.GetTextAlignment())
    {
    case ALIGNMENT_LEFT: iOffset = 0; break;
    case ALIGNMENT_CENTER: iOffset = tw / 2; break;
    case ALIGNMENT_RIGHT: iOffset = tw; break;
    default:
        PostMsg(false, "Unhandled case (m_pTool->m_oForceLabelSettings.GetTextAlignment())",
                "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
    }
    const int left = pt.x - iOffset;
    const int top = pt.y - th / 2;
    // IsOverForceLabel tests these corners, so the clickable area is the one from the last paint.
    m_aForceLabelBox[0] = CPoint(left, top);
    m_aForceLabelBox[1] = CPoint(left + tw, top);
    m_aForceLabelBox[2] = CPoint(left + tw, top + th);
    m_aForceLabelBox[3] = CPoint(left, top + th);
    p.DrawRectangle(left, top, left + tw, top + th, RGB(0, 0, 0));
}

void CGearPreview::DrawMeasurementGrid(CPreviewPainter& p, CPoint ptOrigin, int w, int h)
{
    if (Tab() != GBTAB_GRAPHICS || !IsChecked(IDC_GB_GRID) || m_builder.m_iZoomMenuValue == -2)
        return;
    const bool bInches = IsChecked(IDC_GB_INCHES);
    // Size of one unit in pixels at zoom 100: 12.5 for an inch, about 4.92 for a centimetre.
    // Inches are split into quarters with a major line every 12, centimetres into tenths with a
    // major line every 10.
    const double u = bInches ? 12.5 : 12.5 / 2.54;
    const int iSubdivisions = bInches ? 4 : 10;
    const int iMajors = bInches ? 12 : 10;
    const double z = GetZoom() / 100.0;
    const double sub = u / iSubdivisions * z;
    const double unit = u * z;
    const double major = iMajors * u * z;
    const int gap = RoundInt(4.0 * m_iDpiX / 96.0);
    // Sizes derived from this value are divisors further down.
    if (sub <= 0)
        return;
    int tw = 0;
    int th = 0;
    p.DrawText("888", CPoint(0, 0), 8, RGB(0, 0, 0), ALIGNMENT_CENTER, DTV_UPRIGHT | DTV_NO_SCALING | DTV_TOP, &tw,
               &th, true);
    if (tw == 0 || th == 0)
        PostAssertion("ASSERT() failed.");
    // Labels are thinned out until they fit. With text 13 pixels high and units of 12.5 pixels,
    // the step is 2 and every second unit is labelled.
    const int iRowLabelStep = std::max(1, static_cast<int>(std::ceil(th / unit)));
    const int iColumnLabelStep = std::max(1, static_cast<int>(std::ceil(tw / unit)));
    const wxString sUnit = bInches ? "\"" : "";
    // Picks the colour of the coarsest kind of line that index i belongs to, provided such lines
    // stand more than the gap apart. For inches at zoom 100 and 96 dots per inch, quarter lines
    // are 3.125 pixels apart and are dropped, since the gap is 4. False means no line is drawn.
    auto colourOf = [&](int i, COLORREF* pcr) {
        if (i % (iSubdivisions * iMajors) == 0 && major > gap)
            *pcr = kRed;
        else if (i % iSubdivisions == 0 && unit > gap)
            *pcr = RGB(32, 32, 32);
        else if (sub > gap)
            *pcr = kGrey128;
        else
            return false;
        return true;
    };
    const int iRows = static_cast<int>(std::ceil(h / sub));
    const int iColumns = static_cast<int>(std::ceil(w / sub));
    const int xEnd = RoundInt(iColumns * sub + ptOrigin.x);
    const int yEnd = RoundInt(iRows * sub + ptOrigin.y);
    for (int i = 0; i <= iRows; ++i)
    {
        // Each line is placed from its index, so rounding errors don't add up across the grid.
        const int y = RoundInt(i * sub) + ptOrigin.y;
        COLORREF cr = 0;
        if (colourOf(i, &cr))
            p.DrawLine(CPoint(ptOrigin.x, y), CPoint(xEnd, y), cr, 1, 1.0, 0);
        if (i % iSubdivisions == 0 && (i / iSubdivisions) % iRowLabelStep == 0)
            p.DrawText(wxString::Format("%d%s", i / iSubdivisions, sUnit), CPoint(ptOrigin.x - 5, y - th / 2), 8,
                       RGB(0, 0, 0), ALIGNMENT_RIGHT, DTV_UPRIGHT | DTV_NO_SCALING | DTV_TOP, nullptr, nullptr, false);
    }
    for (int i = 0; i <= iColumns; ++i)
    {
        const int x = RoundInt(i * sub) + ptOrigin.x;
        COLORREF cr = 0;
        if (colourOf(i, &cr))
            p.DrawLine(CPoint(x, ptOrigin.y), CPoint(x, yEnd), cr, 1, 1.0, 0);
        if (i % iSubdivisions == 0 && (i / iSubdivisions) % iColumnLabelStep == 0)
            p.DrawText(wxString::Format("%d%s", i / iSubdivisions, sUnit), CPoint(x, ptOrigin.y - th), 8,
                       RGB(0, 0, 0), ALIGNMENT_CENTER, DTV_UPRIGHT | DTV_NO_SCALING | DTV_TOP, nullptr, nullptr, false);
    }
}

void CGearPreview::DrawIcon(CPreviewPainter& p)
{
    const CAddin* pTool = Tool();
    if (pTool->m_vIconFileData.empty() || (Tab() != GBTAB_GENERAL && Tab() != GBTAB_GRAPHICS))
        return;
    const double dDpi = m_iDpiX / 96.0;
    int iw = 0;
    int ih = 0;
    // The picture's own size comes back unscaled and is scaled below for the frame. When the data
    // can't be drawn, no frame appears.
    if (!p.DrawImageData(pTool->m_vIconFileData, CPoint(1, 1), dDpi, &iw, &ih))
        return;
    const int w = RoundInt(dDpi * iw);
    const int h = RoundInt(dDpi * ih);
    p.DrawBox(BoxThrough(CPoint(0, 0), CPoint(w + 3, 0), CPoint(w + 3, h + 3), CPoint(0, h + 3)), kGrey128, 1);
}
