#pragma once
// Small helpers shared by the drawing layer and the image-file functions: extension tests, the
// drawing checks that only record, and COLORREF colours on a cairo context.
#include "foundation/FailureReport.h"
#include "platform/Types.h"

#include <cairo.h>
#include <wx/filename.h>
#include <wx/string.h>

#include <cmath>
#include <initializer_list>

namespace kvdraw {

// The extension without its dot, in lower case; empty when the name has none.
inline wxString LowerExtension(const wxString& sFilename)
{
    return wxFileName(sFilename).GetExt().Lower();
}

inline bool IsExtensionOneOf(const wxString& sFilename, std::initializer_list<const char*> exts)
{
    const wxString ext = LowerExtension(sFilename);
    if (ext.empty())
        return false;
    for (const char* e : exts)
        if (ext == e)
            return true;
    return false;
}

// A turn of the transform by a value that is not a number would put the whole context in error,
// and with it the rest of the window's paint: such angles count as no turn.
inline double UsableAngle(double dAngle) { return std::isfinite(dAngle) ? dAngle : 0.0; }

// Containment tests flatten curves to within this many drawing units.
constexpr double HIT_TOLERANCE = 0.25;

// Outline and fill checks that record and let the drawing go on: something must show, and an
// opacity lies within 0..1.
inline void CheckOutlineAndFill(int iOutlineWidth, double dFillOpacity)
{
    if (iOutlineWidth == 0 && dFillOpacity == 0)
        PostAssertion("ASSERT() failed.");
    if (!(dFillOpacity >= 0 && dFillOpacity <= 1))
        PostAssertion("ASSERT() failed.");
}

inline void SetSourceColour(cairo_t* cr, COLORREF colour, double dOpacity)
{
    cairo_set_source_rgba(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0,
                          GetBValue(colour) / 255.0, dOpacity);
}

}
