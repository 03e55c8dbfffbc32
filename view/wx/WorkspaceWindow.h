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

#include <wx/window.h>

class CWorkspaceWindow : public wxWindow, public CToskerView::CWindowSite
{
public:
    CWorkspaceWindow(wxWindow* pParent, CToskerView* pView);
    ~CWorkspaceWindow() override;
    CWorkspaceWindow(const CWorkspaceWindow&) = delete;
    CWorkspaceWindow& operator=(const CWorkspaceWindow&) = delete;

    CToskerView* GetView() const { return m_pView; }

    // CToskerView::CWindowSite
    void InvalidateClient() override;
    void UpdateNow() override;
    void SetScrollBar(bool bVertical, int iPosition, int iPage, int iRange) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMouseWheel(wxMouseEvent& event);

    CToskerView* m_pView;
    // A Ctrl+wheel zoom waiting to run: the turns that arrive before it are one step.
    bool m_bZoomPending = false;
    bool m_bReportsPending = false;
};
