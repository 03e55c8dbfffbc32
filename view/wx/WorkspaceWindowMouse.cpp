// The workspace window's mouse: button and motion events handed to the view with the client
// point and the button flags, the mouse held while a drag runs, and the item-choice menu.
#include "view/wx/WorkspaceWindow.h"

#include "view/wx/CursorService.h"
#include "view/wx/MenuIds.h"
#include "view/wx/PopupMenuChoice.h"

#include <wx/menu.h>

unsigned ViewMouseFlagsOf(const wxMouseState& state)
{
    unsigned u = CToskerView::MK_KEYS_GIVEN;
    if (state.LeftIsDown())
        u |= CToskerView::MK_LBUTTON;
    if (state.RightIsDown())
        u |= CToskerView::MK_RBUTTON;
    if (state.ShiftDown())
        u |= CToskerView::MK_SHIFT;
    if (state.ControlDown())
        u |= CToskerView::MK_CONTROL;
    if (state.AltDown())
        u |= CToskerView::MK_ALT;
    return u;
}

namespace {

CPoint PointOf(const wxMouseEvent& event) { return CPoint(event.GetX(), event.GetY()); }

constexpr int kDragPollMilliseconds = 25;
}

void CWorkspaceWindow::BindMouse()
{
    // The window's destructor clears this pointer again, but only while it still points to this
    // window.
    if (m_pView)
        m_pView->m_pMouseWindow = this;
    Bind(wxEVT_LEFT_DOWN, &CWorkspaceWindow::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CWorkspaceWindow::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &CWorkspaceWindow::OnLeftDoubleClick, this);
    Bind(wxEVT_MOTION, &CWorkspaceWindow::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CWorkspaceWindow::OnCaptureLost, this);
    // SetOwner gives the timer its id, so it must come before GetId is read for the Bind below.
    m_dragPoll.SetOwner(this);
    Bind(wxEVT_TIMER, &CWorkspaceWindow::OnDragPoll, this, m_dragPoll.GetId());
}

void CWorkspaceWindow::TakeMouseForDrag() { FollowDragState(); }

void CWorkspaceWindow::ReleaseMouseAfterDrag() { FollowDragState(); }

void CWorkspaceWindow::OnLeftDown(wxMouseEvent& event)
{
    // The waiting move goes to the view first, so that the view gets moves and presses in the
    // order they happened.
    FlushMotion();
    SetFocus();
    if (m_pView && m_pView->m_bInitialized)
        m_pView->OnLButtonDown(ViewMouseFlagsOf(event), PointOf(event));
    // Asked after the view has handled the press, because the press may have begun a drag.
    FollowDragState();
}

void CWorkspaceWindow::OnLeftUp(wxMouseEvent& event)
{
    // The flush also brings m_ptLastMotion up to date for the comparison in CatchUpWith. With the
    // last move at (10, 10) and the release at (14, 10) during a drag, the view gets a move to
    // (14, 10) and then the button up. MK_LBUTTON is added to that move because the release event
    // may no longer report the button as down.
    FlushMotion();
    // A drag ends where the button comes up, even if the last moves before it were lost.
    if (m_pView && !m_pView->m_oMouseActivity.IsDraggingState(DRAGGING_NONE))
        CatchUpWith(PointOf(event), ViewMouseFlagsOf(event) | CToskerView::MK_LBUTTON);
    if (m_pView && m_pView->m_bInitialized)
        m_pView->OnLButtonUp(ViewMouseFlagsOf(event), PointOf(event));
    FollowDragState();
}

void CWorkspaceWindow::OnLeftDoubleClick(wxMouseEvent& event)
{
    FlushMotion();
    if (m_pView && m_pView->m_bInitialized)
        m_pView->OnLButtonDblClk(ViewMouseFlagsOf(event), PointOf(event));
    FollowDragState();
}

void CWorkspaceWindow::OnMotion(wxMouseEvent& event)
{
    // A slow step never lags behind the mouse: the moves that arrive meanwhile are one.
    m_ptPendingMotion = PointOf(event);
    m_uPendingFlags = ViewMouseFlagsOf(event);
    if (m_pDataTipWindow)
        m_pDataTipWindow->OnParentMotion(m_ptPendingMotion);
    if (m_bMotionPending)
        return;
    m_bMotionPending = true;
    // A button event may flush before this call runs; the call then finds nothing waiting and
    // returns, or handles a newer move early.
    CallAfter([this] { FlushMotion(); });
}

void CWorkspaceWindow::FlushMotion()
{
    if (!m_bMotionPending)
        return;
    // Cleared before the view is called, so that a move arriving while the view works queues a
    // flush of its own.
    m_bMotionPending = false;
    m_ptLastMotion = m_ptPendingMotion;
    if (m_pView && m_pView->m_bInitialized)
        m_pView->OnMouseMove(m_uPendingFlags, m_ptPendingMotion);
    FollowDragState();
}

void CWorkspaceWindow::CatchUpWith(CPoint ptClient, unsigned uFlags)
{
    // A waiting motion is left to its own flush, and a point the view already had is not sent
    // twice, so a resting pointer causes no moves from the poll.
    if (m_bMotionPending || ptClient == m_ptLastMotion)
        return;
    m_ptPendingMotion = ptClient;
    m_uPendingFlags = uFlags;
    m_bMotionPending = true;
    FlushMotion();
}

void CWorkspaceWindow::OnDragPoll(wxTimerEvent&)
{
    // The capture can go without FollowDragState being called, as in OnCaptureLost; the timer then
    // stops here at its next tick.
    if (!HasCapture())
    {
        m_dragPoll.Stop();
        return;
    }
    const wxMouseState state = wxGetMouseState();
    const wxPoint pt = ScreenToClient(state.GetPosition());
    CatchUpWith(CPoint(pt.x, pt.y), ViewMouseFlagsOf(state));
}

void CWorkspaceWindow::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Drops the waiting move, so that a flush still queued does not send it after the view was
    // told of the loss.
    m_bMotionPending = false;
    if (m_pView)
        m_pView->OnMouseCaptureLost();
}

// Brings capture and poll timer in line with the view's drag state. It changes only what differs,
// so handlers may call it after any event; wx allows ReleaseMouse only while the window holds the
// capture.
void CWorkspaceWindow::FollowDragState()
{
    // An armed zoom box counts as no drag here, so it does not hold the mouse.
    const bool bDragging = m_pView && !m_pView->m_oMouseActivity.IsDraggingState(DRAGGING_NONE, DRAGGING_ZOOM_BOX_ARMED);
    if (bDragging && !HasCapture())
        CaptureMouse();
    else if (!bDragging && HasCapture())
        ReleaseMouse();
    // The capture is asked again, since the lines above may have changed it: the timer follows the
    // capture actually held, not bDragging.
    if (HasCapture() && !m_dragPoll.IsRunning())
        m_dragPoll.Start(kDragPollMilliseconds);
    else if (!HasCapture() && m_dragPoll.IsRunning())
        m_dragPoll.Stop();
}

int CWorkspaceWindow::ChooseFromMenu(const std::vector<MenuEntry>& entries, CPoint ptClient)
{
    wxMenu menu;
    CMenuIds ids;
    for (const MenuEntry& e : entries)
        menu.Append(ids.Add(e.iCommand), e.sLabel);
    // The menu takes the mouse; a drag that held it must not end as cancelled meanwhile.
    if (HasCapture())
        ReleaseMouse();
    return ids.CommandOf(ChoosePopupMenuItem(*this, menu, wxPoint(ptClient.x, ptClient.y)));
}

// The qualified name is needed: the int version declared in this class hides wxWindow's SetCursor.
void CWorkspaceWindow::SetCursor(int iCursor) { wxWindow::SetCursor(CCursorService::Get(iCursor)); }

void CWorkspaceWindow::MovePointer(CPoint ptClient) { WarpPointer(ptClient.x, ptClient.y); }

// The result is in client coordinates and can be negative or beyond the client size when the
// pointer is outside the window.
CPoint CWorkspaceWindow::GetPointerPosition() const
{
    const wxPoint pt = ScreenToClient(wxGetMousePosition());
    return CPoint(pt.x, pt.y);
}

bool CWorkspaceWindow::IsPrimaryButtonDown() const { return wxGetMouseState().LeftIsDown(); }
