// What a press of the left button acts on: the change of the selection and the start of the
// drag that follows, and the entries through which new items and other drags begin.
#include "view/ToskerView.h"

#include "foundation/FrameOptions.h"
#include "items/FrameRequests.h"
#include "view/KeyStates.h"
#include "document/DocOpsServices.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "view/ViewCursors.h"
#include "view/ViewDialogs.h"
#include "view/ViewFrameRequests.h"

namespace {
const char* const kMaximumItems =
    "The maximum number of items has been added to the workspace.\n\nAdditional items cannot be added.";
// A rope with more items than this cannot give a new tail.
constexpr int kMaxItemsBeforeNewTail = 38;

// One zero for each item now in the document, or an empty list without a document. The size fits
// only until items are added or removed, so the marks are made right before use.
std::vector<int> ZeroMarks(const CToskerDoc* pDoc)
{
    return std::vector<int>(pDoc ? pDoc->GetToolCount() : 0, 0);
}

// Cuts the links of one item, starting from fresh marks on each call.
void UnlinkAll(CTool* pTool, const CToskerDoc* pDoc)
{
    CTool::ToolMarks marks = ZeroMarks(pDoc);
    pTool->Unlink(0, {}, &marks);
}
}

// The checks run from the most general to the item under the mouse: panning with the space bar,
// then an armed zoom box, then the hit test. What was hit goes to PressOnItem.
void CToskerView::OnLButtonDown(unsigned /*nFlags*/, CPoint point)
{
    if (m_bAmbiguityMenuDisplayed || !m_pDoc)
        return;
    CMouseActivity& ma = m_oMouseActivity;
    // Space pans only when no drag is running and neither Alt nor Ctrl is held. Either source, the
    // key state or the view's own flag, is enough.
    if (ma.IsDraggingState(DRAGGING_NONE) && (IsSpaceKeyDown() || m_bSpaceDown) && !IsAltKeyDown() && !IsCtrlKeyDown())
    {
        StartDraggingWorkspace(point);
        return;
    }
    if (ma.IsDraggingState(DRAGGING_ZOOM_BOX_ARMED))
    {
        StartZoomBox(&point);
        return;
    }

    bool bMenuShown = false;
    const int iHit = HitTest(point, -1, true, &bMenuShown, true, nullptr, nullptr);
    CTool* pTool = iHit >= 0 ? m_pDoc->GetTool(iHit) : nullptr;
    // Ropes have no handles to ask for; 0 stands for none.
    const int iHandle = pTool && !pTool->IsRope() ? pTool->GetHandleAtPoint(point) : 0;
    // A rope that has followed the mouse since the menu is dropped by the release of this click,
    // so the press itself must start nothing new.
    if (ma.m_bDragAfterMenu)
        return;

    PressOnItem(pTool, iHit, iHandle, point, bMenuShown);
}

// Selection comes first, because it decides which item, if any, may be dragged: SelectOnPress can
// return another item than the one hit, or null. The drag starts from that answer, and cursor and
// panes follow once the state is settled.
void CToskerView::PressOnItem(CTool* pTool, int iHit, int iHandle, CPoint point, bool bMenuShown)
{
    CMouseActivity& ma = m_oMouseActivity;
    bool bRedraw = false;
    pTool = SelectOnPress(pTool, iHit, iHandle, point, &bRedraw);
    StartDraggingPressedItem(pTool, point);

    // The menu took the release: a rope goes on following the mouse until the next click, any
    // other item stays where it was.
    if (bMenuShown && pTool)
    {
        if (pTool->IsRope())
            ma.m_bDragAfterMenu = true;
        else
            EndDragging(true);
    }

    ShowCursorAndMessage(ma.m_enumDraggingState, pTool);
    if (bRedraw)
    {
        // The window is painted before the panes are refreshed, so the new selection shows at
        // once.
        UpdateWindowNow();
        GetFrameRequests().RefreshPropertiesPane();
        GetFrameRequests().UpdateSelectionPaneItems(0);
    }
}

// Returns the item that StartDraggingPressedItem may drag, or null if the press started something
// else or should drag nothing. The first matching case wins, so the order of the tests is the
// priority: group rotator, lock icon, blank workspace, rope, gear.
CTool* CToskerView::SelectOnPress(CTool* pTool, int iHit, int iHandle, CPoint point, bool* pbRedraw)
{
    CMouseActivity& ma = m_oMouseActivity;
    // Counted before anything below changes the selection; the Shift and handle cases depend on
    // the count as it was at the press.
    const int nSelected = m_pDoc->GetSelectedCount(true, false);
    if (iHit == HIT_MULTI_ROTATOR)
    {
        const int iRotator = CTool::HitTestHandles(&ma.m_oMultiSelBox, point, {.bRotate = true, .bStick = true});
        if (IsRotator(iRotator))
            StartDraggingMultiSelRotator(iRotator);
        // The group turn has already begun, and null keeps a drag of a single item from being
        // started over it.
        return nullptr;
    }
    // A lock icon wins over the item beneath the pointer. Its item is unlocked and becomes the
    // only one selected, and since it is no longer locked, the same press can go on to drag it.
    if (const int iLocked = HitTestLockIcons(point); iLocked >= 0)
    {
        pTool = m_pDoc->GetTool(iLocked);
        itemchanges::Quietly([&] { pTool->SetLocked(false); });
        m_pDoc->DeselectAllTools(false);
        itemchanges::Quietly([&] { pTool->SetSelected(true); });
        m_pDoc->SetModifiedFlag(true);
        *pbRedraw = true;
        return pTool;
    }
    if (!pTool)
    {
        PressOnBlankWorkspace(point, pbRedraw);
        return nullptr;
    }
    if (pTool->IsRope())
    {
        PressOnRope(static_cast<CRope*>(pTool), point);
        *pbRedraw = true;
        return pTool;
    }
    // After a rope, a press on gear replaces the selection even with Shift held, so the rope is
    // not joined with it.
    if (m_pDoc->m_pToolRecentlySelected && m_pDoc->m_pToolRecentlySelected->IsRope())
    {
        m_pDoc->DeselectAllTools(false);
        itemchanges::Quietly([&] { pTool->SetSelected(true); });
        *pbRedraw = true;
        return pTool;
    }
    if (!pTool->m_bSelected)
    {
        if (!ma.IsDraggingState(DRAGGING_NONE))
            EndDragging(false);
        // Shift adds the item to the selection; without it the item replaces what was selected.
        if (!IsShiftKeyDown())
            m_pDoc->DeselectAllTools(false);
        itemchanges::Quietly([&] { pTool->SetSelected(true); });
        *pbRedraw = true;
        return pTool;
    }
    if (nSelected > 1 && IsShiftKeyDown() && iHandle == 0)
    {
        // Shift takes the item out of the selection; nothing is dragged.
        itemchanges::Quietly([&] { pTool->SetSelected(false); });
        *pbRedraw = true;
        return nullptr;
    }
    // Handles act on a single selected item; with several selected, a press on a handle is an
    // ordinary press.
    if (nSelected == 1 && iHandle != 0 && PressOnHandle(pTool, iHandle, point))
        *pbRedraw = true;
    // A plain press on an item that is already selected leaves the selection whole, so several
    // items can be dragged together.
    return pTool;
}

// Ends a leftover drag, clears the selection, and then pans with Ctrl or opens a select box
// without it. A redraw is asked for only if something was in fact deselected.
void CToskerView::PressOnBlankWorkspace(CPoint point, bool* pbRedraw)
{
    if (!m_oMouseActivity.IsDraggingState(DRAGGING_NONE))
        EndDragging(false);
    if (m_pDoc->DeselectAllTools(false))
        *pbRedraw = true;
    if (IsCtrlKeyDown())
        StartDraggingWorkspace(point);
    else if (m_oMouseActivity.IsDraggingState(DRAGGING_NONE))
        StartSelectBox(point);
}

// Makes the rope the only selected item and, if a bender was hit while benders are shown, begins
// to bend it. Otherwise the state is left alone, and StartDraggingPressedItem may start an
// ordinary drag of the rope.
void CToskerView::PressOnRope(CRope* pRope, CPoint point)
{
    m_pDoc->DeselectAllTools(false);
    itemchanges::Quietly([&] { pRope->SetSelected(true); });
    const CFrameOptions* pOptions = GetFrameOptions();
    const int iBender = pOptions && pOptions->m_bShowRopeBenders ? pRope->HitTestBender(point) : -1;
    if (iBender < 0)
        return;
    CMouseActivity& ma = m_oMouseActivity;
    ma.Reset();
    ma.m_enumDraggingState = DRAGGING_BENDER;
    ma.m_iBender = iBender;
    const GPoint* pBender = pRope->GetBenderPoint(iBender);
    // The drag starts from the bender's own point, or from the press if the rope gives none.
    ma.SetDragStart(CBox(), pBender ? pBender->GetPoint() : point, point);
}

// Sizing and turning a single item both cut its links first; EndDraggingSizeOrRotateHandle makes
// them anew. With Ctrl on a rotating handle the linked gear turns as a group instead, if there is
// any. True is returned for the group turn alone, because it changed the selection.
bool CToskerView::PressOnHandle(CTool* pTool, int iHandle, CPoint point)
{
    CMouseActivity& ma = m_oMouseActivity;
    CBox box;
    pTool->GetRotatedBox(&box, {.bClient = true});
    SetHandleCursor(box, point, iHandle);
    bool bRedraw = false;
    if (IsSizingHandle(iHandle))
    {
        ma.Reset();
        ma.m_enumDraggingState = DRAGGING_SIZER;
        UnlinkAll(pTool, m_pDoc);
    }
    else if (IsCtrlKeyDown() && StartTurningLinkedGear(point))
        bRedraw = true;
    else
    {
        ma.Reset();
        ma.m_enumDraggingState = DRAGGING_ROTATOR;
        UnlinkAll(pTool, m_pDoc);
    }
    // A group turn keeps its handle in m_iMultiSelHandle, so m_iHandle is set for the single-item
    // drags only.
    if (!ma.IsDraggingState(DRAGGING_MULTIROTATOR))
        ma.m_iHandle = iHandle;
    return bRedraw;
}

// Widens the selection to the linked gear and turns it as one. If no more than one item is then
// selected it returns false, and PressOnHandle turns the single item.
bool CToskerView::StartTurningLinkedGear(CPoint point)
{
    m_pDoc->SelectLinkedGear();
    if (m_pDoc->GetSelectedCount(true, true) <= 1)
        return false;
    CMouseActivity& ma = m_oMouseActivity;
    for (CTool* p : m_pDoc->GetTools())
        if (p->m_bSelected)
            p->DrawSelection();
    CRect r;
    m_pDoc->GetRectExtremes(&r, {.bSelectedOnly = true}, nullptr);
    ma.m_oMultiSelBox = CBox(r);
    ma.m_oMultiSelStartBox = ma.m_oMultiSelBox;
    int iCorner = 0;
    // The press was on a handle of one item, but the group has its own, larger box. The pointer is
    // moved to that box's nearest corner, which becomes the turning handle.
    const CPoint corner = ma.m_oMultiSelBox.GetNearestCorner(point, &iCorner);
    if (m_pMouseWindow)
        m_pMouseWindow->MovePointer(corner);
    StartDraggingMultiSelRotator(iCorner);
    // The move is fed in after the state is set, so it is handled as the first step of the group
    // turn, from the corner.
    OnMouseMove(MK_LBUTTON, corner);
    return true;
}

// Records where an item's drag starts. It returns for no item, a locked item, or a drag that keeps
// its own start, such as a bender, a group turn or a select box. Sizing and turning keep their
// state and just get the start record.
void CToskerView::StartDraggingPressedItem(CTool* pTool, CPoint point)
{
    CMouseActivity& ma = m_oMouseActivity;
    if (!pTool || pTool->m_bLocked ||
        !ma.IsDraggingState(DRAGGING_NONE, DRAGGING_GEAR, DRAGGING_ROTATOR, DRAGGING_SIZER))
        return;
    if (ma.IsDraggingState(DRAGGING_NONE))
    {
        // With no other drag begun, the press becomes a drag of the item. m_bMoved starts false,
        // and as long as it stays so, DropItem treats the release as a click.
        ma.Reset();
        ma.m_enumDraggingState = DRAGGING_GEAR;
        ma.m_bMoved = false;
    }
    if (!pTool->m_bSelected)
        PostAssertion("ASSERT() failed.");
    // The drag's ending finds its item through this pointer.
    m_pDoc->m_pToolRecentlySelected = pTool;
    CBox box;
    pTool->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
    ma.SetDragStart(box, m_oScaling.GetClientPointFromVirtual(pTool->m_ptPosition), point);
}

// A release with no drag running takes the same way: EndDragging then sees nothing to redraw and
// takes no snapshot.
void CToskerView::OnLButtonUp(unsigned /*nFlags*/, CPoint /*point*/) { EndDragging(false); }

void CToskerView::OnLButtonDblClk(unsigned /*nFlags*/, CPoint /*point*/)
{
    // The second press began a drag of the item; it ends here as a click, before the box.
    FinishDragBeforeBox();
    GetViewDialogs().ShowProperties();
}

// Losing the mouse during a drag cancels it: a new item is taken back, and a moved one is not
// linked. The flag keeps out a loss that happens while EndDragging itself is at work.
void CToskerView::OnMouseCaptureLost()
{
    if (!m_bEndingDrag && !m_oMouseActivity.IsDraggingState(DRAGGING_NONE))
        EndDragging(true);
}

// Puts a new item into the document at once and lets it follow the mouse; EndDragging later keeps
// it or takes it back. On false no new drag is running, and this method does not delete pTool on
// any path.
bool CToskerView::StartDraggingNewTool(CTool* pTool)
{
    if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
        return false;
    if (PostMsg(GetFrameOptions() != nullptr, "m_pFrame is null.", "m_pFrame is null.", POSTMSG_BETA, "", true))
        return false;
    if (PostMsg(m_pDoc != nullptr, "m_pDoc is null.", "m_pDoc is null.", POSTMSG_BETA, "", true))
        return false;
    // A counted tip on the message bar with the kind's help page; it is held, so the drag's own
    // hint waits behind it.
    GetViewFrameRequests().ShowHelpTipForTool(pTool);
    // An earlier drag is cancelled before the checks below: taking back its new item may free a
    // place in a full document, and its effect on the modified flag is over before that flag is
    // noted.
    EndDragging(true);
    PostMsg(m_oMouseActivity.IsDraggingState(DRAGGING_NONE),
            "Mouse activity not NONE after ending dragging in StartDraggingNewTool()",
            "Mouse activity not NONE after ending dragging in StartDraggingNewTool()", POSTMSG_BETA, "", true);
    if (m_pDoc->IsFull())
    {
        GetFrameRequests().ShowMaximumItemsHelp(kMaximumItems);
        return false;
    }

    // Noted before AddTool, so that a text left without words can put the flag back as it was.
    m_bModifiedBeforeNewTool = m_pDoc->IsModified();
    m_oMouseActivity.Reset();
    m_oMouseActivity.m_enumDraggingState = DRAGGING_NEW_TOOL;
    m_bNewToolReachedWorkspace = false;
    if (m_pDoc->AddTool(pTool, true) < 0)
    {
        m_oMouseActivity.Reset();
        return false;
    }
    m_pDoc->DeselectAllTools(false);
    itemchanges::Quietly([&] { pTool->SetSelected(true); });
    m_pDoc->m_pToolRecentlySelected = pTool;

    // The item hangs from the mouse at the middle of its full-size box.
    const int iWidth = pTool->m_iUserSizingPercentageWidth;
    const int iHeight = pTool->m_iUserSizingPercentageHeight;
    // The size is set to 100 percent for the measuring alone and put back just below.
    itemchanges::Quietly([&] { pTool->SetUserSizingPercentages(100, 100); });
    CBox box;
    pTool->GetRotatedBox(&box, {.bClient = true, .bRelative = true, .bBoundingRect = true});
    const CRect r = box.GetBoundingRect();
    // A box of 61 by 40 pixels gives the anchor (-30, -20); the halves are rounded down.
    m_oMouseActivity.m_ptAnchor = CPoint(-(r.Width() / 2), -(r.Height() / 2));
    itemchanges::Quietly([&] { pTool->SetUserSizingPercentages(iWidth, iHeight); });
    ShowCursorAndMessage(DRAGGING_NEW_TOOL, pTool);
    // Taken last, so the failing returns above leave the mouse alone.
    if (m_pMouseWindow)
        m_pMouseWindow->TakeMouseForDrag();
    return true;
}

// Pulls a new tail out of the segment that was grabbed and drags it. Returns the tail on success,
// the rope itself when no tail can be pulled out, and null when the rope is null or the tail
// cannot be added to the document.
CTool* CToskerView::StartDraggingExistingRope(CRope* pRope, CPoint point)
{
    if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return nullptr;
    if (m_pDoc->IsFull())
    {
        GetFrameRequests().ShowMaximumItemsHelp(wxString::Format(
            "The maximum number of items are on the workspace. This prevents the %s from being dragged. Please first "
            "delete an item from the workspace and then try dragging the %s.",
            pRope->GetName(false), pRope->GetName(false)));
        return pRope;
    }
    // A rope with 38 items can still give a tail, one with 39 cannot.
    if (pRope->m_iToolsOnRope > kMaxItemsBeforeNewTail)
    {
        KvMessageBox(wxString::Format("This %s has the maximum number of items. Please first delete an item and then "
                                      "try dragging the %s.",
                                      pRope->GetName(false), pRope->GetName(false)),
                     MB_OK | MB_ICONWARNING);
        return pRope;
    }
    // Read before the Reset below, because the start point belongs to the record being reset. The
    // segment number is also the position at which the tail is put on the rope; 0 means no segment
    // was hit.
    const int iSegment = pRope->HitTestSegments(m_oMouseActivity.m_ptDragStart);
    if (iSegment == 0)
        return pRope;

    m_oMouseActivity.Reset();
    CRopeDot* pDot = new CRopeDot(GetGraphics());
    const int iIndex = m_pDoc->AddTool(pDot, false);
    if (iIndex < 0)
    {
        // The document did not take the tail, so it is deleted here.
        delete pDot;
        PostMsg(false, "pRopeDot is null.", "pRopeDot is null.", POSTMSG_BETA, "", true);
        return nullptr;
    }
    m_oMouseActivity.Reset();
    // The tail is dragged like gear, so its release goes through DropItem and, if it was moved, on
    // to DropRopeDot.
    m_oMouseActivity.m_enumDraggingState = DRAGGING_GEAR;
    m_oMouseActivity.m_bMoved = false;
    pDot->RefreshGeometry(true);
    pDot->m_ptPosition.Set(m_oScaling.GetVirtualDoubleFromClient_X(point.x),
                           m_oScaling.GetVirtualDoubleFromClient_Y(point.y));
    pDot->RefreshGeometry(true);
    CBox box;
    pDot->GetRotatedBox(&box, {.bClient = true, .bRelative = true, .bBoundingRect = true});
    const CRect r = box.GetBoundingRect();
    // The pointer holds the tail two pixels in from its lower right corner. A box of 20 by 16
    // gives the anchor (-18, -14), so a press at (300, 200) sets the drag target to (282, 186).
    m_oMouseActivity.m_ptAnchor = CPoint(2 - r.Width(), 2 - r.Height());
    m_oMouseActivity.m_iDragToX = point.x + m_oMouseActivity.m_ptAnchor.x;
    m_oMouseActivity.m_iDragToY = point.y + m_oMouseActivity.m_ptAnchor.y;

    if (pRope->AddToolToRope(pDot, iSegment, true, true))
    {
        // The selection passes from the rope to its new tail, which is the item being dragged from
        // now on.
        itemchanges::Quietly([&] { pRope->SetSelected(false); });
        itemchanges::Quietly([&] { pDot->SetSelected(true); });
        m_pDoc->m_pToolRecentlySelected = pDot;
        pDot->m_bHidden = false;
        m_pDoc->AutoSortTools({});
        Invalidate();
        m_pDoc->SetModifiedFlag(true);
        return pDot;
    }
    // The rope refused the tail: it is removed from the document, and the rope is the recently
    // selected item again.
    m_pDoc->DeleteTool(m_pDoc->GetIndexFromID(pDot->m_lID, false, false), true);
    m_pDoc->m_pToolRecentlySelected = pRope;
    return pRope;
}

// Sets up the turn of a group and cuts the links that would tie it to the items left behind.
// EndDraggingMultiSelRotator links the group again. Without a document the state is still set and
// true returned.
bool CToskerView::StartDraggingMultiSelRotator(int iHandle)
{
    if (!IsRotator(iHandle) || m_oMouseActivity.IsDraggingState(DRAGGING_MULTIROTATOR))
        PostAssertion("ASSERT() failed.");
    m_oMouseActivity.Reset();
    m_oMouseActivity.m_enumDraggingState = DRAGGING_MULTIROTATOR;
    m_oMouseActivity.m_iMultiSelHandle = iHandle;
    ShowCursor(CURSOR_ROTATING);
    if (!m_pDoc)
        return true;
    // Forces worked out for the old links no longer hold once links are cut.
    m_pDoc->m_bForcesCalculated = false;
    // Only the links inside the turning selection stay.
    CTool::ToolMarks marks = ZeroMarks(m_pDoc);
    // The loop runs over a copy of the list, so a change to the document's own list during
    // unlinking cannot upset it. One set of marks serves all the calls.
    for (CTool* p : std::vector<CTool*>(m_pDoc->GetTools()))
        if (p->m_bSelected)
        {
            p->Unlink(0, {.bOnlyLocked = true}, &marks);
            p->Unlink(0, {.bSkipSelected = true}, &marks);
        }
    return true;
}

// The press point stays as the anchor of the box; the release is handled by EndDraggingSelectBox.
void CToskerView::StartSelectBox(CPoint point)
{
    m_oMouseActivity.Reset();
    m_oMouseActivity.m_enumDraggingState = DRAGGING_SELECT_BOX;
    m_oMouseActivity.m_ptAnchor = point;
}

// The press point is the anchor of the pan. No item is involved, and EndDragging takes no snapshot
// for it.
void CToskerView::StartDraggingWorkspace(CPoint point)
{
    m_oMouseActivity.Reset();
    m_oMouseActivity.m_enumDraggingState = DRAGGING_WORKSPACE;
    m_oMouseActivity.m_ptAnchor = point;
    ShowCursorAndMessage(DRAGGING_WORKSPACE, nullptr);
}

void CToskerView::StartZoomBox(const CPoint* pPoint)
{
    // Any drag, the armed state included, is cancelled first, so it ends without zooming before
    // the box begins.
    EndDragging(true);
    // Without a given point the box starts at the pointer's present place.
    const CPoint point = pPoint ? *pPoint : (m_pMouseWindow ? m_pMouseWindow->GetPointerPosition() : CPoint());
    m_oMouseActivity.Reset();
    m_oMouseActivity.m_enumDraggingState = DRAGGING_ZOOM_BOX;
    m_oMouseActivity.m_ptAnchor = point;
}
