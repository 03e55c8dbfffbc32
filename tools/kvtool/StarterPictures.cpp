// kvtool drawgear: the pictures of the starter gear set, drawn with cairo. The sizes and the
// points named in the gear descriptions (linkspots, rope points) follow the drawings here.
#include "PictureDrawing.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace kvtool {

namespace {

void Ring(cairo_t* cr, double x, double y, double r, int colour, double width)
{
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    Rgb(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// 60 x 70: a hanger plate on a bolt, its eye below; linkspot at (30, 62).
void Anchor(cairo_t* cr)
{
    cairo_move_to(cr, 12, 6);
    cairo_line_to(cr, 48, 6);
    cairo_line_to(cr, 42, 44);
    cairo_curve_to(cr, 40, 68, 20, 68, 18, 44);
    cairo_close_path(cr);
    FillStroke(cr, 0xB8BEC6, 0x4A525C, 2.0);
    cairo_new_path(cr);
    cairo_arc(cr, 30, 50, 8, 0, 2 * kPi);
    Rgb(cr, 0xFFFFFF, 0.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Rgb(cr, 0x4A525C);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 30, 18, 7, 0, 2 * kPi);
    FillStroke(cr, 0x7C848E, 0x30363D, 1.5);
    for (int i = 0; i < 3; ++i)
    {
        cairo_move_to(cr, 25 + 5 * i, 13);
        cairo_line_to(cr, 25 + 5 * i, 23);
    }
    Rgb(cr, 0x30363D);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// 40 x 80: a ring with a gate on the right; linkspots at (20, 5) and (20, 75), rope points
// (20, 12) and (20, 68).
void Carabiner(cairo_t* cr)
{
    RoundedRect(cr, 6, 4, 28, 72, 14);
    Rgb(cr, 0xE07820);
    cairo_set_line_width(cr, 6.0);
    cairo_stroke(cr);
    cairo_move_to(cr, 34, 24);
    cairo_line_to(cr, 34, 58);
    Rgb(cr, 0xC8CCD2);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    cairo_move_to(cr, 34, 24);
    cairo_line_to(cr, 34, 58);
    Rgb(cr, 0x5A6068);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// 60 x 84: side plates with a wheel; linkspot at the top hole (30, 8), rope points on both sides
// of the wheel (8, 56) and (52, 56).
void Pulley(cairo_t* cr)
{
    cairo_move_to(cr, 30, 2);
    cairo_curve_to(cr, 44, 2, 50, 18, 54, 34);
    cairo_arc(cr, 30, 56, 24, -0.4, kPi + 0.4);
    cairo_curve_to(cr, 10, 18, 16, 2, 30, 2);
    cairo_close_path(cr);
    FillStroke(cr, 0x2E6FB8, 0x173A63, 2.0);
    cairo_new_path(cr);
    cairo_arc(cr, 30, 10, 5, 0, 2 * kPi);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Ring(cr, 30, 10, 5, 0x173A63, 1.5);
    cairo_new_path(cr);
    cairo_arc(cr, 30, 56, 19, 0, 2 * kPi);
    FillStroke(cr, 0xD9DDE2, 0x59616B, 2.0);
    Ring(cr, 30, 56, 13, 0x9AA2AC, 2.0);
    cairo_new_path(cr);
    cairo_arc(cr, 30, 56, 4, 0, 2 * kPi);
    FillStroke(cr, 0x59616B, 0x30363D, 1.0);
}

// 80 x 74: a crate with a lifting ring; linkspot at (40, 4).
void Load(cairo_t* cr)
{
    Ring(cr, 40, 10, 7, 0x5A6068, 3.0);
    cairo_move_to(cr, 40, 17);
    cairo_line_to(cr, 14, 26);
    cairo_move_to(cr, 40, 17);
    cairo_line_to(cr, 66, 26);
    Rgb(cr, 0x5A6068);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_rectangle(cr, 6, 26, 68, 44);
    FillStroke(cr, 0xB7854A, 0x5E4020, 2.0);
    for (int i = 0; i < 3; ++i)
    {
        cairo_move_to(cr, 6, 37 + 11 * i);
        cairo_line_to(cr, 74, 37 + 11 * i);
    }
    Rgb(cr, 0x8A6236);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_move_to(cr, 6, 26);
    cairo_line_to(cr, 74, 70);
    cairo_move_to(cr, 74, 26);
    cairo_line_to(cr, 6, 70);
    Rgb(cr, 0x5E4020);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
}

// 56 x 116: a person in a harness; linkspot at the harness ring (28, 50).
void Person(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_arc(cr, 28, 14, 10, 0, 2 * kPi);
    FillStroke(cr, 0xE8B890, 0x7A5030, 1.5);
    cairo_new_path(cr);
    cairo_arc(cr, 28, 11, 11, kPi, 2 * kPi);
    Rgb(cr, 0xD03020);
    cairo_fill(cr);
    RoundedRect(cr, 16, 26, 24, 40, 6);
    FillStroke(cr, 0x3C7D3C, 0x1E4A1E, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 18, 30);
    cairo_line_to(cr, 6, 58);
    cairo_move_to(cr, 38, 30);
    cairo_line_to(cr, 50, 58);
    Rgb(cr, 0x3C7D3C);
    cairo_set_line_width(cr, 7.0);
    cairo_stroke(cr);
    cairo_move_to(cr, 22, 66);
    cairo_line_to(cr, 18, 110);
    cairo_move_to(cr, 34, 66);
    cairo_line_to(cr, 38, 110);
    Rgb(cr, 0x2C3E66);
    cairo_set_line_width(cr, 9.0);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, 16, 56);
    cairo_line_to(cr, 40, 56);
    cairo_move_to(cr, 17, 62);
    cairo_line_to(cr, 24, 72);
    cairo_move_to(cr, 39, 62);
    cairo_line_to(cr, 32, 72);
    Rgb(cr, 0xF0C020);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    Ring(cr, 28, 52, 4, 0x5A6068, 2.5);
}

// 50 x 92: a descender plate with its rope channel; linkspot at the top hole (25, 8), rope
// points (25, 22) and (25, 80).
void Descender(cairo_t* cr)
{
    RoundedRect(cr, 5, 2, 40, 88, 16);
    FillStroke(cr, 0x3A3F46, 0x15181C, 2.0);
    cairo_new_path(cr);
    cairo_arc(cr, 25, 10, 5, 0, 2 * kPi);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Ring(cr, 25, 10, 5, 0xA0A8B2, 1.5);
    cairo_new_path(cr);
    cairo_arc(cr, 25, 42, 10, 0, 2 * kPi);
    FillStroke(cr, 0xC8CCD2, 0x5A6068, 1.5);
    cairo_new_path(cr);
    cairo_arc(cr, 25, 66, 7, 0, 2 * kPi);
    FillStroke(cr, 0xC8CCD2, 0x5A6068, 1.5);
    cairo_move_to(cr, 38, 50);
    cairo_line_to(cr, 47, 82);
    Rgb(cr, 0xD03020);
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
}

// 44 x 84: a rope grab, its cam on the left of the rope channel; linkspot at the top hole
// (30, 8), rope points (14, 4) and (14, 80).
void RopeGrab(cairo_t* cr)
{
    RoundedRect(cr, 20, 2, 22, 80, 8);
    FillStroke(cr, 0xF2C21B, 0x7A5E00, 2.0);
    cairo_new_path(cr);
    cairo_arc(cr, 30, 10, 5, 0, 2 * kPi);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Ring(cr, 30, 10, 5, 0x7A5E00, 1.5);
    cairo_move_to(cr, 22, 36);
    cairo_line_to(cr, 6, 44);
    cairo_line_to(cr, 8, 60);
    cairo_line_to(cr, 22, 56);
    cairo_close_path(cr);
    FillStroke(cr, 0x8C949E, 0x3A3F46, 1.5);
    for (int i = 0; i < 4; ++i)
    {
        cairo_move_to(cr, 7, 46 + 4 * i);
        cairo_line_to(cr, 11, 46 + 4 * i);
    }
    Rgb(cr, 0x3A3F46);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 30, 46, 3, 0, 2 * kPi);
    FillStroke(cr, 0x5A6068, 0x3A3F46, 1.0);
}

// 70 x 60: a hand winch that takes the end of a rope at its drum; rope point (35, 30).
void Puller(cairo_t* cr)
{
    RoundedRect(cr, 4, 14, 62, 32, 6);
    FillStroke(cr, 0x8B1E1E, 0x4A0E0E, 2.0);
    cairo_new_path(cr);
    cairo_arc(cr, 35, 30, 12, 0, 2 * kPi);
    FillStroke(cr, 0xC8CCD2, 0x5A6068, 2.0);
    Ring(cr, 35, 30, 6, 0x8C949E, 3.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 35, 30);
    cairo_line_to(cr, 58, 6);
    Rgb(cr, 0x30363D);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 60, 5, 4, 0, 2 * kPi);
    FillStroke(cr, 0x20242A, 0x101214, 1.0);
    cairo_move_to(cr, 10, 52);
    cairo_line_to(cr, 60, 52);
    Rgb(cr, 0x4A0E0E);
    cairo_set_line_width(cr, 6.0);
    cairo_stroke(cr);
}

// 40 x 60: a figure-eight loop tied in the end of a rope; rope point (20, 4), the loop's
// linkspot at (20, 54).
void Knot(cairo_t* cr)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 20, 2);
    cairo_curve_to(cr, 20, 12, 32, 14, 30, 22);
    cairo_curve_to(cr, 28, 30, 12, 26, 10, 34);
    cairo_curve_to(cr, 8, 40, 16, 44, 20, 44);
    cairo_curve_to(cr, 24, 44, 32, 40, 30, 34);
    cairo_curve_to(cr, 28, 26, 12, 30, 10, 22);
    cairo_curve_to(cr, 8, 14, 20, 12, 20, 8);
    Rgb(cr, 0x1F6B2E);
    cairo_set_line_width(cr, 6.0);
    cairo_stroke_preserve(cr);
    Rgb(cr, 0x3FA34D);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 20, 50, 6, 0, 2 * kPi);
    Rgb(cr, 0x1F6B2E);
    cairo_set_line_width(cr, 5.0);
    cairo_stroke_preserve(cr);
    Rgb(cr, 0x3FA34D);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

const std::map<wxString, Picture> kPictures = {
    {"anchor", {60, 70, &Anchor}},       {"carabiner", {40, 80, &Carabiner}}, {"pulley", {60, 84, &Pulley}},
    {"load", {80, 74, &Load}},           {"person", {56, 116, &Person}},      {"descender", {50, 92, &Descender}},
    {"ropegrab", {44, 84, &RopeGrab}},   {"puller", {70, 60, &Puller}},
    {"knot", {40, 60, &Knot}},
};

}

int RunDrawGear(const Args& args) { return DrawPictureToPng(kPictures, args); }

}
