#include "rendering/GraphicsStroke.h"

void CStrokeStyle::Apply(cairo_t* cr, double dWidth) const
{
    cairo_set_line_width(cr, dWidth);
    cairo_set_line_cap(cr, m_cap);
    cairo_set_line_join(cr, m_join);
    cairo_set_miter_limit(cr, m_dMiterLimit);
    // A pattern of zero lengths would put the context in error: a line without width has none.
    if (m_enumDash == LINE_STYLE_SOLID || !(dWidth > 0))
    {
        cairo_set_dash(cr, nullptr, 0, 0);
        return;
    }
    if (m_enumDash == LINE_STYLE_DOTTED)
    {
        const double dots[2] = {0, 2 * dWidth};
        cairo_set_dash(cr, dots, 2, m_dDashOffset * dWidth);
    }
    else
    {
        const double dashes[2] = {2 * dWidth, 2 * dWidth};
        cairo_set_dash(cr, dashes, 2, m_dDashOffset * dWidth);
    }
}
