// The parts several ribbon pictograms share.
#include "app/wx/PictogramPen.h"

namespace pictogram {

// A framed landscape: sky, sun and a hill.
void Landscape(CPen& p, double x, double y, double w, double h)
{
    p.Rect(x, y, w, h, wxColour(214, 234, 250));
    // The sun keeps a radius of at least 0.9 so that it stays visible in a small picture: at h = 5
    // the share would be 0.7.
    p.Circle(x + w * 0.72, y + h * 0.32, std::max(0.9, h * 0.14), kGold, kGold, 0.5);
    p.Polygon({{x + 0.5, y + h - 0.5}, {x + w * 0.38, y + h * 0.42}, {x + w * 0.68, y + h - 0.5}}, kGreen, kGreen, 0.5);
    // The frame is drawn again without a fill, since the sun and hill were painted over the first
    // one.
    p.Rect(x, y, w, h, wxTransparentColour);
}

// A sheet with a folded corner.
void Sheet(CPen& p, double x, double y, double w, double h)
{
    // The fold is a fixed 3 units, so both w and h must be larger than that.
    p.Polygon({{x, y}, {x + w - 3, y}, {x + w, y + 3}, {x + w, y + h}, {x, y + h}}, kPaper);
    p.Lines({{x + w - 3, y}, {x + w - 3, y + 3}, {x + w, y + 3}}, kInk, 0.8);
}

void TextRows(CPen& p, double x, double y, double w, int n, double step)
{
    // Every second row is 70% long, like ragged text: n = 3, w = 10, step = 2 gives lengths 10, 7
    // and 10 at y, y + 2 and y + 4.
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
        // Teeth stand 45 degrees apart. With t about 12.4 degrees, a tooth spans 24.8 degrees at
        // its tip and 39.6 at its root, leaving a 5.4 degree gap. Points go in rising angle, so
        // the outline does not cross itself.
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
    // On the diagonal 0.72 r per axis is about 1.02 r, so the handle starts at the rim. The lens
    // is drawn afterwards and covers the handle's rounded start.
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
    // A corner radius of half the shorter side turns the ends into half circles: an 8 x 4 link
    // gets radius 2.
    p.Rect(x, y, w, h, wxTransparentColour, std::min(w, h) / 2, colour, 1.8);
}

void Breaks(CPen& p, double cx, double cy)
{
    // The marks have a fixed size around the centre, 3 units wide and 8 high, whatever the size of
    // the link.
    p.Lines({{cx - 1, cy - 4}, {cx, cy - 2}}, kRed, 1.1);
    p.Lines({{cx + 1, cy + 4}, {cx, cy + 2}}, kRed, 1.1);
    p.Lines({{cx - 1.5, cy}, {cx + 1.5, cy}}, kRed, 1.1);
}

void Square(CPen& p, double x, double y, double s, const wxColour& fill) { p.Rect(x, y, s, s, fill); }

} // namespace pictogram
