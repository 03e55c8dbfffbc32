// The kelvane program.
#include "app/StartupSequence.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/ToskerWxApp.h"
#include "editing_ui/wx/PropertiesPaneWindow.h"
#include "editing_ui/wx/DialogCommands.h"
#include "editing_ui/wx/SelectionPaneWindow.h"
#include "editing_ui/wx/SnippetPaneWindow.h"
#include "gear_library/GearFolder.h"

#include <cstdio>
#include <cstdlib>

namespace {
bool HasDisplay()
{
    for (const char* sName : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* s = std::getenv(sName);
        if (s && *s)
            return true;
    }
    return false;
}
}

int main(int argc, char** argv)
{
    if (!HasDisplay())
    {
        std::fprintf(stderr, "Kelvane needs a graphical display: start it from a desktop session (DISPLAY or "
                             "WAYLAND_DISPLAY is not set).\n");
        return 1;
    }
    auto* pApp = new CToskerWxApp();
    pApp->m_fnMakePane = [](wxWindow* pParent, CMainFrame* pFrame, const wxString& sName) -> wxWindow* {
        if (sName == "Properties")
            return new CPropertiesPaneWindow(pParent, pFrame);
        if (sName == "Selection")
            return new CSelectionPaneWindow(pParent, pFrame);
        if (sName == "Snippets")
            return InstallDialogCommands(pFrame, wxGetTopLevelParent(pParent)), new CSnippetPaneWindow(pParent, pFrame);
        return new wxPanel(pParent, wxID_ANY);
    };
    pApp->m_fnConfigureStartup = [](CStartupSequence& sequence) {
        sequence.m_fnMakeSureGearFolderExists = [] {
            if (!MakeSureGearFolderExists())
                return false;
            PlaceShippedGear();
            return true;
        };
        sequence.m_fnReloadSnippets = ReloadSnippetPane;
        sequence.m_fnShowTipOfDay = ShowStartupTipOfTheDay;
    };
    wxApp::SetInstance(pApp);
    return wxEntry(argc, argv);
}
