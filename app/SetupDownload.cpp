// The setup download: an offered setup program is fetched into a private folder under a name of
// the program's own, checked against the length the server announces and the checksum the update
// service gives, and handed to the frame. The downloads are recorded by name so that only they are
// ever deleted again.
#include "app/UpgradeDlg.h"

#include "app/GlobalAccessors.h"
#include "app/FrameDialogs.h"
#include "app/HelpAddress.h"
#include "app/MainFrame.h"
#include "foundation/AppServices.h"
#include "foundation/CurlHandles.h"
#include "foundation/DebugLog.h"
#include "foundation/FailureReport.h"
#include "platform/MessageFacade.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <glib.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char* const kSettings = "Settings";
const char* const kRecordValue = "Setup Downloads";
// NewDownloadName builds names from this and IsDownloadName tests for it. If it changes, names
// recorded under the old prefix are no longer recognised, and their files stay on disk.
const char* const kNamePrefix = "Kelvane_Setup_";
// Used twice: as the receive buffer asked of libcurl, and as the number of bytes between two
// updates of the dialog.
constexpr std::size_t kBlockBytes = 16384;

// GLib allocates the checksum, so it has to be released by g_checksum_free and not by the delete a
// plain unique_ptr would use.
struct ChecksumDeleter
{
    void operator()(GChecksum* p) const { g_checksum_free(p); }
};

// --- The record of downloads ---
std::vector<wxString> ReadRecord()
{
    // The names are stored as one text joined by "|". An unset value gives an empty list. Nothing
    // is checked here; DeleteSetupFiles tests each name before it touches a file.
    std::vector<wxString> names;
    wxStringTokenizer tok(GetSettings().GetString(kSettings, kRecordValue, ""), "|");
    while (tok.HasMoreTokens())
        names.push_back(tok.GetNextToken());
    return names;
}

// Replaces the whole record, so callers read it, change the list and write it back. An empty list
// removes the value instead of storing an empty text.
void WriteRecord(const std::vector<wxString>& names)
{
    wxString s;
    for (const wxString& n : names)
        s += (s.empty() ? "" : "|") + n;
    if (s.empty())
        GetSettings().DeleteValue(kSettings, kRecordValue);
    else
        GetSettings().SetString(kSettings, kRecordValue, s);
    GetSettings().Flush();
}

// Only names of the program's own form are ever touched, whatever the setting holds.
bool IsDownloadName(const wxString& sName)
{
    // The prefix ends in "_" and the ending starts with ".", so the two cannot overlap and the
    // subtraction below cannot drop under zero.
    if (!sName.StartsWith(kNamePrefix) || !sName.EndsWith(".exe"))
        return false;
    const wxString sMiddle = sName.Mid(wxStrlen(kNamePrefix), sName.length() - wxStrlen(kNamePrefix) - 4);
    if (sMiddle.length() != 8)
        return false;
    // With hex digits only, the name cannot hold a slash or dots that would lead out of the
    // download folder.
    for (const wxUniChar c : sMiddle)
        if (!wxIsxdigit(c))
            return false;
    return true;
}

wxString NewDownloadName()
{
    // One 32-bit random number, padded to the eight digits IsDownloadName demands: 0x1a2b gives
    // "00001a2b". A name that is already taken is caught when the file is opened with O_EXCL.
    std::random_device rd;
    return wxString::Format("%s%08x.exe", kNamePrefix, static_cast<unsigned>(rd()));
}

// The host (lower case) and port of an address; false when it does not parse.
bool HostOf(const wxString& sURL, std::string* pHost)
{
    CurlUrlHandle url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, sURL.utf8_string().c_str(), 0) != CURLUE_OK)
        return false;
    // Both start as null because the second call is skipped when the first fails, and curl_free
    // accepts null.
    char* host = nullptr;
    char* port = nullptr;
    // CURLU_DEFAULT_PORT fills in the scheme's port when the address names none, so an https
    // address without a port equals one that says 443.
    bool bOk = curl_url_get(url.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK &&
               curl_url_get(url.get(), CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK;
    if (bOk)
        *pHost = wxString::FromUTF8(host).Lower().utf8_string() + ":" + port;
    curl_free(host);
    curl_free(port);
    return bOk;
}

// Downloads come only from the configured service, as every other request does.
bool IsServiceAddress(const wxString& sURL)
{
    // Host and port must both match the configured service; the path is free. An empty base
    // address refuses everything. IsAllowedAddress stands before HostOf so that a refused address
    // is not taken apart at all.
    const wxString sBase = BuildWebServiceAddress("/");
    std::string host, serviceHost;
    return !sBase.empty() && CZVInternet::IsAllowedAddress(sURL) && HostOf(sURL, &host) &&
           HostOf(sBase, &serviceHost) && host == serviceHost;
}

// None means that nothing has been noted yet. The callbacks record a reason as they stop the
// transfer, and JudgeFinishedTransfer looks for one only when they left None.
enum class EFailure
{
    None,
    Transport,
    Status,
    TooSmall,
    TooLarge,
    Create,
    Write,
    Short,
    Checksum,
};

// The state of one download, shared between DownloadIt and the libcurl callbacks, which receive
// its address. It must therefore stay in place until the transfer ends. The dialog is borrowed,
// and the file descriptor is closed by DownloadIt, not by this struct.
struct CTransfer
{
    CUpgradeDlg* pDlg = nullptr;
    // Borrowed from PerformTransfer, which owns the handle; it must not be used after that
    // function returns.
    CURL* pCurl = nullptr;
    CSetupDownloadLimits limits;
    wxString sPath;
    int fd = -1;
    std::unique_ptr<GChecksum, ChecksumDeleter> pSum{g_checksum_new(G_CHECKSUM_SHA256)};
    // Set once CheckAnswer has run, whatever it decided.
    bool bChecked = false;
    EFailure eFailure = EFailure::None;
    long lStatus = 0;
    std::uint64_t nAnnounced = 0;
    std::uint64_t nTotal = 0;
    // Zero at first, so the first block updates the dialog straight away.
    std::uint64_t nNextPump = 0;
    // Kept from the failed open, since later calls may overwrite errno before the message is made.
    int iCreateErrno = 0;
};

// Gives the dialog's hook a turn while the transfer blocks this call. The callbacks look at
// m_bCancel after it, so a cancel made during the hook takes effect at once.
void Pump(CTransfer& t)
{
    if (t.pDlg->m_fnPump)
        t.pDlg->m_fnPump();
}

// The status and the announced length are known once the body begins.
bool CheckAnswer(CTransfer& t)
{
    // Set before anything can fail, so the check runs once per transfer.
    t.bChecked = true;
    curl_easy_getinfo(t.pCurl, CURLINFO_RESPONSE_CODE, &t.lStatus);
    curl_off_t length = -1;
    curl_easy_getinfo(t.pCurl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // libcurl reports -1 when the server gives no length. That becomes 0, which can never exceed
    // the lower limit, so an answer without an announced length is refused as TooSmall.
    t.nAnnounced = length > 0 ? static_cast<std::uint64_t>(length) : 0;
    // The status comes first, so a short error page counts as a bad status and not as a setup
    // program of the wrong size. The lower limit itself is refused, the upper one is still
    // accepted.
    if (t.lStatus != 200)
        t.eFailure = EFailure::Status;
    else if (t.nAnnounced <= t.limits.nMinBytesExclusive)
        t.eFailure = EFailure::TooSmall;
    else if (t.nAnnounced > t.limits.nMaxBytes)
        t.eFailure = EFailure::TooLarge;
    if (t.eFailure != EFailure::None)
        return false;
    CUpgradeDlg& d = *t.pDlg;
    d.m_sMessage = wxString::Format("Downloading: %s", wxFileName(t.sPath).GetFullName());
    d.m_sButtonText1.clear();
    d.m_sButtonText2.clear();
    // Progress counts in thousands of bytes to fit an int: 25,000,000 bytes give a range of 25000.
    d.m_iProgressRange = static_cast<int>(t.nAnnounced / 1000);
    d.m_iProgressPos = 0;
    d.m_bProgressShown = true;
    if (d.m_fnChanged)
        d.m_fnChanged();
    // The file is created only after the answer has passed, so a refused one leaves nothing on
    // disk. O_EXCL fails if the name exists, O_NOFOLLOW refuses a symbolic link, and 0600 keeps
    // other users out.
    t.fd = ::open(t.sPath.utf8_string().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (t.fd < 0)
    {
        t.iCreateErrno = errno;
        t.eFailure = EFailure::Create;
        return false;
    }
    return true;
}

// libcurl takes any return value other than the number of bytes offered as an error and ends the
// transfer. Each early return of 0 relies on that, with eFailure saying why.
size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    CTransfer& t = *static_cast<CTransfer*>(user);
    const size_t n = size * count;
    if (!t.bChecked && !CheckAnswer(t))
        return 0;
    // Tested before writing, so the file never outgrows the announced length: with 1000 announced
    // and 900 received, a block of 200 is refused whole.
    if (t.nTotal + n > t.nAnnounced)
    {
        t.eFailure = EFailure::TooLarge;
        return 0;
    }
    // write may take only part of the block, so the loop goes on from where it stopped. An
    // interrupted call is simply repeated.
    for (size_t done = 0; done < n;)
    {
        const ssize_t w = ::write(t.fd, data + done, n - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
        {
            t.eFailure = EFailure::Write;
            return 0;
        }
        done += static_cast<size_t>(w);
    }
    g_checksum_update(t.pSum.get(), reinterpret_cast<const guchar*>(data), static_cast<gssize>(n));
    t.nTotal += n;
    if (t.nTotal >= t.nNextPump)
    {
        // Counted from the total reached now, so small blocks do not redraw the dialog each time:
        // after an update at 16384 bytes the next comes at 32768 or later.
        t.nNextPump = t.nTotal + kBlockBytes;
        t.pDlg->m_iProgressPos = static_cast<int>(t.nTotal / 1000);
        if (t.pDlg->m_fnChanged)
            t.pDlg->m_fnChanged();
        Pump(t);
    }
    // A cancel leaves eFailure at None; DownloadIt recognises it by m_bCancel.
    return t.pDlg->m_bCancel ? 0 : n;
}

// libcurl calls this even while no data arrives, so the dialog stays alive and a cancel works
// during connecting or a stall. A value other than 0 aborts the transfer.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    CTransfer& t = *static_cast<CTransfer*>(user);
    Pump(t);
    return t.pDlg->m_bCancel ? 1 : 0;
}

bool RemoveFromRecord(const wxString& sName)
{
    // The record is read afresh so that names added or removed meanwhile are kept as they are.
    std::vector<wxString> names = ReadRecord();
    std::erase(names, sName);
    WriteRecord(names);
    return true;
}

// A partial or refused download goes at once; its name stays recorded when it cannot.
void DiscardDownload(const wxString& sPath)
{
    // With no file there is nothing to delete and only the name goes, as after an answer refused
    // before the file was made. A second call for the same path does no harm.
    if (!wxFileName::FileExists(sPath) || wxRemoveFile(sPath))
        RemoveFromRecord(wxFileName(sPath).GetFullName());
}

// Nothing is fetched that cannot be checked, nor from anywhere but the service: the message
// shown instead (the reason is logged), or empty when the download may go ahead.
wxString WhyNotDownload(const wxString& sURL, const wxString& sSHA256)
{
    // Tested before the address, so a download without a usable checksum is refused wherever it
    // comes from.
    if (!CUpgradeDlg::IsSHA256Text(sSHA256))
    {
        PostMsg(
            false, [&] { return "No checksum for \"" + sURL + "\"."; }, "", POSTMSG_RECORD_ONLY, "", false);
        return "This update cannot be downloaded because the update service gave no checksum to test it "
               "with. Please download it from the Kelvane website instead.";
    }
    if (!IsServiceAddress(sURL))
    {
        PostMsg(
            false, [&] { return "Refused to download \"" + sURL + "\": not an https address of the web service."; }, "",
            POSTMSG_RECORD_ONLY, "", false);
        return "This update cannot be downloaded because its address is not a secure address of the "
               "Kelvane update service.";
    }
    return wxString();
}

// Fetches the address into t.sPath within t's limits, the body checked and summed as it comes.
CURLcode PerformTransfer(CTransfer& t, const wxString& sURL)
{
    // Returned as it stands when no handle can be made; JudgeFinishedTransfer then sees an
    // ordinary transport failure.
    CURLcode code = CURLE_FAILED_INIT;
    // libcurl was set up by the address check (CZVInternet::IsAllowedAddress).
    CurlHandle curl(curl_easy_init());
    CURL* c = curl.get();
    if (!c)
        return code;
    t.pCurl = c;
    SetSafeTransferOptions(c, sURL.utf8_string(), GetAppName().utf8_string(),
                           {t.limits.lConnectTimeoutMs, t.limits.lTotalTimeoutMs, t.limits.nMaxBytes});
    // Together with the next option this ends a transfer that stays below one byte per second for
    // lStallSeconds, well before the total time limit if that is longer.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, t.limits.lStallSeconds);
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, static_cast<long>(kBlockBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    // libcurl leaves progress calls off by default; without this OnProgress would not be called.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    code = curl_easy_perform(c);
    // WriteBody has not run in this case, so the status and length are judged here. An empty
    // answer with status 404 becomes Status, one with status 200 TooSmall.
    if (code == CURLE_OK && !t.bChecked)
        CheckAnswer(t);   // an answer without a body
    // Covers a transfer that ended before CheckAnswer ran. The status stays 0 if the server never
    // answered.
    if (t.lStatus == 0)
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &t.lStatus);
    return code;
}

// What went wrong with a transfer that ended without a failure of its own: the transport, the
// length, the file or the checksum; None when the setup program is whole.
EFailure JudgeFinishedTransfer(const CTransfer& t, CURLcode code, const wxString& sSHA256)
{
    // libcurl can stop at its own size limit before any body arrives, so WriteBody had no chance
    // to note TooLarge.
    if (code == CURLE_FILESIZE_EXCEEDED)
        return EFailure::TooLarge;
    // A server that answered with an error is told apart from a connection that broke.
    if (code != CURLE_OK)
        return t.lStatus >= 400 ? EFailure::Status : EFailure::Transport;
    // Only too few bytes can show up here, as WriteBody has already refused any excess.
    if (t.nTotal != t.nAnnounced)
        return EFailure::Short;
    if (!wxFileName::FileExists(t.sPath))
    {
        PostMsg(false, "No error noted, but the setup file doesn't exist. Setting bError to true.", "", POSTMSG_BETA,
                "", false);
        return EFailure::Write;
    }
    // The file is read back from disk, so the check covers what was stored and not just what was
    // received. An unreadable file gives an empty text, which cannot equal the 64 digits
    // WhyNotDownload insisted on.
    if (CUpgradeDlg::GetFileSHA256(t.sPath) != sSHA256.Lower())
        return EFailure::Checksum;
    return EFailure::None;
}

// The log entry (and, where the user must act, the box) of a failed transfer.
void ReportTransferFailure(const CTransfer& t, const wxString& sURL)
{
    switch (t.eFailure)
    {
    case EFailure::TooSmall:
        PostMsg(
            false,
            [&] {
                return wxString::Format("The setup program named \"%s\" is an invalid size (%llu). Please report "
                                        "this to %s.",
                                        t.sPath, static_cast<unsigned long long>(t.nAnnounced), GetSupportContact());
            },
            "", POSTMSG_ERROR, "", true);
        // The file was never opened for this failure, so this just takes the name off the record
        // before the other recorded downloads are cleared.
        DiscardDownload(t.sPath);
        CUpgradeDlg::DeleteSetupFiles();
        break;
    case EFailure::TooLarge:
        PostMsg(
            false,
            [&] {
                return wxString::Format("The setup program named \"%s\" is larger than %llu bytes.", t.sPath,
                                        static_cast<unsigned long long>(t.limits.nMaxBytes));
            },
            "", POSTMSG_RECORD_ONLY, "", false);
        break;
    case EFailure::Create:
    {
        const wxString sText = wxString::Format(
            "The error \"%s\" occurred when saving the setup program named \"%s\".\n\nIs the setup program already "
            "running?",
            wxString::FromUTF8(std::strerror(t.iCreateErrno)), t.sPath);
        PostMsg(false, sText, "", POSTMSG_BETA, "", false);
        ShowErrorBox(sText, "Kelvane Update");
        break;
    }
    case EFailure::Checksum:
        PostMsg(
            false, [&] { return "The download of \"" + sURL + "\" did not match its checksum."; }, "",
            POSTMSG_RECORD_ONLY, "", false);
        break;
    // The other failures get no entry here; DownloadIt shows its general message for them.
    default: break;
    }
}
}

// One path shared by the whole program, returned by reference so that it can be set as well as
// read. DeleteSetupFiles compares full paths with it to spare the offered file.
wxString& CUpgradeDlg::OfferedSetupFile()
{
    static wxString s;
    return s;
}

bool CUpgradeDlg::IsSetupProgramAddress(const wxString& sURL)
{
    // The first ".exe" must also be the end of the address. "setup.exe" passes; "setup.exe?x=1",
    // "setup.exe.exe" and "SETUP.EXE" do not, and OpenOrDownloadURL sends those to the browser.
    const int i = sURL.Find(".exe");
    return i != wxNOT_FOUND && static_cast<size_t>(i) + 4 == sURL.length();
}

bool CUpgradeDlg::IsSHA256Text(const wxString& s)
{
    // SHA-256 has 256 bits, four to a hex digit, hence 64. Both letter cases pass, so a comparison
    // has to lower the text first.
    if (s.length() != 64)
        return false;
    for (const wxUniChar c : s)
        if (!wxIsxdigit(c))
            return false;
    return true;
}

// Returns the checksum in lower-case hex, or an empty text when the file cannot be opened or read
// to its end. The file is taken in pieces of 65536 bytes, so its size does not matter for memory.
wxString CUpgradeDlg::GetFileSHA256(const wxString& sPath)
{
    const int fd = ::open(sPath.utf8_string().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return wxString();
    std::unique_ptr<GChecksum, ChecksumDeleter> sum(g_checksum_new(G_CHECKSUM_SHA256));
    std::vector<unsigned char> buf(65536);
    bool bOk = true;
    for (;;)
    {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0 && errno == EINTR)
            continue;
        // A read error and the end of the file both leave the loop, but only the error spoils the
        // result. An empty file gives the checksum of no bytes.
        if (n < 0)
            bOk = false;
        if (n <= 0)
            break;
        g_checksum_update(sum.get(), buf.data(), n);
    }
    ::close(fd);
    // The text belongs to the checksum object, so it is copied into the wxString before sum is
    // destroyed.
    return bOk ? wxString(g_checksum_get_string(sum.get())) : wxString();
}

wxString CUpgradeDlg::GetDownloadFolder()
{
    const wxString sConfig = GetUserConfigFolder();
    const wxString sFolder = sConfig + "/Setup Downloads";
    if (!wxFileName::DirExists(sFolder))
    {
        // The second DirExists accepts a folder that someone else made between the test and the
        // attempt; EEXIST does the same for the inner folder.
        if (!wxFileName::Mkdir(sConfig, 0700, wxPATH_MKDIR_FULL) && !wxFileName::DirExists(sConfig))
            return wxString();
        if (::mkdir(sFolder.utf8_string().c_str(), 0700) != 0 && errno != EEXIST)
            return wxString();
    }
    // The folder must be this user's own and closed to others, whoever made it.
    struct stat st{};
    // lstat looks at the entry itself, so a symbolic link put in the folder's place fails the
    // directory test instead of being followed.
    if (::lstat(sFolder.utf8_string().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return wxString();
    // 077 picks out the rights of group and others: 0755 leaves 055 and is narrowed to 0700, while
    // 0700 leaves 0 and needs no change.
    if ((st.st_mode & 077) != 0 && ::chmod(sFolder.utf8_string().c_str(), 0700) != 0)
        return wxString();
    return sFolder;
}

// Goes through the recorded names, deletes what it may and writes back only the names still
// needed. A settings flag carries a failure over to the next call, which then logs how the retry
// went. Returns the number of files actually deleted.
int CUpgradeDlg::DeleteSetupFiles(bool bIncludingOffered, const CHere& here)
{
    CSettingsStore& s = GetSettings();
    const bool bFailedBefore = s.GetInt(kSettings, "Error Deleting Setup File", 0) != 0;
    if (bFailedBefore)
        PostMsg(
            false,
            [&] {
                return wxString::Format("Attempting to delete setup files after previous failure. Called by \"%s\".",
                                        here.Function());
            },
            "", POSTMSG_RECORD_ONLY, "", false);
    // Cleared after it was read and set again at the end only if a deletion fails in this run.
    s.SetInt(kSettings, "Error Deleting Setup File", 0);

    const std::vector<wxString> names = ReadRecord();
    // After an earlier failure the work goes on even with no names, so that the outcome is still
    // logged.
    if (names.empty() && !bFailedBefore)
        return 0;
    const wxString sFolder = GetDownloadFolder();
    std::vector<wxString> kept;
    int nDeleted = 0;
    bool bRealFailure = false;
    for (const wxString& sName : names)
    {
        // A name of another form is dropped from the record without any file being touched.
        if (!IsDownloadName(sName) || sFolder.empty())
            continue;
        const wxString sPath = sFolder + "/" + sName;
        if (!bIncludingOffered && sPath == OfferedSetupFile())
        {
            kept.push_back(sName);
            continue;
        }
        // The file is already gone, so its name leaves the record, and it counts neither as
        // deleted nor as a failure.
        if (!wxFileName::FileExists(sPath))
            continue;
        if (::unlink(sPath.utf8_string().c_str()) == 0)
        {
            ++nDeleted;
            continue;
        }
        // Saved at once, because the logging below may change errno.
        const int iError = errno;
        bRealFailure = true;
        // Stays on the record so that a later call tries again.
        kept.push_back(sName);
        CDebugLog& log = GetDebugLog();
        log.WriteLine(wxString('=', 45));
        log.WriteLine("ADDITIONAL DEBUGGING OUTPUT");
        log.WriteLine(
            wxString::Format("Error deleting \"%s\" in CUpgradeDlg::DeleteSetupFiles(). DeleteSetupFiles() was "
                             "called by \"%s\".The deletion %s on the previous attempt.The error was \"%s\" "
                             "(the last error code was %d).",
                             sPath, here.Function(), bFailedBefore ? "FAILED" : "SUCCEEDED",
                             wxString::FromUTF8(std::strerror(iError)), iError));
        log.WriteLine("END OF ADDITIONAL OUTPUT");
        log.WriteLine(wxString('=', 45));
        PostMsg(false, "Error deleting the setup file.", "", POSTMSG_RECORD_ONLY, "", false);
    }
    WriteRecord(kept);
    if (bFailedBefore)
        PostMsg(false,
                bRealFailure ? "Deleting of setup file(s) failed again."
                             : "Deleting of setup file(s) succeeded on this attempt!",
                "", POSTMSG_RECORD_ONLY, "", false);
    if (bRealFailure)
        s.SetInt(kSettings, "Error Deleting Setup File", 1);
    return nDeleted;
}

void CUpgradeDlg::OpenInBrowser(const wxString& sURL)
{
    if (!sURL.Lower().StartsWith("https://") || !IsBrowserAddress(sURL))
    {
        PostMsg(
            false, [&] { return "Refused to open \"" + sURL + "\": only https addresses open in the browser."; }, "",
            POSTMSG_RECORD_ONLY, "", false);
        KvMessageBox(wxString::Format("Kelvane opens only secure (https) addresses in the browser, so it did not open "
                                      "\"%s\".",
                                      sURL),
                     MB_OK | MB_ICONWARNING, "Kelvane Update");
        return;
    }
    if (!GetFrameDialogs().OpenBrowser(sURL))
        KvMessageBox(wxString::Format("Error %d opening \"%s\".", 0, sURL), MB_OK | MB_ICONERROR, "Kelvane Update");
}

// Returns true only after a completed and checked download. False covers a failed download as well
// as an address handed to the browser, so it does not by itself mean an error.
bool CUpgradeDlg::OpenOrDownloadURL(const wxString& sURL, const wxString& sSHA256)
{
    if (!IsSetupProgramAddress(sURL))
    {
        OpenInBrowser(sURL);
        return false;
    }
    if (!DownloadIt(sURL, sSHA256))
        return false;
    PostMsg(m_pFrame && !m_pFrame->m_sSetupProgramPath.empty(), "Missing exe after downloading",
            "Missing exe after downloading", POSTMSG_BETA, "", false);
    return true;
}

// Runs one download from start to end and returns when it is over: refuse or record the name,
// transfer, close, judge, report, discard on failure, then restore the buttons and tell the frame.
// The call blocks, and the dialog stays responsive only through Pump.
bool CUpgradeDlg::DownloadIt(const wxString& sURL, const wxString& sSHA256)
{
    // Puts the dialog into its finished state with a message. The two button texts are not
    // restored here, so after a transfer they must be set before this is called.
    const auto ShowButtonsAgain = [this](const wxString& sMessage) {
        m_sMessage = sMessage;
        m_bProgressShown = false;
        m_sCancelText = "Close";
        Changed();
    };
    // Both early exits come before a name is recorded, so they leave nothing to clean up.
    if (const wxString sRefusal = WhyNotDownload(sURL, sSHA256); !sRefusal.empty())
    {
        ShowButtonsAgain(sRefusal);
        return false;
    }
    const wxString sFolder = GetDownloadFolder();
    if (sFolder.empty())
    {
        ShowErrorBox("Kelvane could not make its private folder for downloads.", "Kelvane Update");
        ShowButtonsAgain("An error occurred downloading the update.");
        return false;
    }
    const wxString sName = NewDownloadName();
    // Recorded before the file exists, so that whatever happens next it is found and deleted.
    std::vector<wxString> names = ReadRecord();
    names.push_back(sName);
    WriteRecord(names);

    // CheckAnswer clears these texts once the body begins, so they are kept here and put back
    // afterwards.
    const wxString sText1 = m_sButtonText1, sText2 = m_sButtonText2;
    m_bDownloading = 1;
    // A cancel left from earlier would otherwise stop the new transfer at its first callback.
    m_bCancel = 0;
    m_sCancelText = "Cancel";
    Changed();

    CTransfer t;
    t.pDlg = this;
    t.limits = m_downloadLimits;
    t.sPath = sFolder + "/" + sName;
    const CURLcode code = PerformTransfer(t, sURL);
    // Closing can bring up a write error the system had held back, so it counts as a failed write,
    // unless an earlier reason is already known. It also has to happen before the file is read
    // back for its checksum.
    if (t.fd >= 0 && ::close(t.fd) != 0 && t.eFailure == EFailure::None)
        t.eFailure = EFailure::Write;
    // Taken once, since the flag is reset below. A cancelled transfer also ends with a libcurl
    // error, so judging it would report a failure the user caused on purpose.
    const bool bCancelled = m_bCancel != 0;
    if (!bCancelled && t.eFailure == EFailure::None)
        t.eFailure = JudgeFinishedTransfer(t, code, sSHA256);
    if (!bCancelled)
        ReportTransferFailure(t, sURL);

    const bool bOk = !bCancelled && t.eFailure == EFailure::None;
    if (!bOk)
        DiscardDownload(t.sPath);
    m_sButtonText1 = sText1;
    m_sButtonText2 = sText2;
    // A cancel is asked about first because it leaves bOk false as well and would otherwise be
    // shown as an error.
    if (bCancelled)
        ShowButtonsAgain("Download canceled.");
    else if (t.eFailure == EFailure::Checksum)
        ShowButtonsAgain("The downloaded update did not pass its checksum test, so Kelvane deleted it. Please try "
                         "again later.");
    else if (!bOk)
        ShowButtonsAgain("An error occurred downloading the update.");
    else
        ShowButtonsAgain("Downloading successful.");
    // After a failure or a cancel the frame is given empty texts for both the path and the
    // checksum.
    if (m_pFrame)
        m_pFrame->SetSetupProgramPath(bOk ? t.sPath : wxString(), bOk ? sSHA256.Lower() : wxString());
    m_bCancel = 0;
    m_bDownloading = 0;
    return bOk;
}
