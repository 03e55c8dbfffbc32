#include "app/main/ProgramWindowLayout.h"

#include "app/wx/MainFrameWindow.h"
#include "app/wx/ToskerWxApp.h"

#include <wx/aui/framemanager.h>

#include <memory>

void CProgramWindowLayout::ResizePropertiesPane()
{
    CMainFrameWindow* pWindow = m_app.GetMainFrameWindow();
    if (!pWindow)
        return;
    pWindow->ResetPanes(true);
    wxAuiManager& aui = pWindow->GetAuiManager();
    // The screen rectangle left 600, top 400, right 836, bottom 1400.
    aui.GetPane("Properties").Float().FloatingPosition(600, 400).FloatingSize(236, 1000).Show();
    aui.Update();
}

void CProgramWindowLayout::SetMainWindowSize(int iWidth, int iHeight, bool bBottomRight)
{
    if (CMainFrameWindow* pWindow = m_app.GetMainFrameWindow())
        pWindow->SetMainWindowSize(iWidth, iHeight, !bBottomRight);
}

void InstallProgramWindowLayout(CToskerWxApp& app)
{
    static std::unique_ptr<CProgramWindowLayout> pLayout;
    pLayout = std::make_unique<CProgramWindowLayout>(app);
    SetMainWindowLayout(pLayout.get());
}
