// The frame's start-up and closing steps that need no window: the splash switch and the
// question whether the frame may close.
#include "app/MainFrame.h"

#include "app/ToskerApp.h"
#include "app/UpgradeDlg.h"
#include "document/ToskerDoc.h"
#include "platform/Settings.h"

void CMainFrame::HideSplashScreen() { m_oSplashScreen.SetDisplay(false, nullptr); }

bool CMainFrame::CanCloseFrame()
{
    SaveSettings();
    GetSettings().SetInt(CToskerApp::GetWorkspaceRegistryBase(), "Application Look",
                         static_cast<int>(theApp.m_nAppLook));
    GetSettings().Flush();
    // Leftover downloads go, but not while one waits, nor the one just offered to the user.
    if (m_sSetupProgramPath.empty())
        CUpgradeDlg::DeleteSetupFiles(false);
    // The session's active time ends here; a cancelled close starts counting again from now.
    NoteActiveTime();
    m_iActiveSeconds = 0;
    m_tLastActive = m_fnNow ? m_fnNow() : static_cast<long long>(std::time(nullptr));
    CToskerDoc* pDoc = GetActiveDocument();
    if (!pDoc)
        return true;
    if (!pDoc->SaveModified())
        return false;
    pDoc->SetModifiedFlag(false);
    return true;
}
