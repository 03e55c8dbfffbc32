// The main frame's gear: loading its catalogue and the warning when it nears its limit.
#include "app/MainFrame.h"
#include "items/FrameRequests.h"

#include "app/ToskerApp.h"

#include "gear_library/GearArray.h"
#include "gear_library/GearLibraryServices.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"

CMainFrame::CGearCatalogue::CGearCatalogue() : m_pPrefs(&theApp.m_oPrefs) {}

CMainFrame::CGearCatalogue::~CGearCatalogue() { delete m_pGearArray; }

void CMainFrame::LoadGear()
{
    SetStatusBarText("Loading gear...", false, false, wxString(), false);
    // The catalogue's own texts go to the status bar alone while it loads; the message bar keeps
    // saying what the program does.
    m_bMessageBarLocked = 1;
    if (!m_oGearCatalogue.m_pGearArray)
        m_oGearCatalogue.m_pGearArray = new CGearArray();
    m_oGearCatalogue.m_pGearArray->FillArray(GetGearPrefs(), nullptr);
    GetGearLibraryServices().ReloadGearPanesAndMenus();
    ClearStatusBarText(true);
    UpdateMemoryStatus();
    AskNewVersionQuestions();
}

void CMainFrame::AskNewVersionQuestions()
{
    CSettingsStore& s = GetSettings();
    if (s.GetInt("Settings", "Version Messages Pending", 0) == 0)
        return;
    s.SetInt("Settings", "Version Messages Pending", 0);
    if (!m_bAutoUpdate)
    {
        HideSplashScreen();
        if (KvMessageBox("Would you like Kelvane to automatically check for updates?", MB_YESNO | MB_ICONQUESTION) ==
            IDYES)
        {
            m_bAutoUpdate = 1;
            SaveSettings();
            KvMessageBox("Kelvane will check for updates the next time it is started.", MB_OK | MB_ICONINFORMATION);
        }
    }
    if (!m_bSendErrorUsageInfo)
    {
        HideSplashScreen();
        const wxString sPolicy = s.GetString("Settings", "Privacy Policy Address", "");
        const int iAnswer = KvMessageBox(
            "Will you allow Kelvane to send error and usage information?\n\nAnswering \"Yes\" helps us improve Kelvane "
            "and reduce bugs. (You can read our privacy policy at " + sPolicy + ".)",
            MB_YESNO | MB_ICONQUESTION);
        m_bSendErrorUsageInfo = iAnswer == IDYES ? 1 : 0;
        if (iAnswer == IDYES)
            KvMessageBox("Thank you!", MB_OK | MB_ICONINFORMATION);
    }
    HideSplashScreen();
    if (KvMessageBox("Would you like to view a list of changes made to this BETA version of Kelvane?",
                     MB_YESNO | MB_ICONQUESTION) == IDYES)
        OnHelpViewProgramRevisionHistory();
}

void CMainFrame::WarnIfNearMaxGearItems()
{
    const CGearArray* pGear = m_oGearCatalogue.m_pGearArray;
    const int n = pGear ? static_cast<int>(pGear->m_vAllGear.size()) : 0;
    if (n <= 530 || n >= MAX_GEAR_IN_GEAR_PANES)
        return;
    HideSplashScreen();
    GetFrameRequests().ShowHelpDialog("Warning",
                            wxString::Format("The number of gear items (%d) is approaching the maximum of %d. You may "
                                             "want to open the Gear Manager (on the Gear toolbar) and move some items "
                                             "to the \"don't use\" list.\n\nClick the Help button for details.",
                                             n, MAX_GEAR_IN_GEAR_PANES),
                            "gear_manager.php", MB_OK | MB_ICONINFORMATION);
}
