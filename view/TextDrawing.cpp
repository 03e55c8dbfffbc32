// The view's one way of writing text on the workspace: the size follows the zoom and the screen,
// the angle is kept readable, and the given point may sit on the text's top edge or its middle,
// at its left, centre or right.
#include "view/ToskerView.h"

#include "view/ActiveView.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "rendering/Box.h"

#include <algorithm>

namespace {
const char* const kFont = "Arial";
const char* const kInvalidCase = "An \"invalid case\" error occurred.";

// The drawing layer lays text out at this many dots per inch.
constexpr double LAYOUT_DPI = 96.0;
// DTV_TINY keeps a zoomed-out text at least this large.
constexpr double TINY_MINIMUM_SIZE = 8.0;

int RoundedHalfSum(int a, int b) { return CToskerMath::RoundToInt((a + b) / 2.0); }

CPoint Midpoint(CPoint a, CPoint b) { return CPoint(RoundedHalfSum(a.x, b.x), RoundedHalfSum(a.y, b.y)); }

void Move(CPoint& pt, CPoint delta) { pt.Offset(delta.x, delta.y); }

CPoint Delta(CPoint to, CPoint from) { return CPoint(to.x - from.x, to.y - from.y); }

// The location flags name one vertical place and one scaling; measuring needs somewhere to put
// the size. Reported when not.
bool AreTextFlagsValid(int iFlags, bool bMeasureOnly, const int* piWidth, const int* piHeight)
{
    if (PostMsg(!((iFlags & DTV_TOP) && (iFlags & DTV_MIDDLE)), "Invalid location flags", "Invalid location flags",
                POSTMSG_BETA, "", false))
        return false;
    if (PostMsg(!((iFlags & DTV_TINY) && (iFlags & DTV_NO_SCALING)), "Invalid tiny/scaling flags",
                "Invalid tiny/scaling flags", POSTMSG_BETA, "", false))
        return false;
    if (PostMsg(!bMeasureOnly || piWidth || piHeight, "Invalid piWidth or piHeight", "Invalid piWidth or piHeight",
                POSTMSG_BETA, "", false))
        return false;
    return true;
}

// The font size handed to the drawing layer: the given size at the zoom (unless DTV_NO_SCALING),
// kept readable with DTV_TINY, in tenths, and undone from the screen's dots per inch.
double LayoutFontSize(double dFontSize, int iFlags, int iZoomPercent, int iFrameDpiX)
{
    double dSize = dFontSize;
    if (!(iFlags & DTV_NO_SCALING))
        dSize *= iZoomPercent / 100.0;
    if (iFlags & DTV_TINY)
        dSize = std::max(dSize, TINY_MINIMUM_SIZE);
    const double s = CToskerMath::Round(std::max(1.0, dSize), 1.0);
    const double dDpi = iFrameDpiX > 0 ? iFrameDpiX : LAYOUT_DPI;
    return CToskerMath::Round(s / (dDpi / LAYOUT_DPI), 1.0);
}

// Where the drawing layer starts a text of w x h turned by dTurn so that ptLocation falls on its
// top edge or its middle (iFlags) at its left, centre or right (iAlignment).
CPoint DrawPointOfText(CPoint ptLocation, int w, int h, double dTurn, int iFlags, int iAlignment)
{
    CBox box(ptLocation.x, ptLocation.y, w, h);
    if (dTurn != 0)
        box.Rotate(dTurn);
    CPoint& p0 = box.m_pt1;
    CPoint& p1 = box.m_pt2;
    const CPoint p2 = box.m_pt3;
    const CPoint p3 = box.m_pt4;

    CPoint ptDraw = ptLocation;
    bool bPlaced = true;
    if (iFlags & DTV_TOP)
    {
        switch (iAlignment)
        {
        case ALIGNMENT_LEFT: ptDraw = ptLocation; break;
        case ALIGNMENT_CENTER:
        {
            const CPoint d = Delta(ptLocation, Midpoint(p0, p1));
            Move(p0, d);
            Move(p1, d);
            ptDraw = Midpoint(p0, p1);
            break;
        }
        case ALIGNMENT_RIGHT: ptDraw = ptLocation; break;
        default:
            PostMsg(false, "Unhandled case (enumAlignment 1)", kInvalidCase, POSTMSG_ERROR, "", true);
            bPlaced = false;
            break;
        }
    }
    else
    {
        switch (iAlignment)
        {
        case ALIGNMENT_LEFT:
        {
            Move(p0, Delta(ptLocation, Midpoint(p0, p3)));
            ptDraw = p0;
            break;
        }
        case ALIGNMENT_CENTER:
        {
            const CRect r = box.GetBoundingRect();
            const CPoint centre(CToskerMath::RoundToInt(r.left + (r.right - r.left) / 2.0), RoundedHalfSum(r.top, r.bottom));
            const CPoint d = Delta(ptLocation, centre);
            Move(p0, d);
            Move(p1, d);
            ptDraw = Midpoint(p0, p1);
            break;
        }
        case ALIGNMENT_RIGHT:
        {
            Move(p1, Delta(ptLocation, Midpoint(p1, p2)));
            ptDraw = p1;
            break;
        }
        default:
            PostMsg(false, "Unhandled case (enumAlignment 2)", kInvalidCase, POSTMSG_ERROR, "", true);
            bPlaced = false;
            break;
        }
    }
    if (!bPlaced)
    {
        PostMsg(false, "Unhandled case (enumAlignment 3)", kInvalidCase, POSTMSG_ERROR, "", true);
        ptDraw = ptLocation;
    }

    return ptDraw;
}
}

void CToskerView::DrawTextV(CGraphics* pGraphics, wxString sText, CPoint ptLocation, double dFontSize, int iFontWeight,
                            double dAngle, COLORREF crColor, int iAlignment, int iFlags, int* piWidth, int* piHeight,
                            bool bMeasureOnly)
{
    if (!AreTextFlagsValid(iFlags, bMeasureOnly, piWidth, piHeight))
        return;
    if (!(iFlags & DTV_MIDDLE))
        iFlags |= DTV_TOP;
    if (sText.empty())
        return;
    if (!pGraphics)
        pGraphics = &m_oGraphics;
    if (piWidth)
        *piWidth = 0;
    if (piHeight)
        *piHeight = 0;

    const CToskerDoc* pDoc = m_pDoc ? m_pDoc : GetDoc();
    const double dSize = LayoutFontSize(dFontSize, iFlags, pDoc ? pDoc->m_iZoomPercent : 100, m_iFrameDpiX);
    double dTurn = NormalizeAngle(dAngle);
    if ((iFlags & DTV_UPRIGHT) && dTurn > 90 && dTurn < 270)
        dTurn = NormalizeAngle(dTurn + 180);

    int w = 0;
    int h = 0;
    pGraphics->DrawTextG(sText, CPoint(0, 0), dSize, iFontWeight, dTurn, crColor, iAlignment, &w, &h, true, kFont);
    if (piWidth)
        *piWidth = w;
    if (piHeight)
        *piHeight = h;
    if (bMeasureOnly)
        return;

    const CPoint ptDraw = DrawPointOfText(ptLocation, w, h, dTurn, iFlags, iAlignment);
    pGraphics->DrawTextG(sText, ptDraw, dSize, iFontWeight, dTurn, crColor, iAlignment, piWidth, piHeight, false, kFont);
}
