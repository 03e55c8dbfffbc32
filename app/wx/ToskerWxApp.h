#pragma once
// The wx application: reads the command line and runs the start-up sequence over the real
// windows; the message facade, the clipboard and the numeric locale are set up first.
#include "app/wx/WxMessageSink.h"

#include <wx/app.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CMainFrameWindow;
class CStartupSequence;
class CHelpKeyRoute;
class CWxGearClipboard;
class wxTimer;

class CToskerWxApp : public wxApp
{
public:
    CToskerWxApp();
    ~CToskerWxApp() override;

    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // The main frame window while it exists.
    CMainFrameWindow* GetMainFrameWindow() const { return m_pWindow; }
    const wxString& GetHeldFileName() const { return m_sHeldFileName; }

    // The program fills in what lies above this layer: the docking panes' windows and the
    // start-up steps of the gear library.
    std::function<wxWindow*(wxWindow* pParent, CMainFrame* pFrame, const wxString& sName)> m_fnMakePane;
    std::function<void(CStartupSequence& sequence)> m_fnConfigureStartup;
    // The names of the request interfaces the program answers whose installed answers are not
    // the program's; empty when all are. Unset (nothing wired), start-up refuses to run.
    std::function<std::vector<std::string>()> m_fnFindRequestsNotTheProgram;

private:
    CWxMessageSink m_oSink;
    std::unique_ptr<CWxGearClipboard> m_pClipboard;
    // Flushes the settings a moment after a burst of changes began (see SetSettingsChangedHook).
    std::unique_ptr<wxTimer> m_pSettingsFlush;
    std::unique_ptr<CHelpKeyRoute> m_pHelpKeys;
    CMainFrameWindow* m_pWindow = nullptr;
    wxString m_sHeldFileName;

    friend class CWxStartupWindows;
};

// Makes the main frame window, registers its plain frame and makes it the top window; null,
// with nothing left behind, when its creation failed.
CMainFrameWindow* CreateMainFrameWindow(
    std::function<wxWindow*(wxWindow* pParent, CMainFrame* pFrame, const wxString& sName)> fnMakePane = nullptr);
