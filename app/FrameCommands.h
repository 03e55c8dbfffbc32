#pragma once
// Which commands are built and enabled, and running the ones that act on the document. The
// window routes every ribbon, menu and key command here; what needs the window itself (file
// dialogs, looks, panes, bars, leaving the program) it hands back through m_fnWindowCommand.
#include <functional>

class CMainFrame;
class CToskerDoc;
class CFileCommands;

class CFrameCommands
{
public:
    CFrameCommands(CMainFrame& frame, CFileCommands& fileCommands) : m_frame(frame), m_fileCommands(fileCommands) {}

    // Whether the command has a handler in this build; the others show disabled.
    static bool IsBuilt(int iCommand);
    // Built, and the document's state lets it run now.
    bool IsEnabled(int iCommand) const;
    // Whether a check-box command shows checked.
    bool IsChecked(int iCommand) const;
    // Runs an enabled command; false when it is not built or not enabled now.
    bool Run(int iCommand);

    // Asks the clipboard again whether it holds gear; Paste follows the last answer. (Asking
    // the system clipboard waits on the program that owns it, so the window asks now and then,
    // not at every enable check.)
    void RefreshClipboardState();

    // The commands the window handles itself.
    std::function<void(int)> m_fnWindowCommand;

private:
    CToskerDoc* Doc() const;
    bool RunDocumentCommand(CToskerDoc& doc, int iCommand);

    CMainFrame& m_frame;
    CFileCommands& m_fileCommands;

    // --- Options, About, Tip of the Day, snippets and inserts ---
    bool IsDialogCommandEnabled(int iCommand) const;
    bool RunDialogCommand(int iCommand);
    bool m_bGearOnClipboard = false;

    // --- Help and pane layout ---
    bool RunShellCommand(int iCommand);
};
