#pragma once
// How the workspace window reads its input events: the scroll code of each scroll-bar event,
// and what a turn of the wheel asks of the view.
#include "platform/Types.h"

#include <wx/event.h>

// The view's scroll code (SB_*) for a scroll-bar event type; -1 for any other event.
int GetScrollCodeFromEventType(wxEventType type);

// One wheel event as the view takes it.
struct CWheelAction
{
    enum Kind
    {
        ZOOM,            // Ctrl held: a zoom step about the point
        SCROLL,          // a vertical turn: scrolls up and down, or sideways with Shift
        SCROLL_SIDEWAYS, // the horizontal wheel (tilt)
    };
    Kind kind = SCROLL;
    int iDelta = 0;   // 120 a notch, positive away from the user (or to the right)
    bool bShift = false;
};
CWheelAction GetWheelAction(int iRotation, bool bHorizontalAxis, bool bCtrl, bool bShift);
