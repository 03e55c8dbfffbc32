// The Home page's pictograms: clipboard images, selection, disconnecting, attributes, arrange
// and align.
#include "app/wx/PictogramPen.h"

#include "app/CommandIds.h"

namespace pictogram {
namespace {

// Opening lifts the shackle's centre from 5.5 to 3.6 and ends its left leg at y 6, short of the
// body's top at 7.5. The right leg runs down to 8 either way, and the body is drawn afterwards to
// cover its end.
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
        // The anchor is the share of a bar's length lying before the line. With the line at 14.5
        // and anchor 1 the bars start at 3.5 and 8 and both end at 14.5; with the line at 8 and
        // anchor 0.5 they start at 2.5 and 4.75.
        const double start = fLine - fAnchor * lengths[i];
        // Bars that end at the line are moved half a unit away from it, while centred ones stay
        // put. The exact comparisons hold because callers pass literal 0, 0.5 or 1.
        if (bVertical)
            p.Rect(start + (fAnchor == 0 ? 0.5 : fAnchor == 1 ? -0.5 : 0), across[i] + 0.5, lengths[i], 3.5, kPaleBlue);
        else
            p.Rect(across[i] + 0.5, start + (fAnchor == 0 ? 0.5 : fAnchor == 1 ? -0.5 : 0), 3.5, lengths[i], kPaleBlue);
    }
    // The line comes after the bars, as it would otherwise vanish under the centred ones.
    if (bVertical)
        p.Lines({{fLine, 0.5}, {fLine, 15.5}}, kBlue, 1.4, true);
    else
        p.Lines({{0.5, fLine}, {15.5, fLine}}, kBlue, 1.4, true);
}

void Distribute(CPen& p, bool bHorizontal)
{
    for (int i = 0; i < 3; ++i)
    {
        // Bars 3 thick start at 2, 7 and 12, which leaves equal gaps of 2 between them. The middle
        // bar starts 2 later and is 4 shorter, so all three stay centred on 8 along their length.
        const double at = 1.5 + i * 5;
        if (bHorizontal)
            p.Rect(at + 0.5, 3.5 + (i == 1 ? 2 : 0), 3, 9 - (i == 1 ? 4 : 0), kPaleBlue);
        else
            p.Rect(3.5 + (i == 1 ? 2 : 0), at + 0.5, 9 - (i == 1 ? 4 : 0), 3, kPaleBlue);
    }
    // The two lines mark the outer limits, running across the direction in which the bars are
    // spread.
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
    // The picture stands in the outline's lower left corner, whose bottom is 2.5 + 11 = 13.5. A
    // height of 5 puts its top at 8.5, and 13 by 11 fills the outline exactly.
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
    // Same shapes and places as in SelectAll but without the colours, so the two read as a pair; a
    // change to one layout belongs in both.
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
    // Centred in the gap between the links, which runs from 6.5 to 9.5.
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
    // Everything mirrors about x = 8: the rope ends stop at 2.4 and 13.6, and the breaks sit 4.1
    // to either side.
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
    // The rope goes before the wheel, whose fill then hides the point of the V at y 11.5.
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
    // With a radius of 5 the arc passes one unit outside the wheel and ends at x 3 and 13, exactly
    // where the two falls begin.
    p.Arc(8, 5.5, 5, 180, 360, kRope, 1.5);
    p.Lines({{3, 5.5}, {3, 15.5}}, kRope, 1.5);
    p.Lines({{13, 5.5}, {13, 15.5}}, kRope, 1.5);
    p.Arrow(5.5, 11.5, 10.5, 11.5, kInk, 1, 2.4);
    p.Arrow(10.5, 14.5, 5.5, 14.5, kInk, 1, 2.4);
}

void Wrap(CPen& p)
{
    p.Rect(5.5, 0.5, 5, 15, kBrown);
    // Turns are 4 apart and each climbs 2.5 to the right. The last one begins at (3, 13), where
    // the loose tail below takes over.
    for (int i = 0; i < 3; ++i)
        p.Lines({{3, 5.0 + i * 4}, {13, 2.5 + i * 4}}, kRope, 1.7);
    p.Lines({{3, 13}, {1, 15.5}}, kRope, 1.7);
}

void Flip(CPen& p)
{
    p.Polygon({{6.5, 2.5}, {6.5, 13.5}, {0.5, 13.5}}, kBlue);
    p.Polygon({{9.5, 2.5}, {9.5, 13.5}, {15.5, 13.5}}, kPaper);
    // The wider stroke must come first: it forms a plain band on which the dashes are drawn.
    p.Lines({{8, 0.5}, {8, 15.5}}, kHalo, 1.8);
    p.DashedLine(8, 0.5, 8, 15.5, kInk);
}

void Lock(CPen& p) { Padlock(p, false); }
void UnlockAll(CPen& p) { Padlock(p, true); }

// --- Home: arrange and align ---

// Squares stacked from the back; iBlue says which one is the moved one.
void Stack(CPen& p, int nSquares, int iBlue)
{
    // The step keeps the stack on the grid: three squares of 8 start at 0.5, 4 and 7.5 and end at
    // 15.5, while two start at 0.5 and 5.5 and end at 13.5.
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
    // The diagonal stack leaves most of the upper right corner free for the star, which is centred
    // on (13, 3.5) and reaches 3 units each way.
    Stack(p, 3, 1);
    p.Polygon({{13, 0.5}, {13.9, 2.6}, {16, 3.5}, {13.9, 4.4}, {13, 6.5}, {12.1, 4.4}, {10, 3.5}, {12.1, 2.6}}, kGold,
              kInk, 0.6);
}

// In these six the line's place and the anchor go together: 1.5 with 0, 8 with 0.5, 14.5 with 1.
// Mixing them would push bars off the grid or to the wrong side of the line.
void AlignLeft(CPen& p) { AlignBars(p, true, 1.5, 0); }
void AlignCenter(CPen& p) { AlignBars(p, true, 8, 0.5); }
void AlignRight(CPen& p) { AlignBars(p, true, 14.5, 1); }
void AlignTop(CPen& p) { AlignBars(p, false, 1.5, 0); }
void AlignMiddle(CPen& p) { AlignBars(p, false, 8, 0.5); }
void AlignBottom(CPen& p) { AlignBars(p, false, 14.5, 1); }
void DistributeH(CPen& p) { Distribute(p, true); }
void DistributeV(CPen& p) { Distribute(p, false); }

// Several commands may share a drawing, as the select and align menu buttons do with an item of
// theirs. FindDraw searches this table first, so a command also listed in another table takes its
// picture from here.
const Row kRows[] = {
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
};

}

// Hands out a view of the static table without copying it.
std::span<const Row> HomePictures() { return kRows; }

} // namespace pictogram
