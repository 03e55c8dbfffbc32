/*
 * Translates wx scroll and wheel input into the view's terms with two functions that keep no
 * state; the window's event handlers call them and pass the results on.
 */
#include "view/wx/WorkspaceInput.h"

#include "view/ToskerView.h"

int GetScrollCodeFromEventType(wxEventType type)
{
    struct Entry
    {
        wxEventType type;
        int iCode;
    };
    // The thumb is followed while it moves; its release places it once more.
    const Entry table[] = {
        {wxEVT_SCROLLWIN_TOP, SB_TOP},
        {wxEVT_SCROLLWIN_BOTTOM, SB_BOTTOM},
        {wxEVT_SCROLLWIN_LINEUP, SB_LINEUP},
        {wxEVT_SCROLLWIN_LINEDOWN, SB_LINEDOWN},
        {wxEVT_SCROLLWIN_PAGEUP, SB_PAGEUP},
        {wxEVT_SCROLLWIN_PAGEDOWN, SB_PAGEDOWN},
        {wxEVT_SCROLLWIN_THUMBTRACK, SB_THUMBTRACK},
        {wxEVT_SCROLLWIN_THUMBRELEASE, SB_THUMBPOSITION},
    };
    for (const Entry& e : table)
        if (e.type == type)
            return e.iCode;
    return -1;
}

CWheelAction GetWheelAction(int iRotation, bool bHorizontalAxis, bool bCtrl, bool bShift)
{
    CWheelAction a;
    a.iDelta = iRotation;
    a.bShift = bShift;
    // The axis is tested before Ctrl, so a tilt with Ctrl held still scrolls sideways. A vertical
    // turn of -120 with Ctrl gives ZOOM with iDelta -120.
    if (bHorizontalAxis)
        a.kind = CWheelAction::SCROLL_SIDEWAYS;
    else if (bCtrl)
        a.kind = CWheelAction::ZOOM;
    else
        a.kind = CWheelAction::SCROLL;
    return a;
}
