// The View page's and the File page's pictograms: panes, show and hide, zoom, documents.
#include "app/wx/PictogramPen.h"

#include "app/CommandIds.h"

#include <wx/defs.h>

#include <tuple>

namespace pictogram {
namespace {

// --- View: panes ---

void PanesOnSides(CPen& p)
{
    // The window goes down first and the panes paint over it. They cover x from 2 to 5.5 and from
    // 10.5 to 14, which leaves 5 units of the window free between them.
    AppWindow(p);
    p.FillRect(2, 5, 3.5, 8, kPaleBlue);
    p.FillRect(10.5, 5, 3.5, 8, kPaleBlue);
}

void PanesOnRight(CPen& p)
{
    AppWindow(p);
    // The upper pane ends at y = 8.7 and the lower starts at 9.3, so a gap of 0.6 lets the window
    // show as the divider.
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
    // The rows fall at y = 6.8, 9 and 11.2, and the upright at x = 11 halves them into two
    // columns.
    for (int i = 0; i < 3; ++i)
        p.Lines({{9, 6.8 + i * 2.2}, {13, 6.8 + i * 2.2}}, kInk, 0.8);
    p.Lines({{11, 6}, {11, 12}}, kInk, 0.6);
}

void PaneSnippets(CPen& p)
{
    AppWindow(p);
    p.FillRect(2, 8.5, 6, 4.5, kPaleBlue);
    // The two squares overlap between x = 5 and 5.5, and the green one lies on top because it is
    // drawn second.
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
    // The arc is centred on the rope's corner and must end on its arms. An arm runs 7 across and
    // 11.5 up, about 58.7 degrees, so with y growing downwards the arms lie at about -59 and -121.
    // Moving a rope point means working out both angles again.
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
    // The broad halo has to come before the arrows, or it would cover them. Two arrows leave the
    // middle at x = 8, which gives the dimension line a head at either end.
    p.Lines({{1.6, 5.5}, {14.4, 5.5}}, kHalo, 2.4);
    p.Arrow(8, 5.5, 1.6, 5.5, kInk, 1, 2.6);
    p.Arrow(8, 5.5, 14.4, 5.5, kInk, 1, 2.6);
}

void Grid(CPen& p, const wxColour& lines)
{
    p.Rect(1.5, 1.5, 13, 13, kPaper);
    // The frame is 13 wide, so four cells of 3.25 put the lines at 1.5 + 3.25 = 4.75, then 8 and
    // 11.25.
    for (double at : {4.75, 8.0, 11.25})
    {
        p.Lines({{at, 2}, {at, 14}}, lines, 0.8);
        p.Lines({{2, at}, {14, at}}, lines, 0.8);
    }
    // The frame is drawn again over the line ends. Its fill must be transparent here, as kPaper
    // would wipe out the grid.
    p.Rect(1.5, 1.5, 13, 13, wxTransparentColour);
}

void Gridlines(CPen& p) { Grid(p, kBlue); }

void SnapToGrid(CPen& p)
{
    Grid(p, kPaleBlue);
    // This square fills exactly one cell of Grid, from 4.75 to 8 both ways, so it has to follow
    // any change to the line positions there.
    p.Rect(4.75, 4.75, 3.25, 3.25, kBlue, 0, kInk, 1);
    // A half circle of radius 2.6 about x = 11.5 ends at 8.9 and 14.1, where the two grey legs
    // carry on upwards as the tips of the magnet.
    p.Arc(11.5, 10.5, 2.6, 0, 180, kRed, 1.8);
    p.Lines({{8.9, 10.5}, {8.9, 8.5}}, kGrey, 1.8);
    p.Lines({{14.1, 10.5}, {14.1, 8.5}}, kGrey, 1.8);
}

// --- View: zoom ---

void ZoomToFit(CPen& p)
{
    // Three corners get a mark, with dx and dy pointing inwards: (15.5, 0.5) with -1 and 1 runs
    // from (12, 0.5) through the corner to (15.5, 4). The first entry spells out std::tuple
    // because the list's type is deduced from it.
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
    // The pointer is drawn last, with its tip at (10, 8), just inside the lower right corner of
    // the dashed box.
    p.Polygon({{10, 8}, {10, 15.5}, {11.8, 13.8}, {13.2, 16}, {14.4, 15.3}, {13.1, 13.1}, {15.5, 13.1}}, kPaper, kInk,
              0.9);
}

// --- File ---

// A small document going into a larger one.
void InsertFile(CPen& p)
{
    Sheet(p, 5.5, 2.5, 10, 13);
    TextRows(p, 7.5, 8, 6, 3);
    // The small sheet comes after the large one and its text so that it overlaps them; the arrow
    // then crosses from one to the other.
    Sheet(p, 0.5, 0.5, 6, 8);
    p.Arrow(4, 5, 10.5, 11.5, kGreen, 1.6, 3.6);
}

void RecentDocuments(CPen& p)
{
    Sheet(p, 1.5, 0.5, 10, 13);
    TextRows(p, 3.5, 5, 6, 3);
    // The paper fill hides the sheet's corner beneath the clock face, and the hands meet at its
    // centre, (12, 12).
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
    // The order builds the depth: the body covers the lower edge of the back sheet, the front
    // sheet covers the body, and the cog lies over both.
    p.Rect(0.5, 4.5, 15, 7, kGrey, 1);
    p.Rect(3.5, 9.5, 9, 6, kPaper);
    Cog(p, 12, 12, 3.8, kShade);
}

void Options(CPen& p) { Cog(p, 8, 8, 7.3, kShade); }

// The drawing functions are local to this file and reach callers through these rows, so a new
// picture needs a row as well as a function. RecentDocuments is filed under wxWidgets' own
// wxID_FILE instead of an id of the program.
const Row kRows[] = {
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

}

// The span points straight at the static table, so it stays valid while the program runs and
// nothing is copied.
std::span<const Row> ViewAndFilePictures() { return kRows; }

} // namespace pictogram
