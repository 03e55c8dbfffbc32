#pragma once
// What the workspace view asks of the main frame beyond the requests every core folder makes
// (app/FrameRequests.h) and the options it reads (app/FrameOptions.h): the zoom, the hints and
// help on the message bar, the help page and the status-text lock, the Gear Finder, the folders
// the file choosers open in and the frame's commands. Every method is a request with no default:
// the program's frame answers them (app/main/ProgramViewRequests.h), and a process without
// windows installs CHeadlessViewFrame (view/HeadlessViewRequests.h), which spells out its
// "nothing" per method. A process that asks before installing one is wired wrongly and stops
// with a message.
#include "platform/Types.h"

#include <wx/string.h>

class CTool;

// The folders the view's file choosers open in, each the one used last.
enum class ViewFolder
{
    Documents,
    Pictures,
};

// What CViewFrameRequests::SetZoomPercent does besides zooming. A switch left out is off.
struct ZoomOptions
{
    bool bCenterTools = false;   // centres the unlocked items; else repaints
    bool bRedrawNow = false;     // repaints at once
    bool bSaveUndo = false;      // makes an undo point
};

class CViewFrameRequests
{
public:
    virtual ~CViewFrameRequests() = default;

    // --- Zoom ---
    // The next zoom step in or out from the document's zoom, not yet limited to 20..800.
    virtual int GetNextZoomPercent(bool bZoomIn) const = 0;
    // Sets the document's zoom (limited to 20..800) keeping the middle of the visible area still;
    // then centres the unlocked items (bCenterTools) or repaints, with an undo snapshot
    // (bSaveUndo) and a repaint at once (bRedrawNow).
    virtual void SetZoomPercent(int iPercent, ZoomOptions options) = 0;
    // Fits the rectangle in workspace units (null: every item) into the view; the percent, or -1
    // for an empty document or rectangle (see CMainFrame::ZoomToFit).
    virtual int ZoomToFit(bool bRedraw, const CRect* pRect, bool bCalculateOnly, bool bSetZoom) = 0;
    // The status bar's zoom pane shows the text at once.
    virtual void SetStatusBarZoomText(const wxString& sText) = 0;

    // --- Hints, tips and help ---
    // The hint of what lies under the pointer, asked for at every mouse move.
    virtual void ShowPointerHint(const wxString& sText) = 0;
    // Offers the help page of an item kind while it is dragged in.
    virtual void ShowHelpTipForTool(const CTool* pTool) = 0;
    // Opens the page (empty: the current context's) in the browser.
    virtual void ShowHelp(const wxString& sHelpURL) = 0;
    // The help page of the dialog or task in front; empty when none.
    virtual wxString GetCurrentHelpPage() const = 0;
    virtual void SetCurrentHelpPage(const wxString& sHelpURL) = 0;
    // While locked, relinking or floating keeps its progress text: texts raised meanwhile change
    // neither bar and show no box.
    virtual bool IsStatusTextLocked() const = 0;
    virtual void SetStatusTextLocked(bool bLocked) = 0;

    // --- Gear, folders and the frame's commands ---
    // The Gear Finder with the typed letter as its whole search (0: none).
    virtual void OpenGearFinder(wchar_t chFirst) = 0;
    // The folder a file chooser opens in, and the one a chosen path leaves for the next time.
    virtual wxString GetLastFolder(ViewFolder folder) = 0;
    virtual void SaveLastFolder(ViewFolder folder, const wxString& sChosenPath) = 0;
    // Runs one of the main frame's commands (align, order, rope options, zoom, printing...).
    virtual void RunFrameCommand(int iCommand) = 0;
};

// The installed requests; a process that installed none stops here with a message.
CViewFrameRequests& GetViewFrameRequests();
// The installed requests, null when none are.
CViewFrameRequests* FindViewFrameRequests();
// Installs pRequests (null removes them) and answers the ones installed before.
CViewFrameRequests* SetViewFrameRequests(CViewFrameRequests* pRequests);

// Locks the status text for its life and leaves the lock as it found it.
class CScopedStatusTextLock
{
public:
    CScopedStatusTextLock() : m_bWasLocked(GetViewFrameRequests().IsStatusTextLocked())
    {
        GetViewFrameRequests().SetStatusTextLocked(true);
    }
    ~CScopedStatusTextLock() { GetViewFrameRequests().SetStatusTextLocked(m_bWasLocked); }
    CScopedStatusTextLock(const CScopedStatusTextLock&) = delete;
    CScopedStatusTextLock& operator=(const CScopedStatusTextLock&) = delete;

private:
    bool m_bWasLocked;
};
