/*
 * Turns a failed check into a CSV record for the debug log and the web service and, depending on
 * the mode, into an error box. PostFailedCheck settles the texts and hands them to PostAssertion
 * before it shows a box. PostAssertion gives up when there are no frame options or sending is
 * switched off, then applies the report limit and the pause after a failed post. The counter and
 * the pause are shared by reports from every place in the program.
 */
#include "foundation/FailureReport.h"

#include "foundation/AppServices.h"
#include "foundation/BuildDate.h"
#include "foundation/DebugLog.h"
#include "foundation/FrameOptions.h"
#include "foundation/Stopwatch.h"
#include "foundation/WebReader.h"
#include "foundation/WebRequests.h"
#include "platform/MessageFacade.h"
#include "platform/SupportContact.h"

#include <cstdint>

namespace {

int g_iAssertionCount = 0;

// Set when a post to the web service failed. The failure is written to the debug log; reports
// recorded in the minute after it are not sent, so that a service that is down costs one try a
// minute, and the first report after that minute is posted again.
bool g_bPostFailed = false;
std::uint64_t g_ullPostsResumeAt = 0;   // stopwatch tick
constexpr std::uint64_t POST_RETRY_PAUSE_MS = 60000;

// The file name of a source path, its extension in lower case.
wxString SourceFileField(const wxString& sSourceFile)
{
    // Both kinds of separator count, so "src\Main.CPP" and "src/Main.CPP" both give "Main.cpp".
    const size_t sep = sSourceFile.find_last_of("/\\");
    wxString sName = sep == wxString::npos ? sSourceFile : sSourceFile.substr(sep + 1);
    const size_t dot = sName.find_last_of('.');
    if (dot != wxString::npos)
        sName = sName.substr(0, dot) + sName.substr(dot).Lower();
    return sName;
}

}

namespace {
// The web service knows the launch notice by this function name and text.
const char* const kLaunchFunction = "CToskerApp::InitInstance";
const char* const kLaunchText = "Launched";
}

// Looks for the "function: text" form that PostFailedCheck builds, so the two must keep the same
// separator. Text around the match is kept.
bool StripInformationalPrefix(wxString& sText)
{
    return sText.Replace(wxString(kLaunchFunction) + ": " + kLaunchText, kLaunchText) > 0;
}

void ResetAssertionCount() { g_iAssertionCount = 0; }
int GetAssertionCount() { return g_iAssertionCount; }

wxString BuildAssertionRecord(const wxString& sSourceFile, int iLine, const wxString& sText)
{
    wxString sMessage = sText;
    // The text stands in a quoted CSV field, where a single double quote would end the field
    // early: Bad "x" #3 becomes Bad ""x"" 3.
    sMessage.Replace("\"", "\"\"");
    sMessage.Replace("#", "");
    return wxString::Format("%d,v%s,%s,%s,%s,%s,%d,\"%s\",,,,,,,", GetCustomerNumber(), GetAppVersionText(), "Release",
                            "Beta", GetBuildDateYYYYMMDD(true), SourceFileField(sSourceFile), iLine,
                            sMessage);
}

void PostAssertion(const wxString& sSourceFile, int iLine, const wxString& sText, bool* pbInformational)
{
    if (pbInformational)
        *pbInformational = false;
    CFrameOptions* pOptions = GetFrameOptions();
    // Returning here leaves *pbInformational false even for a launch notice, and neither the log
    // nor the counter is touched.
    if (!pOptions || !pOptions->m_bSendErrorUsageInfo)
        return;

    // The kind is settled before the limit is tested, so the caller learns it even when the report
    // itself is dropped.
    wxString sReport = sText;
    const bool bInformational = StripInformationalPrefix(sReport);
    if (pbInformational)
        *pbInformational = bInformational;

    if (g_iAssertionCount >= MAX_POSTED_ASSERTIONS)
        return;
    // With 14 reports counted, the next one becomes number 15 and its text is replaced by the
    // closing notice; the sixteenth has already returned above.
    if (++g_iAssertionCount == MAX_POSTED_ASSERTIONS)
        sReport = "Too many assertions. Canceling additional posts.";

    if (!bInformational)
        KvBeep(1000, 100);

    // The log gets the record before the pause and the web host are looked at, so a report that is
    // not sent can still be found there.
    const wxString sRecord = BuildAssertionRecord(sSourceFile, iLine, sReport);
    CDebugLog& log = GetDebugLog();
    log.WriteLine("Posted Assertion: " + sRecord);

    // Both parts are needed: the flag stays set after the minute is over, until
    // ResetReportPostFailure clears it, and the tick alone decides whether sending resumes.
    if (g_bPostFailed && GetStopwatchTick() < g_ullPostsResumeAt)
        return;
    // The record goes into the query percent-encoded; with no web host set nothing is sent.
    const wxString sAddress =
        BuildWebServiceAddress("/redirect?task=post_assertion&CSV=" + CZVInternet::EncodeQueryValue(sRecord));
    if (sAddress.empty())
        return;
    // The post runs off the window's thread and its answer is not read; a failure shows no box.
    CWebReadLimits limits;
    limits.nMaxBytes = 64 * 1024;
    limits.lTotalTimeoutMs = 30000;
    // The callback captures nothing and uses only globals, so it may run after this call has
    // returned. Each failure starts a new pause of 60000 ms.
    CWebRequests::Get().Start(sAddress, limits, [](const CWebOutcome& outcome) {
        if (outcome.bOk)
            return;
        g_bPostFailed = true;
        g_ullPostsResumeAt = GetStopwatchTick() + POST_RETRY_PAUSE_MS;
        GetDebugLog().WriteLine("Error posting assertion. " + outcome.sError);
    });
}

void PostAssertion(const CReportText& sText, const CHere& here)
{
    CFrameOptions* pOptions = GetFrameOptions();
    // Repeats the tests of the other overload so that sText.Get() is not run for a report that
    // would be dropped.
    if (!pOptions || !pOptions->m_bSendErrorUsageInfo || GetAssertionCount() >= MAX_POSTED_ASSERTIONS)
        return;
    PostAssertion(wxString(here.File()), here.Line(), sText.Get(), nullptr);
}

void PostLaunchNotice(const CHere& here)
{
    // Function and text are joined to "CToskerApp::InitInstance: Launched", which
    // StripInformationalPrefix then shortens to "Launched" and marks as informational.
    PostFailedCheck(here.File(), here.Line(), kLaunchFunction, kLaunchText, "", POSTMSG_RECORD_ONLY, "", false);
}

bool HasReportPostFailed() { return g_bPostFailed; }
void ResetReportPostFailure()
{
    g_bPostFailed = false;
    g_ullPostsResumeAt = 0;
}

void ConfirmWaitCursorCount(int iNoted, const CHere& here)
{
    const int iCount = GetWaitCursorCount();
    // The user text is left empty, so the box shows the warning that the lambda builds.
    if (iCount != iNoted)
        PostMsg(false,
                [&] {
                    return wxString::Format("Warning: Cursor count is %d rather than %d in %s.", iCount, iNoted,
                                            here.Function());
                },
                "", POSTMSG_BETA, "", false);
}

bool PostFailedCheck(const CHere& here, const CReportText& sPostMsg, const CReportText& sUserMsg, int iMode,
                     const CReportText& sErrorNum, bool bSupportNote)
{
    return PostFailedCheck(here.File(), here.Line(), [&] { return here.Function(); }, sPostMsg, sUserMsg, iMode,
                           sErrorNum, bSupportNote);
}

bool PostFailedCheck(const CReportText& sSourceFileIn, int iLine, const CReportText& sFunctionIn,
                     const CReportText& sPostMsgIn, const CReportText& sUserMsgIn, int iMode,
                     const CReportText& sErrorNumIn, bool bSupportNote)
{
    const wxString sSourceFile = sSourceFileIn.Get();
    const wxString sFunction = sFunctionIn.Get();
    const wxString sErrorNum = sErrorNumIn.Get();
    wxString sPostMsg = sPostMsgIn.Get();
    wxString sUserMsg = sUserMsgIn.Get();
    // An error number wraps the user text: "1401" with "Disk full." gives Error #1401 ("Disk
    // full.") occurred. A post text given by the caller is kept, so the record and the box may
    // differ.
    if (!sErrorNum.empty())
    {
        if (sUserMsg.empty())
            sUserMsg = "unknown error";
        sUserMsg = wxString::Format("Error #%s (\"%s\") occurred.", sErrorNum, sUserMsg);
        if (sPostMsg.empty())
            sPostMsg = sUserMsg;
    }
    // Without a number an empty post text is a mistake of the caller. It is recorded under the
    // function's name, and the user still gets a readable sentence.
    if (sPostMsg.empty())
    {
        sPostMsg = sFunction + ": PostMsg() called with invalid sPostMsg!";
        if (sUserMsg.empty())
            sUserMsg = "An unknown error occurred.";
    }

    bool bInformational = false;
    // Recording comes before the box, because its answer decides whether a beta box is shown and
    // the record should not wait for the user to close it.
    PostAssertion(sSourceFile, iLine, sFunction + ": " + sPostMsg, &bInformational);

    if (iMode == POSTMSG_ERROR || (iMode == POSTMSG_BETA && !bInformational))
    {
        if (sUserMsg.empty())
            sUserMsg = sPostMsg;
        if (iMode == POSTMSG_BETA)
            sUserMsg = "BETA NOTIFICATION: " + sUserMsg;
        if (bSupportNote)
            sUserMsg += "\n\nPlease send the above information to " + GetSupportContact() + " for assistance.";
        ShowErrorBox(sUserMsg, "Kelvane Error");
    }
    // PostMsg passes this on as "the check failed", so it stays true when the report was dropped
    // or no box appeared.
    return true;
}
