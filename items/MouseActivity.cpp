/*
 * Keeps the state of one mouse drag and chooses the cursor and hint that go with it. The fields
 * depend on each other: the dragging state decides which of the bender, handle, drag-to and anchor
 * values may be set, and AssertValid spells out those pairings. A new drag therefore starts from
 * Reset, and the state and its matching fields must agree before SetCursorAndMessage runs, since
 * that checks them first. SetCursorAndMessage leaves the drag fields alone and writes only the
 * cursor and the message.
 */
#include "items/MouseActivity.h"

#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "items/ItemDocument.h"
#include "items/RopeServices.h"
#include "items/Tool.h"

CMouseActivity::CMouseActivity() { Reset(); }

void CMouseActivity::Reset()
{
    m_enumDraggingState = DRAGGING_NONE;
    // -1 and not 0, because 0 is a valid index during a bender drag.
    m_iBender = -1;
    m_iHandle = 0;
    m_bDragAfterMenu = false;
    m_bMoved = false;
    m_iMultiSelHandle = 0;
    m_iDragToX = 0;
    m_iDragToY = 0;
    m_dMultiSelAngle = -1.0;
    m_ptDragStart = CPoint();
    m_ptAnchor = CPoint();
    m_oDragStartBox = CBox();
    m_oSelectBox = CBox();
}

bool CMouseActivity::IsDraggingState(int s1, int s2, int s3, int s4, int s5, int s6) const
{
    const int s = m_enumDraggingState;
    // A 0 in s2 to s6 means the argument is unused, so DRAGGING_NONE can be tested only as s1. In
    // state 0, (DRAGGING_SIZER, DRAGGING_NONE) gives false and (DRAGGING_NONE, DRAGGING_SIZER)
    // gives true.
    return s == s1 || (s2 != 0 && s == s2) || (s3 != 0 && s == s3) || (s4 != 0 && s == s4) ||
           (s5 != 0 && s == s5) || (s6 != 0 && s == s6);
}

void CMouseActivity::SetDragStart(const CBox& box, CPoint ptItem, CPoint ptMouse)
{
    m_ptDragStart = ptMouse;
    // The offset from mouse to item: an item at (100, 80) grabbed at (110, 95) gives (-10, -15),
    // and adding that to a later mouse point gives the item's new place. AssertValid accepts a
    // non-zero anchor only outside DRAGGING_NONE.
    m_ptAnchor = CPoint(ptItem.x - ptMouse.x, ptItem.y - ptMouse.y);
    m_oDragStartBox = box;
}

void CMouseActivity::AssertValid() const
{
    const int s = m_enumDraggingState;
    // The bender index and the handle must suit the state exactly, so a leftover from an earlier
    // drag fails here. The drag-to and multi-selection tests are one-way: those values may still
    // be empty in the states that allow them.
    const bool bValid = (s == DRAGGING_BENDER ? m_iBender >= 0 : m_iBender == -1) &&
                        (s == DRAGGING_SIZER     ? IsSizingHandle(m_iHandle)
                         : s == DRAGGING_ROTATOR ? IsRotator(m_iHandle)
                                                 : m_iHandle == HANDLE_NONE) &&
                        (s == DRAGGING_NEW_TOOL || s == DRAGGING_GEAR || (m_iDragToX == 0 && m_iDragToY == 0)) &&
                        (s == DRAGGING_MULTIROTATOR || m_iMultiSelHandle == HANDLE_NONE) &&
                        (s != DRAGGING_NONE || m_ptAnchor == CPoint());
    if (!bValid)
        PostAssertion("ASSERT() failed.");
}

namespace {
// Degrees. It only fills in the hint texts below, so changing it does not change how rotation
// itself steps.
constexpr int kRotationStep = 15;
}

void CMouseActivity::SetCursorAndMessage(int iState, const CTool* pToolUnderMouse)
{
    AssertValid();
    const wxString sName = pToolUnderMouse ? pToolUnderMouse->GetShortName(false) : wxString();
    // Hovering passes a state that differs from the current one: with DRAGGING_NONE current and
    // DRAGGING_SIZER passed, the hint says "Click and drag"; once the sizer drag is on, it says
    // "Drag".
    const bool bDragging = iState == m_enumDraggingState && m_enumDraggingState != DRAGGING_NONE;
    const wxString sVerb = bDragging ? "Drag" : "Click and drag";
    const CFrameOptions* pOptions = GetFrameOptions();
    const bool bReverseShift = pOptions && pOptions->m_bReverseShiftKeyDuringRotation;

    // Cases that set no cursor, such as the sizer and the rotators, leave m_iCursor at the last
    // one chosen.
    int iCursor = CURSOR_UNCHANGED;
    wxString sText;
    switch (iState)
    {
    case DRAGGING_NONE:
        iCursor = CURSOR_SYSTEM_ARROW;
        break;
    case DRAGGING_NEW_TOOL:
        iCursor = CURSOR_DROP_NEW;
        sText = wxString::Format("Drag the %s onto the workspace", sName);
        break;
    case DRAGGING_GEAR:
    {
        // Returning here keeps the previous cursor and message, unlike the other cases, which all
        // reach the assignments at the end.
        if (PostMsg(pToolUnderMouse != nullptr, "pToolUnderMouse is null.", "pToolUnderMouse is null.", POSTMSG_BETA,
                    "", true))
            return;
        iCursor = pToolUnderMouse->IsCtrlDragOfLinkedGear() ? CURSOR_MOVE_LINKED : CURSOR_MOVE;
        const CItemDocument* pDoc = pToolUnderMouse->m_pDoc;
        // The order matters: a multiple selection takes precedence over the item's own linkspots,
        // and those over its rope. An item without a document is worded as a single item.
        if (pDoc && pDoc->GetSelectedCount(true, false) > 1)
            sText = "Drag the selected items to a new location";
        else if (pToolUnderMouse->m_oLinkspots.GetUsedCount() != 0)
            sText = wxString::Format(
                "Drag the %s to a new location. Align the blue dots to connect the %s to other gear%s.", sName, sName,
                pToolUnderMouse->GetTypicalConnectors());
        else if (const CTool* pRope = pToolUnderMouse->GetRopeOrDotsRope())
            sText = wxString::Format("Drop this %s on other gear%s", pRope->GetShortName(false),
                                     pToolUnderMouse->GetTypicalConnectors());
        else
            sText = wxString::Format("Drag the %s to a new location", sName);
        break;
    }
    case DRAGGING_SIZER:
        sText = wxString::Format("%s to resize this %s", sVerb, sName);
        break;
    case DRAGGING_ROTATOR:
        // With the reversed option Shift frees the rotation instead of constraining it, so that
        // text names no step. The other text is a wide literal because of its degree sign.
        sText = bReverseShift ? wxString::Format("%s to rotate this %s. Press Shift while dragging to allow "
                                                 "unconstrained rotation.",
                                                 sVerb, sName)
                              : wxString::Format(L"%s to rotate this %s. Press Shift while dragging to constrain "
                                                 L"rotation to %d\u00B0 increments.",
                                                 sVerb, sName, kRotationStep);
        break;
    case DRAGGING_MULTIROTATOR:
        sText = wxString::Format(bReverseShift ? L"%s to rotate the selected items. Press Shift while dragging to "
                                                 L"unconstrain rotation to %d\u00B0 increments."
                                               : L"%s to rotate the selected items. Press Shift while dragging to "
                                                 L"constrain rotation to %d\u00B0 increments.",
                                 sVerb, kRotationStep);
        break;
    case DRAGGING_BENDER:
    {
        CTool* pRopeTool = pToolUnderMouse ? pToolUnderMouse->GetRopeOrDotsRope() : nullptr;
        const CRope* pRope = pRopeTool ? pRopeTool->AsRopeItem() : nullptr;
        // Without a rope there is nothing to bend: the cursor stays and the message becomes empty.
        if (!pRope)
            break;
        iCursor = CURSOR_BENDER;
        sText = wxString::Format("%s the bender to curve the %s.", sVerb, sName);
        const CRopeServices* pRopes = GetRopeServices();
        const int iPlaces = pRopes ? pRopes->GetToolsOnRope(pRope) : 0;
        // Leaves out the benders at both ends: with 3 places, 1 and 2 get the extra hint while 0
        // and 3 do not, and with 2 places or fewer none does. While hovering m_iBender is -1, so
        // the hint shows only during a drag.
        if (m_iBender >= 1 && m_iBender < 2 * iPlaces - 3)
            sText += "  Hold the Shift key pressed to synchronize the adjacent bender.";
        break;
    }
    case DRAGGING_SELECT_BOX:
        iCursor = CURSOR_SELECT_BOX;
        sText = "Drag the box to select gear";
        break;
    case DRAGGING_WORKSPACE:
        iCursor = CURSOR_PAN;
        // Compares the wording chosen above, so rewording "Drag" there would change this hint as
        // well.
        sText = sVerb == "Drag" ? "Drag the workspace." : "Click to drag the workspace.";
        break;
    case DRAGGING_ZOOM_BOX_ARMED:
        iCursor = CURSOR_ZOOM_BOX;
        sText = "Click and drag the mouse to select an area to enlarge";
        break;
    case DRAGGING_ZOOM_BOX:
        iCursor = CURSOR_ZOOM_BOX;
        sText = "Select the area to enlarge and release the mouse button";
        break;
    default:
        PostMsg(false, "Unhandled case (enumDraggingState)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "",
                true);
        break;
    }
    if (iCursor != CURSOR_UNCHANGED)
        m_iCursor = iCursor;
    // Assigned even when empty, so that the hint of an earlier state does not linger.
    m_sMessage = sText;
}
