#pragma once
// What the items, the document and the solver ask of the main frame: its active document, the
// panes, the status texts, the progress bars, messages and the calculating flag. Every method is a
// request with no default: the program installs its answers over the frame window
// (app/main/ProgramFrameRequests.h) before the window exists, and a process without windows
// installs CHeadlessFrameRequests (items/HeadlessFrameRequests.h), which spells out its "nothing" per
// method. A process that asks before installing either is wired wrongly and stops with a message.
#include <wx/string.h>

class CToskerDoc;
class CToskerView;

class CFrameRequests
{
public:
    virtual ~CFrameRequests() = default;

    // The active document and view; null when there are none.
    virtual CToskerDoc* GetActiveDocument() const = 0;
    virtual void SetActiveDocument(CToskerDoc* pDoc) = 0;
    virtual CToskerView* GetActiveView() const = 0;

    // True while the force calculation runs.
    virtual bool IsCalculatingForces() const = 0;
    virtual void SetCalculatingForces(bool bCalculating) = 0;

    // Reloads the properties pane for the active document.
    virtual void RefreshPropertiesPane() = 0;
    // Has the Selection pane reload its list and show item iItemToShow.
    virtual void UpdateSelectionPaneItems(int iItemToShow) = 0;

    // The status text (and the message bar's while it is visible); bHold keeps it on the message
    // bar for a while, bEndHold ends a hold first.
    virtual void SetStatusBarText(const wxString& sText, bool bStatusOnly, bool bHold, const wxString& sHelpPage,
                                  bool bEndHold) = 0;
    virtual void ClearStatusBarText(bool bEndHold) = 0;
    // The counted tip iStatusMessage (101, 102 or 103) with its help page, shown at most five
    // times a user.
    virtual void ShowCountedTip(int iStatusMessage, const wxString& sHelpPage) = 0;
    // The status bar's progress bar; a range of 0 moves on by itself at every step.
    virtual void StartProgress(int iRange) = 0;
    virtual void StepProgress(int iPosition) = 0;
    virtual void EndProgress() = 0;
    // The memory figure of the status bar.
    virtual void UpdateMemoryStatus() = 0;

    // The progress of reading a document: begun hidden, made modal with a range when the read
    // turns out slow, stepped per item, ended.
    virtual void BeginReadProgress(const wxString& sTitle) = 0;
    virtual void ShowReadProgressModal(int iCount) = 0;
    virtual void SetReadProgress(int iPos, const wxString& sText) = 0;
    virtual void EndReadProgress() = 0;
    // Whether the read progress has a window on the screen.
    virtual bool IsReadProgressShown() const = 0;

    // On the message bar when it is shown (held, with its help page), otherwise in a box.
    virtual void ShowMessage(const wxString& sText, unsigned nType, const wxString& sHelpURL) = 0;
    // A message with a Help button bound to one page.
    virtual void ShowHelpDialog(const wxString& sTitle, const wxString& sMessage, const wxString& sHelpURL,
                                unsigned nType) = 0;
    // The error sound and the "Maximum Items" help: no more items fit in the document or pane.
    virtual void ShowMaximumItemsHelp(const wxString& sText) = 0;

    // The user is at work now (an undo snapshot, a gear file saved): the frame counts active time.
    virtual void NoteActiveTime() = 0;
};

// The installed answers; a process that installed none stops here with a message.
CFrameRequests& GetFrameRequests();
// The installed answers, null when none are.
CFrameRequests* FindFrameRequests();
// Installs pRequests (null removes them) and answers the ones installed before.
CFrameRequests* SetFrameRequests(CFrameRequests* pRequests);

// Installs answers for the object's life, then puts back the ones installed before.
class CScopedFrameRequests
{
public:
    explicit CScopedFrameRequests(CFrameRequests* pRequests) : m_pPrevious(SetFrameRequests(pRequests)) {}
    ~CScopedFrameRequests() { SetFrameRequests(m_pPrevious); }
    CScopedFrameRequests(const CScopedFrameRequests&) = delete;
    CScopedFrameRequests& operator=(const CScopedFrameRequests&) = delete;

private:
    CFrameRequests* m_pPrevious;
};
