/*
 * Loads the main frame's gear catalogue and warns the user when it is nearly full. LoadGear()
 * creates the catalogue once and refills that same object on later calls; the panes and menus are
 * rebuilt after the fill, and the questions about a new version come last.
 */
#include "gear_library/FrameGear.h"

#include "app/MainFrame.h"
#include "gear_library/GearArray.h"
#include "gear_library/GearLibraryServices.h"
#include "items/FrameRequests.h"
#include "platform/MessageFacade.h"

void LoadGear(CMainFrame& frame)
{
    frame.SetStatusBarText("Loading gear...", false, false, wxString(), false);
    // The catalogue's own texts go to the status bar alone while it loads; the message bar keeps
    // saying what the program does.
    frame.m_bMessageBarLocked = 1;
    CMainFrame::CGearCatalogue& catalogue = frame.m_oGearCatalogue;
    if (!catalogue.m_pGearArray)
        catalogue.m_pGearArray = std::make_shared<CGearArray>();
    catalogue.m_pGearArray->FillArray(frame.GetGearPrefs(), nullptr);
    GetGearLibraryServices().ReloadGearPanesAndMenus();
    frame.ClearStatusBarText(true);
    frame.UpdateMemoryStatus();
    frame.AskNewVersionQuestions();
}

void WarnIfNearMaxGearItems(CMainFrame& frame)
{
    const CGearArray* pGear = frame.GetGearArray();
    const int n = pGear ? static_cast<int>(pGear->m_vAllGear.size()) : 0;
    // Warns from 531 items up to one below the maximum; a fill that reaches the maximum shows its
    // own dialog. A missing catalogue counts as 0.
    if (n <= 530 || n >= MAX_GEAR_IN_GEAR_PANES)
        return;
    // Hidden first so that the splash screen cannot cover the dialog.
    frame.HideSplashScreen();
    GetFrameRequests().ShowHelpDialog(
        "Warning",
        wxString::Format("The number of gear items (%d) is approaching the maximum of %d. You may "
                         "want to open the Gear Manager (on the Gear toolbar) and move some items "
                         "to the \"don't use\" list.\n\nClick the Help button for details.",
                         n, MAX_GEAR_IN_GEAR_PANES),
        "gear_manager.php", MB_OK | MB_ICONINFORMATION);
}
