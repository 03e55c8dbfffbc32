#pragma once
// The program's answers to what the core asks of the main frame: the registered frame's own
// operations, and what only its window can do (the status bar's progress shown at once, the help
// dialog with its Help button). Before a frame is registered and after it has gone it answers as
// a process without windows does.
#include "items/FrameRequests.h"
#include "items/HeadlessFrameRequests.h"

#include <functional>

class CMainFrame;
class CMainFrameWindow;

class CProgramFrameRequests final : public CFrameRequests
{
public:
    explicit CProgramFrameRequests(std::function<CMainFrameWindow*()> fnWindow) : m_fnWindow(std::move(fnWindow)) {}

    CToskerDoc* GetActiveDocument() const override;
    void SetActiveDocument(CToskerDoc* pDoc) override;
    CToskerView* GetActiveView() const override;
    bool IsCalculatingForces() const override;
    void SetCalculatingForces(bool bCalculating) override;
    void RefreshPropertiesPane() override;
    void UpdateSelectionPaneItems(int iItemToShow) override;
    void SetStatusBarText(const wxString& sText, bool bStatusOnly, bool bHold, const wxString& sHelpPage,
                          bool bEndHold) override;
    void ClearStatusBarText(bool bEndHold) override;
    void ShowCountedTip(int iStatusMessage, const wxString& sHelpPage) override;
    void StartProgress(int iRange) override;
    void StepProgress(int iPosition) override;
    void EndProgress() override;
    void UpdateMemoryStatus() override;
    void BeginReadProgress(const wxString& sTitle) override;
    void ShowReadProgressModal(int iCount) override;
    void SetReadProgress(int iPos, const wxString& sText) override;
    void EndReadProgress() override;
    bool IsReadProgressShown() const override;
    void ShowMessage(const wxString& sText, unsigned nType, const wxString& sHelpURL) override;
    // The help dialog over the frame window: the message, its Help button bound to the page.
    void ShowHelpDialog(const wxString& sTitle, const wxString& sMessage, const wxString& sHelpURL,
                        unsigned nType) override;
    void ShowMaximumItemsHelp(const wxString& sText) override;
    void NoteActiveTime() override;

private:
    // The registered frame; null before it is registered and after it has gone.
    static CMainFrame* Frame();
    // Shows the status bar's new state at once, when the frame has its window.
    void ShowBarsNow() const;

    std::function<CMainFrameWindow*()> m_fnWindow;
    // The answers while there is no frame.
    CHeadlessFrameRequests m_noFrame;
};
