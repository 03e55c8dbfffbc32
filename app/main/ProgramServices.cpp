/*
 * Builds the program's answers to the core's requests around one shared window getter, and
 * installs them for as long as the holder lives. Each Install adds a row for checking and a step
 * for undoing, and the destructor runs those steps backwards. The document's requests go straight
 * to the window or its frame. The gear library's answers also own a progress window, which is
 * made, replaced and closed by successive UpdateProgressWindow calls.
 */
#include "app/main/ProgramServices.h"

#include "items/FrameRequests.h"
#include "app/MainFrame.h"
#include "view/ProgressWnd.h"
#include "app/wx/MainFrameWindow.h"
#include "platform/MessageFacade.h"
#include "editing_ui/wx/SnippetNameDialog.h"
#include "gear_library/FrameInsertGalleries.h"
#include "gear_library/GearPane.h"
#include "gear_library/ViewDragRoad.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "gear_library/wx/GearWindows.h"
#include "view/ToskerView.h"

// --- The document's requests ---

CMainFrame* CProgramDocOps::Frame() const
{
    // The frame is reached through the window, so with no window there is no frame here either.
    CMainFrameWindow* pWindow = m_fnWindow();
    return pWindow ? &pWindow->GetMainFrame() : nullptr;
}

void CProgramDocOps::InvalidateView()
{
    if (CMainFrameWindow* pWindow = m_fnWindow())
        pWindow->GetView().Invalidate();
}

void CProgramDocOps::CenterOnRect(const CRect& rect)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->CenterTools(true, &rect, false);
}

bool CProgramDocOps::AskSnippetName(const wxString& sTitle, const wxString& sPrompt, wxString* pName)
{
    return AskSnippetNameInDialog(m_fnWindow(), sTitle, sPrompt, pName);
}

void CProgramDocOps::FocusView()
{
    if (CMainFrameWindow* pWindow = m_fnWindow())
        pWindow->FocusWorkspace();
}

// --- The gear library's requests ---

CProgramGearLibrary::CProgramGearLibrary(ProgramWindowGetter fnWindow) : m_fnWindow(std::move(fnWindow)) {}

// Defined here, where CProgressWnd is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
CProgramGearLibrary::~CProgramGearLibrary() = default;

void CProgramGearLibrary::UpdateProgressWindow(const CGearProgress& progress)
{
    // Closing is also an update: a progress that is no longer shown, or a frame window that has
    // gone, destroys the progress window.
    if (!progress.m_bShown || !m_fnWindow())
    {
        m_pProgress.reset();
        return;
    }
    // "Loading All Gear" turns into "Upgrading Gear" when old files turn up: a window of its own.
    if (!m_pProgress || m_sProgressTitle != progress.m_sBaseText)
    {
        // Destroys the old window first; assigning alone would build the new one while the old
        // still existed. Two updates titled "Loading All Gear" share one window, and a following
        // "Upgrading Gear" replaces it.
        m_pProgress.reset();
        m_pProgress = std::make_unique<CProgressWnd>(progress.m_sBaseText);
        m_sProgressTitle = progress.m_sBaseText;
    }
    // The range goes before the position, so that the position is measured against the new range.
    m_pProgress->SetRange(0, progress.m_iRange);
    m_pProgress->SetText(progress.m_sLine);
    m_pProgress->SetPos(progress.m_iPos);
    m_pProgress->Show();
}

void CProgramGearLibrary::PumpMessages()
{
    if (m_pProgress)
        m_pProgress->PumpMessages();
}

void CProgramGearLibrary::ReloadGearPanesAndMenus()
{
    CMainFrameWindow* pWindow = m_fnWindow();
    if (!pWindow)
        return;
    // A pane that does not exist is skipped; the insert menus below are filled either way.
    for (int iPane : {GEAR_PANE_ICONS, GEAR_PANE_FOLDERS})
        if (CGearPaneWindow* p = GetGearPaneWindow(pWindow, iPane))
            p->LoadGear();
    FillRibbonInsertMenus(pWindow->GetMainFrame());
}

bool CProgramGearLibrary::StartDraggingNewTool(CToskerView* pView, CTool* pTool)
{
    return StartDraggingNewToolInView(pView, pTool);
}

void CProgramGearLibrary::EndDragging(CToskerView* pView, bool bCancel) { EndDraggingInView(pView, bCancel); }

// --- All of them ---

CProgramServices::CProgramServices(ProgramWindowGetter fnWindow)
    : m_frameRequests(fnWindow),
      m_frameDialogs(fnWindow),
      m_frameTools(fnWindow),
      m_docOps(fnWindow),
      m_gearLibrary(fnWindow),
      m_solverWindows([fnWindow]() -> wxWindow* { return fnWindow(); }),
      m_windowLayout(fnWindow),
      m_viewFrame(fnWindow),
      m_viewDialogs(fnWindow)
{
    // All members are constructed before this body runs, so each installed pointer refers to a
    // finished object. The string is the name FindNotTheProgram reports.
    Install("CFrameRequests", &m_frameRequests, SetFrameRequests, FindFrameRequests);
    Install("CFrameDialogs", &m_frameDialogs, SetFrameDialogs, FindFrameDialogs);
    Install("CFrameTools", &m_frameTools, SetFrameTools, FindFrameTools);
    Install("CDocOpsServices", &m_docOps, SetDocOpsServices, FindDocOpsServices);
    Install("CGearLibraryServices", &m_gearLibrary, SetGearLibraryServices, FindGearLibraryServices);
    // Its getter is wrapped above because this class takes a function returning wxWindow*.
    Install("CSolverWindows", &m_solverWindows, SetSolverWindows, FindSolverWindows);
    Install("CMainWindowLayout", &m_windowLayout, SetMainWindowLayout, FindMainWindowLayout);
    Install("CViewFrameRequests", &m_viewFrame, SetViewFrameRequests, FindViewFrameRequests);
    Install("CViewDialogs", &m_viewDialogs, SetViewDialogs, FindViewDialogs);
}

CProgramServices::~CProgramServices()
{
    // Runs before the members are destroyed, so no installed pointer outlives its object through
    // this holder. The previous objects are kept as plain pointers and must still be alive now;
    // WireProgram therefore drops an old holder before it makes the next.
    for (auto it = m_vRestore.rbegin(); it != m_vRestore.rend(); ++it)
        (*it)();
}

std::vector<std::string> CProgramServices::FindNotTheProgram() const
{
    std::vector<std::string> vNames;
    for (const CRequestRow& row : m_vRows)
        if (!row.fnIsTheProgram())
            vNames.push_back(row.sName);
    return vNames;
}
