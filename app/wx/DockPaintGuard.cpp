#include "app/wx/DockPaintGuard.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/toplevel.h>
#include <wx/window.h>

void CDockPaintGuard::Install(wxWindow* pDock)
{
    if (pDock)
        pDock->PushEventHandler(new CDockPaintGuard(pDock));
}

CDockPaintGuard::CDockPaintGuard(wxWindow* pDock) : m_pDock(pDock)
{
    Bind(wxEVT_PAINT, &CDockPaintGuard::OnPaint, this);
    Bind(wxEVT_DESTROY, &CDockPaintGuard::OnDestroy, this);
}

bool CDockPaintGuard::IsCoveredByChild(const wxWindow& dock, const wxRect& rArea)
{
    if (rArea.IsEmpty())
        return false;
    for (const wxWindow* pChild : dock.GetChildren())
        if (pChild->IsShown() && !pChild->IsTopLevel() && pChild->GetRect().Contains(rArea))
            return true;
    return false;
}

void CDockPaintGuard::OnPaint(wxPaintEvent& event)
{
    if (event.GetEventObject() != m_pDock || !IsCoveredByChild(*m_pDock, m_pDock->GetUpdateRegion().GetBox()))
    {
        event.Skip();
        return;
    }
    // The child draws every pixel of the area over whatever the dock would draw there.
    wxPaintDC dc(m_pDock);
}

void CDockPaintGuard::OnDestroy(wxWindowDestroyEvent& event)
{
    if (event.GetEventObject() != m_pDock)
    {
        event.Skip();
        return;
    }
    // A window leaves no pushed handler behind; the ones after this one still hear of the end.
    wxWindow* pDock = m_pDock;
    pDock->RemoveEventHandler(this);
    pDock->GetEventHandler()->ProcessEvent(event);
    wxTheApp->ScheduleForDestruction(this);
}
