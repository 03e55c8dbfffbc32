// CGraphics: text drawn and measured with Pango.
#include "rendering/Graphics.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "rendering/GraphicsHelpers.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace {

// Font sizes are enlarged by this factor on the way to the layout, in pixels.
constexpr double FONT_SIZE_FACTOR = 1.35;
// Larger sizes would overflow the layout's fixed-point units.
constexpr double MAX_FONT_SIZE = 10000;

// Metrics free of hinting and the display's settings, so that a text measures the same on every
// target and in every test.
PangoLayout* CreateLayout(cairo_t* cr)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoContext* context = pango_layout_get_context(layout);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 96);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_layout_context_changed(layout);
    return layout;
}

// The text with the white space at the end of every line taken away: widths leave it out.
wxString WithoutTrailingSpace(const wxString& sText)
{
    wxString out;
    wxString line;
    for (wxUniChar c : sText)
    {
        if (c == '\n')
        {
            out += line.Strip(wxString::trailing) + "\n";
            line.clear();
        }
        else
            line += c;
    }
    return out + line.Strip(wxString::trailing);
}

}

void CGraphics::DrawTextG(const wxString& sText, CPoint pt, double dFontSize, int enumWeight, double dAngle,
                          COLORREF cr, int iAlignment, int* piWidth, int* piHeight, bool bMeasureOnly,
                          const wxString& sFontFamily)
{
    if (piWidth)
        *piWidth = 0;
    if (piHeight)
        *piHeight = 0;
    if (sText.empty())
        return;
    if (PostMsg(dFontSize >= 1, "Invalid font size.", "", 2, "", false))
        dFontSize = 5;
    dFontSize = std::min(dFontSize, MAX_FONT_SIZE);
    PangoAlignment alignment = PANGO_ALIGN_LEFT;
    switch (iAlignment)
    {
    case ALIGNMENT_LEFT: break;
    case ALIGNMENT_CENTER: alignment = PANGO_ALIGN_CENTER; break;
    case ALIGNMENT_RIGHT: alignment = PANGO_ALIGN_RIGHT; break;
    default:
        PostMsg(false, "Unhandled case (enumAlignment)", "", 2, "", false);
        iAlignment = ALIGNMENT_LEFT;
        break;
    }
    PangoWeight weight = PANGO_WEIGHT_NORMAL;
    switch (enumWeight)
    {
    case FONT_WEIGHT_NORMAL: break;
    case FONT_WEIGHT_BOLD: weight = PANGO_WEIGHT_BOLD; break;
    case FONT_WEIGHT_EXTRA_BOLD: weight = PANGO_WEIGHT_ULTRABOLD; break;
    default: PostMsg(false, "Unhandled case (enumFontWeight)", "", 2, "", false); break;
    }

    dAngle = kvdraw::UsableAngle(dAngle);
    const bool bDraw = !(bMeasureOnly && (piWidth || piHeight));
    cairo_t* target = DrawingContext();
    // Measuring needs no drawing: without one the layer's own context serves.
    cairo_t* c = target ? target : ScratchContext();
    cairo_save(c);
    SetBaseTransform(c);
    if (dAngle != 0)
    {
        cairo_translate(c, pt.x, pt.y);
        cairo_rotate(c, DegreesToRadians(dAngle));
        cairo_translate(c, -pt.x, -pt.y);
    }

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, sFontFamily.utf8_str());
    pango_font_description_set_weight(desc, weight);
    pango_font_description_set_style(desc, PANGO_STYLE_NORMAL);
    pango_font_description_set_stretch(desc, PANGO_STRETCH_NORMAL);
    pango_font_description_set_absolute_size(desc, dFontSize * FONT_SIZE_FACTOR * PANGO_SCALE);

    PangoLayout* layout = CreateLayout(c);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_alignment(layout, alignment);
    pango_layout_set_width(layout, -1);   // one line per "\n", never wrapped
    const wxScopedCharBuffer utf8 = sText.utf8_str();
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);

    if (piWidth || piHeight)
    {
        double dWidth = static_cast<double>(logical.width) / PANGO_SCALE;
        const wxString trimmed = WithoutTrailingSpace(sText);
        if (trimmed != sText)
        {
            PangoLayout* measure = CreateLayout(c);
            pango_layout_set_font_description(measure, desc);
            const wxScopedCharBuffer t = trimmed.utf8_str();
            pango_layout_set_text(measure, t.data(), static_cast<int>(t.length()));
            PangoRectangle r;
            pango_layout_get_extents(measure, nullptr, &r);
            dWidth = static_cast<double>(r.width) / PANGO_SCALE;
            g_object_unref(measure);
        }
        if (piWidth)
            *piWidth = CToskerMath::RoundToInt(dWidth);
        if (piHeight)
            *piHeight = CToskerMath::RoundToInt(static_cast<double>(logical.height) / PANGO_SCALE);
    }

    if (bDraw && target)
    {
        // The anchor's box is one unit wide: left text starts at x, centred text centres on
        // x + 0.5, right text ends at x + 1; the top of the first line is at y.
        const double w = static_cast<double>(logical.width) / PANGO_SCALE;
        double left = pt.x;
        if (iAlignment == ALIGNMENT_CENTER)
            left = pt.x + 0.5 - w / 2;
        else if (iAlignment == ALIGNMENT_RIGHT)
            left = pt.x + 1.0 - w;
        kvdraw::SetSourceColour(c, cr, 1.0);
        cairo_move_to(c, left - static_cast<double>(logical.x) / PANGO_SCALE,
                      pt.y - static_cast<double>(logical.y) / PANGO_SCALE);
        pango_cairo_show_layout(c, layout);
    }
    g_object_unref(layout);
    pango_font_description_free(desc);
    cairo_restore(c);
}
