// The File menu's document commands, the commands the window carries out (panes, bars, looks,
// leaving), Help, the dialogs the window side runs, the insert galleries and the Gear Report.
#include "app/CommandTable.h"

#include "app/Accelerators.h"
#include "app/CommandIds.h"
#include "app/FileCommands.h"
#include "app/FrameCommands.h"
#include "app/FrameDialogs.h"
#include "app/FrameTools.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "items/MouseActivity.h"
#include "view/ToskerView.h"

namespace {

// The CFileCommands method is a template argument, so each method gives a plain function of its
// own that can be put in a row's fnRun, as in RunFileCommand<&CFileCommands::OnFileNew>. A method
// used here must take no arguments and return nothing, or the row does not compile.
template <void (CFileCommands::*Operation)()> bool RunFileCommand(CCommandContext& c)
{
    (c.pRouter->GetFileCommands().*Operation)();
    // The file operation returns nothing, so this true carries no word of whether a document was
    // in fact opened, saved or closed.
    return true;
}

// One runner serves the whole window group. It hands the command ID on unchanged, so a new
// WindowRow or PaneRow also needs its ID handled by whatever is set in m_fnWindowCommand; the row
// alone does nothing.
bool RunInWindow(CCommandContext& c)
{
    // The callback may be unset. The command then has no effect, but it still returns true like
    // one that was carried out.
    if (c.pRouter->m_fnWindowCommand)
        c.pRouter->m_fnWindowCommand(c.iCommand);
    return true;
}

// Panes and bars are shown and hidden only while no new item is dragged in and no gear is moved.
bool NotDraggingNewToolOrGear(const CCommandContext& c)
{
    // There may be no active view. The && below then stops before the pointer is used and the rule
    // answers true, so panes can still be switched with no view open. With a view, the rule turns
    // false while either of the two drag states holds.
    const CToskerView* pView = c.frame.GetActiveView();
    return !(pView && pView->m_oMouseActivity.IsDraggingState(DRAGGING_NEW_TOOL, DRAGGING_GEAR));
}

// The rows of the dialog group share this runner, and the ID alone tells RunDialogCommand which
// dialog is wanted. A new row in that group therefore needs its ID known there too.
bool RunDialog(CCommandContext& c)
{
    GetFrameDialogs().RunDialogCommand(c.iCommand);
    return true;
}

// Serves both as a row's rule and as a guard inside another rule: once it has answered true, the
// caller may use the active document's pointer without testing it again.
bool HasDocumentAndView(const CCommandContext& c) { return c.frame.GetActiveDocument() && c.frame.GetActiveView(); }

// Each gallery opens its palette of gear; a choice in it inserts through the frame.
bool RunInsertGallery(CCommandContext& c)
{
    // The ID selects the gallery, so the single-kind rows made by GalleryRow and the row for all
    // gear can share this runner.
    GetFrameTools().ShowInsertGallery(c.iCommand);
    return true;
}

// As the workspace's images: something to list, and nothing being dragged in or moved.
bool GearReportEnabled(const CCommandContext& c)
{
    // The document may be null, so it is tested before IsEmpty is called on it. An empty document
    // disables both the report and its saved form, as does a drag in progress.
    const CToskerDoc* pDoc = c.frame.GetActiveDocument();
    return pDoc && !pDoc->IsEmpty() && c.frame.IsNotDragging();
}

bool RunGearReport(CCommandContext& c)
{
    // Two commands end here and differ only in this flag: ID_SAVE_GEAR_REPORT passes true and
    // ID_GEAR_REPORT passes false. Their rows are in different groups, File and Gear, because a
    // row's group does not decide its runner.
    GetFrameDialogs().RunGearReport(c.iCommand == ID_SAVE_GEAR_REPORT);
    return true;
}

bool RunHelp(CCommandContext& c)
{
    // No page is named here, which leaves the choice to ShowHelp. The message bar's help command
    // differs in that it passes an address of its own.
    c.frame.ShowHelp(wxString());
    return true;
}

// Short names keep the table below readable. C and S are the modifiers in a vKeys pair, so {{C,
// 'N'}} means Ctrl+N and a 0 in that place means no modifier; the other letters are command
// groups. The unnamed namespace keeps such short names from clashing with those in other source
// files.
constexpr int C = ACCEL_MOD_CTRL;
constexpr int S = ACCEL_MOD_SHIFT;
constexpr CommandGroup F = CommandGroup::File;
constexpr CommandGroup W = CommandGroup::Window;
constexpr CommandGroup H = CommandGroup::Help;
constexpr CommandGroup D = CommandGroup::Dialogs;
constexpr CommandGroup G = CommandGroup::Gear;

// Makes a row that runs through RunInWindow. The tip texts may be left out and are then empty, and
// without a rule of its own the command is always enabled. No keys can be given here; a window
// command with a key needs a row written out in full.
CommandRow WindowRow(int iCommand, const wxString& sLabel, const wxString& sTipTitle = wxString(),
                     const wxString& sTip = wxString(), CommandRule fnEnabled = AlwaysEnabled)
{
    // Designated initializers must follow the order in which CommandRow declares its members, and
    // a member not named keeps its default. Reordering the members of that struct therefore breaks
    // every such row at compile time.
    return {.iCommand = iCommand,
            .eGroup = W,
            .sLabel = sLabel,
            .sTipTitle = sTipTitle,
            .sTip = sTip,
            .fnEnabled = fnEnabled,
            .fnRun = RunInWindow};
}

// A window row with the drag rule added. Use it for something that must not be shown or hidden
// while gear is on the move, since a plain WindowRow would stay enabled then.
CommandRow PaneRow(int iCommand, const wxString& sLabel, const wxString& sTipTitle, const wxString& sTip)
{
    return WindowRow(iCommand, sLabel, sTipTitle, sTip, NotDraggingNewToolOrGear);
}

// Shared by the tips of the galleries; the leading carriage returns set it apart from the text
// before it. It is built when the program's globals are initialized, so the rows must not be asked
// for by a global initializer in another source file, which might run first.
const wxString kInsertTail = "\r\rYou can also insert gear by dragging it from the Gear Finder or a gear pane.";

// A gallery of one kind of gear; sWhat names one item of it in the tip.
CommandRow GalleryRow(int iCommand, const wxString& sLabel, const wxString& sTipTitle, const wxString& sWhat)
{
    // sWhat must bring its own article: "an anchor" gives "click on an anchor to insert it in the
    // center of the workspace." The joining works because sWhat is a wxString; two bare literals
    // cannot be added with +.
    const wxString sTip = "Click this button to display a menu and then click on " + sWhat +
                          " to insert it in the center of the workspace." + kInsertTail;
    return {.iCommand = iCommand,
            .eGroup = G,
            .sLabel = sLabel,
            .sTipTitle = sTipTitle,
            .sTip = sTip,
            .fnEnabled = AlwaysEnabled,
            .fnRun = RunInsertGallery};
}

// Builds the table of rows. Helpers make the rows that differ only in ID and texts, and rows with
// keys or a rule or runner of their own are written out. A row may leave out what it does not
// have: ID_NEXT_PANE and ID_PREV_PANE name just an ID, a group and keys, so their rule and runner
// stay at CommandRow's defaults.
std::vector<CommandRow> MakeRows()
{
    return {
        {.iCommand = ID_FILE_NEW,
         .eGroup = F,
         .sLabel = "&New",
         .sTipTitle = "New",
         .sTip = "Create a new document.",
         .vKeys = {{C, 'N'}},
         .fnEnabled = AlwaysEnabled,
         .fnRun = RunFileCommand<&CFileCommands::OnFileNew>},
        {.iCommand = ID_FILE_OPEN,
         .eGroup = F,
         .sLabel = "&Open",
         .sTipTitle = "Open",
         .sTip = "Open an existing document.",
         .vKeys = {{C, 'O'}},
         .fnEnabled = AlwaysEnabled,
         .fnRun = RunFileCommand<&CFileCommands::OnFileOpen>},
        {.iCommand = ID_FILE_SAVE,
         .eGroup = F,
         .sLabel = "&Save",
         .sTipTitle = "Save",
         .sTip = "Save the active document.",
         .vKeys = {{C, 'S'}},
         .fnEnabled = AlwaysEnabled,
         .fnRun = RunFileCommand<&CFileCommands::OnFileSave>},
        {.iCommand = ID_FILE_SAVE_AS,
         .eGroup = F,
         .sLabel = "Save &As",
         .sTipTitle = "Save As",
         .sTip = "Save the document as a Kelvane file.",
         .fnEnabled = AlwaysEnabled,
         .fnRun = RunFileCommand<&CFileCommands::OnFileSaveAs>},
        {.iCommand = ID_FILE_CLOSE,
         .eGroup = F,
         .sLabel = "&Close",
         .sTipTitle = "Close",
         .sTip = "Close the active document.",
         .fnEnabled = AlwaysEnabled,
         .fnRun = RunFileCommand<&CFileCommands::OnFileClose>},

        WindowRow(ID_APP_EXIT, "E&xit", "Exit", "Quit Kelvane (prompts to save document)."),
        WindowRow(ID_MINIMIZE_RIBBON, wxString()),
        WindowRow(ID_VIEW_STATUS_BAR, "Status Bar", "Show Status Bar",
                  "Show or hide the status bar at the bottom of the Kelvane screen.\r\rImportant messages are "
                  "displayed on the left side of the status bar. You can right-click on the status bar for additional "
                  "configuration options."),
        PaneRow(ID_VIEW_MESSAGE_BAR, "Message Bar", "Show Message Bar",
                "Show or hide the message bar above the workspace.\r\rThe message bar provides instructions as you "
                "interact with gear on the workspace."),
        PaneRow(ID_PANE_FOLDERS, "Gear Pane (folders)", "Show Gear Pane (folders)",
                "Show or hide the gear pane (folder view)."),
        PaneRow(ID_PANE_ICONS, "Gear Pane (icons)", "Show Gear Pane (icons)",
                "Show or hide the gear pane (icon view)."),
        PaneRow(ID_PANE_PROPERTIES, "Properties Pane", "Show Properties Pane", "Show or hide the properties pane."),
        PaneRow(ID_PANE_SELECTION, "Selection Pane", "Selection Pane",
                "Show or hide the selection pane to select individual objects or to arrange the drawing order."),
        PaneRow(ID_PANE_SNIPPETS, "Snippets Pane", "Show Snippets Pane", "Show or hide the snippets pane."),
        WindowRow(ID_LOOK_LIGHT_BLUE, "&Light Blue", "", ""),
        WindowRow(ID_LOOK_COLORFUL, "&Colorful", "", ""),
        WindowRow(ID_LOOK_WHITE, "&White", "", ""),
        WindowRow(ID_LOOK_DARK_GRAY, "&Dark Gray", "", ""),
        WindowRow(ID_LOOK_BLACK, "&Black", "", ""),
        WindowRow(ID_FILE_PRINT_SETUP, "Print Set&up", "", "Change the printer and printing options."),
        WindowRow(ID_PANES_SIDES, "Reset Panes", "Reset Panes", "Reset the location of the gear and property panes."),
        WindowRow(ID_PANES_RIGHT, "Panes on Right", "",
                  "Reset the gear and property panes so they are hidden on the right side of the screen."),
        // Moving between the panes by key has no handler in this build.
        {.iCommand = ID_NEXT_PANE, .eGroup = W, .vKeys = {{0, ACCEL_KEY_F6}}},
        {.iCommand = ID_PREV_PANE, .eGroup = W, .vKeys = {{S, ACCEL_KEY_F6}}},

        {.iCommand = ID_HELP_TOPIC,
         .eGroup = H,
         .sLabel = "Kelvane Help (F1)",
         .fnEnabled = AlwaysEnabled,
         .fnRun = RunHelp},
        {.iCommand = ID_HELP_SELECTED,
         .eGroup = H,
         .sLabel = "Help on &Selected Item",
         .fnEnabled = AlwaysEnabled,
         .fnRun = RunHelp},
        {.iCommand = ID_MESSAGE_BAR_HELP,
         .eGroup = H,
         .fnEnabled = AlwaysEnabled,
         .fnRun =
             [](CCommandContext& c) {
                 // Held by value, so the address passed on stays the same even if showing help
                 // changes the message bar.
                 const wxString sPage = c.frame.m_oMessageBar.m_sHelpURL;
                 c.frame.ShowHelp(sPage);
                 return true;
             }},
        {.iCommand = ID_REVISION_HISTORY,
         .eGroup = H,
         .fnEnabled = AlwaysEnabled,
         .fnRun =
             [](CCommandContext& c) {
                 // The frame has a method for this page, so no address is passed from here.
                 c.frame.OnHelpViewProgramRevisionHistory();
                 return true;
             }},

        {.iCommand = ID_APP_ABOUT,
         .eGroup = D,
         .sLabel = "About &Kelvane",
         .sTipTitle = "About Kelvane",
         .sTip = "Display program information, version number and copyright.",
         .fnEnabled = AlwaysEnabled,
         .fnRun = RunDialog},
        {.iCommand = ID_TIP_OF_DAY,
         .eGroup = D,
         .sLabel = "&Tip of The Day",
         .fnEnabled = AlwaysEnabled,
         .fnRun = RunDialog},
        {.iCommand = ID_CHECK_UPDATES,
         .eGroup = D,
         .sLabel = "Check for Updates",
         .sTipTitle = "Check for Updates",
         .sTip = "Check for updated gear or updates to the Kelvane application.",
         .fnEnabled = AlwaysEnabled,
         .fnRun = RunDialog},
        {.iCommand = ID_SAVE_AS_SNIPPET,
         .eGroup = D,
         .fnEnabled =
             [](const CCommandContext& c) {
                 // The order matters: HasDocumentAndView must come first, because && then keeps
                 // the count from being asked of a null document. At least one item has to be
                 // counted as selected for the command to be enabled.
                 return HasDocumentAndView(c) && c.frame.GetActiveDocument()->GetSelectedCount(true, false) > 0;
             },
         .fnRun = RunDialog},
        {.iCommand = ID_FILE_INSERT,
         .eGroup = D,
         .sLabel = "&Insert",
         .sTipTitle = "Insert",
         .sTip = "Insert an existing document into the active document.",
         .fnEnabled = HasDocumentAndView,
         .fnRun = RunDialog},

        GalleryRow(ID_INSERT_ANCHORS, "Anchors", "Insert Anchors", "an anchor"),
        GalleryRow(ID_INSERT_CONNECTORS, "Connectors", "Insert Connectors", "a connector"),
        GalleryRow(ID_INSERT_DESCENDERS, "Descenders", "Insert Descending Devices", "a descending device"),
        GalleryRow(ID_INSERT_FIRE, "Fire", "Insert Firefighting Items", "a firefighting item"),
        GalleryRow(ID_INSERT_KNOTS, "Knots and Ropes", "Insert Knots and Ropes", "a knot or rope"),
        GalleryRow(ID_INSERT_LOADS, "Loads", "Insert Loads", "a load"),
        GalleryRow(ID_INSERT_PEOPLE, "People", "Insert People", "a person"),
        GalleryRow(ID_INSERT_PULLEYS, "Pulleys", "Insert Pulleys", "a pulley"),
        GalleryRow(ID_INSERT_RATCHETS, "Ratchets", "Insert Ratcheting Devices", "a ratcheting device"),
        GalleryRow(ID_INSERT_OTHER, "Other", "Insert Other Gear", "an item"),
        {.iCommand = ID_INSERT_ALL,
         .eGroup = G,
         .sLabel = "All",
         .sTipTitle = "Insert All Gear",
         .sTip = "Click this button to display a menu containing all of the gear (grouped by category), click on an "
                 "item to insert it in the center of the workspace." +
                 kInsertTail,
         .fnEnabled = AlwaysEnabled,
         .fnRun = RunInsertGallery},

        {.iCommand = ID_GEAR_REPORT,
         .eGroup = G,
         .sLabel = "Gear Report",
         .sTipTitle = "Gear Report",
         .sTip = "View a list of items that are on the workspace.",
         .fnEnabled = GearReportEnabled,
         .fnRun = RunGearReport},
        {.iCommand = ID_SAVE_GEAR_REPORT,
         .eGroup = F,
         .sLabel = "Save as &Gear Report",
         .sTip = "Save a list of gear that can be opened in a spreadsheet program.",
         .fnEnabled = GearReportEnabled,
         .fnRun = RunGearReport},
    };
}

}

// Hands out a view of the rows, not a copy. The caller owns nothing and cannot change a row
// through it.
std::span<const CommandRow> FileAndShellCommandRows()
{
    // Being static, the vector is built once, on the first call, and lives until the program ends.
    // The returned span points into it, so a plain local vector would leave the caller with a
    // dangling span.
    static const std::vector<CommandRow> v = MakeRows();
    return v;
}
