#pragma once
// What the gear library asks of the windows around it: the progress window, the gear panes and
// Insert menus, and the workspace's road for dragging a new item in. What the frame and the view
// do without a window the gear library asks of them directly. Every method is a request: the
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

    // The progress window follows the state; PumpMessages lets waiting window messages through.
    virtual void UpdateProgressWindow(const CGearProgress& progress) = 0;
    virtual void PumpMessages() = 0;

    // After the frame's catalogue was filled: both gear panes and the ribbon's Insert menus.
    virtual void ReloadGearPanesAndMenus() = 0;

    // The view's road for a new item dragged in (the workspace's drag state machine): adds the
    // item to the document, selects it and starts dragging it; false when the item was not taken
    // (it stays the caller's).
    virtual bool StartDraggingNewTool(CToskerView* pView, CTool* pTool) = 0;
    // Ends any drag: a cancel removes a new item being dragged in; a drop links it and gives a new
    // rope its ends or a new text its properties dialog. The workspace lets the mouse go.
    virtual void EndDragging(CToskerView* pView, bool bCancel) = 0;
};

// The installed services; a process that installed none stops here with a message.
CGearLibraryServices& GetGearLibraryServices();
// The installed services, null when none are.
CGearLibraryServices* FindGearLibraryServices();
// Installs pServices (null removes them) and answers the ones installed before.
CGearLibraryServices* SetGearLibraryServices(CGearLibraryServices* pServices);
