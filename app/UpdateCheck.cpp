// The update check: the request to the web service, the reading of its answer and what the Update
// dialog shows in each mode.
#include "app/UpgradeDlg.h"

#include "app/AboutBox.h"
#include "app/GlobalAccessors.h"
#include "app/HelpAddress.h"
#include "app/MainFrame.h"
#include "app/ToskerApp.h"
#include "foundation/AppServices.h"
#include "foundation/BuildDate.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/WebRequests.h"
#include "platform/MessageFacade.h"

namespace {
const char* const kHelpPage = "options_updates.php";

// The check's answer is a small page: a larger one is not the service's.
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
// In milliseconds, the connection has 15 seconds within the 30 allowed for the whole read.
// OnInitDialog waits 5 seconds beyond the total, so the read's own limit normally ends the wait
// first.
constexpr long kCheckConnectMs = 15000;
constexpr long kCheckTotalMs = 30000;
}

wxString CUpgradeDlg::GetRequestVersion()
{
    wxString s = PROGRAM_VERSION_TEXT;
    if (s.Find('.') == wxNOT_FOUND)
        s += ".0";
    return s;
}

wxString CUpgradeDlg::GetRequestAddress()
{
    wxString sGearDate = GetGearVersionDate(false);
    // Without a gear date the query carries 19000101, so GearDate is not sent blank.
    sGearDate = sGearDate.empty() ? wxString("19000101") : CHelpers::GetYYYYMMDDDFromMacroDate(sGearDate, false);
    // The three values hold only digits and points; they are encoded all the same, so that a
    // damaged "Version.txt" cannot add anything to the query.
    return BuildWebServiceAddress(wxString::Format(
        "/redirect?task=check_for_updates&Version=%s&BuildDate=%s&GearDate=%s&BetaBuild=True",
        CZVInternet::EncodeQueryValue(GetRequestVersion()), CZVInternet::EncodeQueryValue(GetBuildDateYYYYMMDD(false)),
        CZVInternet::EncodeQueryValue(sGearDate)));
}

// This is a plain text search, not a parse of the page: the opening span must match to the
// character, the first match counts, and the text inside is returned as it stands. A key that is
// absent and a span with nothing in it both come back empty, so callers cannot tell them apart.
wxString CUpgradeDlg::GetAnswerValue(const wxString& sPage, const wxString& sKey)
{
    const wxString sOpen = "<span id=\"" + sKey + "\">";
    const size_t iOpen = sPage.find(sOpen);
    if (iOpen == wxString::npos)
        return wxString();
    const size_t iStart = iOpen + sOpen.length();
    const size_t iClose = sPage.find("</span>", iStart);
    // A span that opens and does not close means a damaged page, so it is reported; a span that is
    // absent is not.
    if (iClose == wxString::npos)
    {
        PostAssertion("ASSERT() failed.");
        return wxString();
    }
    // The second argument is a length, not an end position. With the sUpgrade span at the very
    // start of the page, the value "True" runs from 20 to 24, so 4 characters are taken.
    return sPage.substr(iStart, iClose - iStart);
}

// Turns the page into a plain record and leaves the dialog alone; OnCheckAnswered decides what is
// shown. The tests run from the coarsest failure to the finest, and a filled m_sErrorTitle means
// that the other fields are not to be offered.
CUpdateAnswer CUpgradeDlg::EvaluateAnswer(bool bRead, const wxString& sPage)
{
    CUpdateAnswer a;
    a.m_bGotAnswer = bRead;
    // A failed read gets no error title. OnCheckAnswered therefore does not treat it as a faulty
    // answer and can show its advice on downloading by hand.
    if (!bRead)
        return a;
    if (sPage.empty())
    {
        a.m_sErrorTitle = "No data received";
        a.m_sTechnical = "No data was received reading file.";
        return a;
    }
    // The server's error is recognised by its text in the page. Tested after sUpgrade, it would be
    // reported as a missing status instead.
    if (sPage.Find("ERROR 500") != wxNOT_FOUND)
    {
        a.m_sErrorTitle = "Script Error";
        a.m_sTechnical = "An HTTP 500 occurred when checking for an upgrade.";
        return a;
    }
    const wxString sUpgrade = GetAnswerValue(sPage, "sUpgrade");
    if (sUpgrade == "False")
    {
        a.m_bUpToDate = true;
        a.m_sMessage = GetAnswerValue(sPage, "sMessage");
        if (a.m_sMessage.empty())
            a.m_sMessage = "You have the most recent version of Kelvane.";
        return a;
    }
    // The comparison is exact, so "true" in lower case lands here, as does a page without
    // sUpgrade, whose value is empty.
    if (sUpgrade != "True")
    {
        a.m_sErrorTitle = "Missing Update Status";
        a.m_sTechnical = wxString::Format(
            "sUpgrade in ClickedProgramUpdatesButton() was not True or False. It was \"%s\".", sUpgrade);
        return a;
    }
    // Set before the remaining fields are checked, so it can be true together with an error title.
    // Callers have to look at the title first.
    a.m_bUpgrade = true;
    a.m_sMessage = GetAnswerValue(sPage, "sMessage");
    if (a.m_sMessage.empty())
    {
        a.m_sErrorTitle = "missing upgrade message";
        a.m_sTechnical = "sMessage in ClickedProgramUpdatesButton() blank but sUpgrade was True.";
        return a;
    }
    a.m_sButtonText1 = GetAnswerValue(sPage, "sButtonText1");
    // From here on a fault does not end the reading, and a later one replaces the title of an
    // earlier one: with both the text and the address of button 1 blank, "missing URL 1" is what
    // remains.
    if (a.m_sButtonText1.empty())
    {
        a.m_sErrorTitle = "missing button 1";
        a.m_sTechnical = "sButtonText1 in ClickedProgramUpdatesButton() was blank but sUpgrade was True.";
    }
    a.m_sURL1 = GetAnswerValue(sPage, "sButtonURL1");
    if (a.m_sURL1.empty())
    {
        a.m_sErrorTitle = "missing URL 1";
        a.m_sTechnical = "sButtonURL1 in ClickedProgramUpdatesButton() was blank but sUpgrade was True.";
    }
    a.m_sButtonText2 = GetAnswerValue(sPage, "sButtonText2");
    a.m_sURL2 = GetAnswerValue(sPage, "sButtonURL2");
    // The second button is optional. Both values blank or both filled is accepted; exactly one
    // blank is an error.
    if (a.m_sButtonText2.empty() != a.m_sURL2.empty())
    {
        a.m_sErrorTitle = "missing button or URL 2";
        a.m_sTechnical = wxString::Format(
            "Either sButtonText2 (\"%s\") or m_sURL2 (\"%s\") was blank when the other wasn't blank", a.m_sButtonText2,
            a.m_sURL2);
    }
    // A blank checksum is no error at this point; it travels with its address to
    // OpenOrDownloadURL.
    a.m_sSHA256_1 = GetAnswerValue(sPage, "sButtonSHA256_1");
    a.m_sSHA256_2 = GetAnswerValue(sPage, "sButtonSHA256_2");
    return a;
}

CUpgradeDlg::CUpgradeDlg(CMainFrame* pFrame) : m_pFrame(pFrame)
{
    // The limits are members filled in here, so a caller can still replace them before StartCheck
    // hands them to the request.
    m_readLimits.nMaxBytes = kMaxAnswerBytes;
    m_readLimits.lConnectTimeoutMs = kCheckConnectMs;
    m_readLimits.lTotalTimeoutMs = kCheckTotalMs;
    // A null frame is reported, but the object remains usable: the methods below test m_pFrame
    // before they use it.
    if (PostMsg(m_pFrame != nullptr, "m_pFrame is null.", "m_pFrame is null.", POSTMSG_BETA, "", true))
        return;
    MakeHelpPageCurrent();
}

CUpgradeDlg::~CUpgradeDlg()
{
    // The request's handler holds a pointer to this object, so a request still running must be
    // cancelled before the object goes.
    if (m_iCheckRequest)
        CWebRequests::Get().Cancel(m_iCheckRequest);
    // The automatic check goes at idle, often inside the loop of a box shown since.
    ReleaseHelpPage();
}

void CUpgradeDlg::MakeHelpPageCurrent()
{
    if (!m_pFrame)
        return;
    // Only the first claim saves the frame's page. A second call, as when the answer of a visible
    // check arrives, would otherwise save the dialog's own page as the one to go back to.
    if (!m_bOwnsHelpPage)
        m_sPreviousHelpPage = m_pFrame->m_sCurrentHelpURL;
    m_bOwnsHelpPage = true;
    m_pFrame->m_sCurrentHelpURL = kHelpPage;
}

void CUpgradeDlg::ReleaseHelpPage()
{
    if (m_pFrame && m_bOwnsHelpPage && m_pFrame->m_sCurrentHelpURL == kHelpPage)
        m_pFrame->m_sCurrentHelpURL = m_sPreviousHelpPage;
    // Cleared even when the page was not given back, so the destructor's release after the one in
    // StartCheck changes nothing.
    m_bOwnsHelpPage = false;
}

bool CUpgradeDlg::OnInitDialog()
{
    bool bShow = false;
    bool bAnswered = false;
    const bool bShowNow = StartCheck([&](bool b) {
        bShow = b;
        bAnswered = true;
    });
    // No request running means that StartCheck found no service address. The callback will not
    // come then, and StartCheck's own result is the answer.
    if (!IsChecking())
        return bShowNow;
    // Nothing but this waits here: the reads' outcomes are delivered on this thread.
    CWebRequests::Get().WaitForAll(m_readLimits.lTotalTimeoutMs + 5000);
    if (!bAnswered)
    {
        // Cancelled first, so that a late outcome cannot follow the failed read that is reported
        // here in its place.
        CWebRequests::Get().Cancel(m_iCheckRequest);
        m_iCheckRequest = 0;
        OnCheckAnswered(false, wxString());
        return m_bAnswerShows;
    }
    return bShow;
}

bool CUpgradeDlg::StartCheck(std::function<void(bool bShow)> fnAnswered)
{
    // The check box starts from the frame's setting, and OnCancel writes it back.
    m_bAutoUpdateBox = m_pFrame && m_pFrame->m_bAutoUpdate;
    // The default argument includes the file last offered, so a new check, automatic or not, also
    // clears away a setup program the user was told about earlier.
    DeleteSetupFiles();

    const wxString sAddress = GetRequestAddress();
    if (sAddress.empty())
    {
        // With no service address nothing is sent: the automatic check ends unseen, and a check the
        // user asked for says where the address is set.
        if (m_bAutomatic)
            return false;
        if (m_pFrame)
            m_pFrame->HideSplashScreen();
        m_sMessage = "Kelvane checks for updates at its web service, whose address is not set: enter it as \"Web "
                     "Service Host\" in the \"Settings\" section of Kelvane's settings file.";
        m_sCancelText = "Close";
        Changed();
        return true;
    }

    // The answer comes when the service gives it; the window answers the user meanwhile.
    if (m_pFrame)
        m_pFrame->SetStatusBarText("Checking for updates...", true, false, wxString(), false);
    // Kept in a member rather than in the handler, so that OnCancel can drop it and the caller
    // hears nothing of a check the user cancelled.
    m_fnAnswered = std::move(fnAnswered);
    m_iCheckRequest = CWebRequests::Get().Start(sAddress, m_readLimits, [this](const CWebOutcome& outcome) {
        // Cleared before the answer is handled, so that IsChecking is already false and nothing
        // tries to cancel a request that has ended.
        m_iCheckRequest = 0;
        // The failure is recorded, never shown in a box of its own: the dialog says it.
        if (!outcome.bOk)
            PostMsg(
                false,
                wxString::Format("CException \"%s\" while \"%s\".", outcome.sError.Left(255), "checking for updates"),
                "", POSTMSG_RECORD_ONLY, "", false);
        OnCheckAnswered(outcome.bOk, outcome.sAnswer);
        if (m_fnAnswered)
        {
            // Moved out and the member emptied before the call, so that the callback may start
            // another check without replacing the function being run. No member is used after the
            // call.
            auto fn = std::move(m_fnAnswered);
            m_fnAnswered = nullptr;
            fn(m_bAnswerShows);
        }
    });
    // False here means only that nothing is shown yet; the callback can still ask for the window
    // when an upgrade is offered.
    if (m_bAutomatic)
    {
        // Unseen while it waits, the check is no context for Help.
        ReleaseHelpPage();
        return false;
    }
    if (m_pFrame)
        m_pFrame->HideSplashScreen();
    m_sMessage = "Checking for updates...";
    m_sCancelText = "Cancel";
    Changed();
    return true;
}

// The outcome is left in m_bAnswerShows, which is false from the start and becomes true only on
// the last lines. An early return therefore tells the caller that there is nothing to show.
void CUpgradeDlg::OnCheckAnswered(bool bRead, const wxString& sPage)
{
    const int iWaitCount = GetWaitCursorCount();
    m_bAnswerShows = false;
    m_sCancelText = "Postpone";
    const CUpdateAnswer a = EvaluateAnswer(bRead, sPage);
    if (m_pFrame)
        m_pFrame->ClearStatusBarText(false);

    // The technical text is reported for an automatic check too; only the box with the title is
    // kept for a check the user asked for.
    if (!a.m_sTechnical.empty())
        PostMsg(false, a.m_sTechnical, "", POSTMSG_BETA, "", false);
    if (!a.m_sErrorTitle.empty())
    {
        if (!m_bAutomatic)
        {
            if (m_pFrame)
                m_pFrame->HideSplashScreen();
            ShowErrorBox(wxString::Format("An error occurred checking for an update (\"%s\"). Please report this to "
                                          "%s. Thank you.",
                                          a.m_sErrorTitle, GetSupportContact()),
                         "Kelvane Update");
        }
        return;
    }
    m_sMessage = a.m_sMessage;
    m_sButtonText1 = a.m_sButtonText1;
    m_sButtonText2 = a.m_sButtonText2;
    m_sURL1 = a.m_sURL1;
    m_sURL2 = a.m_sURL2;
    m_sSHA256_1 = a.m_sSHA256_1;
    m_sSHA256_2 = a.m_sSHA256_2;
    if (a.m_bUpToDate)
        m_sCancelText = "Close";
    // After a failed read the fields copied above are blank, so the message and button 1 are
    // filled in here, while button 2 stays hidden.
    if (!m_bAutomatic && !a.m_bGotAnswer)
    {
        const wxString sPageAddress = GetDownloadPageAddress();
        m_sMessage = wxString::Format(
            "Kelvane was unable to check for an update. This can happen when you are not connected to the Internet or "
            "when your firewall blocks Kelvane. You can manually download the latest version from %s.",
            sPageAddress.empty() ? wxString("the Kelvane website") : sPageAddress);
        m_sButtonText1 = "Manually Download";
        m_sURL1 = BuildWebServiceAddress("/redirect?task=download_program_beta");
    }
    // An automatic check comes into view only for an upgrade; "up to date" and a failed read both
    // end unseen.
    if (m_bAutomatic && !a.m_bUpgrade)
        return;
    if (m_pFrame)
        m_pFrame->HideSplashScreen();
    // An automatic check gave the help page back while it waited, so it has to claim it again
    // before it is seen.
    MakeHelpPageCurrent();
    CToskerApp::ConfirmWaitCursorCount(iWaitCount);
    m_bAnswerShows = true;
    Changed();
}

bool CUpgradeDlg::OnCancel()
{
    // Cancelling a running check does not stop here: the same press goes on to save the settings
    // and close the dialog.
    if (m_iCheckRequest)
    {
        CWebRequests::Get().Cancel(m_iCheckRequest);
        m_iCheckRequest = 0;
        m_fnAnswered = nullptr;
        if (m_pFrame)
            m_pFrame->ClearStatusBarText(false);
    }
    if (m_bDownloading)
    {
        // Either answer leaves the dialog open. Yes only sets m_bCancel, and the dialog cannot
        // close here while m_bDownloading is set.
        if (KvMessageBox("Cancel the downloading?", MB_YESNO | MB_ICONQUESTION, "Kelvane Update") == IDYES)
            m_bCancel = 1;
        return false;
    }
    if (m_pFrame)
    {
        m_pFrame->m_bAutoUpdate = m_bAutoUpdateBox ? 1 : 0;
        m_pFrame->SaveSettings();
    }
    return true;
}

bool CUpgradeDlg::OnButton(int iButton)
{
    // A number other than 1 means button 2. Each address goes with its own checksum, and the pairs
    // must not be mixed.
    return iButton == 1 ? OpenOrDownloadURL(m_sURL1, m_sSHA256_1) : OpenOrDownloadURL(m_sURL2, m_sSHA256_2);
}
