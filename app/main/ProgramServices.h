#pragma once
// The program's answers to every request the core makes of the windows: each one forwards to
// what the frame window, the frame and the view already do. WireProgram installs them before the
// main frame is made. They reach the frame window through a getter, so they answer as no window
// can (nothing shown, nothing taken) before the window is made and after it has gone.
#include "document/DocOpsServices.h"
#include "gear_library/GearLibraryServices.h"

#include <functional>
#include <memory>

class CMainFrame;
class CMainFrameWindow;
class CProgressWnd;
class wxWindow;

using ProgramWindowGetter = std::function<CMainFrameWindow*()>;

// What the document asks of the windows.
class CProgramDocOps final : public CDocOpsServices
{
public:
    explicit CProgramDocOps(ProgramWindowGetter fnWindow) : m_fnWindow(std::move(fnWindow)) {}

    void InvalidateView() override;
    void ShowCountedTip(int iStatusMessage, const wxString& sHelpPage) override;
    void SetStatusBarText(const wxString& sText) override;
    void UpdateMemoryStatus() override;
    void ShowMaximumItemsHelp(const wxString& sText) override;
    void CenterOnRect(const CRect& rect) override;
    bool AskSnippetName(const wxString& sTitle, const wxString& sPrompt, wxString* pName) override;
    void FocusView() override;

private:
    CMainFrame* Frame() const;
    ProgramWindowGetter m_fnWindow;
};

// What the gear library asks of the windows.
class CProgramGearLibrary final : public CGearLibraryServices
{
public:
    explicit CProgramGearLibrary(ProgramWindowGetter fnWindow);
    ~CProgramGearLibrary() override;

    void HideSplashScreen() override;
    void ShowHelpDialog(const wxString& sTitle, const wxString& sText, const wxString& sHelpPage) override;
    void ShowMaximumItemsHelp(const wxString& sText) override;
    void ShowHelpTipForTool(CTool* pTool) override;
    void ShowCountedTip(int iStatusMessage, const wxString& sHelpPage) override;
    void UpdateProgressWindow(const CGearProgress& progress) override;
    void PumpMessages() override;
    void ShowMemoryUsage() override;
    bool IsSetupProgramWaiting() override;
    void ReloadGearPanesAndMenus() override;
    void ShowRevisionHistory() override;
    void FocusView(CToskerView* pView) override;
    void InvalidateView(CToskerView* pView, bool bErase) override;
    bool StartDraggingNewTool(CToskerView* pView, CTool* pTool) override;
    void EndDragging(CToskerView* pView, bool bCancel) override;
    wxString GetCurrentHelpPage() override;
    void SetCurrentHelpPage(const wxString& sPage) override;
    void ShowHelp(const wxString& sPage) override;
    void SetGearManagerOpen(bool bOpen) override;
    void SetMessageBarLocked(bool bLocked) override;

    // The catalogue's progress window while a fill shows one.
    const CProgressWnd* GetProgressWindow() const { return m_pProgress.get(); }

private:
    CMainFrame* Frame() const;
    ProgramWindowGetter m_fnWindow;
    std::unique_ptr<CProgressWnd> m_pProgress;
    wxString m_sProgressTitle;
};

// Both, installed together; the services installed before come back when the holder goes.
class CProgramServices
{
public:
    explicit CProgramServices(ProgramWindowGetter fnWindow);
    ~CProgramServices();
    CProgramServices(const CProgramServices&) = delete;
    CProgramServices& operator=(const CProgramServices&) = delete;

    CProgramDocOps m_docOps;
    CProgramGearLibrary m_gearLibrary;

private:
    CDocOpsServices* m_pPreviousDocOps;
    CGearLibraryServices* m_pPreviousGearLibrary;
};

// The workspace window of the frame window, null when there is none.
wxWindow* GetWorkspaceWindow(CMainFrameWindow* pWindow);
