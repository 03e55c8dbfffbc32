#include "app/wx/PaneKeySite.h"

#include <wx/aui/framemanager.h>
#include <wx/aui/floatpane.h>
#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

CPaneKeySite* FindPaneKeySite(wxWindow* pWindow)
{
    wxWindow* pTop = pWindow ? wxGetTopLevelParent(pWindow) : nullptr;
    // A pane floated out of the frame stands in a small frame of its own, which the frame owns.
    if (auto* pFloating = dynamic_cast<wxAuiFloatingFrame*>(pTop))
        pTop = pFloating->GetParent() ? wxGetTopLevelParent(pFloating->GetParent()) : nullptr;
    return dynamic_cast<CPaneKeySite*>(pTop);
}

void PassListCharToWorkspace(wxWindow* pList, wxKeyEvent& event)
{
    const int iChar = event.GetUnicodeKey();
    CPaneKeySite* pSite = FindPaneKeySite(pList);
    // Tab and Enter are the workspace's (the next item, relinking); Space and the other control
    // keys stay with the list.
    const bool bWorkspaceKey = iChar == WXK_TAB || iChar == WXK_RETURN || (iChar > ' ' && iChar != WXK_DELETE);
    if (!pSite || iChar == WXK_NONE || !bWorkspaceKey || event.RawControlDown() || event.AltDown())
    {
        event.Skip();
        return;
    }
    pSite->PassCharToWorkspace(iChar);
}

void FocusWorkspaceFrom(wxWindow* pPane)
{
    if (CPaneKeySite* pSite = FindPaneKeySite(pPane))
        pSite->FocusWorkspace();
}
