#include "app/wx/PaneKeySite.h"

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

CPaneKeySite* FindPaneKeySite(wxWindow* pWindow)
{
    return pWindow ? dynamic_cast<CPaneKeySite*>(wxGetTopLevelParent(pWindow)) : nullptr;
}

void PassListCharToWorkspace(wxWindow* pList, wxKeyEvent& event)
{
    const int iChar = event.GetUnicodeKey();
    CPaneKeySite* pSite = FindPaneKeySite(pList);
    if (!pSite || iChar == WXK_NONE || iChar <= ' ' || iChar == WXK_DELETE || event.RawControlDown() ||
        event.AltDown())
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
