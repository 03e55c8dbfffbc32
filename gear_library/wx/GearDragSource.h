#pragma once
// Gear dragged out of a list of the gear library (a gear pane's tree or icon list, the Gear
// Finder's list): a press on a gear row followed by a move beyond the system's drag distance
// makes a new item of that gear and hands it to the workspace's own drag, which holds the mouse
// until the drop. Over the rows the open hand shows, the closed hand while the button is down,
// with the status texts that say what to do. There is no desktop drag and drop.
#include "gear_library/GearPaneViews.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class CMainFrame;
class wxListCtrl;
class wxWindow;

// The window of a list control that takes its mouse and keys (the generic list's inner window).
wxWindow* GetListMouseWindow(wxListCtrl* pList);

class CGearDragSource : public wxEvtHandler
{
public:
    // pWindow is the window that receives the list's mouse events (for a list control, its
    // inner window). fnHitTest answers the gear row under a point of pWindow, or a choice with
    // index -1. bFocusView: the view takes the focus when the drag starts.
    CGearDragSource(wxWindow* pWindow, CMainFrame* pFrame, std::function<CGearChoice(wxPoint)> fnHitTest,
                    bool bFocusView, const wxString& sUpHint);
    ~CGearDragSource() override;
    CGearDragSource(const CGearDragSource&) = delete;
    CGearDragSource& operator=(const CGearDragSource&) = delete;

    // Makes the item and hands it to the view; false when nothing was started (no gear, a
    // catalogue filled again since the row was listed, or the view refused it).
    static bool StartDrag(CMainFrame* pFrame, const CGearChoice& choice, bool bFocusView);

    // Called when the pointer is over a gear row (or leaves one) while no button is down.
    std::function<void(const CGearChoice& choice, wxPoint pt)> m_fnHover;

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    wxWindow* m_pWindow;
    CMainFrame* m_pFrame;
    std::function<CGearChoice(wxPoint)> m_fnHitTest;
    bool m_bFocusView;
    wxString m_sUpHint;
    CGearChoice m_oPressed;
    wxPoint m_ptPressed;
    bool m_bPressed = false;
};
