#include "app/main/ProgramWiring.h"

#include "app/main/ProgramServices.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "app/StartupSequence.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/ToskerWxApp.h"
#include "document/ToskerDoc.h"
#include "editing_ui/wx/DialogCommands.h"
#include "editing_ui/wx/PropertiesPaneWindow.h"
#include "editing_ui/wx/SelectionPaneWindow.h"
#include "editing_ui/wx/SnippetPaneWindow.h"
#include "gear_library/FrameGear.h"
#include "gear_library/GearFolder.h"
#include "gear_library/wx/GearWindows.h"
#include "view/ToskerView.h"

namespace {
// Every request interface the program answers, from WireProgram on.
std::unique_ptr<CProgramServices> g_pServices;
} // namespace

wxWindow* MakeProgramPane(wxWindow* pParent, CMainFrame* pFrame, const wxString& sName)
{
    if (sName == "Properties")
    {
        auto* pPane = new CPropertiesPaneWindow(pParent, pFrame);
        // An edit that changes the forces recalculates through the frame's own command.
        pPane->m_fnCalculateForces = [pFrame](CToskerDoc&) { pFrame->CalculateForces(false); };
        return pPane;
    }
    if (wxWindow* pGearPane = MakeGearPane(pParent, pFrame, sName))
        return pGearPane;
    if (sName == "Selection")
        return new CSelectionPaneWindow(pParent, pFrame);
    if (sName == "Snippets")
        return new CSnippetPaneWindow(pParent, pFrame);
    return new wxPanel(pParent, wxID_ANY);
}

const CProgramServices* GetProgramServices() { return g_pServices.get(); }

void WireProgram(CToskerWxApp* pApp)
{
    // Every request the core makes of the windows is answered from here on, before the frame
    // window exists; start-up refuses to run over windows without them.
    g_pServices.reset();
    g_pServices = std::make_unique<CProgramServices>([pApp] { return pApp->GetMainFrameWindow(); });
    pApp->m_fnFindRequestsNotTheProgram = [] { return g_pServices->FindNotTheProgram(); };
    pApp->m_fnMakePane = MakeProgramPane;
    pApp->m_fnConfigureStartup = [pApp](CStartupSequence& sequence) {
        // The Gear Finder and the Insert galleries join the frame before its first catalogue load.
        sequence.m_fnLoadGear = [pApp] {
            AttachGearWindows(pApp->GetMainFrameWindow());
            LoadGear(pApp->GetMainFrameWindow()->GetMainFrame());
        };
        sequence.m_fnWarnIfNearMaxGearItems = [pApp] {
            WarnIfNearMaxGearItems(pApp->GetMainFrameWindow()->GetMainFrame());
        };
        sequence.m_fnMakeSureGearFolderExists = [] {
            if (!MakeSureGearFolderExists())
                return false;
            PlaceShippedGear();
            return true;
        };
        sequence.m_fnReloadSnippets = ReloadSnippetPane;
        sequence.m_fnShowTipOfDay = ShowStartupTipOfTheDay;
        // --- Updates: the version work at start and the offer of a downloaded setup program ---
        sequence.m_fnVersionConsiderations = [] {
            if (CMainFrame* pFrame = GetMainFrame())
                pFrame->VersionConsiderations();
        };
        sequence.m_fnCheckForAndRunSetupProgram = [] {
            if (CMainFrame* pFrame = GetMainFrame())
                pFrame->CheckForAndRunSetupProgram();
        };
    };
}
