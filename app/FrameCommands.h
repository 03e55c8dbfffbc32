#pragma once
// Which commands are built and enabled, and running them: the window routes every ribbon, menu
// and key command here, and each is looked up in the command rows (app/CommandTable.h). What
// needs the window itself (file dialogs, looks, panes, bars, leaving the program) the rows hand
// back through m_fnWindowCommand.
#include <functional>

class CMainFrame;
class CFileCommands;

class CFrameCommands
{
public:
    CFrameCommands(CMainFrame& frame, CFileCommands& fileCommands) : m_frame(frame), m_fileCommands(fileCommands) {}

    // Whether the command has a row with a handler in this build; the others show disabled.
    static bool IsBuilt(int iCommand);
    // Built, and the document's state lets it run now.
    bool IsEnabled(int iCommand) const;
    // Whether a check-box command shows checked.
    bool IsChecked(int iCommand) const;
    // Runs an enabled command; false when it is not built, not enabled now, or did nothing.
    bool Run(int iCommand);

    // Asks the clipboard again whether it holds gear; Paste follows the last answer. (Asking
    // the system clipboard waits on the program that owns it, so the window asks now and then,
    // not at every enable check.)
    void RefreshClipboardState();
    bool IsGearOnClipboard() const { return m_bGearOnClipboard; }

    CFileCommands& GetFileCommands() { return m_fileCommands; }

    // The commands the window handles itself.
    std::function<void(int)> m_fnWindowCommand;

private:
    CMainFrame& m_frame;
    CFileCommands& m_fileCommands;
    bool m_bGearOnClipboard = false;
};
