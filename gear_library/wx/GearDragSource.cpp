/*
 * Turns mouse events on a gear list's window into the drag of a new item onto the workspace. A
 * press remembers the row and point, and motion past the system's drag distance calls StartDrag.
 * That checks the remembered choice against the catalogue, creates the item and offers it to the
 * active view through the gear-library services. While no press is pending, motion reports the row
 * under the pointer to the hover callback and sets the cursor.
 */
#include "gear_library/wx/GearDragSource.h"

#include "app/MainFrame.h"
#include "foundation/FailureReport.h"
#include "gear_library/GearArray.h"
#include "gear_library/GearLibraryServices.h"
#include "items/Tool.h"
#include "view/ToskerView.h"
#include "view/ViewCursors.h"
#include "view/wx/CursorService.h"

#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/window.h>

wxWindow* GetListMouseWindow(wxListCtrl* pList)
{
    // The generic list makes its inner window first, before any header.
    const wxWindowList& children = pList->GetChildren();
    return children.empty() ? static_cast<wxWindow*>(pList) : children.front();
}

CGearDragSource::CGearDragSource(wxWindow* pWindow, CMainFrame* pFrame, std::function<CGearChoice(wxPoint)> fnHitTest,
                                 bool bFocusView, const wxString& sUpHint)
    : m_pWindow(pWindow), m_pFrame(pFrame), m_fnHitTest(std::move(fnHitTest)), m_bFocusView(bFocusView),
      m_sUpHint(sUpHint)
{
    m_pWindow->Bind(wxEVT_LEFT_DOWN, &CGearDragSource::OnLeftDown, this);
    m_pWindow->Bind(wxEVT_LEFT_UP, &CGearDragSource::OnLeftUp, this);
    m_pWindow->Bind(wxEVT_MOTION, &CGearDragSource::OnMotion, this);
    m_pWindow->Bind(wxEVT_LEAVE_WINDOW, &CGearDragSource::OnLeave, this);
}

CGearDragSource::~CGearDragSource()
{
    // Unbind must name the same event, method and object as Bind did. The window therefore has to
    // outlive this object, and a handler left bound would call into a destroyed one.
    m_pWindow->Unbind(wxEVT_LEFT_DOWN, &CGearDragSource::OnLeftDown, this);
    m_pWindow->Unbind(wxEVT_LEFT_UP, &CGearDragSource::OnLeftUp, this);
    m_pWindow->Unbind(wxEVT_MOTION, &CGearDragSource::OnMotion, this);
    m_pWindow->Unbind(wxEVT_LEAVE_WINDOW, &CGearDragSource::OnLeave, this);
}

bool CGearDragSource::StartDrag(CMainFrame* pFrame, const CGearChoice& choice, bool bFocusView)
{
    CGearArray* pGear = pFrame ? pFrame->GetGearArray() : nullptr;
    if (!pGear)
        return false;
    if (!GetChosenGear(*pGear, choice))
    {
        // A negative index means that no gear was chosen and stays silent; a real index that is
        // refused gets the stale-choice text in the status bar.
        if (choice.iGearIndex >= 0)
            pFrame->SetStatusBarText(GetStaleChoiceText(), false, true, wxString(), false);
        return false;
    }
    CToskerView* pView = pFrame->GetActiveView();
    // The view is checked before the item is created, so leaving here has nothing to free.
    if (PostMsg(pView != nullptr, "m_pView is null.", "m_pView is null.", POSTMSG_BETA, "", true))
        return false;
    CTool* pTool = pGear->CreateNewTool(choice.iGearIndex, bFocusView);
    if (!pTool)
        return false;
    // The new item belongs to this method until the view takes it; on false it must be deleted
    // here, on true it must not be.
    if (!GetGearLibraryServices().StartDraggingNewTool(pView, pTool))
    {
        delete pTool;
        return false;
    }
    return true;
}

void CGearDragSource::OnLeftDown(wxMouseEvent& event)
{
    // The choice is kept from the press, so the drag takes the row that was pressed even if the
    // pointer has moved over another by the time it starts.
    m_oPressed = m_fnHitTest(event.GetPosition());
    m_ptPressed = event.GetPosition();
    m_bPressed = m_oPressed.iGearIndex >= 0;
    if (m_bPressed)
    {
        m_pWindow->SetCursor(CCursorService::Get(CURSOR_CLOSED_HAND));
        // An empty choice tells the hover callback that no row is hovered while the press lasts.
        if (m_fnHover)
            m_fnHover(CGearChoice(), event.GetPosition());
    }
    event.Skip();
}

void CGearDragSource::OnLeftUp(wxMouseEvent& event)
{
    m_bPressed = false;
    event.Skip();
}

void CGearDragSource::OnMotion(wxMouseEvent& event)
{
    if (m_bPressed && event.LeftIsDown())
    {
        if (m_pFrame)
            m_pFrame->SetStatusBarText("Drag the gear onto the workspace", false, false, wxString(), false);
        const wxPoint d = event.GetPosition() - m_ptPressed;
        const int dx = wxSystemSettings::GetMetric(wxSYS_DRAG_X, m_pWindow);
        const int dy = wxSystemSettings::GetMetric(wxSYS_DRAG_Y, m_pWindow);
        // The move must exceed the distance on one axis: with a metric of 4, 4 pixels do nothing
        // and 5 start the drag. GetMetric gives -1 where the system has no such value; the floor
        // of 1 then asks for 2 pixels.
        if (std::abs(d.x) > std::max(dx, 1) || std::abs(d.y) > std::max(dy, 1))
        {
            // Cleared before StartDrag, so that further motion with the button still down cannot
            // start a second drag from the same press.
            m_bPressed = false;
            // The workspace takes the mouse from here to the drop.
            if (m_pWindow->HasCapture())
                m_pWindow->ReleaseMouse();
            StartDrag(m_pFrame, m_oPressed, m_bFocusView);
            // Drops the closed hand set on the press, whether or not the view took the item.
            m_pWindow->SetCursor(wxNullCursor);
            return;
        }
        return;   // the list's own drag and rubber band stay out of it
    }
    // Also clears a press whose release never reached this window, such as one let go outside it.
    m_bPressed = false;
    // With the button held, a drag is under way (the workspace's own, once it has taken the
    // gear): no row is hovered, or a preview would show and stay behind when it ends.
    const CGearChoice over = event.LeftIsDown() ? CGearChoice() : m_fnHitTest(event.GetPosition());
    m_pWindow->SetCursor(over.iGearIndex >= 0 ? CCursorService::Get(CURSOR_OPEN_HAND) : wxNullCursor);
    if (m_fnHover)
        m_fnHover(over, event.GetPosition());
    if (m_pFrame && !m_sUpHint.empty())
        m_pFrame->SetStatusBarText(m_sUpHint, false, false, wxString(), false);
    event.Skip();
}

void CGearDragSource::OnLeave(wxMouseEvent& event)
{
    // During a press the hover was already cleared by OnLeftDown, so there is nothing to report.
    if (m_fnHover && !m_bPressed)
        m_fnHover(CGearChoice(), event.GetPosition());
    event.Skip();
}
