// The workspace window's keys and right button: typed characters, keys going down and up and
// right clicks handed to the view; the context menu shown as a popup; commands the view hands on
// run after the event that chose them.
#include "view/wx/WorkspaceWindow.h"

#include "view/ViewFrameRequests.h"
#include "view/wx/ContextMenuPopup.h"
#include "view/wx/PopupMenuChoice.h"

#include <wx/menu.h>

namespace {
int ViewKeyCode(int iKeyCode)
{
    switch (iKeyCode)
    {
    case WXK_SPACE: return CToskerView::VK_SPACE_KEY;
    case WXK_SHIFT: return CToskerView::VK_SHIFT_KEY;
    case WXK_CONTROL: return CToskerView::VK_CONTROL_KEY;
    default: return iKeyCode;
    }
}
}

void CWorkspaceWindow::BindKeys()
{
    Bind(wxEVT_CHAR, &CWorkspaceWindow::OnChar, this);
    Bind(wxEVT_KEY_DOWN, &CWorkspaceWindow::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &CWorkspaceWindow::OnKeyUp, this);
    Bind(wxEVT_RIGHT_DOWN, &CWorkspaceWindow::OnRightDown, this);
    Bind(wxEVT_RIGHT_UP, &CWorkspaceWindow::OnRightUp, this);
}

// Commands chosen from a menu or a key run once the event that chose them is over; when the
// window goes first, its queued calls go with it.
void CWorkspaceWindow::PostCommand(int iCommand, bool bToFrame)
{
    CToskerView* pView = m_pView;
    CallAfter([pView, iCommand, bToFrame] {
        if (!bToFrame)
            pView->OnCommand(iCommand);
        else
            GetViewFrameRequests().RunFrameCommand(iCommand);
    });
}

void CWorkspaceWindow::OnChar(wxKeyEvent& event)
{
    int iCode = event.GetUnicodeKey();
    if (iCode == WXK_NONE)
        iCode = event.GetKeyCode();
    // Wide characters (and the named keys, which have no character) are not the view's.
    if (iCode <= 0 || iCode > 255)
    {
        event.Skip();
        return;
    }
    if (m_pView && m_pView->m_bInitialized)
        m_pView->OnChar(iCode);
}

void CWorkspaceWindow::OnKeyDown(wxKeyEvent& event)
{
    if (m_pView && m_pView->m_bInitialized)
        m_pView->OnKeyDown(ViewKeyCode(event.GetKeyCode()));
    event.Skip();
}

void CWorkspaceWindow::OnKeyUp(wxKeyEvent& event)
{
    if (m_pView && m_pView->m_bInitialized)
        m_pView->OnKeyUp(ViewKeyCode(event.GetKeyCode()));
    FollowDragState();
    event.Skip();
}

void CWorkspaceWindow::OnRightDown(wxMouseEvent& event)
{
    FlushMotion();
    SetFocus();
    if (m_pView && m_pView->m_bInitialized)
        m_pView->OnRButtonDown(ViewMouseFlagsOf(event), CPoint(event.GetX(), event.GetY()));
    FollowDragState();
}

void CWorkspaceWindow::OnRightUp(wxMouseEvent& event)
{
    FlushMotion();
    if (m_pView && m_pView->m_bInitialized)
        m_pView->OnRButtonUp(ViewMouseFlagsOf(event), CPoint(event.GetX(), event.GetY()));
    FollowDragState();
}

int CWorkspaceWindow::ChooseFromContextMenu(const std::vector<ContextMenuEntry>& entries, CPoint ptClient)
{
    wxMenu menu;
    std::map<int, int> commands;
    FillContextMenu(menu, entries, &commands);
    if (HasCapture())
        ReleaseMouse();
    const wxPoint pt(ptClient.x, ptClient.y);
    const int iChosen = m_fnPopupMenu ? m_fnPopupMenu(menu, pt) : ChoosePopupMenuItem(*this, menu, pt);
    const auto it = commands.find(iChosen);
    return it == commands.end() ? 0 : it->second;
}
