#pragma once
// The requests of the core and of the view answered by the program's plain frame, as the program
// answers them over its window: what the recorders of the tests over that frame pass their calls
// on to, so that a test sees the frame's own reaction (its status texts, its zoom, its panes).
// The parts that are the window's alone (the status bar's progress bar) do nothing here.
#include "app/MainFrame.h"
#include "items/FrameRequests.h"
#include "platform/MessageFacade.h"
#include "view/ViewFrameRequests.h"

#include <cstdio>
#include <cstdlib>

namespace kvtest {

class CMainFrameRequests final : public CFrameRequests
{
public:
    explicit CMainFrameRequests(CMainFrame& frame) : m_frame(frame) {}

    CToskerDoc* GetActiveDocument() const override { return m_frame.GetActiveDocument(); }
    void SetActiveDocument(CToskerDoc* pDoc) override { m_frame.SetActiveDocument(pDoc); }
    CToskerView* GetActiveView() const override { return m_frame.GetActiveView(); }
    bool IsCalculatingForces() const override { return m_frame.IsCalculatingForces(); }
    void SetCalculatingForces(bool b) override { m_frame.SetCalculatingForces(b); }
    void RefreshPropertiesPane() override { m_frame.RefreshPropertiesPane(); }
    void UpdateSelectionPaneItems(int i) override { m_frame.UpdateSelectionPaneItems(i); }
    void SetStatusBarText(const wxString& sText, bool bStatusOnly, bool bHold, const wxString& sHelpPage,
                          bool bEndHold) override
    {
        m_frame.SetStatusBarText(sText, bStatusOnly, bHold, sHelpPage, bEndHold);
    }
    void ClearStatusBarText(bool bEndHold) override { m_frame.ClearStatusBarText(bEndHold); }
    void ShowCountedTip(int i, const wxString& sPage) override { m_frame.SetStatusBarText(i, sPage); }
    void StartProgress(int) override {}   // the status bar's progress bar is the window's
    void StepProgress(int) override {}    // the status bar's progress bar is the window's
    void EndProgress() override {}        // the status bar's progress bar is the window's
    void UpdateMemoryStatus() override { m_frame.UpdateMemoryStatus(); }
    void BeginReadProgress(const wxString& sTitle) override { m_frame.BeginReadProgress(sTitle); }
    void ShowReadProgressModal(int i) override { m_frame.ShowReadProgressModal(i); }
    void SetReadProgress(int i, const wxString& sText) override { m_frame.SetReadProgress(i, sText); }
    void EndReadProgress() override { m_frame.EndReadProgress(); }
    bool IsReadProgressShown() const override { return m_frame.IsReadProgressShown(); }
    void ShowMessage(const wxString& sText, unsigned nType, const wxString& sHelpURL) override
    {
        m_frame.ShowMessage(sText, nType, sHelpURL);
    }
    // The box a window-less process shows: the Help button is the window's.
    void ShowHelpDialog(const wxString& sTitle, const wxString& sMessage, const wxString&, unsigned nType) override
    {
        KvMessageBox(sMessage, nType, sTitle);
    }
    void ShowMaximumItemsHelp(const wxString& sText) override { m_frame.ShowMaximumItemsHelp(sText); }
    void NoteActiveTime() override { m_frame.NoteActiveTime(); }

private:
    CMainFrame& m_frame;
};

class CMainFrameViewRequests final : public CViewFrameRequests
{
public:
    explicit CMainFrameViewRequests(CMainFrame& frame) : m_frame(frame) {}

    int GetNextZoomPercent(bool bZoomIn) const override { return m_frame.GetNextZoomPercent(bZoomIn); }
    void SetZoomPercent(int iPercent, ZoomOptions options) override { m_frame.SetZoomPercent(iPercent, options); }
    int ZoomToFit(bool bRedraw, const CRect* pRect, bool bCalculateOnly, bool bSetZoom) override
    {
        return m_frame.ZoomToFit(bRedraw, pRect, bCalculateOnly, bSetZoom);
    }
    void SetStatusBarZoomText(const wxString& sText) override { m_frame.SetStatusBarZoomText(sText); }
    void ShowPointerHint(const wxString& sText) override { m_frame.ShowPointerHint(sText); }
    void ShowHelpTipForTool(const CTool* pTool) override { m_frame.ShowHelpTipForTool(pTool); }
    void ShowHelp(const wxString& sHelpURL) override { m_frame.ShowHelp(sHelpURL); }
    wxString GetCurrentHelpPage() const override { return m_frame.m_sCurrentHelpURL; }
    void SetCurrentHelpPage(const wxString& sHelpURL) override { m_frame.m_sCurrentHelpURL = sHelpURL; }
    bool IsStatusTextLocked() const override { return m_frame.m_bStatusTextLocked != 0; }
    void SetStatusTextLocked(bool bLocked) override { m_frame.m_bStatusTextLocked = bLocked ? 1 : 0; }
    wxString GetLastFolder(ViewFolder folder) override { return m_frame.GetLastFolder(Kind(folder)); }
    void SaveLastFolder(ViewFolder folder, const wxString& sChosenPath) override
    {
        m_frame.SaveLastFolder(Kind(folder), sChosenPath);
    }
    // The gear finder and the frame's commands are the windows' (the gear pane, the command
    // table): the view frame recorder answers them itself and never passes them on.
    void OpenGearFinder(wchar_t) override { NotPassedOn(); }
    void RunFrameCommand(int) override { NotPassedOn(); }

private:
    static int Kind(ViewFolder folder)
    {
        return folder == ViewFolder::Pictures ? CMainFrame::FOLDER_PICTURES : CMainFrame::FOLDER_DOCUMENTS;
    }
    [[noreturn]] static void NotPassedOn()
    {
        std::fputs("A request of the view that only its recorder answers was passed on to the frame.\n", stderr);
        std::abort();
    }

    CMainFrame& m_frame;
};

}
