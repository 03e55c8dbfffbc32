#pragma once
// Every command the frame routes, one row each: its id, group, label, ScreenTip, keys, and
// when it is enabled, when it shows checked and what it runs. The ribbon reads its labels and
// tips here, the accelerators are made from the keys, and CFrameCommands finds a command's row
// by id: a command without a row is not built.
#include <wx/string.h>

#include <span>
#include <vector>

class CMainFrame;
class CFrameCommands;

// What a row's rules and run see: the frame, the command's own id (rows that share their
// functions, such as the insert galleries, tell themselves apart by it) and the router, which
// holds the file commands, the clipboard's last answer and the window's own commands.
struct CCommandContext
{
    CMainFrame& frame;
    int iCommand = 0;
    CFrameCommands* pRouter = nullptr;
};

using CommandRule = bool (*)(const CCommandContext& c);
// False when the command did nothing (a menu button, a dialog no window installed).
using CommandRun = bool (*)(CCommandContext& c);

enum class CommandGroup
{
    File,          // new, open, save, close
    Edit,          // the document's undo, selection and clipboard
    Workspace,     // the view's own commands: editing items, image copies, printing
    Window,        // panes, bars, looks, leaving: the window carries them out
    Help,          // the help pages and the revision history
    Dialogs,       // About, Tip of the Day, snippets, inserting a file, updates
    Gear,          // the insert galleries, the Gear Report, the gear tools
    Forces,        // the Forces tab
    ViewToggles,   // the View tab's show/hide and zoom
    Arrange,       // drawing order, align, distribute, rope segment layers
};

// A key with its modifiers (AccelModifier bits, and an AccelKey or an upper-case character).
struct CommandKey
{
    int iModifiers = 0;
    int iKey = 0;
};

struct CommandRow
{
    int iCommand = 0;
    CommandGroup eGroup = CommandGroup::Edit;
    // The label as the ribbon shows it ("&" marks its access key); the ScreenTip's title and
    // text ("\r" breaks its lines). A command off the ribbon needs none; one shown only in a
    // menu needs its text only.
    wxString sLabel;
    wxString sTipTitle;
    wxString sTip;
    std::vector<CommandKey> vKeys;
    CommandRule fnEnabled = nullptr;
    CommandRule fnChecked = nullptr;   // null: never shows checked
    CommandRun fnRun = nullptr;        // null: reached by key only, and no handler in this build
};

// All rows, group by group.
std::span<const CommandRow> GetCommandRows();
// The command's row, or null.
const CommandRow* FindCommandRow(int iCommand);

// Each group's rows (its own file).
std::span<const CommandRow> FileAndShellCommandRows();
std::span<const CommandRow> EditCommandRows();
std::span<const CommandRow> ForcesCommandRows();
std::span<const CommandRow> ViewToggleCommandRows();
std::span<const CommandRow> ArrangeCommandRows();
std::span<const CommandRow> ToolCommandRows();

// The rule of commands that may always run.
bool AlwaysEnabled(const CCommandContext& c);

// The safety factor's text read as a plain decimal number: blanks, an optional sign, digits
// with one optional point; what follows is ignored, and a text that does not begin with such a
// number (among them "nan", "inf" and hexadecimal) gives 0.
double ParseSafetyFactorText(const wxString& sText);
