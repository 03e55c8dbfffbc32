#pragma once
// The view's record of the current left-button interaction: what is being dragged, where the
// drag began, how the dragged item is anchored to the mouse, and the multi-selection frame.
// Items are named by index or through the document's recently selected item, never by pointer.
#include "platform/Types.h"
#include "rendering/Box.h"

#include <wx/string.h>

class CTool;

enum enumDraggingState
{
    DRAGGING_NONE = 0,
    DRAGGING_NEW_TOOL = 1,
    DRAGGING_GEAR = 2,
    DRAGGING_SIZER = 3,
    DRAGGING_ROTATOR = 4,
    DRAGGING_MULTIROTATOR = 5,
    DRAGGING_BENDER = 6,
    DRAGGING_SELECT_BOX = 7,
    DRAGGING_WORKSPACE = 8,
    DRAGGING_ZOOM_BOX_ARMED = 9,
    DRAGGING_ZOOM_BOX = 10,
};

// The cursors the drag states show: the program's cursor resources, the system arrow, or none
// (the cursor stays as it is).
enum : int
{
    CURSOR_UNCHANGED = -1,
    CURSOR_SYSTEM_ARROW = 0,
    CURSOR_BENDER = 3053,
    CURSOR_MOVE = 3083,
    CURSOR_MOVE_LINKED = 3084,
    CURSOR_DROP_NEW = 3085,
    CURSOR_SELECT_BOX = 3092,
    CURSOR_PAN = 3093,
    CURSOR_ZOOM_BOX = 3476,
};

class CMouseActivity
{
public:
    CMouseActivity();

    // Every place that enters a state resets first; the copy origin and the multi-selection
    // frames survive.
    void Reset();
    // The state equals s1 (0 included) or any of the others that is not 0.
    bool IsDraggingState(int s1, int s2 = 0, int s3 = 0, int s4 = 0, int s5 = 0, int s6 = 0) const;
    void SetDragStart(const CBox& box, CPoint ptItem, CPoint ptMouse);
    // Records a broken invariant; changes nothing.
    void AssertValid() const;
    // The cursor and the message-bar hint for iState, the current state during a drag or the
    // state a click would start while hovering, with the item under the mouse (or null). The
    // view shows m_iCursor and m_sMessage.
    void SetCursorAndMessage(int iState, const CTool* pToolUnderMouse);

    bool m_bDragAfterMenu = false;
    int m_iBender = -1;
    int m_iHandle = 0;
    CBox m_oSelectBox;
    int m_iDragToY = 0;
    int m_iDragToX = 0;
    CPoint m_ptDragStart;
    CBox m_oDragStartBox;
    CPoint m_ptAnchor;
    CPoint m_ptCopyOrigin{-1, -1};   // workspace units
    CBox m_oMultiSelBox;
    CBox m_oMultiSelStartBox;
    double m_dMultiSelAngle = -1.0;
    int m_iMultiSelHandle = 0;
    bool m_bMoved = false;   // the mouse moved since the drag started
    int m_enumDraggingState = DRAGGING_NONE;

    // What SetCursorAndMessage chose last: a cursor resource (or the system arrow) and the hint,
    // empty for none. Reset leaves them.
    int m_iCursor = CURSOR_SYSTEM_ARROW;
    wxString m_sMessage;
};
