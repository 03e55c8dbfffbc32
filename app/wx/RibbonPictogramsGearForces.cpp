// The Gear and Forces pages' pictograms.
#include "app/wx/PictogramPen.h"

#include "app/CommandIds.h"

namespace pictogram {
namespace {

// --- Gear ---

void InsertPicture(CPen& p)
{
    // The badge comes second so that it lies over the picture.
    Landscape(p, 0.5, 1.5, 13, 10);
    PlusBadge(p);
}

void GearBuilder(CPen& p)
{
    p.Rect(2.5, 1.5, 6, 13, wxTransparentColour, 3, kRope, 1.8);
    p.Lines({{8.5, 5}, {8.5, 10}}, kGrey, 1.2);
    p.Polygon({{13.5, 4}, {15.5, 6}, {9, 12.5}, {6.5, 13.5}, {7.5, 11}}, kGold);
    // Redraws the edge where the slanted shaft meets its point, marking the tip off from the rest
    // of the one polygon.
    p.Lines({{7.5, 11}, {9, 12.5}}, kInk, 0.8);
}

void GearManager(CPen& p)
{
    for (int i = 0; i < 3; ++i)
    {
        // Box tops fall at 1.5, 6.5 and 11.5, so boxes 4 high leave a gap of 1. The middle box
        // stays without a tick.
        const double y = 1.5 + i * 5;
        p.Rect(0.5, y, 4, 4, kPaper);
        if (i != 1)
            p.Lines({{1.3, y + 2}, {2.4, y + 3.1}, {4.5, y - 0.3}}, kGreen, 1.4);
        p.Lines({{6.5, y + 2}, {15, y + 2}}, kInk, 1.2, true);
    }
}

void CheckForUpdates(CPen& p)
{
    // Angles run clockwise from the right because y grows downward. The two arcs of 140 degrees
    // leave gaps of 40 at the right and left, where the arrowheads sit.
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
    // All offsets are fractions of s, so the shield is s wide and s high, centred on cx. The
    // tick's stroke scales too: 1.74 at size 14.5, but 0.84 at size 7.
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
    // At size 7 the shield spans 2.6 to 9.6, inside the bubble's body from 1.5 to 10.5.
    Shield(p, 8, 2.6, 7, kGreen);
}

void LabelsNone(CPen& p)
{
    Tag(p, 1.5, 4.5, 13, 6, kPaper);
    // Drawn last so that the stroke crosses the tag instead of being hidden by its fill.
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
    // Keys start at x 4, 7 and 10 and at y 7, 9.8 and 12.6; the last row ends at 14.4, within the
    // body's 15.5. The bottom right key alone is gold.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.FillRect(4 + c * 3, 7 + r * 2.8, 2, 1.8, r == 2 && c == 2 ? kGold : kPaper, 0.3);
}

void ConsiderAngles(CPen& p)
{
    p.Lines({{14.5, 14}, {1.5, 14}, {12, 2}}, kInk, 1.4, true);
    // The centre is the corner of the two lines. The slanted one rises 12 over a run of 10.5,
    // which is 48.8 degrees, so the arc ends exactly on it; moving that line means changing this
    // angle.
    p.Arc(1.5, 14, 7, -48.8, 0, kBlue, 1.6);
}

void ConsiderFriction(CPen& p)
{
    p.Lines({{0.5, 11.5}, {15.5, 11.5}}, kInk, 1.2);
    // Each stroke leans 1.5 to the left on its way down. The 3.0 keeps the product floating, as an
    // int variable would be a narrowing conversion inside the braces.
    for (int i = 0; i < 5; ++i)
        p.Lines({{1.5 + i * 3, 12}, {i * 3.0, 15}}, kGrey, 0.8);
    p.Rect(3.5, 4.5, 7, 7, kBrown);
    // The arrow starts on the block's right edge, 3.5 + 7 = 10.5; the red one below points the
    // opposite way.
    p.Arrow(10.5, 8, 15.5, 8, kBlue, 1.3, 3);
    p.Arrow(6, 10, 0.5, 10, kRed, 1.1, 2.4);
}

void ForceUnits(CPen& p)
{
    p.Ring(8, 3, 2, kInk, 1.2);
    p.Polygon({{4.5, 5.5}, {11.5, 5.5}, {14.5, 15.5}, {1.5, 15.5}}, kGrey);
}

// FindDraw looks a command up here after the Home table and before the View and File one, and
// takes the first match. A drawing without a row is never reached through it.
const Row kRows[] = {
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
};

}

// The span only points at kRows, which lives as long as the program, so callers may keep it.
std::span<const Row> GearAndForcesPictures() { return kRows; }

} // namespace pictogram
