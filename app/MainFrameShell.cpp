// The frame's start-up and closing steps that need no window: the splash switch and the
// question whether the frame may close.
#include "app/MainFrame.h"

#include "app/ToskerApp.h"
#include "document/ToskerDoc.h"
#include "platform/Settings.h"

void CMainFrame::HideSplashScreen() { m_oSplashScreen.SetDisplay(false, nullptr); }

bool CMainFrame::CanCloseFrame()
{
    SaveSettings();
    GetSettings().SetInt(CToskerApp::GetWorkspaceRegistryBase(), "Application Look",
                         static_cast<int>(theApp.m_nAppLook));
    GetSettings().Flush();
    CToskerDoc* pDoc = GetActiveDocument();
    if (!pDoc)
        return true;
    if (!pDoc->SaveModified())
        return false;
    pDoc->SetModifiedFlag(false);
    return true;
}
