// The frame window's bars: the message bar and the status bar show the plain frame's state, the
// hold timer ends holds, the figures follow every paint of the workspace on idle, and help pages open
// in the browser.
#include "app/wx/MainFrameWindow.h"

#include "app/CommandIds.h"
#include "app/HelpAddress.h"
#include "app/MainFrame.h"
#include "app/wx/KeyQueueFilter.h"
#include "app/wx/MessageBarPanel.h"
#include "app/wx/ProgressWindow.h"
#include "app/wx/StatusBarWindow.h"
#include "app/wx/WorkspaceHost.h"
#include "platform/KeyQueue.h"

#include <wx/utils.h>

void CMainFrameWindow::ConnectBars()
{
    CMainFrame& frame = *m_pFrame;
    frame.m_iScreenDpiX = GetDPI().x > 0 ? GetDPI().x : 96;
    frame.m_fnStatusTextsChanged = [this] { ShowBars(true); };
    frame.m_fnStatusBarChanged = [this] { ShowBars(false); };
    frame.m_fnStartHoldTimer = [this](int iMs) { m_oHoldTimer.StartOnce(iMs); };
    frame.m_fnStopHoldTimer = [this] { m_oHoldTimer.Stop(); };
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_pFrame->OnMessageHoldTimer(); }, m_oHoldTimer.GetId());
    m_pStatusBar->m_fnZoomClicked = [this] { RunCommand(ID_ZOOM_DIALOG); };
    m_pStatusBar->m_fnTogglePane = [this](int iPane) {
        bool& b = m_pFrame->GetStatusBarModel().m_abPaneShown[iPane];
        b = !b;
        ShowBars(true);
    };
    // The figures are worked out afresh after every paint of the workspace. Not inside it: a
    // changed status text repaints the status bar, and no window paints inside another's paint.
    if (m_pWorkspaceHost)
        m_pWorkspaceHost->GetWorkspaceWindow()->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
            m_bStatusFiguresDue = true;
            e.Skip();
        });
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        if (m_bStatusFiguresDue)
        {
            m_bStatusFiguresDue = false;
            m_pFrame->UpdateStatusBarStats();
        }
        e.Skip();
    });
    CKeyQueueFilter::Install();
    KvSetCancelQuestion(&CMainFrame::GetCancelOnKeypress);
    InstallProgressWindows();
    m_pFrame->GetStatusBarModel().ShowZoomPercent(m_oDoc.m_iZoomPercent);
    m_pFrame->UpdateStatusBarStats();
    ShowBars(false);
}

void CMainFrameWindow::ShowBars(bool bNow)
{
    const CMainFrame::CMessageBarState& bar = m_pFrame->m_oMessageBar;
    if (m_pMessageBar)
    {
        m_pMessageBar->ShowState(bar.m_sText, !bar.m_sHelpURL.empty(), bar.m_bHoldColours);
        if (bNow)
        {
            m_pMessageBar->Refresh();
            m_pMessageBar->Update();
        }
    }
    if (m_pStatusBar)
    {
        m_pStatusBar->SetMessageText(m_pFrame->m_sStatusPaneText);
        m_pStatusBar->Apply(m_pFrame->GetStatusBarModel(), bNow);
    }
}

void CMainFrameWindow::ToggleMessageBar()
{
    const bool bShow = !m_pMessageBar->IsShown();
    m_pMessageBar->Show(bShow);
    m_pFrame->m_oMessageBar.m_bShown = bShow;
    m_pMessageBar->GetParent()->Layout();
}

// The event filter must leave the application's chain before the application goes.
void CMainFrameWindow::DisconnectBars()
{
    KvSetCancelQuestion(nullptr);
    CKeyQueueFilter::Uninstall();
    CProgressWnd::SetSiteMaker(nullptr);
}
