// The tool commands (Options, Gear Builder, Gear Finder, Gear Manager, Insert Picture and the
// hidden debug command) and the frame's small services: the last folders of file dialogs, the
// active-time count and the maximum-items help.
#include "app/FrameCommandGroups.h"

#include "app/CommandIds.h"
#include "items/FrameRequests.h"
#include "app/MainFrame.h"
#include "foundation/FailureReport.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "view/ToskerView.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <ctime>

namespace {

constexpr long long MAX_COUNTED_GAP_SECONDS = 300;
constexpr long long NEW_SESSION_GAP_SECONDS = 3600;

const std::function<void()>* ToolHook(const CMainFrame& frame, int iCommand)
{
    switch (iCommand)
    {
    case ID_GEAR_BUILDER: return &frame.m_fnToolsGearBuilder;
    case ID_GEAR_FINDER: return &frame.m_fnToolsGearFinder;
    case ID_GEAR_MANAGER: return &frame.m_fnToolsGearManager;
    default: return nullptr;
    }
}

bool Carries(int iCommand)
{
    switch (iCommand)
    {
    case ID_OPTIONS:
    case ID_GEAR_BUILDER:
    case ID_GEAR_FINDER:
    case ID_GEAR_MANAGER:
    case ID_INSERT_PICTURE:
    case ID_DEBUG_COMMAND: return true;
    default: return false;
    }
}

// The Options sheet and Insert Picture are dialogs the program installs with the others.
bool RunsAsDialogCommand(const CMainFrame& frame, int iCommand)
{
    return (iCommand == ID_OPTIONS || iCommand == ID_INSERT_PICTURE) && frame.m_fnRunDialogCommand;
}

bool Enabled(const CMainFrame& frame, int iCommand)
{
    if (iCommand == ID_DEBUG_COMMAND)
        return true;
    // A tool window this build does not wire in shows disabled.
    const std::function<void()>* pHook = ToolHook(frame, iCommand);
    if ((!pHook || !*pHook) && !RunsAsDialogCommand(frame, iCommand))
        return false;
    return iCommand == ID_OPTIONS || frame.IsNotDragging();
}

bool Checked(const CMainFrame&, int) { return false; }

void Run(CMainFrame& frame, int iCommand)
{
    if (iCommand == ID_DEBUG_COMMAND)
    {
        PostMsg(__FILE__, __LINE__, "CMainFrame::OnToolsHiddenDebugCommand", false,
                "OnToolsHiddenDebugCommand() was called in a non-debug build.", "", POSTMSG_RECORD_ONLY, "", false);
        return;
    }
    if (iCommand == ID_GEAR_BUILDER)
        frame.ClearStatusBarText(true);
    if (RunsAsDialogCommand(frame, iCommand))
    {
        frame.m_fnRunDialogCommand(iCommand);
        return;
    }
    if (const std::function<void()>* pHook = ToolHook(frame, iCommand); pHook && *pHook)
        (*pHook)();
}

const char* FolderSetting(int iKind) { return iKind == 2 ? "LastGraphicsFolder" : "LastTqfFolder"; }

}

const CFrameCommandGroup& GetToolCommandGroup()
{
    static const CFrameCommandGroup group{&Carries, &Enabled, &Checked, &Run};
    return group;
}

wxString CMainFrame::GetLastFolder(int iKind)
{
    if (iKind != 1 && iKind != 2)
        PostAssertion(__FILE__, __LINE__, "ASSERT() failed.");
    const wxString sFolder = GetSettings().GetString("Settings", FolderSetting(iKind), "");
    if (!sFolder.empty())
        return sFolder;
    return wxStandardPaths::Get().GetUserDir(iKind == 2 ? wxStandardPaths::Dir_Pictures
                                                        : wxStandardPaths::Dir_Documents);
}

// The folder is handed to the file dialog as its start; the process's current folder is never
// changed, so that nothing else reading relative paths meanwhile is misled.
void CMainFrame::SaveLastFolder(int iKind, const wxString& sChosenPath)
{
    if (sChosenPath.empty())
        return;
    GetSettings().SetString("Settings", FolderSetting(iKind), wxFileName(sChosenPath).GetPath());
}

void CMainFrame::NoteActiveTime()
{
    const long long tNow = m_fnNow ? m_fnNow() : static_cast<long long>(std::time(nullptr));
    const long long iGap = tNow - m_tLastActive;
    if (iGap >= 0 && iGap <= MAX_COUNTED_GAP_SECONDS)
        m_iActiveSeconds += iGap;
    else if (iGap >= NEW_SESSION_GAP_SECONDS)
        m_iActiveSeconds = 0;
    m_tLastActive = tNow;
}

void CMainFrame::ShowMaximumItemsHelp(const wxString& sMessage)
{
    if (CToskerView* pView = GetActiveView())
        pView->PlayErrorSound();
    GetFrameRequests().ShowHelpDialog("Maximum Items", sMessage, "troubleshooting_max_items.php", MB_OK | MB_ICONINFORMATION);
}
