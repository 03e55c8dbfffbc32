/*
 * Turns messages into single lines and appends them to the log file. The writing calls all end in
 * the WriteLine that takes a function and a line number, which formats the text and passes the
 * bytes to WriteAll. Nothing is written until SetFile has given a path that is not empty. Failed
 * writes and exceptions go to ReportLogFailure, while a file that cannot be opened is passed over
 * in silence.
 */
#include "foundation/DebugLog.h"

#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const size_t kPaddedWidth = 60;

// A write failure is reported through PostMsg, whose report writes to this log again. While one
// such report is on its way, further failures of the log stay silent, so a full disk gives one
// box rather than a box for every report in the chain.
bool g_bReportingLogFailure = false;

// Opens the log without following a symbolic link planted in its place, and only when it is a
// regular file (a fifo would block the program). -1 when it cannot be opened.
int OpenLogFile(const wxString& sPath, int iExtraFlags)
{
    const std::string path = sPath.utf8_string();
    // O_NONBLOCK matters before the type check below: opening a fifo without a reader would
    // otherwise wait here and never reach fstat. A newly created log is readable and writable by
    // its owner only.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | iExtraFlags, 0600);
    if (fd < 0)
        return -1;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Loops because write may take only part of the bytes; a call interrupted by a signal is tried
// again. On false, part of the line may already be in the file.
bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void ReportLogFailure(const wxString& sUserText, const wxString& sErrorNum, const CHere& here = CHere())
{
    if (g_bReportingLogFailure)
        return;
    g_bReportingLogFailure = true;
    // Without a number the text is shown as it is. With one, the post text stays empty so that
    // PostFailedCheck builds "Error #1401 (...) occurred." for both the record and the box.
    if (sErrorNum.empty())
        PostMsg(false, sUserText, sUserText, POSTMSG_ERROR, "", true, here);
    else
        PostMsg(false, "", sUserText, POSTMSG_ERROR, sErrorNum, true, here);
    g_bReportingLogFailure = false;
}

const char* const kUncaught = "An \"uncaught exception error\" occurred.";

// Replaces the first placeholder of the given kind and copies later ones unchanged: "%d%% of %d"
// with 5 gives "5% of %d". The inserted value is not scanned, so a "%" inside it stays as it is.
// pbFound may be null.
wxString FillFirst(const wxString& sFormat, wxChar cKind, const wxString& sValue, bool* pbFound)
{
    wxString sOut;
    bool bFilled = false;
    for (size_t i = 0; i < sFormat.length(); ++i)
    {
        const wxUniChar c = sFormat[i];
        if (c == '%' && i + 1 < sFormat.length())
        {
            const wxUniChar next = sFormat[i + 1];
            if (next == '%')
            {
                sOut += '%';
                ++i;
                continue;
            }
            if (next == cKind && !bFilled)
            {
                sOut += sValue;
                bFilled = true;
                ++i;
                continue;
            }
        }
        sOut += c;
    }
    if (pbFound)
        *pbFound = bFilled;
    return sOut;
}

}

wxString FillFormatS(const wxString& sFormat, const wxString& sText) { return FillFirst(sFormat, 's', sText, nullptr); }

wxString FillFormatD(const wxString& sFormat, int iValue)
{
    return FillFirst(sFormat, 'd', wxString::Format("%d", iValue), nullptr);
}

void CDebugLog::SetFile(const wxString& sPath)
{
    m_sFilePath = sPath;
    m_bEnabled = true;
    m_bShowLocation = true;
    // An empty path is reported, yet logging stays enabled; the empty path is what then stops each
    // write.
    if (sPath.empty())
        PostAssertion("ASSERT() failed.");
    ResetFile();
}

void CDebugLog::ResetFile()
{
    if (!m_bEnabled || m_sFilePath.empty())
        return;
    try
    {
        // Opening with O_TRUNC does the emptying, and creates the file when it is missing.
        const int fd = OpenLogFile(m_sFilePath, O_TRUNC);
        if (fd >= 0)
            ::close(fd);
    }
    catch (const std::exception&)
    {
        ReportLogFailure(kUncaught, "");
    }
}

wxString CDebugLog::FormatLine(const wxString& sFunction, int iLine, const wxString& sText) const
{
    wxString sLine = sText;
    sLine.Replace("\n", " ");
    if (m_bShowLocation)
    {
        // A text of 45 characters gets 15 spaces, so the locations line up in one column; a text
        // of 60 or more is neither padded nor cut.
        if (sLine.length() < kPaddedWidth)
            sLine.Pad(kPaddedWidth - sLine.length());
        sLine += wxString::Format(" (In %s at line #%d.)", sFunction, iLine);
    }
    return sLine;
}

void CDebugLog::WriteLine(const wxString& sText, const CHere& here)
{
    if (m_bEnabled && !m_sFilePath.empty())
        WriteLine(wxString(), here.Function(), here.Line(), sText);
}

void CDebugLog::WriteLine(const wxString&, const wxString& sFunction, int iLine, const wxString& sText)
{
    if (!m_bEnabled || m_sFilePath.empty())
        return;
    try
    {
        const int fd = OpenLogFile(m_sFilePath, O_APPEND);
        if (fd < 0)
            return;
        const bool bWritten = WriteAll(fd, (FormatLine(sFunction, iLine, sText) + "\r\n").utf8_string());
        // The error text is taken before close, which may change errno. The report waits until
        // after close, because it may open this same file again.
        const wxString sError = bWritten ? wxString() : CHelpers::GetLastErrorText(false);
        ::close(fd);
        if (!bWritten)
            ReportLogFailure(sError, "1401");
    }
    catch (const std::exception&)
    {
        ReportLogFailure(kUncaught, "");
    }
}

void CDebugLog::WriteLineS(const wxString& sFormat, const wxString& sText, const CHere& here)
{
    if (!m_bEnabled)
        return;
    bool bFound = false;
    const wxString sLine = FillFirst(sFormat, 's', sText, &bFound);
    // A format without its placeholder is reported, but its line is still written, without the
    // value.
    if (!bFound)
        PostAssertion("ASSERT() failed.");
    WriteLine(sLine, here);
}

void CDebugLog::WriteLineD(const wxString& sFormat, int iValue, const CHere& here)
{
    if (!m_bEnabled)
        return;
    bool bFound = false;
    const wxString sLine = FillFirst(sFormat, 'd', wxString::Format("%d", iValue), &bFound);
    if (!bFound)
        PostAssertion("ASSERT() failed.");
    WriteLine(sLine, here);
}

