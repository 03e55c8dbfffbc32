// The kelvane program.
#include "app/StartupSequence.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/ToskerWxApp.h"
#include "editing_ui/wx/PropertiesDialog.h"
#include "editing_ui/wx/PropertiesPaneWindow.h"
#include "gear_library/GearFolder.h"
#include "view/ToskerView.h"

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
        {
            auto* pPane = new CPropertiesPaneWindow(pParent, pFrame);
            // --- Properties dialogs: the pane's buttons and the view's double click ---
            auto fnRun = [pParent, pFrame] {
                RunPropertiesDialog(wxGetTopLevelParent(pParent), pFrame, pFrame->GetActiveDocument());
            };
            pPane->m_fnSendViewCommand = [fnRun](int iCommand) {
                if (iCommand == ID_PROPS_DIALOG)
                    fnRun();
            };
            if (CToskerView* pView = pFrame->GetActiveView())
                pView->m_fnProperties = fnRun;
            return pPane;
        }
        return new wxPanel(pParent, wxID_ANY);
    };
    pApp->m_fnConfigureStartup = [](CStartupSequence& sequence) {
        sequence.m_fnMakeSureGearFolderExists = [] {
            if (!MakeSureGearFolderExists())
                return false;
            PlaceShippedGear();
            return true;
        };
    };
    wxApp::SetInstance(pApp);
    return wxEntry(argc, argv);
}
