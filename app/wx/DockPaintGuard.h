#pragma once
// The dock's own paint (the pane borders, captions and sashes of the docking manager) drawn only
// where it can show: a paint asked for by a pane's window alone (a workspace drag step, a list's
// row) reaches the dock as well, which would draw every border and caption again under a window
// that covers all of that area.
#include <wx/event.h>

class wxWindow;

class CDockPaintGuard : public wxEvtHandler
{
public:
    // Puts the guard before the dock's own handling of pDock's paints; it goes with the window.
    static void Install(wxWindow* pDock);

    // Whether the area to paint lies wholly inside one shown child window of pDock.
    static bool IsCoveredByChild(const wxWindow& dock, const wxRect& rArea);

private:
    explicit CDockPaintGuard(wxWindow* pDock);
    void OnPaint(wxPaintEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);

    wxWindow* m_pDock;
};
