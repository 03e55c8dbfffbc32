/*
 * Finds a picture by name, runs its draw function on a new transparent surface of the picture's
 * size and writes that as a PNG. The other functions are building blocks for such draw functions.
 * FillStroke uses up the current path, so each call needs a new one.
 */
#include "PictureDrawing.h"

#include <cstdio>

namespace kvtool {

void Rgb(cairo_t* cr, int rgb, double a)
{
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Keeps cairo from joining an earlier current point to the first arc with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void FillStroke(cairo_t* cr, int fill, int line, double width)
{
    Rgb(cr, fill);
    cairo_fill_preserve(cr);
    Rgb(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

int DrawPictureToPng(const std::map<wxString, Picture>& pictures, const Args& args)
{
    if (args.size() != 2)
        return 2;
    const auto it = pictures.find(args[0]);
    if (it == pictures.end())
    {
        std::fprintf(stderr, "kvtool: no picture named %s\n", args[0].utf8_str().data());
        return 1;
    }
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, it->second.w, it->second.h);
    cairo_t* cr = cairo_create(pSurface);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    it->second.draw(cr);
    cairo_destroy(cr);
    // Also reports a surface that could not be created, as cairo hands back the surface's own
    // error.
    const cairo_status_t status = cairo_surface_write_to_png(pSurface, args[1].utf8_str().data());
    cairo_surface_destroy(pSurface);
    return status == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

} // namespace kvtool
