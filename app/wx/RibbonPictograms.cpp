// Every pictogram is drawn on a 16 x 16 grid; the context is scaled to the picture's pixels, so
// lines on half units fall on whole pixels at 16 and 32. One palette and one outline keep the
// set alike, and light fills under a dark outline read on the light and the dark ribbon styles.
#include "app/wx/RibbonPictograms.h"

#include "app/CommandIds.h"

#include <wx/brush.h>
#include <wx/defs.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <vector>

namespace {

const wxColour kInk(44, 54, 70);
const wxColour kPaper(252, 252, 250);
const wxColour kShade(206, 216, 230);
const wxColour kBlue(46, 112, 196);
const wxColour kPaleBlue(160, 196, 238);
const wxColour kRope(222, 128, 34);
const wxColour kGold(246, 192, 52);
const wxColour kPaleYellow(255, 241, 168);
const wxColour kGreen(52, 156, 72);
const wxColour kRed(214, 52, 44);
const wxColour kGrey(140, 148, 160);
const wxColour kBrown(176, 124, 72);
const wxColour kHalo(255, 255, 255, 150);

using Pt = wxPoint2DDouble;

class CPen
{
public:
    explicit CPen(wxGraphicsContext* pGc) : m_pGc(pGc) {}

    void Rect(double x, double y, double w, double h, const wxColour& fill, double r = 0, const wxColour& ink = kInk,
              double width = 1)
    {
        m_pGc->SetPen(PenOf(ink, width));
        m_pGc->SetBrush(wxBrush(fill));
        if (r > 0)
            m_pGc->DrawRoundedRectangle(x, y, w, h, r);
        else
            m_pGc->DrawRectangle(x, y, w, h);
    }
    void FillRect(double x, double y, double w, double h, const wxColour& fill, double r = 0)
    {
        m_pGc->SetPen(wxNullGraphicsPen);
        m_pGc->SetBrush(wxBrush(fill));
        if (r > 0)
            m_pGc->DrawRoundedRectangle(x, y, w, h, r);
        else
            m_pGc->DrawRectangle(x, y, w, h);
    }
    void Circle(double cx, double cy, double r, const wxColour& fill, const wxColour& ink = kInk, double width = 1)
    {
        m_pGc->SetPen(PenOf(ink, width));
        m_pGc->SetBrush(wxBrush(fill));
        m_pGc->DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    }
    void Ring(double cx, double cy, double r, const wxColour& colour, double width)
    {
        m_pGc->SetPen(PenOf(colour, width));
        m_pGc->SetBrush(wxNullGraphicsBrush);
        m_pGc->DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    }
    void Polygon(std::initializer_list<Pt> pts, const wxColour& fill, const wxColour& ink = kInk, double width = 1)
    {
        Polygon(std::vector<Pt>(pts), fill, ink, width);
    }
    void Polygon(const std::vector<Pt>& pts, const wxColour& fill, const wxColour& ink = kInk, double width = 1)
    {
        wxGraphicsPath path = PathOf(pts);
        path.CloseSubpath();
        m_pGc->SetBrush(wxBrush(fill));
        m_pGc->SetPen(PenOf(ink, width));
        m_pGc->DrawPath(path);
    }
    // bHalo lays a pale band under the line, so that a dark or blue line still reads on the
    // dark ribbon styles.
    void Lines(std::initializer_list<Pt> pts, const wxColour& colour, double width = 1, bool bHalo = false)
    {
        m_pGc->SetBrush(wxNullGraphicsBrush);
        if (bHalo)
        {
            m_pGc->SetPen(PenOf(kHalo, width + 1.4));
            m_pGc->StrokePath(PathOf(std::vector<Pt>(pts)));
        }
        m_pGc->SetPen(PenOf(colour, width));
        m_pGc->SetBrush(wxNullGraphicsBrush);
        m_pGc->StrokePath(PathOf(std::vector<Pt>(pts)));
    }
    void Arc(double cx, double cy, double r, double fromDeg, double toDeg, const wxColour& colour, double width)
    {
        wxGraphicsPath path = m_pGc->CreatePath();
        path.AddArc(cx, cy, r, Rad(fromDeg), Rad(toDeg), toDeg > fromDeg);
        m_pGc->SetPen(PenOf(colour, width));
        m_pGc->SetBrush(wxNullGraphicsBrush);
        m_pGc->StrokePath(path);
    }
    void Curve(Pt a, Pt c1, Pt c2, Pt b, const wxColour& colour, double width)
    {
        wxGraphicsPath path = m_pGc->CreatePath();
        path.MoveToPoint(a);
        path.AddCurveToPoint(c1, c2, b);
        m_pGc->SetPen(PenOf(colour, width));
        m_pGc->SetBrush(wxNullGraphicsBrush);
        m_pGc->StrokePath(path);
    }
    // A line ending in a filled head at (x2, y2).
    void Arrow(double x1, double y1, double x2, double y2, const wxColour& colour, double width = 1.2,
               double head = 3)
    {
        const double len = std::hypot(x2 - x1, y2 - y1);
        const double ux = (x2 - x1) / len;
        const double uy = (y2 - y1) / len;
        Lines({{x1, y1}, {x2 - ux * head * 0.7, y2 - uy * head * 0.7}}, colour, width);
        const double hx = x2 - ux * head;
        const double hy = y2 - uy * head;
        const double half = head * 0.6;
        Polygon({{x2, y2}, {hx - uy * half, hy + ux * half}, {hx + uy * half, hy - ux * half}}, colour, colour, 0.5);
    }
    void DashedLine(double x1, double y1, double x2, double y2, const wxColour& colour, double width = 1)
    {
        const double len = std::hypot(x2 - x1, y2 - y1);
        const double ux = (x2 - x1) / len;
        const double uy = (y2 - y1) / len;
        for (double d = 0; d < len; d += 3)
        {
            const double e = std::min(len, d + 1.8);
            Lines({{x1 + ux * d, y1 + uy * d}, {x1 + ux * e, y1 + uy * e}}, colour, width);
        }
    }
    void DashedRect(double x, double y, double w, double h, const wxColour& colour)
    {
        m_pGc->SetPen(PenOf(kHalo, 1.6));
        m_pGc->SetBrush(wxNullGraphicsBrush);
        m_pGc->DrawRectangle(x, y, w, h);
        DashedLine(x, y, x + w, y, colour);
        DashedLine(x + w, y, x + w, y + h, colour);
        DashedLine(x + w, y + h, x, y + h, colour);
        DashedLine(x, y + h, x, y, colour);
    }
    void Text(const wxString& s, double cx, double cy, double px, const wxColour& colour)
    {
        m_pGc->SetFont(m_pGc->CreateFont(px, "Sans", wxFONTFLAG_BOLD, colour));
        double w = 0;
        double h = 0;
        m_pGc->GetTextExtent(s, &w, &h);
        m_pGc->DrawText(s, cx - w / 2, cy - h / 2);
    }

private:
    static double Rad(double deg) { return deg * M_PI / 180.0; }
    wxGraphicsPen PenOf(const wxColour& colour, double width) const
    {
        return m_pGc->CreatePen(wxGraphicsPenInfo(colour).Width(width).Join(wxJOIN_ROUND).Cap(wxCAP_ROUND));
    }
    wxGraphicsPath PathOf(const std::vector<Pt>& pts) const
    {
        wxGraphicsPath path = m_pGc->CreatePath();
        bool bFirst = true;
        for (const Pt& p : pts)
        {
            if (bFirst)
                path.MoveToPoint(p);
            else
                path.AddLineToPoint(p);
            bFirst = false;
        }
        return path;
    }

    wxGraphicsContext* m_pGc;
};

// --- Shared parts ---

// A framed landscape: sky, sun and a hill.
void Landscape(CPen& p, double x, double y, double w, double h)
{
    p.Rect(x, y, w, h, wxColour(214, 234, 250));
    p.Circle(x + w * 0.72, y + h * 0.32, std::max(0.9, h * 0.14), kGold, kGold, 0.5);
    p.Polygon({{x + 0.5, y + h - 0.5}, {x + w * 0.38, y + h * 0.42}, {x + w * 0.68, y + h - 0.5}}, kGreen, kGreen, 0.5);
    p.Rect(x, y, w, h, wxTransparentColour);
}

// A sheet with a folded corner.
void Sheet(CPen& p, double x, double y, double w, double h)
{
    p.Polygon({{x, y}, {x + w - 3, y}, {x + w, y + 3}, {x + w, y + h}, {x, y + h}}, kPaper);
    p.Lines({{x + w - 3, y}, {x + w - 3, y + 3}, {x + w, y + 3}}, kInk, 0.8);
}

void TextRows(CPen& p, double x, double y, double w, int n, double step = 2)
{
    for (int i = 0; i < n; ++i)
        p.Lines({{x, y + i * step}, {x + (i % 2 ? w * 0.7 : w), y + i * step}}, kGrey, 1);
}

// Badges sit in the lower right corner over a larger picture.
void PlusBadge(CPen& p)
{
    p.Circle(12, 12, 3.6, kGreen, kPaper, 0.9);
    p.Lines({{12, 9.9}, {12, 14.1}}, kPaper, 1.4);
    p.Lines({{9.9, 12}, {14.1, 12}}, kPaper, 1.4);
}

void SaveBadge(CPen& p)
{
    p.Circle(12, 12, 3.6, kBlue, kPaper, 0.9);
    p.Arrow(12, 9.6, 12, 14.2, kPaper, 1.3, 2.4);
}

void Cog(CPen& p, double cx, double cy, double r, const wxColour& fill)
{
    // Eight teeth around the wheel, drawn as one outline.
    const int nTeeth = 8;
    const double inner = r * 0.74;
    std::vector<Pt> pts;
    for (int i = 0; i < nTeeth; ++i)
    {
        const double a = 2 * M_PI * i / nTeeth;
        const double t = M_PI / nTeeth * 0.55;
        pts.push_back({cx + inner * std::cos(a - t * 1.6), cy + inner * std::sin(a - t * 1.6)});
        pts.push_back({cx + r * std::cos(a - t), cy + r * std::sin(a - t)});
        pts.push_back({cx + r * std::cos(a + t), cy + r * std::sin(a + t)});
        pts.push_back({cx + inner * std::cos(a + t * 1.6), cy + inner * std::sin(a + t * 1.6)});
    }
    p.Polygon(pts, fill);
    p.Circle(cx, cy, r * 0.34, kPaper);
}

void Magnifier(CPen& p, double cx, double cy, double r)
{
    const double d = r * 0.72;
    p.Lines({{cx + d, cy + d}, {cx + d + r * 0.9, cy + d + r * 0.9}}, kInk, 2.2, true);
    p.Circle(cx, cy, r, wxColour(232, 242, 252), kInk, 1.2);
}

// A window: the frame, its title strip and room for the panes.
void AppWindow(CPen& p)
{
    p.Rect(1.5, 2.5, 13, 11, kPaper);
    p.FillRect(2, 3, 12, 2, kBlue);
}

void Tag(CPen& p, double x, double y, double w, double h, const wxColour& fill)
{
    p.Rect(x, y, w, h, fill, 1);
    p.Lines({{x + 1.5, y + h / 2}, {x + w - 1.5, y + h / 2}}, kInk, 1);
}

void Link(CPen& p, double x, double y, double w, double h, const wxColour& colour)
{
    p.FillRect(x, y, w, h, wxTransparentColour);
    p.Rect(x, y, w, h, wxTransparentColour, std::min(w, h) / 2, colour, 1.8);
}

void Breaks(CPen& p, double cx, double cy)
{
    p.Lines({{cx - 1, cy - 4}, {cx, cy - 2}}, kRed, 1.1);
    p.Lines({{cx + 1, cy + 4}, {cx, cy + 2}}, kRed, 1.1);
    p.Lines({{cx - 1.5, cy}, {cx + 1.5, cy}}, kRed, 1.1);
}

void Square(CPen& p, double x, double y, double s, const wxColour& fill) { p.Rect(x, y, s, s, fill); }

void Padlock(CPen& p, bool bOpen)
{
    if (bOpen)
        p.Lines({{5.5, 6}, {5.5, 4}}, kInk, 1);
    p.Arc(8, bOpen ? 3.6 : 5.5, 2.6, 180, 360, kInk, 1.6);
    p.Lines({{10.6, bOpen ? 3.6 : 5.5}, {10.6, 8}}, kInk, 1.6);
    if (!bOpen)
        p.Lines({{5.4, 5.5}, {5.4, 8}}, kInk, 1.6);
    p.Rect(3.5, 7.5, 9, 7, kGold, 1);
    p.Circle(8, 10.5, 1, kInk, kInk, 0.5);
    p.Lines({{8, 11}, {8, 12.8}}, kInk, 1);
}

// Bars against a line: bVertical puts the line upright at fLine, the bars reaching across from it
// by their lengths; fAnchor 0, 0.5 or 1 places the bars at the line's start, centre or end side.
void AlignBars(CPen& p, bool bVertical, double fLine, double fAnchor)
{
    const double lengths[2] = {11, 6.5};
    const double across[2] = {3, 9};
    for (int i = 0; i < 2; ++i)
    {
        const double start = fLine - fAnchor * lengths[i];
        if (bVertical)
            p.Rect(start + (fAnchor == 0 ? 0.5 : fAnchor == 1 ? -0.5 : 0), across[i] + 0.5, lengths[i], 3.5, kPaleBlue);
        else
            p.Rect(across[i] + 0.5, start + (fAnchor == 0 ? 0.5 : fAnchor == 1 ? -0.5 : 0), 3.5, lengths[i], kPaleBlue);
    }
    if (bVertical)
        p.Lines({{fLine, 0.5}, {fLine, 15.5}}, kBlue, 1.4, true);
    else
        p.Lines({{0.5, fLine}, {15.5, fLine}}, kBlue, 1.4, true);
}

void Distribute(CPen& p, bool bHorizontal)
{
    for (int i = 0; i < 3; ++i)
    {
        const double at = 1.5 + i * 5;
        if (bHorizontal)
            p.Rect(at + 0.5, 3.5 + (i == 1 ? 2 : 0), 3, 9 - (i == 1 ? 4 : 0), kPaleBlue);
        else
            p.Rect(3.5 + (i == 1 ? 2 : 0), at + 0.5, 9 - (i == 1 ? 4 : 0), 3, kPaleBlue);
    }
    if (bHorizontal)
    {
        p.Lines({{0.5, 1}, {0.5, 15}}, kBlue, 1, true);
        p.Lines({{15.5, 1}, {15.5, 15}}, kBlue, 1, true);
    }
    else
    {
        p.Lines({{1, 0.5}, {15, 0.5}}, kBlue, 1, true);
        p.Lines({{1, 15.5}, {15, 15.5}}, kBlue, 1, true);
    }
}


// --- Home: clipboard and editing ---

void CopyImage(CPen& p)
{
    p.Rect(1.5, 1.5, 9, 7, kShade);
    Landscape(p, 5.5, 6.5, 10, 8);
}

// A picture of the size, over the dashed outline of the largest.
void ImageOfSize(CPen& p, double w, double h)
{
    p.DashedRect(1.5, 2.5, 13, 11, kGrey);
    Landscape(p, 1.5, 13.5 - h, w, h);
}

void CopySmallImage(CPen& p) { ImageOfSize(p, 6, 5); }
void CopyMediumImage(CPen& p) { ImageOfSize(p, 9, 7); }
void CopyLargeImage(CPen& p) { ImageOfSize(p, 13, 11); }

void SelectAll(CPen& p)
{
    p.DashedRect(1.5, 1.5, 13, 13, kBlue);
    Square(p, 4.5, 4.5, 4, kPaleBlue);
    p.Circle(10.5, 10.5, 2.2, kGold);
}

void DeselectAll(CPen& p)
{
    p.DashedRect(1.5, 1.5, 13, 13, kGrey);
    Square(p, 4.5, 4.5, 4, kPaper);
    p.Circle(10.5, 10.5, 2.2, kPaper);
    p.Lines({{2.5, 13.5}, {13.5, 2.5}}, kRed, 1.4);
}

// --- Home: disconnect ---

void DisconnectFromGear(CPen& p)
{
    Link(p, 0.5, 4.5, 6, 5, kGrey);
    Link(p, 9.5, 6.5, 6, 5, kGrey);
    Breaks(p, 8, 8);
}

void DisconnectFromRopes(CPen& p)
{
    p.Lines({{0.5, 6}, {6.5, 6}}, kRope, 2.2);
    Link(p, 8.5, 6.5, 6.5, 5, kGrey);
    Breaks(p, 7.6, 8);
}

// The item in the middle, let go of on both sides.
void DisconnectAll(CPen& p)
{
    p.Lines({{0.5, 8}, {2.4, 8}}, kRope, 2.4);
    Link(p, 6, 3.5, 4, 9, kGrey);
    p.Lines({{13.6, 8}, {15.5, 8}}, kRope, 2.4);
    Breaks(p, 3.9, 8);
    Breaks(p, 12.1, 8);
}

// --- Home: attributes ---

void FloatOnRopes(CPen& p)
{
    p.Rect(0.5, 0.5, 3, 2.5, kGrey);
    p.Rect(12.5, 0.5, 3, 2.5, kGrey);
    p.Lines({{2, 3}, {8, 11.5}, {14, 3}}, kRope, 1.5);
    p.Circle(8, 9.5, 3, kBlue);
    p.Circle(8, 9.5, 1, kPaper, kPaper, 0.5);
    p.Arrow(8, 14.8, 13.5, 14.8, kInk, 1, 2.4);
    p.Arrow(8, 14.8, 2.5, 14.8, kInk, 1, 2.4);
}

void ReverseRouting(CPen& p)
{
    p.Circle(8, 5.5, 4, kBlue);
    p.Circle(8, 5.5, 1.2, kPaper, kPaper, 0.5);
    p.Arc(8, 5.5, 5, 180, 360, kRope, 1.5);
    p.Lines({{3, 5.5}, {3, 15.5}}, kRope, 1.5);
    p.Lines({{13, 5.5}, {13, 15.5}}, kRope, 1.5);
    p.Arrow(5.5, 11.5, 10.5, 11.5, kInk, 1, 2.4);
    p.Arrow(10.5, 14.5, 5.5, 14.5, kInk, 1, 2.4);
}

void Wrap(CPen& p)
{
    p.Rect(5.5, 0.5, 5, 15, kBrown);
    for (int i = 0; i < 3; ++i)
        p.Lines({{3, 5.0 + i * 4}, {13, 2.5 + i * 4}}, kRope, 1.7);
    p.Lines({{3, 13}, {1, 15.5}}, kRope, 1.7);
}

void Flip(CPen& p)
{
    p.Polygon({{6.5, 2.5}, {6.5, 13.5}, {0.5, 13.5}}, kBlue);
    p.Polygon({{9.5, 2.5}, {9.5, 13.5}, {15.5, 13.5}}, kPaper);
    p.Lines({{8, 0.5}, {8, 15.5}}, kHalo, 1.8);
    p.DashedLine(8, 0.5, 8, 15.5, kInk);
}

void Lock(CPen& p) { Padlock(p, false); }
void UnlockAll(CPen& p) { Padlock(p, true); }

// --- Home: arrange and align ---

// Squares stacked from the back; iBlue says which one is the moved one.
void Stack(CPen& p, int nSquares, int iBlue)
{
    const double step = nSquares == 3 ? 3.5 : 5;
    for (int i = 0; i < nSquares; ++i)
        Square(p, 0.5 + i * step, 0.5 + i * step, 8, i == iBlue ? kBlue : kPaper);
}

void BringToFront(CPen& p) { Stack(p, 3, 2); }
void BringForward(CPen& p) { Stack(p, 2, 1); }
void SendToBack(CPen& p) { Stack(p, 3, 0); }
void SendBackward(CPen& p) { Stack(p, 2, 0); }

void AutoArrange(CPen& p)
{
    Stack(p, 3, 1);
    p.Polygon({{13, 0.5}, {13.9, 2.6}, {16, 3.5}, {13.9, 4.4}, {13, 6.5}, {12.1, 4.4}, {10, 3.5}, {12.1, 2.6}}, kGold,
              kInk, 0.6);
}

void AlignLeft(CPen& p) { AlignBars(p, true, 1.5, 0); }
void AlignCenter(CPen& p) { AlignBars(p, true, 8, 0.5); }
void AlignRight(CPen& p) { AlignBars(p, true, 14.5, 1); }
void AlignTop(CPen& p) { AlignBars(p, false, 1.5, 0); }
void AlignMiddle(CPen& p) { AlignBars(p, false, 8, 0.5); }
void AlignBottom(CPen& p) { AlignBars(p, false, 14.5, 1); }
void DistributeH(CPen& p) { Distribute(p, true); }
void DistributeV(CPen& p) { Distribute(p, false); }

// --- Gear ---

void InsertPicture(CPen& p)
{
    Landscape(p, 0.5, 1.5, 13, 10);
    PlusBadge(p);
}

void GearBuilder(CPen& p)
{
    p.Rect(2.5, 1.5, 6, 13, wxTransparentColour, 3, kRope, 1.8);
    p.Lines({{8.5, 5}, {8.5, 10}}, kGrey, 1.2);
    p.Polygon({{13.5, 4}, {15.5, 6}, {9, 12.5}, {6.5, 13.5}, {7.5, 11}}, kGold);
    p.Lines({{7.5, 11}, {9, 12.5}}, kInk, 0.8);
}

void GearManager(CPen& p)
{
    for (int i = 0; i < 3; ++i)
    {
        const double y = 1.5 + i * 5;
        p.Rect(0.5, y, 4, 4, kPaper);
        if (i != 1)
            p.Lines({{1.3, y + 2}, {2.4, y + 3.1}, {4.5, y - 0.3}}, kGreen, 1.4);
        p.Lines({{6.5, y + 2}, {15, y + 2}}, kInk, 1.2, true);
    }
}

void CheckForUpdates(CPen& p)
{
    p.Arc(8, 8, 5.5, 200, 340, kGreen, 1.8);
    p.Arc(8, 8, 5.5, 20, 160, kGreen, 1.8);
    p.Polygon({{13.7, 3.2}, {14.6, 7.8}, {10.6, 6.6}}, kGreen, kGreen, 0.5);
    p.Polygon({{2.3, 12.8}, {1.4, 8.2}, {5.4, 9.4}}, kGreen, kGreen, 0.5);
    p.Arrow(8, 4.5, 8, 11.5, kBlue, 1.4, 3);
}

// Every kind together: a little of each.
void InsertAll(CPen& p)
{
    p.Rect(0.5, 0.5, 6.5, 6.5, kPaleBlue, 1);
    p.Circle(12, 3.8, 3.3, kRope);
    p.Polygon({{3.8, 9}, {7, 15.5}, {0.5, 15.5}}, kGreen);
    p.Rect(9, 9, 6.5, 6.5, kBrown);
}

// --- Forces ---

void Shield(CPen& p, double cx, double top, double s, const wxColour& fill)
{
    p.Polygon({{cx, top}, {cx + s * 0.5, top + s * 0.18}, {cx + s * 0.45, top + s * 0.62}, {cx, top + s},
               {cx - s * 0.45, top + s * 0.62}, {cx - s * 0.5, top + s * 0.18}},
              fill);
    p.Lines({{cx - s * 0.22, top + s * 0.5}, {cx - s * 0.04, top + s * 0.68}, {cx + s * 0.25, top + s * 0.3}}, kPaper,
            s * 0.12);
}

void SafetyFactor(CPen& p) { Shield(p, 8, 0.8, 14.5, kGreen); }

void SafetyInTips(CPen& p)
{
    p.Polygon({{1.5, 1.5}, {14.5, 1.5}, {14.5, 10.5}, {7, 10.5}, {3.5, 14.5}, {4, 10.5}, {1.5, 10.5}}, kPaleYellow);
    Shield(p, 8, 2.6, 7, kGreen);
}

void LabelsNone(CPen& p)
{
    Tag(p, 1.5, 4.5, 13, 6, kPaper);
    p.Lines({{2, 14}, {14, 1.5}}, kRed, 1.6);
}

void LabelsMain(CPen& p)
{
    p.Ring(4.5, 11, 3.2, kGrey, 1.8);
    p.Lines({{6.8, 8.8}, {9, 6.5}}, kInk, 0.8);
    Tag(p, 6.5, 1.5, 9, 5, kPaleYellow);
}

void LabelsAll(CPen& p)
{
    Tag(p, 0.5, 0.5, 9, 4, kPaleYellow);
    Tag(p, 6.5, 6, 9, 4, kPaleYellow);
    Tag(p, 0.5, 11.5, 9, 4, kPaleYellow);
}

void CalculateForces(CPen& p)
{
    p.Rect(2.5, 0.5, 11, 15, wxColour(92, 104, 122), 1.2);
    p.Rect(4, 2, 8, 3.5, wxColour(206, 236, 206), 0.5);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.FillRect(4 + c * 3, 7 + r * 2.8, 2, 1.8, r == 2 && c == 2 ? kGold : kPaper, 0.3);
}

void ConsiderAngles(CPen& p)
{
    p.Lines({{14.5, 14}, {1.5, 14}, {12, 2}}, kInk, 1.4, true);
    p.Arc(1.5, 14, 7, -48.8, 0, kBlue, 1.6);
}

void ConsiderFriction(CPen& p)
{
    p.Lines({{0.5, 11.5}, {15.5, 11.5}}, kInk, 1.2);
    for (int i = 0; i < 5; ++i)
        p.Lines({{1.5 + i * 3, 12}, {i * 3.0, 15}}, kGrey, 0.8);
    p.Rect(3.5, 4.5, 7, 7, kBrown);
    p.Arrow(10.5, 8, 15.5, 8, kBlue, 1.3, 3);
    p.Arrow(6, 10, 0.5, 10, kRed, 1.1, 2.4);
}

void ForceUnits(CPen& p)
{
    p.Ring(8, 3, 2, kInk, 1.2);
    p.Polygon({{4.5, 5.5}, {11.5, 5.5}, {14.5, 15.5}, {1.5, 15.5}}, kGrey);
}

// --- View: panes ---

void PanesOnSides(CPen& p)
{
    AppWindow(p);
    p.FillRect(2, 5, 3.5, 8, kPaleBlue);
    p.FillRect(10.5, 5, 3.5, 8, kPaleBlue);
}

void PanesOnRight(CPen& p)
{
    AppWindow(p);
    p.FillRect(8.5, 5, 5.5, 3.7, kPaleBlue);
    p.FillRect(8.5, 9.3, 5.5, 3.7, kPaleBlue);
}

void PaneFolders(CPen& p)
{
    AppWindow(p);
    p.FillRect(2, 5, 6, 8, kPaleBlue);
    p.Polygon({{3, 7.5}, {4.5, 7.5}, {5, 8.2}, {7.5, 8.2}, {7.5, 11.5}, {3, 11.5}}, kGold, kInk, 0.7);
}

void PaneIcons(CPen& p)
{
    AppWindow(p);
    p.FillRect(2, 5, 6, 8, kPaleBlue);
    p.FillRect(3, 6.5, 1.8, 1.8, kRope);
    p.FillRect(5.5, 6.5, 1.8, 1.8, kGreen);
    p.FillRect(3, 9.5, 1.8, 1.8, kBlue);
    p.FillRect(5.5, 9.5, 1.8, 1.8, kGrey);
}

void PaneProperties(CPen& p)
{
    AppWindow(p);
    p.FillRect(8, 5, 6, 8, kPaleBlue);
    for (int i = 0; i < 3; ++i)
        p.Lines({{9, 6.8 + i * 2.2}, {13, 6.8 + i * 2.2}}, kInk, 0.8);
    p.Lines({{11, 6}, {11, 12}}, kInk, 0.6);
}

void PaneSnippets(CPen& p)
{
    AppWindow(p);
    p.FillRect(2, 8.5, 6, 4.5, kPaleBlue);
    p.Rect(3, 9.5, 2.5, 2.5, kRope, 0, kInk, 0.6);
    p.Rect(5, 10.5, 2.5, 2, kGreen, 0, kInk, 0.6);
}

void MessageBar(CPen& p)
{
    AppWindow(p);
    p.FillRect(2, 5, 12, 2.8, kPaleYellow);
    p.Lines({{3.5, 6.4}, {11, 6.4}}, kInk, 0.8);
}

void StatusBar(CPen& p)
{
    AppWindow(p);
    p.FillRect(2, 10.5, 12, 2.5, kGrey);
    p.Lines({{3, 11.8}, {8, 11.8}}, kPaper, 0.8);
}

// --- View: show and hide ---

void RopeAngles(CPen& p)
{
    p.Lines({{1, 2}, {8, 13.5}, {15, 2}}, kRope, 1.6);
    p.Arc(8, 13.5, 5, -121, -59, kBlue, 1.5);
}

void RopeBenders(CPen& p)
{
    p.Curve({1, 14}, {4, 1}, {12, 1}, {15, 14}, kRope, 1.6);
    p.Rect(6.5, 3, 3, 3, kBlue);
}

void RopeLengths(CPen& p)
{
    p.Lines({{1, 12}, {15, 12}}, kRope, 1.8);
    p.Lines({{1.5, 2.5}, {1.5, 9}}, kInk, 0.8, true);
    p.Lines({{14.5, 2.5}, {14.5, 9}}, kInk, 0.8, true);
    p.Lines({{1.6, 5.5}, {14.4, 5.5}}, kHalo, 2.4);
    p.Arrow(8, 5.5, 1.6, 5.5, kInk, 1, 2.6);
    p.Arrow(8, 5.5, 14.4, 5.5, kInk, 1, 2.6);
}

void Grid(CPen& p, const wxColour& lines)
{
    p.Rect(1.5, 1.5, 13, 13, kPaper);
    for (double at : {4.75, 8.0, 11.25})
    {
        p.Lines({{at, 2}, {at, 14}}, lines, 0.8);
        p.Lines({{2, at}, {14, at}}, lines, 0.8);
    }
    p.Rect(1.5, 1.5, 13, 13, wxTransparentColour);
}

void Gridlines(CPen& p) { Grid(p, kBlue); }

void SnapToGrid(CPen& p)
{
    Grid(p, kPaleBlue);
    p.Rect(4.75, 4.75, 3.25, 3.25, kBlue, 0, kInk, 1);
    p.Arc(11.5, 10.5, 2.6, 0, 180, kRed, 1.8);
    p.Lines({{8.9, 10.5}, {8.9, 8.5}}, kGrey, 1.8);
    p.Lines({{14.1, 10.5}, {14.1, 8.5}}, kGrey, 1.8);
}

// --- View: zoom ---

void ZoomToFit(CPen& p)
{
    for (const auto& [x, y, dx, dy] : {std::tuple{0.5, 0.5, 1, 1}, {15.5, 0.5, -1, 1}, {0.5, 15.5, 1, -1}})
        p.Lines({{x + dx * 3.5, y}, {x, y}, {x, y + dy * 3.5}}, kBlue, 1.2, true);
    Magnifier(p, 7, 7, 4);
}

void ZoomToSelection(CPen& p)
{
    p.DashedRect(0.5, 0.5, 10, 10, kBlue);
    Square(p, 3.5, 3.5, 4, kPaleBlue);
    Magnifier(p, 9.5, 9.5, 3.3);
}

void ZoomDialog(CPen& p)
{
    Magnifier(p, 6.5, 6.5, 5.5);
    p.Text("%", 6.5, 6.5, 7.5, kInk);
}

void ZoomIn(CPen& p)
{
    Magnifier(p, 6.5, 6.5, 5);
    p.Lines({{4, 6.5}, {9, 6.5}}, kInk, 1.4);
    p.Lines({{6.5, 4}, {6.5, 9}}, kInk, 1.4);
}

void ZoomOut(CPen& p)
{
    Magnifier(p, 6.5, 6.5, 5);
    p.Lines({{4, 6.5}, {9, 6.5}}, kInk, 1.4);
}

void ZoomBox(CPen& p)
{
    p.DashedRect(0.5, 0.5, 11, 9, kBlue);
    p.Polygon({{10, 8}, {10, 15.5}, {11.8, 13.8}, {13.2, 16}, {14.4, 15.3}, {13.1, 13.1}, {15.5, 13.1}}, kPaper, kInk,
              0.9);
}

// --- File ---

// A small document going into a larger one.
void InsertFile(CPen& p)
{
    Sheet(p, 5.5, 2.5, 10, 13);
    TextRows(p, 7.5, 8, 6, 3);
    Sheet(p, 0.5, 0.5, 6, 8);
    p.Arrow(4, 5, 10.5, 11.5, kGreen, 1.6, 3.6);
}

void RecentDocuments(CPen& p)
{
    Sheet(p, 1.5, 0.5, 10, 13);
    TextRows(p, 3.5, 5, 6, 3);
    p.Circle(12, 12, 3.6, kPaper);
    p.Lines({{12, 9.8}, {12, 12}, {13.6, 12.8}}, kInk, 0.9);
}

void SaveImage(CPen& p)
{
    Landscape(p, 0.5, 1.5, 13, 10);
    SaveBadge(p);
}

void SaveGearReport(CPen& p)
{
    Sheet(p, 1.5, 0.5, 10, 13);
    TextRows(p, 3.5, 4, 6, 4);
    SaveBadge(p);
}

void PrintSetup(CPen& p)
{
    p.Rect(4.5, 0.5, 7, 5, kPaper);
    p.Rect(0.5, 4.5, 15, 7, kGrey, 1);
    p.Rect(3.5, 9.5, 9, 6, kPaper);
    Cog(p, 12, 12, 3.8, kShade);
}

void Options(CPen& p) { Cog(p, 8, 8, 7.3, kShade); }

using Draw = void (*)(CPen&);

struct Pictogram
{
    int iCommand;
    Draw fnDraw;
};

const Pictogram kPictograms[] = {
    {ID_COPY_IMAGE, CopyImage},
    {ID_COPY_SMALL_IMAGE, CopySmallImage},
    {ID_COPY_MEDIUM_IMAGE, CopyMediumImage},
    {ID_COPY_LARGE_IMAGE, CopyLargeImage},
    {ID_SELECT_MENU, SelectAll},
    {ID_EDIT_SELECT_ALL, SelectAll},
    {ID_EDIT_DESELECT_ALL, DeselectAll},
    {ID_DISCONNECT_ALL, DisconnectAll},
    {ID_DISCONNECT_GEAR, DisconnectFromGear},
    {ID_DISCONNECT_ROPES, DisconnectFromRopes},
    {ID_FLOAT_SELECTED, FloatOnRopes},
    {ID_REVERSE_ROUTING, ReverseRouting},
    {ID_WRAP, Wrap},
    {ID_FLIP, Flip},
    {ID_LOCK, Lock},
    {ID_UNLOCK_ALL, UnlockAll},
    {ID_AUTO_ARRANGE, AutoArrange},
    {ID_BRING_TO_FRONT, BringToFront},
    {ID_BRING_FORWARD, BringForward},
    {ID_SEND_TO_BACK, SendToBack},
    {ID_SEND_BACKWARD, SendBackward},
    {ID_ALIGN_MENU, AlignLeft},
    {ID_ALIGN_LEFT, AlignLeft},
    {ID_ALIGN_CENTER, AlignCenter},
    {ID_ALIGN_RIGHT, AlignRight},
    {ID_ALIGN_TOP, AlignTop},
    {ID_ALIGN_MIDDLE, AlignMiddle},
    {ID_ALIGN_BOTTOM, AlignBottom},
    {ID_DISTRIBUTE_H, DistributeH},
    {ID_DISTRIBUTE_V, DistributeV},
    {ID_INSERT_ALL, InsertAll},
    {ID_INSERT_PICTURE, InsertPicture},
    {ID_GEAR_BUILDER, GearBuilder},
    {ID_GEAR_MANAGER, GearManager},
    {ID_CHECK_UPDATES, CheckForUpdates},
    {ID_SAFETY_FACTOR, SafetyFactor},
    {ID_SAFETY_IN_TIPS, SafetyInTips},
    {ID_LABELS_NONE, LabelsNone},
    {ID_LABELS_MAIN, LabelsMain},
    {ID_LABELS_ALL, LabelsAll},
    {ID_FORCE_UNITS, ForceUnits},
    {ID_CALCULATE_FORCES, CalculateForces},
    {ID_CONSIDER_ANGLES, ConsiderAngles},
    {ID_CONSIDER_FRICTION, ConsiderFriction},
    {ID_PANES_SIDES, PanesOnSides},
    {ID_PANES_RIGHT, PanesOnRight},
    {ID_PANE_FOLDERS, PaneFolders},
    {ID_PANE_ICONS, PaneIcons},
    {ID_PANE_PROPERTIES, PaneProperties},
    {ID_PANE_SNIPPETS, PaneSnippets},
    {ID_VIEW_MESSAGE_BAR, MessageBar},
    {ID_VIEW_STATUS_BAR, StatusBar},
    {ID_SHOW_ROPE_ANGLES, RopeAngles},
    {ID_SHOW_ROPE_BENDERS, RopeBenders},
    {ID_SHOW_ROPE_LENGTHS, RopeLengths},
    {ID_SHOW_GRID, Gridlines},
    {ID_SNAP_TO_GRID, SnapToGrid},
    {ID_ZOOM_TO_FIT, ZoomToFit},
    {ID_ZOOM_TO_SELECTION, ZoomToSelection},
    {ID_ZOOM_DIALOG, ZoomDialog},
    {ID_ZOOM_IN, ZoomIn},
    {ID_ZOOM_OUT, ZoomOut},
    {ID_ZOOM_BOX, ZoomBox},
    {ID_FILE_INSERT, InsertFile},
    {wxID_FILE, RecentDocuments},
    {ID_SAVE_IMAGE, SaveImage},
    {ID_SAVE_GEAR_REPORT, SaveGearReport},
    {ID_FILE_PRINT_SETUP, PrintSetup},
    {ID_OPTIONS, Options},
};

Draw FindDraw(int iCommand)
{
    for (const Pictogram& p : kPictograms)
        if (p.iCommand == iCommand)
            return p.fnDraw;
    return nullptr;
}

}

bool HasRibbonPictogram(int iCommand) { return FindDraw(iCommand) != nullptr; }

wxImage DrawRibbonPictogram(int iCommand, int iPixels)
{
    const Draw fnDraw = FindDraw(iCommand);
    if (!fnDraw || iPixels <= 0)
        return wxImage();
    wxImage image(iPixels, iPixels);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), iPixels * iPixels, static_cast<unsigned char>(0));
    {
        std::unique_ptr<wxGraphicsContext> pGc(wxGraphicsContext::Create(image));
        if (!pGc)
            return wxImage();
        pGc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        pGc->Scale(iPixels / 16.0, iPixels / 16.0);
        CPen pen(pGc.get());
        fnDraw(pen);
    }
    return image;
}
