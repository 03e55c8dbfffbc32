#pragma once
// What the gear library asks of the windows around it: the splash, the help dialog, the progress
// window, the status bar's memory pane, the gear panes and Insert menus, the view's focus and
// repaint, the view's road for dragging a new item in, and help. Every method is a request: the
// program's windows answer each one, and a process without windows installs
// CHeadlessGearLibrary (gear_library/HeadlessGearLibrary.h). There is no default: a process that
// asks before installing one is wired wrongly and stops with a message.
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
};

class CGearLibraryServices
{
public:
    virtual ~CGearLibraryServices() = default;

    virtual void HideSplashScreen() = 0;
    // A message with a Help button bound to sHelpPage.
    virtual void ShowHelpDialog(const wxString& sTitle, const wxString& sText, const wxString& sHelpPage) = 0;
    // The error sound and the "Maximum Items" help.
    virtual void ShowMaximumItemsHelp(const wxString& sText) = 0;
    // The counted hint for a new item of this kind (the message bar's help tip).
    virtual void ShowHelpTipForTool(CTool* pTool) = 0;
    // Counted tip iStatusMessage with its help page.
    virtual void ShowCountedTip(int iStatusMessage, const wxString& sHelpPage) = 0;

    // The progress window follows the state; PumpMessages lets waiting window messages through.
    virtual void UpdateProgressWindow(const CGearProgress& progress) = 0;
    virtual void PumpMessages() = 0;
    // Refreshes the status bar's memory pane.
    virtual void ShowMemoryUsage() = 0;

    // A downloaded setup program waits to be run: no gear is loaded meanwhile.
    virtual bool IsSetupProgramWaiting() = 0;
    // After the frame's catalogue was filled: both gear panes and the ribbon's Insert menus.
    virtual void ReloadGearPanesAndMenus() = 0;
    // The list of changes of this version (the revision-history command).
    virtual void ShowRevisionHistory() = 0;

    virtual void FocusView(CToskerView* pView) = 0;
    virtual void InvalidateView(CToskerView* pView, bool bErase) = 0;

    // The view's road for a new item dragged in (the workspace's drag state machine): adds the
    // item to the document, selects it and starts dragging it; false when the item was not taken
    // (it stays the caller's).
    virtual bool StartDraggingNewTool(CToskerView* pView, CTool* pTool) = 0;
    // Ends any drag: a cancel removes a new item being dragged in; a drop links it and gives a new
    // rope its ends or a new text its properties dialog.
    virtual void EndDragging(CToskerView* pView, bool bCancel) = 0;

    // --- Gear Manager and gear importer ---
    // The help page the Help command and F1 open while no page is named (the frame's current
    // page).
    virtual wxString GetCurrentHelpPage() = 0;
    virtual void SetCurrentHelpPage(const wxString& sPage) = 0;
    // Opens a help page through the frame's one help route.
    virtual void ShowHelp(const wxString& sPage) = 0;
    // While the Gear Manager is open the status bar's memory figures stand still.
    virtual void SetGearManagerOpen(bool bOpen) = 0;
    // While locked, the catalogue's progress texts leave the message bar alone.
    virtual void SetMessageBarLocked(bool bLocked) = 0;
};

// The installed services; a process that installed none stops here with a message.
CGearLibraryServices& GetGearLibraryServices();
// The installed services, null when none are.
CGearLibraryServices* FindGearLibraryServices();
// Installs pServices (null removes them) and answers the ones installed before.
CGearLibraryServices* SetGearLibraryServices(CGearLibraryServices* pServices);
