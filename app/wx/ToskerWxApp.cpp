#include "app/wx/ToskerWxApp.h"

#include "items/FrameRequests.h"
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "app/StartupSequence.h"
#include "app/ToskerApp.h"
#include "app/wx/HelpKeyRoute.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/WorkspaceHost.h"
#include "document/GearClipboard.h"
#include "document/wx/WxGearClipboard.h"
#include "foundation/WebRequests.h"
#include "platform/MessageFacade.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"
#include "view/HeadlessViewRequests.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <cstdio>

namespace {
// Long enough for a burst of changes (the gear list made at start, the settings saved at close)
// to reach the disk as one write, short enough that a program killed soon after keeps them.
constexpr int kSettingsFlushDelayMs = 1000;
wxTimer* g_pSettingsFlush = nullptr;

void FlushSettingsSoon()
{
    if (g_pSettingsFlush && !g_pSettingsFlush->IsRunning())
        g_pSettingsFlush->StartOnce(kSettingsFlushDelayMs);
}
}

CMainFrameWindow* CreateMainFrameWindow(
    std::function<wxWindow*(wxWindow* pParent, CMainFrame* pFrame, const wxString& sName)> fnMakePane)
{
    auto* pWindow = new CMainFrameWindow();
    pWindow->m_fnMakePane = std::move(fnMakePane);
    if (!pWindow->Create())
    {
        pWindow->Destroy();
        return nullptr;
    }
    if (wxTheApp)
        wxTheApp->SetTopWindow(pWindow);
    return pWindow;
}

// What start-up asks of the windows.
class CWxStartupWindows : public CStartupWindows
{
public:
    explicit CWxStartupWindows(CToskerWxApp& app) : m_app(app) {}

    // The program installs its answers to every request before the frame is made; the headless
    // ones are for processes without windows. The missing ones are named for whoever mends it.
    bool HasWindowServices() override
    {
        if (!m_app.m_fnFindRequestsNotTheProgram)
            return false;
        const std::vector<std::string> vMissing = m_app.m_fnFindRequestsNotTheProgram();
        for (const std::string& sName : vMissing)
            std::fprintf(stderr, "Kelvane: the windows do not answer %s.\n", sName.c_str());
        return vMissing.empty();
    }

    bool CreateMainFrame() override
    {
        m_app.m_pWindow = CreateMainFrameWindow(m_app.m_fnMakePane);
        // The start-up windows last only as long as start-up: the frame outlives them, so its
        // end is told to the application itself.
        if (m_app.m_pWindow)
            m_app.m_pWindow->Bind(wxEVT_DESTROY, [pApp = &m_app](wxWindowDestroyEvent& evt) {
                if (evt.GetEventObject() == pApp->m_pWindow)
                    pApp->m_pWindow = nullptr;
                evt.Skip();
            });
        return m_app.m_pWindow != nullptr;
    }
    void AcceptDroppedFiles() override { m_app.m_pWindow->DragAcceptFiles(true); }
    void ShowMainFrame(bool bMaximized) override
    {
        m_app.m_pWindow->ShowPlaced(bMaximized);
    }
    // The frame's help dialog, whose Help takes the frame's one help route.
    void ShowHelpDialog(const wxString& sTitle, const wxString& sText, const wxString& sHelpPage) override
    {
        GetFrameRequests().ShowHelpDialog(sTitle, sText, sHelpPage, MB_OK | MB_ICONERROR);
    }
    void DispatchOnePendingEvent() override
    {
        if (m_app.Pending())
            m_app.Dispatch();
    }
    void InitializeGraphics() override
    {
        m_app.m_pWindow->GetView().InitializeGraphics();
        m_app.m_pWindow->GetWorkspaceHost()->ShowSplash();
        m_app.m_pWindow->Refresh();
        m_app.m_pWindow->Update();
    }
    void RestorePaneVisibility() override { m_app.m_pWindow->RestorePaneVisibility(); }
    void FocusMainFrame() override
    {
        m_app.m_pWindow->Raise();
        m_app.m_pWindow->SetFocus();
    }

private:
    CToskerWxApp& m_app;
};

CToskerWxApp::CToskerWxApp() { SetAppName("Kelvane"); }

CToskerWxApp::~CToskerWxApp()
{
    // A start that failed never reaches OnExit: the hook must not outlive the timer.
    if (m_pSettingsFlush && g_pSettingsFlush == m_pSettingsFlush.get())
    {
        SetSettingsChangedHook(nullptr);
        g_pSettingsFlush = nullptr;
    }
}

void CToskerWxApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.AddParam("document", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool CToskerWxApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (parser.GetParamCount() > 0)
    {
        wxFileName name(parser.GetParam(0));
        name.MakeAbsolute();
        m_sHeldFileName = name.GetFullPath();
    }
    return wxApp::OnCmdLineParsed(parser);
}

bool CToskerWxApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    UseClassicNumericLocale();
    wxInitAllImageHandlers();
    SetMessageSink(&m_oSink);
    m_pSettingsFlush = std::make_unique<wxTimer>();
    m_pSettingsFlush->Bind(wxEVT_TIMER, [](wxTimerEvent&) { GetSettings().Flush(); });
    g_pSettingsFlush = m_pSettingsFlush.get();
    SetSettingsChangedHook(&FlushSettingsSoon);
    m_pClipboard = std::make_unique<CWxGearClipboard>();
    SetGearClipboard(m_pClipboard.get());
    // F1 in the program's other windows, from the first box start-up shows.
    m_pHelpKeys = std::make_unique<CHelpKeyRoute>([this] { return m_pWindow; });

    CWxStartupWindows windows(*this);
    CStartupSequence sequence(windows);
    sequence.m_sHeldFileName = m_sHeldFileName;
    // The gear catalogue, the update check, the snippets and Tip of the Day join through the
    // other hooks (m_fnConfigureStartup), and do nothing until they are set.
    if (m_fnConfigureStartup)
        m_fnConfigureStartup(sequence);
    if (!sequence.Run())
    {
        if (m_pWindow)
            m_pWindow->Destroy();
        return false;
    }
    return true;
}

int CToskerWxApp::OnExit()
{
    // Transfers still waiting for the web service end here, at once: none holds the exit.
    CWebRequests::Get().Shutdown();
    // Written now, while wx can still convert file names: the store itself goes only with the
    // process's statics, after wx has been cleaned up, and a write then crashed the exit and
    // lost what the last session changed.
    SetSettingsChangedHook(nullptr);
    g_pSettingsFlush = nullptr;
    if (m_pSettingsFlush)
        m_pSettingsFlush->Stop();
    GetSettings().Flush();
    m_pHelpKeys.reset();
    SetMainFrame(nullptr);
    SetGearClipboard(nullptr);
    SetMessageSink(nullptr);
    return wxApp::OnExit();
}
