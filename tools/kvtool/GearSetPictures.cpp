// kvtool drawgearset: the pictures of the rest of the shipped gear set, drawn with cairo. The
// sizes and the points named in the gear descriptions (linkspots, rope points) follow the
// drawings here.
#include "PictureDrawing.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <map>

namespace kvtool {

namespace {

void Stroke(cairo_t* cr, int colour, double width)
{
    Rgb(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Circle(cairo_t* cr, double x, double y, double r)
{
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

// A hole punched through what is drawn, with a rim.
void Hole(cairo_t* cr, double x, double y, double r, int rim)
{
    Circle(cr, x, y, r);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Stroke(cr, rim, 1.5);
}

// A rope end drawn as a thick line with a lighter core.
void RopeLine(cairo_t* cr, int dark, int light)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Rgb(cr, dark);
    cairo_set_line_width(cr, 6.0);
    cairo_stroke_preserve(cr);
    Rgb(cr, light);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// 50 x 90: a webbing sling choked round a beam, its ends in a ring; linkspot at (25, 84).
void AnchorSling(cairo_t* cr)
{
    cairo_rectangle(cr, 2, 4, 46, 18);
    FillStroke(cr, 0x8A8F96, 0x3A3F46, 2.0);
    cairo_move_to(cr, 12, 4);
    cairo_line_to(cr, 12, 22);
    cairo_move_to(cr, 38, 4);
    cairo_line_to(cr, 38, 22);
    Stroke(cr, 0x2E6FB8, 6.0);
    cairo_move_to(cr, 12, 22);
    cairo_line_to(cr, 22, 76);
    cairo_move_to(cr, 38, 22);
    cairo_line_to(cr, 28, 76);
    Stroke(cr, 0x2E6FB8, 6.0);
    Circle(cr, 25, 80, 6);
    Stroke(cr, 0x5A6068, 3.0);
}

// 40 x 80: a D-shaped aluminium carabiner with its gate on the right; linkspots at (20, 6) and
// (20, 74), rope points (20, 12) and (20, 68).
void AluminumCarabiner(cairo_t* cr)
{
    cairo_move_to(cr, 14, 4);
    cairo_line_to(cr, 22, 4);
    cairo_curve_to(cr, 38, 4, 36, 30, 34, 40);
    cairo_curve_to(cr, 34, 60, 34, 76, 20, 76);
    cairo_curve_to(cr, 8, 76, 6, 70, 6, 60);
    cairo_line_to(cr, 6, 14);
    cairo_curve_to(cr, 6, 8, 8, 4, 14, 4);
    cairo_close_path(cr);
    Stroke(cr, 0x3D8FD8, 6.0);
    cairo_move_to(cr, 34, 22);
    cairo_line_to(cr, 34, 56);
    Stroke(cr, 0xC8CCD2, 4.0);
    cairo_move_to(cr, 34, 22);
    cairo_line_to(cr, 34, 56);
    Stroke(cr, 0x5A6068, 1.0);
}

// 80 x 60: a rigging plate with one hole above and three below; linkspots at (40, 10),
// (16, 46), (40, 50) and (64, 46).
void RiggingPlate(cairo_t* cr)
{
    cairo_move_to(cr, 40, 2);
    cairo_curve_to(cr, 56, 2, 78, 30, 76, 46);
    cairo_curve_to(cr, 74, 58, 6, 58, 4, 46);
    cairo_curve_to(cr, 2, 30, 24, 2, 40, 2);
    cairo_close_path(cr);
    FillStroke(cr, 0xC0392B, 0x641E16, 2.0);
    Hole(cr, 40, 12, 6, 0x641E16);
    Hole(cr, 16, 44, 5, 0x641E16);
    Hole(cr, 40, 46, 5, 0x641E16);
    Hole(cr, 64, 44, 5, 0x641E16);
}

// 44 x 90: a figure-eight descender, the small eye above; linkspot at (22, 10), rope points
// (22, 40) and (22, 84).
void FigureEightDescender(cairo_t* cr)
{
    Circle(cr, 22, 14, 11);
    FillStroke(cr, 0xB0B6BE, 0x4A525C, 2.0);
    cairo_new_path(cr);
    cairo_arc(cr, 22, 58, 20, 0, 2 * kPi);
    FillStroke(cr, 0xB0B6BE, 0x4A525C, 2.0);
    Hole(cr, 22, 12, 5, 0x4A525C);
    Hole(cr, 22, 58, 12, 0x4A525C);
    cairo_move_to(cr, 22, 40);
    cairo_curve_to(cr, 4, 48, 4, 70, 22, 84);
    RopeLine(cr, 0x8B1E1E, 0xD04040);
}

// 90 x 30: a fire hose nozzle with its bale; the hose couples at (4, 15).
void Nozzle(cairo_t* cr)
{
    cairo_rectangle(cr, 2, 7, 18, 16);
    FillStroke(cr, 0xB08D57, 0x5E4A28, 1.5);
    cairo_move_to(cr, 20, 6);
    cairo_line_to(cr, 70, 9);
    cairo_line_to(cr, 88, 11);
    cairo_line_to(cr, 88, 19);
    cairo_line_to(cr, 70, 21);
    cairo_line_to(cr, 20, 24);
    cairo_close_path(cr);
    FillStroke(cr, 0xC8CCD2, 0x4A525C, 1.5);
    cairo_move_to(cr, 30, 6);
    cairo_curve_to(cr, 32, -4, 50, -4, 52, 8);
    Stroke(cr, 0xD03020, 3.0);
    cairo_rectangle(cr, 60, 8, 6, 14);
    FillStroke(cr, 0xD03020, 0x7A1A10, 1.0);
}

// 70 x 50: a hose roller that carries a hose over an edge; linkspot for its tie at (35, 4),
// rope points (6, 20) and (64, 20).
void HoseRoller(cairo_t* cr)
{
    cairo_move_to(cr, 35, 4);
    cairo_line_to(cr, 12, 26);
    cairo_move_to(cr, 35, 4);
    cairo_line_to(cr, 58, 26);
    Stroke(cr, 0x5A6068, 3.0);
    Circle(cr, 35, 6, 3);
    Stroke(cr, 0x30363D, 2.0);
    RoundedRect(cr, 4, 24, 62, 22, 11);
    FillStroke(cr, 0xE8A33C, 0x7A5210, 2.0);
    for (int i = 0; i < 4; ++i)
    {
        cairo_move_to(cr, 18 + 12 * i, 26);
        cairo_line_to(cr, 18 + 12 * i, 44);
    }
    Stroke(cr, 0x7A5210, 1.0);
}

// 60 x 120: a firefighter in turnout gear and helmet; linkspot at the harness ring (30, 54).
void Firefighter(cairo_t* cr)
{
    Circle(cr, 30, 16, 10);
    FillStroke(cr, 0xE8B890, 0x7A5030, 1.5);
    cairo_new_path(cr);
    cairo_arc(cr, 30, 13, 12, kPi, 2 * kPi);
    cairo_line_to(cr, 46, 13);
    cairo_line_to(cr, 14, 13);
    cairo_close_path(cr);
    FillStroke(cr, 0xF2C21B, 0x7A5E00, 1.5);
    RoundedRect(cr, 16, 28, 28, 42, 6);
    FillStroke(cr, 0x7A6A3A, 0x3D3418, 1.5);
    cairo_move_to(cr, 16, 48);
    cairo_line_to(cr, 44, 48);
    Stroke(cr, 0xE0E060, 3.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 18, 32);
    cairo_line_to(cr, 6, 60);
    cairo_move_to(cr, 42, 32);
    cairo_line_to(cr, 54, 60);
    Stroke(cr, 0x7A6A3A, 8.0);
    cairo_move_to(cr, 24, 70);
    cairo_line_to(cr, 20, 114);
    cairo_move_to(cr, 36, 70);
    cairo_line_to(cr, 40, 114);
    Stroke(cr, 0x7A6A3A, 10.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, 16, 58);
    cairo_line_to(cr, 44, 58);
    Stroke(cr, 0xD03020, 4.0);
    Circle(cr, 30, 56, 4);
    Stroke(cr, 0x5A6068, 2.5);
}

// 40 x 60: a bowline tied in the end of a rope; rope point (20, 4), the loop's linkspot at
// (20, 54).
void Bowline(cairo_t* cr)
{
    cairo_move_to(cr, 20, 2);
    cairo_line_to(cr, 20, 16);
    cairo_curve_to(cr, 34, 18, 34, 30, 20, 30);
    cairo_curve_to(cr, 8, 30, 8, 18, 20, 22);
    cairo_line_to(cr, 28, 34);
    RopeLine(cr, 0x1F4E8C, 0x4A86D0);
    cairo_new_path(cr);
    cairo_arc(cr, 20, 46, 10, 0, 2 * kPi);
    RopeLine(cr, 0x1F4E8C, 0x4A86D0);
}

// 120 x 56: a basket litter under a four-leg bridle; linkspot at the bridle ring (60, 4).
void Litter(cairo_t* cr)
{
    Circle(cr, 60, 8, 5);
    Stroke(cr, 0x5A6068, 3.0);
    for (double x : {10.0, 36.0, 84.0, 110.0})
    {
        cairo_move_to(cr, 60, 12);
        cairo_line_to(cr, x, 30);
    }
    Stroke(cr, 0xD03020, 2.0);
    cairo_move_to(cr, 4, 30);
    cairo_line_to(cr, 116, 30);
    cairo_curve_to(cr, 116, 50, 110, 52, 100, 52);
    cairo_line_to(cr, 20, 52);
    cairo_curve_to(cr, 10, 52, 4, 50, 4, 30);
    cairo_close_path(cr);
    FillStroke(cr, 0xE8702A, 0x7A3410, 2.0);
    for (int i = 0; i < 8; ++i)
    {
        cairo_move_to(cr, 14 + 13 * i, 32);
        cairo_line_to(cr, 14 + 13 * i, 50);
    }
    Stroke(cr, 0x7A3410, 1.0);
    Circle(cr, 28, 36, 6);
    FillStroke(cr, 0xE8B890, 0x7A5030, 1.0);
}

// 120 x 44: a log with a rope tied straight round it; the rope's end at (60, 4).
void Log(cairo_t* cr)
{
    RoundedRect(cr, 4, 14, 112, 28, 14);
    FillStroke(cr, 0x8B5A2B, 0x4A2E12, 2.0);
    cairo_new_path(cr);
    cairo_arc(cr, 102, 28, 12, 0, 2 * kPi);
    FillStroke(cr, 0xD9B27C, 0x4A2E12, 1.5);
    Circle(cr, 102, 28, 6);
    Stroke(cr, 0x8B5A2B, 1.0);
    cairo_move_to(cr, 20, 22);
    cairo_line_to(cr, 84, 22);
    Stroke(cr, 0x6B4220, 1.0);
    cairo_move_to(cr, 60, 2);
    cairo_line_to(cr, 60, 14);
    cairo_move_to(cr, 56, 14);
    cairo_line_to(cr, 56, 42);
    cairo_move_to(cr, 64, 14);
    cairo_line_to(cr, 64, 42);
    RopeLine(cr, 0x1F6B2E, 0x3FA34D);
}

// 80 x 112: a large pulley with a wide wheel; linkspot at the top hole (40, 8), rope points on
// both sides of the wheel (8, 74) and (72, 74).
void LargePulley(cairo_t* cr)
{
    cairo_move_to(cr, 40, 2);
    cairo_curve_to(cr, 58, 2, 66, 26, 72, 48);
    cairo_arc(cr, 40, 74, 33, -0.6, kPi + 0.6);
    cairo_curve_to(cr, 14, 26, 22, 2, 40, 2);
    cairo_close_path(cr);
    FillStroke(cr, 0x2E8B57, 0x14452A, 2.0);
    Hole(cr, 40, 10, 6, 0x14452A);
    Circle(cr, 40, 74, 28);
    FillStroke(cr, 0xD9DDE2, 0x59616B, 2.0);
    Circle(cr, 40, 74, 20);
    Stroke(cr, 0x9AA2AC, 2.0);
    Circle(cr, 40, 74, 5);
    FillStroke(cr, 0x59616B, 0x30363D, 1.0);
}

// 40 x 100: a handled ascender, its cam on the left of the rope channel; rope points (10, 4)
// and (10, 96), linkspot at the lower hole (28, 90).
void Ascender(cairo_t* cr)
{
    cairo_move_to(cr, 16, 4);
    cairo_line_to(cr, 36, 8);
    cairo_line_to(cr, 36, 96);
    cairo_line_to(cr, 16, 96);
    cairo_close_path(cr);
    FillStroke(cr, 0x3A3F46, 0x15181C, 2.0);
    RoundedRect(cr, 22, 40, 12, 44, 5);
    FillStroke(cr, 0xE8A33C, 0x7A5210, 1.5);
    cairo_move_to(cr, 16, 14);
    cairo_line_to(cr, 4, 20);
    cairo_line_to(cr, 6, 32);
    cairo_line_to(cr, 16, 30);
    cairo_close_path(cr);
    FillStroke(cr, 0x8C949E, 0x3A3F46, 1.5);
    Hole(cr, 28, 90, 4, 0x15181C);
}

// 60 x 84: a pulley with a cam that holds the rope one way; linkspot at the top hole (30, 8),
// rope points (8, 56) and (52, 56).
void ProgressCapturePulley(cairo_t* cr)
{
    cairo_move_to(cr, 30, 2);
    cairo_curve_to(cr, 44, 2, 50, 18, 54, 34);
    cairo_arc(cr, 30, 56, 24, -0.4, kPi + 0.4);
    cairo_curve_to(cr, 10, 18, 16, 2, 30, 2);
    cairo_close_path(cr);
    FillStroke(cr, 0xF2C21B, 0x7A5E00, 2.0);
    Hole(cr, 30, 10, 5, 0x7A5E00);
    Circle(cr, 30, 56, 19);
    FillStroke(cr, 0xD9DDE2, 0x59616B, 2.0);
    Circle(cr, 30, 56, 4);
    FillStroke(cr, 0x59616B, 0x30363D, 1.0);
    cairo_move_to(cr, 40, 22);
    cairo_line_to(cr, 54, 30);
    cairo_line_to(cr, 50, 42);
    cairo_line_to(cr, 40, 34);
    cairo_close_path(cr);
    FillStroke(cr, 0x8C949E, 0x3A3F46, 1.5);
}

// 50 x 70: a gloved hand gripping a rope that runs through it; rope points (18, 4) and
// (18, 66).
void Hand(cairo_t* cr)
{
    cairo_move_to(cr, 18, 2);
    cairo_line_to(cr, 18, 68);
    RopeLine(cr, 0x1F4E8C, 0x4A86D0);
    RoundedRect(cr, 8, 20, 30, 30, 8);
    FillStroke(cr, 0xC98B4F, 0x6B4422, 2.0);
    for (int i = 0; i < 4; ++i)
    {
        cairo_move_to(cr, 10, 26 + 6 * i);
        cairo_line_to(cr, 26, 26 + 6 * i);
    }
    Stroke(cr, 0x6B4422, 1.0);
    cairo_move_to(cr, 36, 28);
    cairo_line_to(cr, 48, 36);
    cairo_line_to(cr, 48, 50);
    cairo_line_to(cr, 36, 46);
    cairo_close_path(cr);
    FillStroke(cr, 0xC98B4F, 0x6B4422, 2.0);
}

const std::map<wxString, Picture> kPictures = {
    {"anchorsling", {50, 90, &AnchorSling}},
    {"alucarabiner", {40, 80, &AluminumCarabiner}},
    {"riggingplate", {80, 60, &RiggingPlate}},
    {"fig8descender", {44, 90, &FigureEightDescender}},
    {"nozzle", {90, 30, &Nozzle}},
    {"hoseroller", {70, 50, &HoseRoller}},
    {"firefighter", {60, 120, &Firefighter}},
    {"bowline", {40, 60, &Bowline}},
    {"litter", {120, 56, &Litter}},
    {"log", {120, 44, &Log}},
    {"largepulley", {80, 112, &LargePulley}},
    {"ascender", {40, 100, &Ascender}},
    {"pcp", {60, 84, &ProgressCapturePulley}},
    {"hand", {50, 70, &Hand}},
};

}

int RunDrawGearSet(const Args& args) { return DrawPictureToPng(kPictures, args); }

}
