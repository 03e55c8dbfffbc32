// The Clipboard and Editing panels' document commands (undo, selection, copy and paste) and the
// workspace's own commands (editing items, ropes, floating, image copies, printing), which the
// frame hands to the view.
#include "app/CommandTable.h"

#include "app/Accelerators.h"
#include "app/CommandIds.h"
#include "app/FrameCommands.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "view/ToskerView.h"
#include "view/ViewCommandIds.h"

namespace {

// A document command ran: the frame shows the document's new state.
bool Changed(CCommandContext& c)
{
    // Document commands end here so that the frame catches up with whatever they did. The true is
    // CommandRun's answer for a command that did something; the callers return false themselves
    // when there is no document.
    c.frame.NotifyDocumentReplaced();
    return true;
}

// Guards a rule against a missing document before handing over a reference. The frame is passed
// along as well because the undo and redo rules read its m_iUndoOption, and a captureless lambda
// has no other way to reach it.
bool HasDocumentThat(const CCommandContext& c, bool (*fnTest)(const CMainFrame&, const CToskerDoc&))
{
    const CToskerDoc* pDoc = c.frame.GetActiveDocument();
    return pDoc && fnTest(c.frame, *pDoc);
}

bool NotEmpty(const CCommandContext& c)
{
    return HasDocumentThat(c, [](const CMainFrame&, const CToskerDoc& d) { return !d.IsEmpty(); });
}

// A selection is no change of the document: it is kept with the current state.
template <bool bSelect> bool RunSelectAll(CCommandContext& c)
{
    CToskerDoc* pDoc = c.frame.GetActiveDocument();
    if (!pDoc)
        return false;
    // The selection is stored only when SelectAllTools answers true, and through
    // SaveSelectionInUndoInfo, not SaveUndoInfo, so that selecting does not become a step of its
    // own. The frame is told in either case.
    if (pDoc->SelectAllTools(bSelect, true))
        pDoc->SaveSelectionInUndoInfo();
    return Changed(c);
}

// The view decides when its own commands may run and shows their checks.
bool ViewEnabled(const CCommandContext& c)
{
    // The view is asked by command id, so the view's rows can share this one rule. Without an
    // active view they are all disabled.
    return c.frame.GetActiveView() && c.frame.GetActiveView()->IsCommandEnabled(c.iCommand);
}

bool ViewChecked(const CCommandContext& c)
{
    // Starts false so that the answer is defined even if the view does not set it. It is read last
    // in the chain below, after the call that may fill it, and a disabled command therefore never
    // shows checked.
    bool bChecked = false;
    return c.frame.GetActiveView() && c.frame.GetActiveView()->IsCommandEnabled(c.iCommand, &bChecked) && bChecked;
}

// Needs an active view. ViewEnabled, which ViewRow always puts beside it, is false without one, so
// the rule has to be asked before the run. The view's own answer is passed on as the result.
bool RunInView(CCommandContext& c) { return c.frame.GetActiveView()->OnCommand(c.iCommand); }

// These are bits and combine with |: C | S is 1 | 2 = 3, Ctrl with Shift.
constexpr int C = ACCEL_MOD_CTRL;
constexpr int S = ACCEL_MOD_SHIFT;
constexpr int A = ACCEL_MOD_ALT;
constexpr CommandGroup E = CommandGroup::Edit;
constexpr CommandGroup W = CommandGroup::Workspace;

// A row of the view's own: the view's rules and run.
CommandRow ViewRow(int iCommand, std::vector<CommandKey> vKeys = {})
{
    // The texts stay empty, which suits a command reached by a key or a menu with its own wording,
    // such as ID_FLOAT_ALL on F9. WithTexts fills them in for the others.
    return {.iCommand = iCommand,
            .eGroup = W,
            .vKeys = std::move(vKeys),
            .fnEnabled = ViewEnabled,
            .fnChecked = ViewChecked,
            .fnRun = RunInView};
}

// Works on its own copy of the row and returns it, so it can be wrapped directly around ViewRow
// inside the list below. The id, keys and rules pass through untouched.
CommandRow WithTexts(CommandRow row, const wxString& sLabel, const wxString& sTipTitle, const wxString& sTip)
{
    row.sLabel = sLabel;
    row.sTipTitle = sTipTitle;
    row.sTip = sTip;
    return row;
}

std::vector<CommandRow> MakeRows()
{
    // A row may have several keys, and each reaches the command: Undo has Alt+Backspace and
    // Ctrl+Z. Modifiers belong to the key, so Ctrl+C copies gear, Ctrl+Shift+C copies a medium
    // image and Ctrl+Alt+C is Align Center in the Arrange group. A new key must therefore differ
    // from those of all groups, not just of this list.
    return {
        {.iCommand = ID_EDIT_UNDO,
         .eGroup = E,
         .sLabel = "Undo",
         .sTipTitle = "Undo",
         .sTip = "Undo the last action.",
         .vKeys = {{A, ACCEL_KEY_BACK}, {C, 'Z'}},
         .fnEnabled =
             [](const CCommandContext& c) {
                 return HasDocumentThat(c, [](const CMainFrame& f, const CToskerDoc& d) {
                     // The state now shown is itself one of the undo entries, so a count of 1
                     // leaves nothing earlier to return to and a count of 2 allows one undo. Any
                     // m_iUndoOption other than 1 disables both undo and redo.
                     return f.m_iUndoOption == 1 && d.m_UndoStore.GetUndoCount() > 1;
                 });
             },
         .fnRun =
             [](CCommandContext& c) {
                 CToskerDoc* pDoc = c.frame.GetActiveDocument();
                 // The run fetches the document anew and does not lean on the rule having been
                 // asked first; false tells the caller that nothing was done.
                 if (!pDoc)
                     return false;
                 // The store is a member of the very document it is given here.
                 pDoc->m_UndoStore.Undo(pDoc);
                 return Changed(c);
             }},
        {.iCommand = ID_EDIT_REDO,
         .eGroup = E,
         .sLabel = "Redo",
         .sTipTitle = "Redo",
         .sTip = "Redo the previously undone action.",
         .vKeys = {{C, 'Y'}, {C | S, 'Z'}},
         .fnEnabled =
             [](const CCommandContext& c) {
                 return HasDocumentThat(c, [](const CMainFrame& f, const CToskerDoc& d) {
                     // Redo compares with 0 where undo compares with 1, since the current state is
                     // not among the redo entries: a single one is already a step to go forward
                     // to.
                     return f.m_iUndoOption == 1 && d.m_UndoStore.GetRedoCount() > 0;
                 });
             },
         .fnRun =
             [](CCommandContext& c) {
                 CToskerDoc* pDoc = c.frame.GetActiveDocument();
                 if (!pDoc)
                     return false;
                 pDoc->m_UndoStore.Redo(pDoc);
                 return Changed(c);
             }},
        {.iCommand = ID_EDIT_SELECT_ALL,
         .eGroup = E,
         .sLabel = "Select All",
         .sTip = "Select all items.",
         .vKeys = {{C, 'A'}},
         .fnEnabled = NotEmpty,
         .fnRun = RunSelectAll<true>},
        {.iCommand = ID_EDIT_DESELECT_ALL,
         .eGroup = E,
         .sLabel = "Deselect All",
         .sTip = "Remove the selection from all items.",
         .vKeys = {{C, 'U'}},
         .fnEnabled = NotEmpty,
         .fnRun = RunSelectAll<false>},
        // The Select button only opens its menu.
        {.iCommand = ID_SELECT_MENU,
         .eGroup = E,
         .sLabel = "Select",
         .sTipTitle = "Select All",
         .sTip = "Select or deselect all gear.",
         .fnEnabled = NotEmpty,
         .fnRun = [](CCommandContext&) { return false; }},
        {.iCommand = ID_EDIT_COPY,
         .eGroup = E,
         .sLabel = "Copy",
         .sTipTitle = "Copy",
         .sTip = "Copy the selected gear onto the clipboard.",
         .vKeys = {{C, 'C'}, {C, ACCEL_KEY_INSERT}},
         .fnEnabled =
             [](const CCommandContext& c) {
                 return HasDocumentThat(
                     c, [](const CMainFrame&, const CToskerDoc& d) { return d.GetSelectedCount(true, false) > 0; });
             },
         .fnRun =
             [](CCommandContext& c) {
                 CToskerDoc* pDoc = c.frame.GetActiveDocument();
                 if (!pDoc)
                     return false;
                 // The copy must come before the refresh. Paste's rule reads the router's
                 // remembered answer and not the clipboard, so refreshing first, or not at all,
                 // could leave Paste disabled although gear has just been copied.
                 pDoc->CopySelectedGearToClipboard();
                 c.pRouter->RefreshClipboardState();
                 return Changed(c);
             }},
        {.iCommand = ID_EDIT_PASTE,
         .eGroup = E,
         .sLabel = "Paste",
         .sTipTitle = "Paste",
         .sTip = "Insert the gear that is stored on the clipboard onto the workspace.",
         .vKeys = {{C, 'V'}, {S, ACCEL_KEY_INSERT}},
         .fnEnabled =
             [](const CCommandContext& c) { return c.frame.GetActiveDocument() && c.pRouter->IsGearOnClipboard(); },
         .fnRun =
             [](CCommandContext& c) {
                 // Paste is enabled by that remembered answer, but the run checks only for a
                 // document and leaves reading the clipboard to PasteFromClipboard.
                 CToskerDoc* pDoc = c.frame.GetActiveDocument();
                 if (!pDoc)
                     return false;
                 pDoc->PasteFromClipboard(CPoint(-1, -1));
                 return Changed(c);
             }},
        // Its menu's copies follow the images' rule; the button only opens the menu.
        {.iCommand = ID_COPY_IMAGE,
         .eGroup = E,
         .sLabel = "Copy Image",
         .sTipTitle = "Copy Image",
         .sTip = "Copy the workspace onto the clipboard as an image. You can then paste the image into other programs, "
                 "such as Microsoft PowerPoint or Word.",
         .fnEnabled =
             [](const CCommandContext& c) {
                 // The view is tested before it is asked, as a document can be active in this
                 // rule's eyes while no view is. The button itself runs nothing and returns false;
                 // the copies in its menu are rows of their own, run by the view.
                 return c.frame.GetActiveDocument() && c.frame.GetActiveView() &&
                        c.frame.GetActiveView()->CanMakeWorkspaceImage();
             },
         .fnRun = [](CCommandContext&) { return false; }},

        WithTexts(ViewRow(ID_EDIT_CUT, {{S, ACCEL_KEY_DELETE}, {C, 'X'}}), "Cut", "Cut",
                  "Delete the selected gear and put it on the clipboard."),
        WithTexts(ViewRow(ID_EDIT_DELETE, {{0, ACCEL_KEY_DELETE}}), "Delete", "Delete", "Delete the selected item."),
        ViewRow(ID_EDIT_DEFAULT_SIZE),
        WithTexts(ViewRow(ID_DISCONNECT_ALL), "Disconnect from All", "Disconnect All",
                  "Disconnect all ropes and gear from the selected item."),
        WithTexts(ViewRow(ID_DISCONNECT_GEAR), "Disconnect from Gear", "",
                  "Disconnect the gear from the selected item."),
        WithTexts(ViewRow(ID_DISCONNECT_ROPES), "Disconnect from Rope(s)", "",
                  "Disconnect the rope from the selected item."),
        ViewRow(VCMD_DISCONNECT_ALL_FROM_ROPE),
        WithTexts(ViewRow(ID_FLOAT_SELECTED), "Float on Ropes", "Float",
                  "Float the selected gear on the rope.\r\rGear can only be floated if it is not linked to other gear "
                  "and the adjacent rope ends are anchored. You can float all floatable gear by first selecting all of "
                  "the gear."),
        ViewRow(ID_FLOAT_ALL, {{0, ACCEL_KEY_F9}}),
        WithTexts(ViewRow(ID_REVERSE_ROUTING), "Reverse Rope Routing", "Reverse Rope Routing",
                  "Reverse the default rope entry and exit points."),
        WithTexts(ViewRow(ID_WRAP), "Wrap-3-pull-2", "Wrap",
                  "Wrap the rope around this item.\r\rThis command is disabled if the selected gear does not support "
                  "the wrap-3-pull-2 command."),
        WithTexts(ViewRow(ID_FLIP), "Flip Horizontally", "Flip", "Flip the selected gear horizontally."),
        WithTexts(
            ViewRow(ID_LOCK), "Lock Item", "Lock Item",
            "Lock the selected item(s). When an item is locked, it cannot be selected, moved, deleted, or modified."),
        WithTexts(ViewRow(ID_UNLOCK_ALL), "Unlock All", "Unlock All", "Unlock all locked items."),
        ViewRow(VCMD_NUDGE_UP),
        ViewRow(VCMD_NUDGE_DOWN),
        ViewRow(VCMD_NUDGE_LEFT),
        ViewRow(VCMD_NUDGE_RIGHT),
        ViewRow(VCMD_STRAIGHTEN_ALL),
        ViewRow(VCMD_STRAIGHTEN_THIS),
        ViewRow(VCMD_PROPERTIES_DIALOG),
        ViewRow(VCMD_PROPERTIES),
        WithTexts(ViewRow(ID_COPY_SMALL_IMAGE), "Copy Small Image", "",
                  "Copy the workspace to the clipboard as a small image."),
        WithTexts(ViewRow(ID_COPY_MEDIUM_IMAGE, {{C | S, 'C'}}), "Copy Medium Image", "",
                  "Copy the workspace to the clipboard as a medium-sized image."),
        WithTexts(ViewRow(ID_COPY_LARGE_IMAGE), "Copy Large Image", "",
                  "Copy the workspace to the clipboard as a large image."),
        WithTexts(ViewRow(ID_SAVE_IMAGE), "Save as &Image", "",
                  "Save the document as a bitmap, jpg, png, or tif image file."),
        WithTexts(ViewRow(ID_FILE_PRINT, {{C, 'P'}}), "Print", "Print", "Print the active document."),
    };
}

}

std::span<const CommandRow> EditCommandRows()
{
    // Built once on the first call and kept, because the span returned, and the list
    // GetCommandRows copies from it, need the rows to outlive this function.
    static const std::vector<CommandRow> v = MakeRows();
    return v;
}
