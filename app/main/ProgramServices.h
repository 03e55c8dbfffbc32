#pragma once
// The program's answers to every request the core makes of the windows: each one forwards to
// what the frame window, the frame and the view already do. WireProgram installs them before the
// main frame is made. They reach the frame window through a getter, so they answer as no window
// can (nothing shown, nothing taken) before the window is made and after it has gone.
#include "app/main/ProgramFrameRequests.h"
#include "app/main/ProgramFrameWindows.h"
#include "app/main/ProgramSolverWindows.h"
#include "app/main/ProgramViewRequests.h"
#include "app/main/ProgramWindowLayout.h"
#include "document/DocOpsServices.h"
#include "gear_library/GearLibraryServices.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CMainFrameWindow;
class CProgressWnd;


// What the document asks of the windows.
class CProgramDocOps final : public CDocOpsServices
{
public:
    explicit CProgramDocOps(ProgramWindowGetter fnWindow) : m_fnWindow(std::move(fnWindow)) {}

    void InvalidateView() override;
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

    void UpdateProgressWindow(const CGearProgress& progress) override;
    void PumpMessages() override;
    void ReloadGearPanesAndMenus() override;
    bool StartDraggingNewTool(CToskerView* pView, CTool* pTool) override;
    void EndDragging(CToskerView* pView, bool bCancel) override;

private:
    ProgramWindowGetter m_fnWindow;
    std::unique_ptr<CProgressWnd> m_pProgress;
    wxString m_sProgressTitle;
};

// Every request interface the program answers, installed together before the frame window is
// made; the ones installed before come back when the holder goes.
class CProgramServices
{
public:
    explicit CProgramServices(ProgramWindowGetter fnWindow);
    ~CProgramServices();
    CProgramServices(const CProgramServices&) = delete;
    CProgramServices& operator=(const CProgramServices&) = delete;

    CProgramFrameRequests m_frameRequests;
    CProgramFrameDialogs m_frameDialogs;
    CProgramFrameTools m_frameTools;
    CProgramDocOps m_docOps;
    CProgramGearLibrary m_gearLibrary;
    CProgramSolverWindows m_solverWindows;
    CProgramWindowLayout m_windowLayout;
    CProgramViewFrame m_viewFrame;
    CProgramViewDialogs m_viewDialogs;

    // One row per request interface installed here: its name and whether the one installed now
    // is this holder's. Start-up and the wiring test read this list, so a new interface cannot be
    // left out of their check.
    struct CRequestRow
    {
        const char* sName;
        std::function<bool()> fnIsTheProgram;
    };
    const std::vector<CRequestRow>& GetRequestRows() const { return m_vRows; }
    // The names of the rows whose installed interface is not this holder's; empty when all are.
    std::vector<std::string> FindNotTheProgram() const;

private:
    // Installs pMine through fnSet, notes its row and how to put back the one before.
    template <class Interface, class Mine>
    void Install(const char* sName, Mine* pProgram, Interface* (*fnSet)(Interface*), Interface* (*fnFind)())
    {
        Interface* pMine = pProgram;
        Interface* pPrevious = fnSet(pMine);
        m_vRestore.push_back([fnSet, pPrevious] { fnSet(pPrevious); });
        m_vRows.push_back({sName, [pMine, fnFind] { return fnFind() == pMine; }});
    }

    std::vector<CRequestRow> m_vRows;
    std::vector<std::function<void()>> m_vRestore;
};
