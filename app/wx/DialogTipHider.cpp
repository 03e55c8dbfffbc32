#include "app/wx/DialogTipHider.h"

#include <wx/dialog.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <algorithm>

int CDialogTipHider::Enter(wxDialog* pDialog)
{
    // The control whose tip would be showing: the window under the pointer, or the nearest
    // window round it that has a tip, inside one top-level window.
    wxWindow* pWindow = wxFindWindowAtPoint(wxGetMousePosition());
    while (pWindow && !pWindow->GetToolTip())
        pWindow = pWindow->IsTopLevel() ? nullptr : pWindow->GetParent();
    if (pWindow && pWindow != pDialog)
    {
        m_vTaken.push_back({pDialog, pWindow, pWindow->GetToolTipText()});
        // Taking the text away has GTK ask the control again, and the tip goes.
        pWindow->UnsetToolTip();
    }
    return wxID_NONE;
}

void CDialogTipHider::Exit(wxDialog* pDialog)
{
    for (const CTaken& taken : m_vTaken)
        // A control that has a tip again (the ribbon sets one per button) keeps the new one.
        if (taken.pDialog == pDialog && taken.pWindow && !taken.pWindow->GetToolTip())
            taken.pWindow->SetToolTip(taken.sTip);
    m_vTaken.erase(std::remove_if(m_vTaken.begin(), m_vTaken.end(),
                                  [pDialog](const CTaken& taken) { return taken.pDialog == pDialog; }),
                   m_vTaken.end());
}
