#pragma once
// The wx application: reads the command line and runs the start-up sequence over the real
// windows; the message facade, the clipboard and the numeric locale are set up first.
#include "app/wx/WxMessageSink.h"

#include <wx/app.h>

#include <memory>

class CMainFrameWindow;
class CWxGearClipboard;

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

private:
    CWxMessageSink m_oSink;
    std::unique_ptr<CWxGearClipboard> m_pClipboard;
    CMainFrameWindow* m_pWindow = nullptr;
    wxString m_sHeldFileName;

    friend class CWxStartupWindows;
};

// Makes the main frame window, registers its plain frame and makes it the top window; null,
// with nothing left behind, when its creation failed.
CMainFrameWindow* CreateMainFrameWindow();
