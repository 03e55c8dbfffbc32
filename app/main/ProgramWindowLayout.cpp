/*
 * Rearranges the main window's panes and sets its size on request, doing nothing while the getter
 * returns no window.
 */
#include "app/main/ProgramWindowLayout.h"

#include "app/wx/MainFrameWindow.h"

#include <wx/aui/framemanager.h>

void CProgramWindowLayout::ResizePropertiesPane()
{
    CMainFrameWindow* pWindow = m_fnWindow();
    if (!pWindow)
        return;
    pWindow->ResetPanes(true);
    wxAuiManager& aui = pWindow->GetAuiManager();
    // The screen rectangle left 600, top 400, right 836, bottom 1400.
    aui.GetPane("Properties").Float().FloatingPosition(600, 400).FloatingSize(236, 1000).Show();
    // AUI applies changed pane settings only on Update.
    aui.Update();
}

void CProgramWindowLayout::SetMainWindowSize(int iWidth, int iHeight, bool bBottomRight)
{
    // The window's own flag has the opposite sense, so bBottomRight true is passed as false.
    if (CMainFrameWindow* pWindow = m_fnWindow())
        pWindow->SetMainWindowSize(iWidth, iHeight, !bBottomRight);
}
