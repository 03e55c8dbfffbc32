// The tool commands (Options, Gear Builder, Gear Finder, Gear Manager, Insert Picture and the
// hidden debug command) and the frame's small services: the last folders of file dialogs, the
// active-time count, the way into the Gear Finder and the maximum-items help.
#include "app/CommandTable.h"

#include "app/Accelerators.h"
#include "app/CommandIds.h"
#include "app/FrameDialogs.h"
#include "app/FrameTools.h"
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

bool ToolEnabled(const CCommandContext& c) { return c.iCommand == ID_OPTIONS || c.frame.IsNotDragging(); }

bool RunTool(CCommandContext& c)
{
    switch (c.iCommand)
    {
    case ID_GEAR_BUILDER:
        c.frame.ClearStatusBarText(true);
        GetFrameTools().RunGearBuilder();
        break;
    case ID_GEAR_FINDER: c.frame.OpenGearFinder(0); break;
    case ID_GEAR_MANAGER: GetFrameTools().RunGearManager(); break;
    // The Options sheet and Insert Picture are dialogs, shown with the frame's other dialogs.
    case ID_OPTIONS:
    case ID_INSERT_PICTURE: GetFrameDialogs().RunDialogCommand(c.iCommand); break;
    default: break;
    }
    return true;
}

constexpr int C = ACCEL_MOD_CTRL;
constexpr int S = ACCEL_MOD_SHIFT;
constexpr CommandGroup G = CommandGroup::Gear;

std::vector<CommandRow> MakeRows()
{
    return {
        {.iCommand = ID_OPTIONS,
         .eGroup = G,
         .sLabel = "Kelvane Opt&ions",
         .sTipTitle = "Kelvane Options",
         .sTip = "Change program options and preferences.",
         .fnEnabled = ToolEnabled,
         .fnRun = RunTool},
        {.iCommand = ID_GEAR_BUILDER,
         .eGroup = G,
         .sLabel = "Gear Builder",
         .sTipTitle = "Gear Builder",
         .sTip = "Display the Gear Builder to create or modify gear.",
         .vKeys = {{C | S, 'A'}},
         .fnEnabled = ToolEnabled,
         .fnRun = RunTool},
        {.iCommand = ID_GEAR_FINDER,
         .eGroup = G,
         .sLabel = "Gear Finder",
         .sTipTitle = "Gear Finder",
         .sTip = "Display the Gear Finder to search for gear and insert it onto the workspace.",
         .fnEnabled = ToolEnabled,
         .fnRun = RunTool},
        {.iCommand = ID_GEAR_MANAGER,
         .eGroup = G,
         .sLabel = "Gear Manager",
         .sTipTitle = "Gear Manager",
         .sTip = "Display the Gear Manager to select which gear is available (and to reduce clutter by hiding gear you "
                 "don't use).",
         .vKeys = {{C | S, 'G'}},
         .fnEnabled = ToolEnabled,
         .fnRun = RunTool},
        {.iCommand = ID_INSERT_PICTURE,
         .eGroup = G,
         .sLabel = "Insert Picture",
         .sTipTitle = "Insert Picture",
         .sTip = "Insert a picture from a file onto the workspace.",
         .fnEnabled = ToolEnabled,
         .fnRun = RunTool},
        // Reached from the view's context menu in a debug build; here it only leaves a record.
        {.iCommand = ID_DEBUG_COMMAND,
         .eGroup = G,
         .fnEnabled = AlwaysEnabled,
         .fnRun =
             [](CCommandContext&) {
                 PostMsg(false, "OnToolsHiddenDebugCommand() was called in a non-debug build.", "", POSTMSG_RECORD_ONLY,
                         "", false);
                 return true;
             }},
    };
}

const char* FolderSetting(int iKind) { return iKind == 2 ? "LastGraphicsFolder" : "LastTqfFolder"; }

}

std::span<const CommandRow> ToolCommandRows()
{
    static const std::vector<CommandRow> v = MakeRows();
    return v;
}

wxString CMainFrame::GetLastFolder(int iKind)
{
    if (iKind != 1 && iKind != 2)
        PostAssertion("ASSERT() failed.");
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

void CMainFrame::OpenGearFinder(wchar_t chFirst) { GetFrameTools().ShowGearFinder(chFirst); }

void CMainFrame::ShowMaximumItemsHelp(const wxString& sMessage)
{
    if (CToskerView* pView = GetActiveView())
        pView->PlayErrorSound();
    GetFrameRequests().ShowHelpDialog("Maximum Items", sMessage, "troubleshooting_max_items.php", MB_OK | MB_ICONINFORMATION);
}
