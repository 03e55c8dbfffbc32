// The steps of a drag that follow the mouse: moving the selection (with the Shift constraint and
// the grid), sizing, rotating, turning a multi-selection, bending a rope, the select and zoom
// boxes and panning; and the hover feedback while nothing is dragged.
#include "view/ToskerView.h"

#include "foundation/AppServices.h"
#include "foundation/FrameOptions.h"
#include "items/FrameRequests.h"
#include "items/ItemChanges.h"
#include "view/KeyStates.h"
#include "document/ToskerDoc.h"
#include "foundation/DebugLog.h"
#include "foundation/FailureReport.h"
#include "foundation/Stopwatch.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/HoseDot.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "items/ScopedValue.h"
#include "items/Tool.h"
#include "rendering/Geometry.h"
#include "view/ViewCursors.h"
#include "view/ViewDragSupport.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// Snapping puts positions on a 10-unit grid (the drawn grid has a line every 20).
constexpr double kSnapStep = 10.0;
// Panning stops the stored scroll positions here.
constexpr int kMaxPanPosition = 2700;
// A selection may leave the visible area by this share of its own width or height.
constexpr double kVisibleOverhang = 0.75;
// Rotation steps with the Shift constraint.
constexpr double kRotationStep = 15.0;
// The Properties pane follows a drag at most this often (milliseconds).
constexpr std::uint64_t kPaneFollowMs = 250;

// One zero per item, in document order, so entry i belongs to the item at index i of GetTools(). A
// null document gives an empty list, which lets MoveSelectedTools build its marks before it checks
// the document.
std::vector<int> ZeroMarks(const CToskerDoc* pDoc) { return std::vector<int>(pDoc ? pDoc->GetToolCount() : 0, 0); }

// Caps the upper side only: negative values pass through, and the lower bound of a move is kept by
// ClampSelectionMove.
double CapToWorkspace(double d) { return std::min<double>(d, WORKSPACE_SIZE); }

using viewdrag::FindRopeSlot;
using viewdrag::ReportNull;
}

// Runs once per pointer move. With a drag in progress it hands the point to the one step method
// that fits the dragging state; otherwise it hit-tests and gives hover feedback. The state is
// asked again after each stage that may change it, because leaving the client area or losing the
// selected item can end the drag before the switch is reached.
void CToskerView::OnMouseMove(unsigned nFlags, CPoint point)
{
    const CFrameOptions* pOptions = GetFrameOptions();
    if (ReportNull(pOptions, "m_pFrame is null.") || !m_pDoc)
        return;
    // Filled only when the event brings its own key states. It is declared at method level so that
    // it outlives the whole step, including the step methods that ask for Shift, Ctrl and Alt.
    std::optional<CEventKeyStates> eventKeys;
    if (nFlags & MK_KEYS_GIVEN)
        eventKeys.emplace((nFlags & MK_SHIFT) != 0, (nFlags & MK_CONTROL) != 0, (nFlags & MK_ALT) != 0);
    // The step looks items up by ID many times over (the repair below at every item's every link).
    const CItemDocument::CIdIndexScope idIndex(*m_pDoc);
    CMouseActivity& ma = m_oMouseActivity;
    // Connections to items that are gone are repaired before anything is drawn: at each move of
    // the pointer, but within a drag at its first step and again only once the document gained
    // or lost an item (its steps move items, which leaves every connection's items in place).
    // The drop repairs before it links.
    const bool bDragging = !ma.IsDraggingState(DRAGGING_NONE);
    if (!bDragging || !m_bDragRepaired || m_uRepairedTurnover != m_pDoc->GetItemTurnover())
    {
        m_pDoc->DeleteInvalidConnectionsAndIDs();
        // Read after the repair, so that items the repair itself removes don't count as a change
        // and cause another repair at the next step.
        m_uRepairedTurnover = m_pDoc->GetItemTurnover();
    }
    // A move without a drag clears this, which makes the first step of the next drag repair again.
    m_bDragRepaired = bDragging;

    CRect client;
    GetClientRect(&client);
    // These drags stop at the edge of the client area. Gear and bender drags are not in the list
    // and carry on outside it; MouseMoveDraggingGear clamps its point to the workspace rectangle
    // instead.
    if (!client.PtInRect(point) &&
        (ma.IsDraggingState(DRAGGING_SIZER, DRAGGING_ROTATOR, DRAGGING_MULTIROTATOR, DRAGGING_SELECT_BOX,
                            DRAGGING_WORKSPACE, DRAGGING_ZOOM_BOX)))
        EndDragging(true);

    // Only ever set to true here: once the new item has been over the workspace, moving it back
    // out doesn't undo this.
    if (ma.IsDraggingState(DRAGGING_NEW_TOOL) && client.PtInRect(point) && GetWorkspaceClientRect().PtInRect(point))
        m_bNewToolReachedWorkspace = true;

    if (!ma.IsDraggingState(DRAGGING_NONE))
    {
        CTool* pRecent = m_pDoc->m_pToolRecentlySelected;
        // Kept from before the step, since the step may end or change the drag. The check after
        // the switch needs to know what kind of drag this step began as.
        const int iState = ma.m_enumDraggingState;
        // These five states act on the recently selected item, so without one there is nothing to
        // drag. The switch below reads the state afresh and therefore sees the reset one.
        if (!pRecent && ma.IsDraggingState(DRAGGING_NEW_TOOL, DRAGGING_GEAR, DRAGGING_SIZER, DRAGGING_ROTATOR,
                                           DRAGGING_BENDER))
        {
            GetDebugLog().WriteLine(wxString::Format("Clearing dragging state (it was %d)", iState));
            ma.Reset();
        }
        ShowCursorAndMessage(ma.m_enumDraggingState, pRecent);
        // The count is only compared with zero, so it may stop early. It is taken before the step,
        // like iState, to describe the selection the step started with.
        const bool bForceGearSelected = m_pDoc->GetSelectedCount({.bStopAtTwo = true, .bForceRelevantOnly = true}) > 0;
        // What the step moves asks for its paint once the step is over (InvalidateDragStep).
        const CScopedValue<bool> inStep(&m_bInDragStep, true);
        m_bDragStepMoved = false;
        switch (ma.m_enumDraggingState)
        {
        case DRAGGING_ZOOM_BOX_ARMED: ShowCursorAndMessage(ma.m_enumDraggingState, pRecent); break;
        case DRAGGING_SELECT_BOX:
        case DRAGGING_ZOOM_BOX: MouseMoveDraggingSelectBox(nFlags, point); break;
        case DRAGGING_MULTIROTATOR: MouseMoveDraggingMultirotator(nFlags, point); break;
        case DRAGGING_BENDER:
            // The check is what makes the cast to CRope valid. If the selected item is no rope, or
            // there is none, the bender drag is ended instead of being retried at each move.
            if (pRecent && pRecent->IsRope())
                MouseMoveDraggingBender(static_cast<CRope*>(pRecent), point);
            else
            {
                const wxString s = wxString::Format(
                    "Dragging a bender, but the tool isn't a rope (it's a \"%s\"). Ending dragging.",
                    pRecent ? pRecent->GetName(false) : wxString());
                PostMsg(false, s, s, POSTMSG_BETA, "", true);
                EndDraggingBender();
            }
            break;
        case DRAGGING_WORKSPACE: MouseMoveDraggingWorkspace(nFlags, point); break;
        case DRAGGING_SIZER:
            // PostMsg is given the condition that ought to hold and returns true when it doesn't,
            // so the return is taken when the selection isn't a single item. The same pattern
            // guards other steps below.
            if (PostMsg(m_pDoc->IsOneSelected(), "Dragging sizer without a single selection",
                        "Dragging sizer without a single selection", POSTMSG_BETA, "", true))
                return;
            MouseMoveDraggingSizer(pRecent, point);
            break;
        case DRAGGING_ROTATOR:
            if (!m_pDoc->IsOneSelected())
                PostAssertion("ASSERT() failed.");
            MouseMoveDraggingRotator(pRecent, point);
            break;
        case DRAGGING_NEW_TOOL:
        case DRAGGING_GEAR:
            // A pointer still on its starting point is no drag yet. Returning here keeps a plain
            // press from setting m_bMoved, starting a rope drag or marking the document as
            // modified.
            if (point == ma.m_ptDragStart)
                return;
            MouseMoveDraggingGear(pRecent, point);
            break;
        default: break;
        }
        // Calculated forces no longer hold once force-relevant gear has been moved, sized or
        // turned. The range test relies on the order of the dragging states in their enumeration:
        // a new state placed between these two is included without further change.
        if (iState >= DRAGGING_NEW_TOOL && iState <= DRAGGING_MULTIROTATOR && bForceGearSelected &&
            m_pDoc->m_bForcesCalculated)
        {
            m_pDoc->m_bForcesCalculated = false;
            Invalidate();
        }
        // Cleared by hand because inStep lives until the end of this block, while
        // InvalidateDragStep is meant to run with the step already over.
        m_bInDragStep = false;
        InvalidateDragStep();
    }
    else
    {
        // Only the hover feedback asks what lies under the pointer: a drag step never does.
        bool bAmbiguous = false;
        const int iHit = HitTest(point, -1, false, nullptr, true, &bAmbiguous, nullptr);
        HoverFeedback(point, iHit, bAmbiguous);
    }

    if (pOptions->m_bShowDebugStatusbar)
    {
        wxString s = wxString::Format("Client=%d,%d, virtual=%0.1f,%0.1f.", point.x, point.y,
                                      m_oScaling.GetVirtualDoubleFromClient_X(point.x),
                                      m_oScaling.GetVirtualDoubleFromClient_Y(point.y));
        if (const CTool* pRecent = m_pDoc->m_pToolRecentlySelected)
        {
            // The number shown is the item's index in document order. For an item not in the list
            // it would equal the item count, as find then returns the end.
            const auto it = std::find(m_pDoc->GetTools().begin(), m_pDoc->GetTools().end(), pRecent);
            s += wxString::Format(" Last selected tool was %s (#%d)", pRecent->GetName(false),
                                  static_cast<int>(it - m_pDoc->GetTools().begin()));
            if (pRecent->m_ptPosition.m_dX < 0 || pRecent->m_ptPosition.m_dY < 0)
                s += " SCALED LESS THAN ZERO!";
        }
        GetFrameRequests().SetStatusBarText(s, true, false, wxString(), false);
    }
}

// Picks the cursor and hint for an idle pointer. The first case that matches returns, so the order
// is the priority: Space for panning, the multi-selection's rotator, benders, lock icons, the
// handles of a single selection, overlapping items, Ctrl over empty space, empty space, and last a
// plain item. Moving a case changes what wins where two of them overlap. iHit may be negative or
// HIT_MULTI_ROTATOR, so pTool can be null in the cases above the last.
void CToskerView::HoverFeedback(CPoint point, int iHit, bool bAmbiguous)
{
    const CFrameOptions* pOptions = GetFrameOptions();
    CTool* pTool = iHit >= 0 ? m_pDoc->GetTool(iHit) : nullptr;
    const bool bBenders = pOptions && pOptions->m_bShowRopeBenders;
    if (IsSpaceKeyDown() && !IsCtrlKeyDown())
    {
        ShowCursorAndMessage(DRAGGING_WORKSPACE, nullptr);
        return;
    }
    if (iHit == HIT_MULTI_ROTATOR)
    {
        // The hit test only told that the pointer is on the rotator of the multi-selection; the
        // handle itself has to be found again to choose the cursor.
        const int iHandle =
            CTool::HitTestHandles(&m_oMouseActivity.m_oMultiSelBox, point, {.bRotate = true, .bStick = true});
        SetHandleCursor(m_oMouseActivity.m_oMultiSelBox, point, iHandle);
        ShowCursorAndMessage(DRAGGING_MULTIROTATOR, nullptr);
        return;
    }
    if (pTool && pTool->IsRope() && bBenders && static_cast<CRope*>(pTool)->HitTestBender(point) >= 0)
    {
        ShowCursorAndMessage(DRAGGING_BENDER, pTool);
        return;
    }
    if (const int iLocked = HitTestLockIcons(point); iLocked >= 0)
    {
        ShowCursor(CURSOR_UNLOCK);
        ShowHint(wxString::Format("Click to unlock this %s.", m_pDoc->GetTool(iLocked)->GetShortName(false)));
        return;
    }
    // Handles count only while exactly one item is selected, the same condition the sizer and
    // rotator steps demand. Ropes are left out, as they are shaped by benders.
    if (pTool && pTool->m_bSelected && m_pDoc->IsOneSelected() && !pTool->IsRope())
    {
        if (const int iHandle = pTool->GetHandleAtPoint(point); iHandle != 0)
        {
            CBox box;
            pTool->GetRotatedBox(&box, {.bClient = true});
            SetHandleCursor(box, point, iHandle);
            if (IsSizingHandle(iHandle))
                ShowCursorAndMessage(DRAGGING_SIZER, pTool);
            else if (IsRotator(iHandle))
                ShowCursorAndMessage(DRAGGING_ROTATOR, pTool);
            else
                PostMsg(false, "Unhandled else", "", POSTMSG_BETA, "", false);
            return;
        }
    }
    if (bAmbiguous)
    {
        ShowCursor(CURSOR_ITEM_MENU);
        ShowHint("Click to display the gear selection menu.");
        return;
    }
    if (!pTool && IsCtrlKeyDown())
    {
        ShowCursorAndMessage(DRAGGING_WORKSPACE, nullptr);
        return;
    }
    if (!pTool)
    {
        ShowCursor(CURSOR_SYSTEM_ARROW);
        if (m_pDoc->IsEmpty())
        {
            ShowHint("Drag gear from a gear pane, choose gear from the Gear toolbar (above), or type a few letters of "
                     "an item's name.");
            return;
        }
        int nHoses = 0;
        int nRopes = 0;
        // Counts the unlocked hoses and round ropes only, to word the hint after what can be bent.
        // Two hoses and one rope give "hoses/rope"; a single hose alone gives "hose".
        for (const CTool* p : m_pDoc->GetTools())
            if (p->IsRope() && !p->m_bLocked && (p->IsHose() || p->IsRoundRope()))
                ++(p->IsHose() ? nHoses : nRopes);
        if (bBenders && nHoses + nRopes > 0)
        {
            wxString sKinds;
            if (nHoses > 0)
                sKinds = nHoses == 1 ? "hose" : "hoses";
            if (nHoses > 0 && nRopes > 0)
                sKinds += "/";
            if (nRopes > 0)
                sKinds += nRopes == 1 ? "rope" : "ropes";
            ShowHint(wxString::Format("Drag the blue \"benders\" to curve the %s. Press Ctrl+B to hide the benders.",
                                      sKinds));
        }
        else
            ShowHint("Click and drag to select gear. Right-click on anything for a menu. Press Space and click to "
                     "drag the entire workspace.");
        return;
    }
    ShowCursor(pTool->IsCtrlDragOfLinkedGear() ? CURSOR_HOVER_LINKED : CURSOR_HOVER);
    ShowHint(pTool->GetStatusBarTip());
    DisplayDataTip(pTool, point);
}

// Moves the selection so that pTool ends up under the pointer. The target is first worked out in
// client pixels in m_iDragToX and m_iDragToY, then turned into a workspace position, and the
// difference to pTool's present position is what MoveSelectedTools applies to everything selected.
// Because each step measures from where the item is now, a step cut short by clamping is caught up
// by the next one.
void CToskerView::MouseMoveDraggingGear(CTool* pTool, CPoint point)
{
    CMouseActivity& ma = m_oMouseActivity;
    if (!ma.IsDraggingState(DRAGGING_NEW_TOOL, DRAGGING_GEAR))
        PostAssertion("ASSERT() failed.");
    if (ReportNull(pTool, "pTool is null."))
        return;
    const CRect ws = GetWorkspaceClientRect();
    // std::clamp needs an upper bound that isn't below the lower one. The inner max keeps that
    // true when the workspace rectangle is empty or inverted.
    point.x = std::clamp(point.x, ws.left, std::max(ws.left, ws.right));
    point.y = std::clamp(point.y, ws.top, std::max(ws.top, ws.bottom));

    const CFrameOptions* pOptions = GetFrameOptions();
    // Shift takes precedence over the grid: a constrained move is not snapped.
    if (IsShiftKeyDown())
        ConstrainToolDragging(pTool, point);
    else
    {
        if (pOptions && pOptions->m_bSnapToGrid && pOptions->m_bShowGrid)
            point = SnapToGrid(pTool, point);
        // The anchor is the distance in pixels from the pointer to the item's position, so the
        // item keeps its place under the pointer instead of jumping to it.
        ma.m_iDragToX = point.x + ma.m_ptAnchor.x;
        ma.m_iDragToY = point.y + ma.m_ptAnchor.y;
    }

    // Done once per drag. Dragging an existing rope goes on with whatever item
    // StartDraggingExistingRope returns, which replaces pTool for the rest of this step. If it
    // returns null the step ends with m_bMoved still false.
    if (!ma.m_bMoved)
    {
        if (ma.IsDraggingState(DRAGGING_GEAR) && pTool->IsRope())
        {
            pTool = StartDraggingExistingRope(static_cast<CRope*>(pTool), point);
            if (!pTool)
                return;
        }
        else
        {
            Invalidate();
            m_pDoc->SetModifiedFlag(true);
        }
        ma.m_bMoved = true;
    }

    const double z = m_oScaling.m_dZoomScaling;
    // Client pixels to workspace units: add the scrolled offset in pixels, then divide by the
    // zoom. With an offset of 100, a zoom of 2 and a target at pixel 50 this is (200 + 50) / 2 =
    // 125.
    const double tx = CapToWorkspace((static_cast<int>(m_oScaling.m_iScrolledOffset_X * z) + ma.m_iDragToX) / z);
    const double ty = CapToWorkspace((static_cast<int>(m_oScaling.m_iScrolledOffset_Y * z) + ma.m_iDragToY) / z);
    double dx = tx - pTool->m_ptPosition.m_dX;
    double dy = ty - pTool->m_ptPosition.m_dY;
    // False means nothing was moved, either because no item was marked or because clamping left no
    // distance. The ropes and the pane then need no update.
    if (!MoveSelectedTools(&dx, &dy))
        return;
    // Ropes attached to the item hold connection points derived from its position, so they are
    // recalculated after the move, not before.
    for (int i = 0; i < pTool->GetRopeCount(false); ++i)
        if (CRope* pRope = pTool->GetRope(i))
            pRope->CalculateConnectionPoints();
    pTool->m_bHidden = false;
    const CTool* pRope = pTool->GetRopeOrDotsRope();
    if (pRope && !pRope->IsHose())
        RefreshPropertiesPaneInDrag();
}

// Limits how often the pane is rebuilt during a drag. If it was last shown at tick 1000, a step at
// 1100 only sets m_bPropertiesPaneDue, and a step at 1250 refreshes and clears it. The flag thus
// records that the pane lags behind when the drag's last step came too early. With no drag in
// progress the refresh happens at once.
void CToskerView::RefreshPropertiesPaneInDrag()
{
    const CFrameOptions* pOptions = GetFrameOptions();
    if (!pOptions)
        return;
    const std::uint64_t ullNow = GetStopwatchTick();
    if (m_oMouseActivity.IsDraggingState(DRAGGING_NONE) || ullNow - m_ullPropertiesPaneShownAt >= kPaneFollowMs)
    {
        m_ullPropertiesPaneShownAt = ullNow;
        m_bPropertiesPaneDue = false;
        GetFrameRequests().RefreshPropertiesPane();
    }
    else
        m_bPropertiesPaneDue = true;
}

// Works out the target of a Shift drag in m_iDragToX and m_iDragToY. The end dot of a rope,
// selected alone, is lined up with its neighbour on the rope so that the last stretch runs level
// or upright. Other items are held to the horizontal or vertical line through the drag's start.
// For a rope itself the target is left as it was.
void CToskerView::ConstrainToolDragging(CTool* pTool, CPoint point)
{
    CMouseActivity& ma = m_oMouseActivity;
    if (ReportNull(pTool, "pTool is null.") || pTool->IsRope())
        return;
    if (pTool->IsRopeDot() && m_pDoc->IsOneSelected())
    {
        CRope* pRope = pTool->GetRope(0);
        if (ReportNull(pRope, "pRope is null."))
            return;
        const int iSlot = FindRopeSlot(pRope, pTool->m_lID);
        if (PostMsg(iSlot >= 0, "iDotsDocIndex is out of range (0-MAX_TOOLS_ON_ROPE - 1).",
                    "iDotsDocIndex is out of range (0-MAX_TOOLS_ON_ROPE - 1).", POSTMSG_BETA, "", true))
            return;
        // Only an end dot with a neighbour has a stretch to straighten. A dot in the middle, or
        // one alone on its rope, follows the pointer without the anchor. The test for two items
        // also keeps the index m_iToolsOnRope - 2 below from going negative.
        if (!static_cast<CRopeDot*>(pTool)->IsOnEndOfRope() || pRope->m_iToolsOnRope < 2)
        {
            ma.m_iDragToX = point.x;
            ma.m_iDragToY = point.y;
            return;
        }
        // The neighbour's connection point facing this dot: the way in at slot 1 when the dot is
        // first, otherwise the way out at the slot before the last. With four items on the rope
        // and the dot in slot 3, that is slot 2.
        const GPoint& near = iSlot == 0 ? pRope->m_aRopeConnection[1].m_gsIn.m_gStart
                                        : pRope->m_aRopeConnection[pRope->m_iToolsOnRope - 2].m_gsOut.m_gStart;
        const int nx = CToskerMath::RoundToInt(near.m_dX);
        const int ny = CToskerMath::RoundToInt(near.m_dY);
        const GPoint& own = pRope->m_aRopeConnection[iSlot].m_gsOut.m_gStart;
        const CPoint at = m_oScaling.GetClientPointFromVirtual(pTool->m_ptPosition);
        // The axis on which the pointer is nearer to the neighbour is the one that gets aligned; a
        // tie aligns the height. What must line up is the rope's point on the dot, not the dot's
        // position, so the distance between them is taken off. With the neighbour at x 200, the
        // dot's rope point at 130 and the dot at 120, the target is 200 - 10 = 190.
        if (std::abs(point.x - nx) < std::abs(ny - point.y))
        {
            ma.m_iDragToX = CToskerMath::RoundToInt(nx - (own.m_dX - at.x));
            ma.m_iDragToY = point.y;
        }
        else
        {
            ma.m_iDragToX = point.x;
            ma.m_iDragToY = CToskerMath::RoundToInt(ny - (own.m_dY - at.y));
        }
        return;
    }
    const CPoint start = ma.m_ptDragStart;
    CPoint to = point;
    // The longer way from the start wins. From (100, 100) to (130, 110) the move is mostly
    // sideways, so y goes back to 100 and the target is (130, 100) plus the anchor.
    if (std::abs(point.x - start.x) < std::abs(point.y - start.y))
        to.x = start.x;
    else
        to.y = start.y;
    ma.m_iDragToX = to.x + ma.m_ptAnchor.x;
    ma.m_iDragToY = to.y + ma.m_ptAnchor.y;
}

// Returns the pointer position that would put the item, not the pointer, on the grid. Rounding is
// done in workspace units so that the grid stays the same at each zoom and scroll position. With
// zoom 2, no scrolling, anchor -5 and pointer 52, the item would be at 23.5; that rounds to 20, or
// pixel 40, and 45 is returned. The caller adds the anchor again and arrives at 40.
CPoint CToskerView::SnapToGrid(CTool* pTool, CPoint point)
{
    const CFrameOptions* pOptions = GetFrameOptions();
    if (!pOptions || !pOptions->m_bSnapToGrid || !pOptions->m_bShowGrid)
        PostAssertion("ASSERT() failed.");
    // Dots between the ends of a rope are not snapped.
    if (pTool && pTool->IsRopeDot() && !static_cast<CRopeDot*>(pTool)->IsOnEndOfRope())
        return point;
    const CMouseActivity& ma = m_oMouseActivity;
    const double z = m_oScaling.m_dZoomScaling;
    const double sx = m_oScaling.m_iScrolledOffset_X;
    const double sy = m_oScaling.m_iScrolledOffset_Y;
    double gx = CapToWorkspace((static_cast<int>(sx * z) + ma.m_ptAnchor.x + point.x) / z);
    double gy = CapToWorkspace((static_cast<int>(sy * z) + ma.m_ptAnchor.y + point.y) / z);
    gx = CToskerMath::Round(gx, kSnapStep);
    gy = CToskerMath::Round(gy, kSnapStep);
    const int x = CToskerMath::RoundToInt(z * (gx - sx));
    const int y = CToskerMath::RoundToInt(gy * z - sy * z);
    return CPoint(x - ma.m_ptAnchor.x, y - ma.m_ptAnchor.y);
}

// Sizes the single selected item by handle 1 to 8. DragSizer does the work; this method adds the
// delayed pane refresh, the repaint and the modified flag.
void CToskerView::MouseMoveDraggingSizer(CTool* pTool, CPoint point)
{
    CMouseActivity& ma = m_oMouseActivity;
    if (!ma.IsDraggingState(DRAGGING_SIZER) || ma.m_iHandle < 1 || ma.m_iHandle > 8 || !m_pDoc->IsOneSelected())
        PostAssertion("ASSERT() failed.");
    if (ReportNull(pTool, "pTool is null."))
        return;
    {
        // The pane follows the size at its own pace (RefreshPropertiesPaneInDrag), not at each step.
        CItemChangeBatch batch;
        batch.LeavePropertiesPaneToCaller();
        pTool->DragSizer(ma.m_iHandle, point);
    }
    RefreshPropertiesPaneInDrag();
    // Taken again after the sizing, so the stored box matches the item's new bounds in client
    // pixels.
    pTool->GetRotatedBox(&ma.m_oDragStartBox, {.bClient = true, .bBoundingRect = true});
    Invalidate();
    m_pDoc->SetModifiedFlag(true);
}

void CToskerView::MouseMoveDraggingRotator(CTool* pTool, CPoint point)
{
    CMouseActivity& ma = m_oMouseActivity;
    if (!ma.IsDraggingState(DRAGGING_ROTATOR) || !IsRotator(ma.m_iHandle))
        PostAssertion("ASSERT() failed.");
    if (ReportNull(pTool, "pTool is null."))
        return;
    {
        // As the sizer's steps: the pane follows the angle at its own pace.
        CItemChangeBatch batch;
        batch.LeavePropertiesPaneToCaller();
        pTool->DragRotator(ma.m_iHandle, point);
    }
    RefreshPropertiesPaneInDrag();
    m_pDoc->SetModifiedFlag(true);
    Invalidate();
    pTool->GetRotatedBox(&ma.m_oDragStartBox, {.bClient = true, .bBoundingRect = true});
}

// Turns the whole selection about its common centre. The box and the items are turned from where
// they stood at the start of the drag by the full angle, never by the change since the last step,
// so rounding to pixels and whole degrees doesn't add up over a long drag.
void CToskerView::MouseMoveDraggingMultirotator(unsigned nFlags, CPoint point)
{
    CMouseActivity& ma = m_oMouseActivity;
    if (!ma.IsDraggingState(DRAGGING_MULTIROTATOR))
        PostAssertion("ASSERT() failed.");
    if (PostMsg(m_pDoc->IsMultipleSelected(false), "Multiple rotator dragged with without multiple selection",
                "Multiple rotator dragged with without multiple selection", POSTMSG_BETA, "", true))
        return;
    if (!(nFlags & MK_LBUTTON))
        EndDragging(false);

    const CPoint centre = ma.m_oMultiSelStartBox.GetCenter();
    // The angle reached so far, read back from the box's left edge (corner 1 to corner 4) and
    // rounded to a whole degree.
    const double dCurrent = CToskerMath::Round(
        NormalizeAngle(GetAngleBetweenPoints(ma.m_oMultiSelBox.m_pt1, ma.m_oMultiSelBox.m_pt4) + 270) - 90, 1.0);
    double dAngle = dCurrent;
    if (IsRotator(ma.m_iMultiSelHandle))
    {
        SetHandleCursor(ma.m_oMultiSelBox, point, ma.m_iMultiSelHandle);
        // The pointer's angle less the handle's angle is how far the handle still has to turn;
        // added to the present angle it gives the new total. With the handle at 50, the pointer at
        // 63 and a present angle of 20 the total is 33, which becomes 30 when steps of 15 apply.
        const double h = GetAngleBetweenPoints(centre, ma.m_oMultiSelBox.GetPointFromHandle(ma.m_iMultiSelHandle));
        const double m = GetAngleBetweenPoints(centre, point);
        const CFrameOptions* pOptions = GetFrameOptions();
        const bool bReverse = pOptions && pOptions->m_bReverseShiftKeyDuringRotation;
        // The comparison works as an exclusive or: normally Shift asks for the coarse steps, and
        // with the option set they apply while Shift is up.
        const double dStep = IsShiftKeyDown() != bReverse ? kRotationStep : 1.0;
        dAngle = CToskerMath::Round(
            NormalizeAngle(CToskerMath::Round(NormalizeAngle(m - h + dCurrent), dStep)), 1.0);
    }
    // As angles are rounded, many small moves end on the same one. Nothing is turned or repainted
    // for them.
    if (dAngle == ma.m_dMultiSelAngle)
        return;
    ma.m_dMultiSelAngle = dAngle;
    CBox& box = ma.m_oMultiSelBox;
    const CBox& start = ma.m_oMultiSelStartBox;
    box.m_pt1 = RotatePoint(start.m_pt1, centre, dAngle);
    box.m_pt2 = RotatePoint(start.m_pt2, centre, dAngle);
    box.m_pt3 = RotatePoint(start.m_pt3, centre, dAngle);
    box.m_pt4 = RotatePoint(start.m_pt4, centre, dAngle);
    const CRect r = box.GetBoundingRect();
    // The items are turned about the middle of the turned box's bounding rectangle, rounded to a
    // pixel, and not about the starting centre directly.
    const CPoint newCentre(CToskerMath::RoundToInt((r.left + r.right) / 2.0),
                           CToskerMath::RoundToInt((r.top + r.bottom) / 2.0));
    // Goes over a copy of the list, so the loop stays valid should turning an item alter the
    // document's own list.
    for (CTool* p : std::vector<CTool*>(m_pDoc->GetTools()))
        if (p->m_bSelected)
            RotateMultiSelTool(p, newCentre, dAngle);
    RefreshPropertiesPaneInDrag();
    m_pDoc->SetModifiedFlag(true);
    Invalidate();
}

// Turns one item as part of a rigid group. It is put back to its saved position and rotation, and
// the place its corner 1 would take when carried round ptCenter is noted. The item is then given
// its new rotation and shifted until its corner 1 lies there. This relies on m_ptSavedPosition and
// m_iSavedRotation holding the state at the start of the drag. Items that can't rotate are left
// untouched.
void CToskerView::RotateMultiSelTool(CTool* pTool, CPoint ptCenter, double dAngle)
{
    if (ReportNull(pTool, "pTool is null."))
        return;
    // The rotation left by the previous step, read before the saved one is put back. The benders
    // need it below.
    const int iBefore = pTool->m_iRotation;
    if (!pTool->CanRotate())
        return;
    pTool->m_ptPosition.Set(pTool->m_ptSavedPosition.m_dX, pTool->m_ptSavedPosition.m_dY);
    itemchanges::Quietly([&] { pTool->SetRotation(pTool->m_iSavedRotation); });
    CBox box;
    pTool->GetRotatedBox(&box, {.bClient = true});
    const CPoint target = RotatePoint(box.m_pt1, ptCenter, dAngle);
    itemchanges::Quietly(
        [&] { pTool->SetRotation(CToskerMath::RoundToInt(NormalizeAngle(pTool->m_iSavedRotation + dAngle))); });
    pTool->GetRotatedBox(&box, {.bClient = true});
    CBox bounding;
    pTool->GetRotatedBox(&bounding, {.bClient = true, .bBoundingRect = true});
    const CRect r = bounding.GetBoundingRect();
    // The position is set from the top left of the bounding rectangle, moved by what corner 1 is
    // off its target. With the rectangle's left at 260, corner 1 at 280 and the target at 300, x
    // becomes 280.
    const CPoint at(r.left + target.x - box.m_pt1.x, r.top + target.y - box.m_pt1.y);
    pTool->m_ptPosition.Set(m_oScaling.GetVirtualDoubleFromClient_X(at.x), m_oScaling.GetVirtualDoubleFromClient_Y(at.y));
    // Benders aren't put back to a saved state, so they get only the change since the last step:
    // from 30 to 45 degrees they turn by 15, not by the full angle.
    pTool->RotateRopeBenders(pTool->m_iRotation - iBefore);
    if (pTool->IsHoseDot())
        static_cast<CHoseDot*>(pTool)->MatchBenderRotationToHoseEnd();
}

// Puts the bender at the pointer plus the anchor, in client pixels. With Shift held MatchBender
// runs afterwards, as it has to work from the bender's new place; Alt selects its variant.
void CToskerView::MouseMoveDraggingBender(CRope* pRope, CPoint point)
{
    const CMouseActivity& ma = m_oMouseActivity;
    if (!ma.IsDraggingState(DRAGGING_BENDER))
        PostAssertion("ASSERT() failed.");
    if (ReportNull(pRope, "pRope is null."))
        return;
    if (ma.m_iBender < 0)
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    if (GPoint* pBender = pRope->GetBenderPoint(ma.m_iBender))
        pBender->Set(point.x + ma.m_ptAnchor.x, point.y + ma.m_ptAnchor.y);
    if (IsShiftKeyDown())
        pRope->MatchBender(ma.m_iBender, IsAltKeyDown());
    InvalidateMove();
    m_pDoc->SetModifiedFlag(true);
}

void CToskerView::MouseMoveDraggingSelectBox(unsigned nFlags, CPoint point)
{
    CMouseActivity& ma = m_oMouseActivity;
    if (!ma.IsDraggingState(DRAGGING_SELECT_BOX, DRAGGING_ZOOM_BOX))
        PostAssertion("ASSERT() failed.");
    // The button may have been let go where this view didn't see it, so a move without it ends the
    // box.
    if (!(nFlags & MK_LBUTTON))
    {
        EndDragging(true);
        return;
    }
    CRect r(ma.m_ptAnchor, point);
    r.NormalizeRect();
    // A box without width or height isn't stored; the last proper one stays in place.
    if (r.Width() == 0 || r.Height() == 0)
        return;
    // Corners run clockwise from the top left.
    ma.m_oSelectBox.m_pt1 = CPoint(r.left, r.top);
    ma.m_oSelectBox.m_pt2 = CPoint(r.right, r.top);
    ma.m_oSelectBox.m_pt3 = CPoint(r.right, r.bottom);
    ma.m_oSelectBox.m_pt4 = CPoint(r.left, r.bottom);
    // Only the band moved: the items are drawn as they were.
    InvalidateOverlay();
    m_pDoc->SetModifiedFlag(true);
}

// Pans by changing the stored scroll position, then lets the scroll bars follow. A move without
// the left button ends the panning.
void CToskerView::MouseMoveDraggingWorkspace(unsigned nFlags, CPoint point)
{
    CMouseActivity& ma = m_oMouseActivity;
    if (!ma.IsDraggingState(DRAGGING_WORKSPACE))
        PostAssertion("ASSERT() failed.");
    if (nFlags & MK_LBUTTON)
    {
        const double z = m_pDoc->m_iZoomPercent / 100.0;
        // The stored position never leaves the workspace on either side.
        const auto pan = [z](int iPosition, int iFrom, int iTo) {
            // Dragging right shows what lies further left, so the position goes down. Pixels are
            // divided by the zoom: from position 100, a drag from 300 to 340 at 200% gives 100 -
            // 20 = 80.
            return std::clamp(iPosition + static_cast<int>((iFrom - iTo) / z), 0, kMaxPanPosition);
        };
        m_pDoc->m_iScrollPositionX = pan(m_pDoc->m_iScrollPositionX, ma.m_ptAnchor.x, point.x);
        m_pDoc->m_iScrollPositionY = pan(m_pDoc->m_iScrollPositionY, ma.m_ptAnchor.y, point.y);
        // The anchor moves along, so the next step adds only its own distance.
        ma.m_ptAnchor = point;
        UpdateScrollBars();
    }
    else
        ma.Reset();
    Invalidate();
    m_pDoc->SetModifiedFlag(true);
}

// Moves each marked item by the same distance, after ClampSelectionMove has shortened that
// distance in place and filled the marks. Callers read the result through pdx and pdy. Returns
// false, with nothing moved, when no item is marked or no distance is left.
bool CToskerView::MoveSelectedTools(double* pdx, double* pdy)
{
    std::vector<int> marks = ZeroMarks(m_pDoc);
    if (!m_pDoc || !ClampSelectionMove(pdx, pdy, &marks))
        return false;
    // Shared by the Unlink calls of this step, unlike the marks, which say what is to be moved.
    CTool::ToolMarks visited = ZeroMarks(m_pDoc);
    // A copy keeps index i in step with marks[i] while links are being cut and positions set.
    const std::vector<CTool*> items(m_pDoc->GetTools());
    for (std::size_t i = 0; i < items.size() && i < marks.size(); ++i)
    {
        if (!marks[i])
            continue;
        CTool* p = items[i];
        p->Unlink(0, {.bOnlyLocked = true}, &visited);
        // A locked item stays where it is. Its links are cut so that the rest of the selection can
        // move away from it.
        if (p->m_bLocked)
        {
            p->Unlink(0, {}, &visited);
            continue;
        }
        SetToolPosition(p, p->m_ptPosition.m_dX + *pdx, p->m_ptPosition.m_dY + *pdy);
    }
    if (m_pDoc->m_bForcesCalculated && m_pDoc->GetSelectedCount({.bStopAtTwo = true, .bForceRelevantOnly = true}) > 0)
    {
        m_pDoc->m_bForcesCalculated = false;
        RefreshPropertiesPaneInDrag();
    }
    else
        m_pDoc->SetModifiedFlag(true);
    InvalidateMove();
    return true;
}

// Finds the extent of what is to move and limits the distance so that the selection can't be
// dragged out of sight. With Ctrl held, linked items are included, both in the marks and in the
// extent, since they move along.
bool CToskerView::ClampSelectionMove(double* pdx, double* pdy, std::vector<int>* pMarks)
{
    CRect r;
    const ExtentOptions extent{.bWorkspaceUnits = true, .bSelectedOnly = true, .bIncludeLinked = IsCtrlKeyDown()};
    if (!m_pDoc->GetRectExtremes(&r, extent, pMarks))
        return false;
    bool bAny = false;
    for (int m : *pMarks)
        bAny = bAny || m != 0;
    if (!bAny)
        return false;
    CRect client;
    GetClientRect(&client);
    const double z = m_oScaling.m_dZoomScaling;
    const int bx = static_cast<int>(m_oScaling.m_iScrolledOffset_X * z);
    const int by = static_cast<int>(m_oScaling.m_iScrolledOffset_Y * z);
    // The visible area in workspace units, to match the extent asked for above.
    const double left = CapToWorkspace(bx / z);
    const double right = CapToWorkspace((bx + client.Width()) / z);
    const double top = CapToWorkspace(by / z);
    const double bottom = CapToWorkspace((by + client.Height()) / z);
    // Example for a move left: visible edge 200, width 100, so the selection may go to 200 - 75 =
    // 125. If it starts at 150, a move of -60 becomes -25. If it is already at 100, past the
    // limit, the outer min gives 0: it stays put and isn't pushed back against the pointer's
    // direction. Moves right mirror this, with the workspace size as the final limit.
    const auto clamp = [](double d, double lo, double hi, double extent, double from, double to) {
        if (d < 0)
            return std::min(0.0, std::max(d, std::max(0.0, lo - kVisibleOverhang * extent) - from));
        if (d > 0)
            return std::max(0.0, std::min(d, std::min<double>(WORKSPACE_SIZE, hi + kVisibleOverhang * extent) - to));
        return d;
    };
    *pdx = clamp(*pdx, left, right, r.Width(), r.left, r.right);
    *pdy = clamp(*pdy, top, bottom, r.Height(), r.top, r.bottom);
    // A move blocked on one axis still goes ahead along the other.
    return *pdx != 0 || *pdy != 0;
}

// Places one item and cuts links the move breaks. Ropes are skipped, as they follow the items they
// connect; the exception is a new rope still being dragged in, which has a position of its own.
void CToskerView::SetToolPosition(CTool* pTool, double x, double y)
{
    if (pTool->IsRope() &&
        !(m_oMouseActivity.IsDraggingState(DRAGGING_NEW_TOOL) && pTool == m_pDoc->m_pToolRecentlySelected))
        return;
    pTool->m_ptPosition.Offset(x - pTool->m_ptPosition.m_dX, y - pTool->m_ptPosition.m_dY);
    const double z = m_pDoc->m_iZoomPercent / 100.0;
    CBox box;
    pTool->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
    // Only the size of this rectangle is used. It is in client pixels, hence the division by the
    // zoom below: a height of 80 at 200% puts the item 40 units above the workspace's lower edge.
    const CRect r = box.GetBoundingRect();
    if (pTool->m_ptPosition.m_dY >= WORKSPACE_SIZE)
    {
        const wxString s = wxString::Format("Invalid Y (%0.2f, %0.2f). Tool is %s.", x, y, pTool->GetName(false));
        PostMsg(false, s, s, POSTMSG_BETA, "", false);
        pTool->m_ptPosition.Set(pTool->m_ptPosition.m_dX, WORKSPACE_SIZE - static_cast<int>(r.Height() / z));
    }
    if (pTool->m_ptPosition.m_dX >= WORKSPACE_SIZE)
    {
        const wxString s = wxString::Format("Invalid X (%0.2f, %0.2f. Tool is %s.", x, y, pTool->GetName(false));
        PostMsg(false, s, s, POSTMSG_BETA, "", false);
        pTool->m_ptPosition.Set(WORKSPACE_SIZE - static_cast<int>(r.Width() / z), pTool->m_ptPosition.m_dY);
    }
    // With Ctrl held, linked items are moved together, so their links stay. Without it the item
    // leaves its unselected neighbours behind, and the links to them are cut, while those within
    // the selection are kept.
    if (IsCtrlKeyDown())
        return;
    if (pTool->m_oLinkspots.GetLinkCount() > 0)
    {
        CTool::ToolMarks marks = ZeroMarks(m_pDoc);
        pTool->Unlink(0, {.bSkipSelected = true}, &marks);
    }
}
