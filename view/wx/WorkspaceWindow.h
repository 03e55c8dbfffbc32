#pragma once
// The workspace window: a thin window over CToskerView. It paints the view on the window's own
// cairo context, tells the view its client size, turns the scroll bars and the wheel into the
// view's scroll codes and wheel steps, and shows the reports a paint held back once the paint
// is over. The view keeps every rule; this class only moves events to it.
//
// The frame window that hosts it calls CToskerView::OnInitialUpdate after every new or opened
// document (the view then applies the document's zoom and scroll and sets the bars); the window
// paints nothing of the workspace before the first one. Creating the window installs the
// program's sound player.
#include "view/ToskerView.h"
#include "view/ViewMouseWindow.h"
#include "view/wx/DataTipWindow.h"
#include "view/wx/WxImageServices.h"

#include <wx/timer.h>
#include <wx/window.h>

#include <functional>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
class wxMenu;
class wxMouseEvent;
class wxMouseState;

// The view's button and key flags (MK_...) of a mouse event or of the mouse as it is.
unsigned ViewMouseFlagsOf(const wxMouseState& state);

class CWorkspaceWindow : public wxWindow, public CToskerView::CWindowSite, public CViewMouseWindow
{
public:
    CWorkspaceWindow(wxWindow* pParent, CToskerView* pView);
    ~CWorkspaceWindow() override;
    CWorkspaceWindow(const CWorkspaceWindow&) = delete;
    CWorkspaceWindow& operator=(const CWorkspaceWindow&) = delete;

    CToskerView* GetView() const { return m_pView; }

    // CToskerView::CWindowSite
    void InvalidateClient() override;
    void InvalidateArea(const CRect& rClient) override;
    void UpdateNow() override;
    void SetScrollBar(bool bVertical, int iPosition, int iPage, int iRange) override;
    void PostCommand(int iCommand, bool bToFrame) override;

private:
    void OnPaint(wxPaintEvent& event);
    // The paint's drawing context on the back buffer, clipped to the area to paint; none where
    // the window's context draws at finer pixels than the window's own.
    cairo_t* OpenBackBuffer(cairo_t* pWindow);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMouseWheel(wxMouseEvent& event);

    CToskerView* m_pView;
    // The workspace is drawn here, in the program's memory, and the painted area copied onto the
    // window: the window system then only takes finished pixels instead of drawing every stroke.
    cairo_surface_t* m_pBackBuffer = nullptr;
    // A Ctrl+wheel zoom waiting to run: the turns that arrive before it are one step.
    bool m_bZoomPending = false;
    bool m_bReportsPending = false;

    // --- Mouse ---
public:
    // CViewMouseWindow
    int ChooseFromMenu(const std::vector<MenuEntry>& entries, CPoint ptClient) override;
    void SetCursor(int iCursor) override;
    void MovePointer(CPoint ptClient) override;
    CPoint GetPointerPosition() const override;
    bool IsPrimaryButtonDown() const override;
    // Both follow the view's drag state, as the window's own mouse and key events do.
    void TakeMouseForDrag() override;
    void ReleaseMouseAfterDrag() override;

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    // Handles the motion that waits, if any: only the newest position of a burst is handled.
    void FlushMotion();
    // Holds the mouse while a drag runs and lets it go when none does.
    void FollowDragState();
    void BindMouse();
    // Hands the view a move to ptClient if the last one it had was elsewhere.
    void CatchUpWith(CPoint ptClient, unsigned uFlags);
    void OnDragPoll(wxTimerEvent& event);

    bool m_bMotionPending = false;
    CPoint m_ptPendingMotion;
    unsigned m_uPendingFlags = 0;
    CPoint m_ptLastMotion{-1, -1};
    // GTK can drop every motion of a drag that began with a press in another window (a gear
    // pane's row) once this window takes the mouse: while it holds the mouse, where the pointer
    // is is asked now and then, so the item follows it and lands where it is let go.
    wxTimer m_dragPoll;

    // --- Images and printing ---
public:
    // The print job's printer, for a caller that picks where the next print goes.
    CWxViewPrinter& GetPrinter() { return m_printer; }
    CDataTipWindow* GetDataTipWindow() const { return m_pDataTipWindow; }

private:
    void InstallImageServices();
    void RemoveImageServices();
    CWxImageClipboard m_clipboard;
    CWxImageFileChooser m_chooser{this};
    CWxViewPrinter m_printer{this};
    CDataTipWindow* m_pDataTipWindow = nullptr;

    // --- Keys and context menu ---
public:
    int ChooseFromContextMenu(const std::vector<ContextMenuEntry>& entries, CPoint ptClient) override;
    // Shows a built popup menu and answers the chosen item's menu id (wxID_NONE when dismissed);
    // unset, the window's own popup. Tests answer here instead of the menu's nested event loop.
    std::function<int(wxMenu& menu, wxPoint ptClient)> m_fnPopupMenu;

private:
    void BindKeys();
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
};
