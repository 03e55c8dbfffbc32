// The frame's status texts: where a text goes (the status bar's message pane, the splash, the
// message bar), how long a text is held on the message bar, the lock of long operations, counted
// tips and the help tips of item kinds. The window mirrors the state after every change.
#include "app/MainFrame.h"

#include "foundation/FailureReport.h"
#include "foundation/Stopwatch.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"

namespace {

constexpr int kHoldMs = 3000;
constexpr int kHoldWithHelpMs = 6000;
constexpr int kCountedTipTimes = 5;
constexpr int kHelpTipTimes = 7;
const char* const kCalculating = "Calculating forces (press any key to cancel)";

// The settings name that counts a page's tips, with both kinds of slash made underscores:
// "a/b.php" gives "Help URL: a_b.php". Pages that differ only in these characters share one count.
wxString HelpCountValueName(const wxString& sPage)
{
    wxString s = wxString::Format("%s: %s", "Help URL", sPage);
    s.Replace("\\", "_");
    s.Replace("/", "_");
    return s;
}

}

void CMainFrame::ShowStatusTexts()
{
    // A quiet change tells only the status bar hook; when that hook is not set, the full notice
    // goes out instead.
    if (m_bQuietStatusText && m_fnStatusBarChanged)
        m_fnStatusBarChanged();
    else if (m_fnStatusTextsChanged)
        m_fnStatusTextsChanged();
}

// True when SetStatusBarText would change nothing visible, so its tests must follow the same
// routing and hold rules as that method.
bool CMainFrame::ShowsStatusText(const wxString& sText, bool bStatusOnly)
{
    const bool bBarShown = m_oMessageBar.m_bShown;
    const bool bToPane = !(bBarShown && !bStatusOnly && !sText.empty());
    if (bToPane && m_sStatusPaneText != sText)
        return false;
    // A locked or held bar refuses the text anyway, so a matching pane is enough.
    if (m_bMessageBarLocked || IsMessageHeld())
        return true;
    // A hold whose time is over ends with the next text, and a calculation shows its own.
    if (m_ullMessageHoldEnd != 0 || m_oMessageBar.m_bHoldColours || m_bCalculatingForces)
        return false;
    return !bBarShown || bStatusOnly ||
           (m_oMessageBar.m_sHelpURL.empty() && m_oMessageBar.m_sText == (sText.empty() ? wxString(" ") : sText));
}

void CMainFrame::ShowPointerHint(const wxString& sText)
{
    if (m_bStatusTextLocked || ShowsStatusText(sText, false))
        return;
    // The former value is put back rather than false, so a call made while already quiet leaves
    // the flag as it was.
    const bool bWasQuiet = m_bQuietStatusText;
    m_bQuietStatusText = true;
    SetStatusBarText(sText, false, false, wxString(), false);
    m_bQuietStatusText = bWasQuiet;
}

// The hold ends by the timer or by the clock, whichever is noticed first. A hold of 3000 ms begun
// at tick 10000 is over at tick 13000 even if no timer is hooked up.
bool CMainFrame::IsMessageHeld()
{
    if (!m_bMessageHoldOver && m_ullMessageHoldEnd != 0 && GetStopwatchTick() >= m_ullMessageHoldEnd)
        m_bMessageHoldOver = true;
    return !m_bMessageHoldOver;
}

// Only the flag changes: the text and its colours stay on the bar until the next text replaces
// them.
void CMainFrame::OnMessageHoldTimer() { m_bMessageHoldOver = true; }

void CMainFrame::SetStatusBarText(const wxString& sText, bool bStatusOnly, bool bHold, const wxString& sHelpPage,
                                  bool bUnlockMessageBar)
{
    if (m_bStatusTextLocked)
        return;
    // A help page needs the message bar and the long hold; a call without either is turned away
    // before any state changes.
    if (!sHelpPage.empty() && bStatusOnly)
    {
        PostMsg(false, "Help topic without message bar", "Help topic without message bar", POSTMSG_BETA, "", false);
        return;
    }
    if (!sHelpPage.empty() && !bHold)
    {
        PostMsg(false, "Help topic with short delay", "Help topic with short delay", POSTMSG_BETA, "", false);
        return;
    }
    const bool bBarShown = m_oMessageBar.m_bShown;
    // While the bar is shown an ordinary text goes there alone; progress texts and clearing
    // reach the status bar (and the splash) always.
    if (!(bBarShown && !bStatusOnly && !sText.empty()))
    {
        m_sStatusPaneText = sText;
        m_oSplashScreen.Draw(sText);
    }
    if (bUnlockMessageBar)
        m_bMessageBarLocked = 0;
    // A lock or a running hold protects the bar only: the pane text set above still has to be
    // shown.
    if (m_bMessageBarLocked || IsMessageHeld())
    {
        ShowStatusTexts();
        return;
    }
    if (m_ullMessageHoldEnd != 0 && m_fnStopHoldTimer)
        m_fnStopHoldTimer();
    // The old hold is cleared before a new one may start; zero means that no end time is pending.
    m_ullMessageHoldEnd = 0;

    wxString sShown = sText;
    if (bHold && bBarShown)
    {
        m_bMessageHoldOver = false;
        m_oMessageBar.m_bHoldColours = true;
        const int iMs = sHelpPage.empty() ? kHoldMs : kHoldWithHelpMs;
        m_ullMessageHoldEnd = GetStopwatchTick() + static_cast<std::uint64_t>(iMs);
        if (m_fnStartHoldTimer)
            m_fnStartHoldTimer(iMs);
    }
    else
    {
        m_oMessageBar.m_bHoldColours = false;
        // During a calculation a text without a hold gives way to the cancel hint on the bar,
        // while the pane keeps the caller's text.
        if (m_bCalculatingForces)
            sShown = kCalculating;
    }
    if (bBarShown)
    {
        m_oMessageBar.m_sHelpURL.clear();
        if (!bStatusOnly)
        {
            // An empty text is stored as one space; ShowsStatusText compares with the same space.
            m_oMessageBar.m_sText = sShown.empty() ? wxString(" ") : sShown;
            m_oMessageBar.m_sHelpURL = sHelpPage;
        }
    }
    ShowStatusTexts();
}

// Without bEndHold a held or locked text stays on the bar and only the pane and splash are
// cleared. The flags must change before the call below, which would otherwise stop at the hold.
void CMainFrame::ClearStatusBarText(bool bEndHold)
{
    if (bEndHold)
    {
        m_bMessageHoldOver = true;
        m_bMessageBarLocked = 0;
    }
    SetStatusBarText(wxString(), false, false, wxString(), false);
}

void CMainFrame::SetStatusBarText(int iStatusMessage, const wxString& sHelpURL)
{
    const wxString sName = wxString::Format("%s #%d", "Status Message Count", iStatusMessage);
    CSettingsStore& s = GetSettings();
    const int iCount = s.GetInt("Settings", sName, 0);
    // The count is read before the call is counted: calls that find 0 to 4 go on, and one that
    // finds 5 returns.
    if (iCount >= kCountedTipTimes)
        return;
    wxString sText;
    switch (iStatusMessage)
    {
    case 101: sText = "Choose Undo to restore the deleted item"; break;
    case 102: sText = "TIP: It is helpful to finish designing your system before using the Arrange commands"; break;
    case 103: sText = "Use the properties pane to customize the appearance of this arrow"; break;
    default:
        // An unknown tip leaves its counter alone: only tips that exist are counted.
        PostMsg(false, "Unhandled case (iStatusMessage)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "",
                true);
        return;
    }
    s.SetInt("Settings", sName, iCount + 1);
    SetStatusBarText(sText, false, true, sHelpURL, false);
}

void CMainFrame::ShowMessage(const wxString& sText, unsigned nType, const wxString& sHelpURL)
{
    if (m_bStatusTextLocked)
        return;
    m_oMessageBar.m_sHelpURL.clear();
    if (m_oMessageBar.m_bShown)
        SetStatusBarText(sText, false, true, sHelpURL, false);
    else
    {
        // The window drops the old help link before the box opens and waits for an answer.
        ShowStatusTexts();
        KvMessageBox(sText, nType);
    }
}

// Counts tips by help page, not by item, so items with the same page share the seven showings.
void CMainFrame::ShowHelpTipForTool(const CTool* pTool)
{
    if (!pTool || !pTool->m_bHasHelpURL || pTool->m_sHelpURL.empty())
        return;
    CSettingsStore& s = GetSettings();
    const wxString sName = HelpCountValueName(pTool->m_sHelpURL);
    const int iCount = s.GetInt("Help URL Display Counts", sName, 0);
    if (iCount >= kHelpTipTimes)
        return;
    s.SetInt("Help URL Display Counts", sName, iCount + 1);
    // Ending the hold here and unlocking the bar in the call lets the tip replace a message still
    // being held. With its help page it is held for 6000 ms.
    m_bMessageHoldOver = true;
    SetStatusBarText(wxString::Format("Click this \"Help\" button for tips about working with a %s.", pTool->GetName(false)),
                     false, true, pTool->m_sHelpURL, true);
}
