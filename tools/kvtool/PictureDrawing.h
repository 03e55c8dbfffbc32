#pragma once
// What the gear-picture commands (drawgear, drawgearset) share: colours and outlines on cairo,
// and drawing one named picture into a PNG file.
#include "KvTool.h"

#include <cairo.h>

#include <map>

namespace kvtool {

constexpr double kPi = 3.14159265358979323846;

// Sets the source to the colour 0xRRGGBB.
void Rgb(cairo_t* cr, int rgb, double a = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path with fill and outlines it in line.
void FillStroke(cairo_t* cr, int fill, int line, double width);

struct Picture
{
    int w;
    int h;
    void (*draw)(cairo_t*);
};

// args: NAME OUT.png; 2 for wrong arguments, 1 for an unknown name or a failed write.
int DrawPictureToPng(const std::map<wxString, Picture>& pictures, const Args& args);

} // namespace kvtool
