/*
 * Turns short drawing calls into wxGraphicsContext operations. Each shape sets the pen and brush
 * it needs before drawing, so calls can come in any order without inheriting a colour or width.
 * Arrow and the dashed shapes are built from Lines and Polygon, which get their paths from PathOf.
 * A Row ties a command to a function that draws through a CPen, and the page functions hand out
 * such rows.
 */
#pragma once
// What the ribbon's pictograms are drawn with: one palette, a pen over a graphics context scaled
// to a 16 x 16 grid, the parts several pictures share, and each page's table of pictures.
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <vector>

namespace pictogram {

// Also the default outline of Rect, Circle and Polygon.
inline const wxColour kInk(44, 54, 70);
inline const wxColour kPaper(252, 252, 250);
inline const wxColour kShade(206, 216, 230);
inline const wxColour kBlue(46, 112, 196);
inline const wxColour kPaleBlue(160, 196, 238);
inline const wxColour kRope(222, 128, 34);
inline const wxColour kGold(246, 192, 52);
inline const wxColour kPaleYellow(255, 241, 168);
inline const wxColour kGreen(52, 156, 72);
inline const wxColour kRed(214, 52, 44);
inline const wxColour kGrey(140, 148, 160);
inline const wxColour kBrown(176, 124, 72);
// Partly transparent (alpha 150 of 255), so the background still shows through the band.
inline const wxColour kHalo(255, 255, 255, 150);

using Pt = wxPoint2DDouble;

using Pt = wxPoint2DDouble;

// Borrows the context and never deletes it: the context must be non-null and outlive the pen.
class CPen
{
public:
    explicit CPen(wxGraphicsContext* pGc) : m_pGc(pGc) {}

    // The outline is centred on the edge, so a width of 1 reaches half a unit outside the given
    // rectangle. A radius of 0 gives square corners.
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
        // The null pen leaves out the outline, so the shape covers just the given area.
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
        // The context wants a bounding box: centre (12, 12) with radius 3.6 becomes a 7.2 square
        // at (8.4, 8.4).
        m_pGc->DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    }
    void Ring(double cx, double cy, double r, const wxColour& colour, double width)
    {
        m_pGc->SetPen(PenOf(colour, width));
        // The null brush leaves the inside untouched, so whatever was drawn there before stays
        // visible.
        m_pGc->SetBrush(wxNullGraphicsBrush);
        m_pGc->DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    }
    void Polygon(std::initializer_list<Pt> pts, const wxColour& fill, const wxColour& ink = kInk, double width = 1)
    {
        // The explicit vector selects the other overload; passing the list itself would call this
        // one again without end.
        Polygon(std::vector<Pt>(pts), fill, ink, width);
    }
    void Polygon(const std::vector<Pt>& pts, const wxColour& fill, const wxColour& ink = kInk, double width = 1)
    {
        wxGraphicsPath path = PathOf(pts);
        // Joins the last point to the first; without it the outline would lack its last side.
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
            // The band is 1.4 wider than the line, 0.7 on each side, and must be stroked first so
            // that the line lies on top.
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
        // The y axis points down, so growing angles run clockwise. From 0 to 90 sweeps the quarter
        // from right to bottom; from 90 to 0 draws the same quarter backwards, because the
        // direction follows the order of the angles.
        path.AddArc(cx, cy, r, Rad(fromDeg), Rad(toDeg), toDeg > fromDeg);
        m_pGc->SetPen(PenOf(colour, width));
        m_pGc->SetBrush(wxNullGraphicsBrush);
        m_pGc->StrokePath(path);
    }
    // A cubic Bezier curve from a to b; c1 and c2 pull it towards them and set its direction at
    // the two ends.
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
        // The two ends must differ, because the direction is found by dividing by their distance.
        const double len = std::hypot(x2 - x1, y2 - y1);
        const double ux = (x2 - x1) / len;
        const double uy = (y2 - y1) / len;
        // The shaft stops inside the head, 0.7 of its length before the tip, so that its round cap
        // does not blunt the point.
        Lines({{x1, y1}, {x2 - ux * head * 0.7, y2 - uy * head * 0.7}}, colour, width);
        const double hx = x2 - ux * head;
        const double hy = y2 - uy * head;
        // From (12, 9.6) to (12, 14.2) with head 2.4 the direction is (0, 1): the shaft ends at y
        // = 12.52, the head's base lies at y = 11.8 and its corners at x = 10.56 and 13.44.
        const double half = head * 0.6;
        Polygon({{x2, y2}, {hx - uy * half, hy + ux * half}, {hx + uy * half, hy - ux * half}}, colour, colour, 0.5);
    }
    void DashedLine(double x1, double y1, double x2, double y2, const wxColour& colour, double width = 1)
    {
        const double len = std::hypot(x2 - x1, y2 - y1);
        const double ux = (x2 - x1) / len;
        const double uy = (y2 - y1) / len;
        // Dashes of 1.8 start every 3 units and the last is cut at the end: a length of 10 gives
        // starts at 0, 3, 6 and 9, the last running from 9 to 10. A length of 0 draws nothing.
        for (double d = 0; d < len; d += 3)
        {
            const double e = std::min(len, d + 1.8);
            Lines({{x1 + ux * d, y1 + uy * d}, {x1 + ux * e, y1 + uy * e}}, colour, width);
        }
    }
    void DashedRect(double x, double y, double w, double h, const wxColour& colour)
    {
        // One unbroken pale outline goes under all four sides first; each side then starts its
        // dashes afresh at its own corner.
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
        // The font must be set before measuring, since the extent depends on it; (cx, cy) is the
        // middle of the text, not its corner.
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
        // Round caps carry a stroke half its width beyond each end point, which counts when a line
        // has to stay inside a shape.
        return m_pGc->CreatePen(wxGraphicsPenInfo(colour).Width(width).Join(wxJOIN_ROUND).Cap(wxCAP_ROUND));
    }
    wxGraphicsPath PathOf(const std::vector<Pt>& pts) const
    {
        wxGraphicsPath path = m_pGc->CreatePath();
        // The first point only places the pen. An empty list gives an empty path, and the path
        // stays open unless the caller closes it.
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

// A framed landscape: sky, sun and a hill.
void Landscape(CPen& p, double x, double y, double w, double h);
// A sheet with a folded corner, and rows of text on it.
void Sheet(CPen& p, double x, double y, double w, double h);
// The default step stands only here; the definition must not repeat it.
void TextRows(CPen& p, double x, double y, double w, int n, double step = 2);
// Badges in the lower right corner over a larger picture.
void PlusBadge(CPen& p);
void SaveBadge(CPen& p);
// The radius reaches the tips of the teeth, and the hub is filled with the paper colour whatever
// fill is given.
void Cog(CPen& p, double cx, double cy, double r, const wxColour& fill);
// The radius is that of the lens; the handle reaches about 1.6 times as far to the right and down.
void Magnifier(CPen& p, double cx, double cy, double r);
// A window: the frame, its title strip and room for the panes.
void AppWindow(CPen& p);
// A force label: a tag with a line of text.
void Tag(CPen& p, double x, double y, double w, double h, const wxColour& fill);
// A chain link, and the red marks of a link coming apart.
void Link(CPen& p, double x, double y, double w, double h, const wxColour& colour);
void Breaks(CPen& p, double cx, double cy);
void Square(CPen& p, double x, double y, double s, const wxColour& fill);

using Draw = void (*)(CPen&);

// The function is a plain pointer, so a captureless lambda fits but one with captures does not.
struct Row
{
    int iCommand;
    Draw fnDraw;
};

// A span does not own its rows: the array behind it must outlive every use of the span.
std::span<const Row> HomePictures();
std::span<const Row> GearAndForcesPictures();
std::span<const Row> ViewAndFilePictures();

} // namespace pictogram
