#pragma once
// Where the window tests put a main frame: 1400 x 900 at the screen's top-left corner, cut to the
// screen where it is smaller (1366 x 768), so that the whole frame is on the screen.
#include <wx/display.h>
#include <wx/gdicmn.h>

namespace kvtest {

inline wxRect TestFrameRect()
{
    wxRect rc(0, 0, 1400, 900);
    if (wxDisplay::GetCount() > 0)
        rc.Intersect(wxDisplay(0u).GetClientArea());
    return rc;
}

}
