#pragma once
// What the gear library asks of the windows around it: the splash, the help dialog, the progress
// window, the status bar's memory pane, the gear panes and Insert menus, the view's focus and
// repaint, and the view's road for dragging a new item in. The program installs its own; until
// then, and in tools and tests, the plain one below answers: a help dialog is a message box (so
// the message recorder sees it), the maximum-items help goes to the document's services, and
// everything that needs a window does nothing.
#include <wx/string.h>

class CTool;
class CToskerView;

// What the catalogue's progress window shows while a fill runs.
struct CGearProgress
{
    bool m_bShown = false;
    wxString m_sBaseText;   // the text SetPos shows with the counts
    wxString m_sLine;       // the text line under it
    int m_iRange = 0;
    int m_iPos = 0;
    bool m_bOneLine = false;   // laid out for one text line, 300 wide
};

class CGearLibraryServices
{
public:
    virtual ~CGearLibraryServices() = default;

    virtual void HideSplashScreen() {}
    // A message with a Help button bound to sHelpPage.
    virtual void ShowHelpDialog(const wxString& sTitle, const wxString& sText, const wxString& sHelpPage);
    // The error sound and the "Maximum Items" help.
    virtual void ShowMaximumItemsHelp(const wxString& sText);
    // The counted hint for a new item of this kind (the message bar's help tip).
    virtual void ShowHelpTipForTool(CTool* /*pTool*/) {}
    // Counted tip iStatusMessage with its help page.
    virtual void ShowCountedTip(int /*iStatusMessage*/, const wxString& /*sHelpPage*/) {}

    // The progress window follows the state; PumpMessages lets waiting window messages through.
    virtual void UpdateProgressWindow(const CGearProgress& /*progress*/) {}
    virtual void PumpMessages() {}
    // Refreshes the status bar's memory pane.
    virtual void ShowMemoryUsage() {}

    // A downloaded setup program waits to be run: no gear is loaded meanwhile.
    virtual bool IsSetupProgramWaiting() { return false; }
    // After the frame's catalogue was filled: both gear panes and the ribbon's Insert menus.
    virtual void ReloadGearPanesAndMenus() {}
    // The list of changes of this version (the revision-history command).
    virtual void ShowRevisionHistory() {}

    virtual void FocusView(CToskerView* /*pView*/) {}
    virtual void InvalidateView(CToskerView* /*pView*/, bool /*bErase*/) {}

    // The view's road for a new item dragged in (the workspace's drag state machine): adds the
    // item to the document, selects it and starts dragging it; false when the item was not taken
    // (it stays the caller's). The plain services have no such road and take nothing.
    virtual bool StartDraggingNewTool(CToskerView* /*pView*/, CTool* /*pTool*/) { return false; }
    // Ends any drag: a cancel removes a new item being dragged in; a drop links it and gives a new
    // rope its ends or a new text its properties dialog.
    virtual void EndDragging(CToskerView* /*pView*/, bool /*bCancel*/) {}

    // --- Gear Manager and gear importer ---
    // The help page the Help command and F1 open while no page is named (the frame's current
    // page); the plain services keep it here.
    virtual wxString GetCurrentHelpPage() { return m_sCurrentHelpPage; }
    virtual void SetCurrentHelpPage(const wxString& sPage) { m_sCurrentHelpPage = sPage; }
    // Opens a help page in the browser.
    virtual void ShowHelp(const wxString& /*sPage*/) {}
    // While the Gear Manager is open the status bar's memory figures stand still.
    virtual void SetGearManagerOpen(bool /*bOpen*/) {}
    // While locked, the catalogue's progress texts leave the message bar alone.
    virtual void SetMessageBarLocked(bool /*bLocked*/) {}

private:
    wxString m_sCurrentHelpPage;
};

// The installed services, or the plain ones; null restores the plain ones.
CGearLibraryServices& GetGearLibraryServices();
void SetGearLibraryServices(CGearLibraryServices* pServices);
