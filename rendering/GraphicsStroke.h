#pragma once
// Line styles and the stroke styles the drawing layer makes from them.
#include <cairo.h>

enum enumLineStyle
{
    LINE_STYLE_SOLID = 0,
    LINE_STYLE_DOTTED = 1,
    LINE_STYLE_DASHED = 2,
};

// How a line is stroked. Dashes are measured in line widths, so a style looks the same at
// every width: a dot is a round cap alone, two widths apart; a dash is two widths long with two
// widths between.
struct CStrokeStyle
{
    cairo_line_cap_t m_cap = CAIRO_LINE_CAP_ROUND;
    cairo_line_join_t m_join = CAIRO_LINE_JOIN_MITER;
    double m_dMiterLimit = 10.0;
    enumLineStyle m_enumDash = LINE_STYLE_SOLID;
    double m_dDashOffset = 0;

    // Sets the width, caps, join and dashes on the context.
    void Apply(cairo_t* cr, double dWidth) const;
};
