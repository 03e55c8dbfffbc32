/*
 * Small helpers for texts, paths, files and build dates, and for handing a file or web address to
 * the desktop. The path functions work on the text alone and split at "/", while the file
 * functions ask the system and describe a failure from errno, which has to be read before another
 * call changes it. OpenFile has its target classified first and launches only what was accepted.
 * Many wrong arguments are reported and then worked with as far as possible, so a report does not
 * always mean an empty result.
 */
#include "foundation/Helpers.h"

#include "foundation/FailureReport.h"
#include "platform/MessageFacade.h"
#include "platform/Paths.h"

#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

const char* const kTempPrefix = "~Zt";
const size_t kMaxExceptionChars = 255;

// The numbers OpenFile puts in its message, as the desktop's shell answers them elsewhere.
const int kOpenFileNotFound = 2;
const int kOpenAccessDenied = 5;
const int kOpenNoAssociation = 31;

std::string FsPath(const wxString& sPath) { return sPath.utf8_string(); }

bool DesktopLaunch(const wxString& sTarget, CHelpers::EOpenTarget eKind)
{
    // Both hand the target to the desktop's handler as one argument; nothing is parsed by a shell.
    return eKind == CHelpers::EOpenTarget::WebAddress ? wxLaunchDefaultBrowser(sTarget)
                                                      : wxLaunchDefaultApplication(sTarget);
}

// Null means that OpenFile uses DesktopLaunch.
CHelpers::Launcher g_pfnLauncher = nullptr;

// The name part of a path: everything after its last "/".
wxString NamePart(const wxString& sPath)
{
    const size_t slash = sPath.find_last_of('/');
    return slash == wxString::npos ? sPath : sPath.substr(slash + 1);
}

// The extension of a name part with its dot ("" when it has none).
wxString ExtensionOfName(const wxString& sName)
{
    // The last dot counts: "a.tar.gz" gives ".gz", and ".profile" is all extension. Callers pass a
    // name part, since a dot in a folder name would be taken for an extension.
    const size_t dot = sName.find_last_of('.');
    return dot == wxString::npos ? wxString() : sName.substr(dot);
}

bool HasControlOrSpace(const wxString& s)
{
    for (const wxUniChar c : s)
        if (c.GetValue() <= 0x20 || c.GetValue() == 0x7F)
            return true;
    return false;
}

}

wxString CHelpers::GetSingularOrPlural(int iCount, const wxString& sPlural, const wxString& sSingular)
{
    return iCount == 1 ? sSingular : sPlural;
}

wxString CHelpers::GetPluralS(int iCount) { return iCount == 1 ? wxString() : wxString("s"); }

wxString CHelpers::GetIsOrAre(int iCount) { return iCount == 1 ? wxString("is") : wxString("are"); }

wxString CHelpers::GetTruncatedString(const wxString& sText, int iMaxChars)
{
    // With so little room the text is cut without dots, and a negative limit gives an empty text.
    if (iMaxChars <= 4)
    {
        PostMsg(false, "iMaxChars is too limiting", "iMaxChars is too limiting", POSTMSG_BETA, "", false);
        return sText.Left(static_cast<size_t>(std::max(iMaxChars, 0)));
    }
    if (sText.length() <= static_cast<size_t>(iMaxChars))
        return sText;
    // Three places are kept for the dots. "Hello wonderful" with a limit of 9 is cut to "Hello ",
    // trimmed and returned as "Hello...", so the result can be shorter than the limit.
    wxString sCut = sText.Left(static_cast<size_t>(iMaxChars - 3));
    sCut.Trim(true).Trim(false);
    return sCut + "...";
}

wxString CHelpers::GetExceptionMessage(const std::exception& e)
{
    const char* what = e.what();
    wxString sText = what ? wxString::FromUTF8(what) : wxString();
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8; reading them as 8-bit
    // text keeps the message in some form.
    if (sText.empty() && what && *what)
        sText = wxString::From8BitData(what);
    if (sText.empty())
        return "Unknown error";
    return sText.Left(kMaxExceptionChars);
}

wxString CHelpers::GetLastErrorText(bool bWithNumber)
{
    // Copied first, because the string work below may change errno. Callers must likewise ask
    // right after the call that failed.
    const int iCode = errno;
    wxString sText = wxString::FromUTF8(std::system_category().message(iCode));
    sText.Trim(true);
    // The system's own full stop is dropped so that the number fits in before the closing one, as
    // in "No such file or directory (error #2)."
    if (sText.EndsWith("."))
        sText.RemoveLast();
    if (bWithNumber)
        return wxString::Format("%s (error #%d).", sText, iCode);
    return sText + ".";
}

// Returns the path of a new, empty file that already exists, or an empty string on failure.
// "~Zt-plan*.txt" is tried as "~Zt-plan00.txt", "~Zt-plan01.txt" and so on up to 99.
wxString CHelpers::BuildTempFilename(wxString sTemplate)
{
    const wxString sFolder = GetPrivateTempFolder();
    if (sFolder.empty())
    {
        const wxString sError = GetLastErrorText(true);
        PostMsg(false, sError, sError, POSTMSG_ERROR, "", true);
        return wxString();
    }
    if (sTemplate.empty())
    {
        const wxString sPath = CreatePrivateTempFile(kTempPrefix, "");
        if (sPath.empty())
        {
            const wxString sError = GetLastErrorText(true);
            PostMsg(false, sError, sError, POSTMSG_ERROR, "", true);
        }
        return sPath;
    }
    // Callers fill parts of templates from file names; a "/" would leave the private folder.
    if (sTemplate.Contains("/"))
    {
        PostMsg(false, "Invalid temporary name (" + sTemplate + ")", "", POSTMSG_ERROR, "", true);
        return wxString();
    }
    // A missing prefix or wildcard is reported and then supplied: "plan.txt" becomes
    // "~Zt-plan.txt" and then "~Zt-plan.txt-*", which puts the number after the extension.
    if (!sTemplate.StartsWith(kTempPrefix))
    {
        PostMsg(false, wxString("Invalid temporary name prefix (missing ") + kTempPrefix + ")", "", POSTMSG_ERROR, "",
                true);
        sTemplate = wxString(kTempPrefix) + "-" + sTemplate;
    }
    if (sTemplate.find('*', 1) == wxString::npos)
    {
        PostMsg(false, wxString("Missing temporary name wildcard (") + kTempPrefix + ")", "", POSTMSG_ERROR, "", true);
        sTemplate += "-*";
    }

    // Only the first "*" takes the number; a later one stays in the name as an ordinary character.
    const size_t star = sTemplate.find('*');
    const wxString sBefore = sFolder + "/" + sTemplate.substr(0, star);
    const wxString sAfter = sTemplate.substr(star + 1);
    for (int i = 0; i <= 99; ++i)
    {
        const wxString sPath = sBefore + wxString::Format("%02d", i) + sAfter;
        // Creating the file exclusively reserves the name: nobody else's file is ever handed out.
        const int fd = ::open(FsPath(sPath).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
        {
            ::close(fd);
            return sPath;
        }
        // A name already taken leads on to the next number. Any other error, such as a full disk,
        // would meet the remaining numbers too, so it ends the search.
        if (errno != EEXIST)
        {
            const wxString sError = GetLastErrorText(true) + " Creating \"" + sPath + "\".";
            PostMsg(false, sError, sError, POSTMSG_ERROR, "", true);
            return wxString();
        }
    }
    PostMsg(false, "Unable to find a temporary filename (" + sTemplate + ")", "", POSTMSG_BETA, "", false);
    return wxString();
}

bool CHelpers::DeleteFile(const wxString& sPath, bool bShowBox, wxString* psError)
{
    if (::unlink(FsPath(sPath).c_str()) == 0)
        return true;
    // The error text is built before the box is shown, since showing it may change errno. A
    // missing file counts as a failure too.
    if (psError)
        *psError = wxString::Format("%s Deleting \"%s\".", GetLastErrorText(true), sPath);
    if (bShowBox)
        KvMessageBox(wxString::Format("An error occurred deleting the file named \"%s\".", sPath),
                     MB_OK | MB_ICONERROR);
    return false;
}

// Moves a file by renaming and refuses a target that exists. Nothing is copied, so a move to
// another file system fails and the source stays where it is.
bool CHelpers::MoveFile(const wxString& sFrom, const wxString& sTo, wxString* psError)
{
    try
    {
        const std::string from = FsPath(sFrom);
        const std::string to = FsPath(sTo);
        int iResult = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (iResult != 0 && (errno == EINVAL || errno == ENOSYS))
        {
            // A file system that cannot refuse an existing target in the rename itself.
            struct stat st{};
            // lstat also sees a symbolic link whose target is gone, which stat would miss. Setting
            // errno while iResult is still nonzero lets this case leave through the common error
            // path below.
            if (::lstat(to.c_str(), &st) == 0)
                errno = EEXIST;
            else
                iResult = ::rename(from.c_str(), to.c_str());
        }
        if (iResult == 0)
            return true;
        if (psError)
            *psError = GetLastErrorText(false);
    }
    catch (const std::exception& e)
    {
        if (psError)
            *psError = GetExceptionMessage(e);
    }
    if (psError && psError->empty())
        *psError = "Unknown error";
    return false;
}

bool CHelpers::FileExists(const wxString& sPath)
{
    if (sPath.empty())
        return false;
    // stat follows links and accepts every kind of entry: a folder counts as existing, a link to
    // nothing does not.
    struct stat st{};
    return ::stat(FsPath(sPath).c_str(), &st) == 0;
}

wxString CHelpers::GetFolderFromPath(const wxString& sPath)
{
    // The slash is kept, so a name can be appended directly: "/tmp/a.txt" gives "/tmp/". A bare
    // name gives an empty string.
    const size_t slash = sPath.find_last_of('/');
    return slash == wxString::npos ? wxString() : sPath.substr(0, slash + 1);
}

wxString CHelpers::GetFileExtension(const wxString& sPath, bool bWithDot)
{
    // The name part is taken first, so "/a.b/readme" has no extension.
    wxString sExt = ExtensionOfName(NamePart(sPath)).Lower();
    if (!bWithDot && sExt.StartsWith("."))
        sExt.erase(0, 1);
    return sExt;
}

// The base keeps its case while the extension is lowered: "/x/Plan.TXT" gives "Plan.txt". The
// result may therefore differ from the name on disk and suits display better than opening.
wxString CHelpers::GetFilenameFromPath(const wxString& sPath, bool bWithExtension)
{
    const wxString sName = NamePart(sPath);
    const wxString sBase = sName.substr(0, sName.length() - ExtensionOfName(sName).length());
    return bWithExtension ? sBase + GetFileExtension(sPath, true) : sBase;
}

bool CHelpers::IsFileExtensionOneOf(const wxString& sPath, const wxString& sExt1, const wxString& sExt2,
                                    const wxString& sExt3, const wxString& sExt4, const wxString& sExt5,
                                    const wxString& sExt6, const wxString& sExt7)
{
    const wxString sExt = GetFileExtension(sPath, false);
    bool bMatch = false;
    for (const wxString* pGiven : {&sExt1, &sExt2, &sExt3, &sExt4, &sExt5, &sExt6, &sExt7})
    {
        // Extensions are expected without their dot; one that has it is reported and cannot match.
        if (pGiven->Contains("."))
            PostAssertion("ASSERT() failed.");
        // Empty arguments stand for unused places. Without this test a file that has no extension
        // would match them.
        if (!pGiven->empty() && pGiven->Lower() == sExt)
            bMatch = true;
    }
    return bMatch;
}

wxString CHelpers::GetDisplayDateFromMacroDate(const wxString& sDate)
{
    if (sDate.length() != 11)
        PostAssertion("ASSERT() failed.");
    wxString sDisplay = sDate;
    // The comma goes in while the day still ends at column 6; closing up the spaces first would
    // move it. "Sep  5 2024" becomes "Sep  5, 2024" and then "Sep 5, 2024".
    sDisplay.insert(std::min<size_t>(6, sDisplay.length()), ",");
    // Repeated because one pass turns three spaces into two.
    while (sDisplay.Replace("  ", " ") > 0)
    {
    }
    return sDisplay;
}

wxString CHelpers::GetYYYYMMDDDFromMacroDate(const wxString& sDate, bool bWithHyphens)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (sDate.length() != 11)
        PostAssertion("ASSERT() failed.");
    wxString sDigits = sDate;
    // A one-digit day is padded with a space, and that double space becomes the leading zero: "Sep
    // 5 2024" gives "Sep052024", with the day at 3 and the year at 5. Removing single spaces first
    // would lose the zero.
    sDigits.Replace("  ", "0");
    sDigits.Replace(" ", "");
    if (sDigits.length() != 9)
        PostAssertion("ASSERT() failed.");

    const wxString sName = sDigits.substr(0, 3);
    wxString sMonth = sName;
    bool bKnown = false;
    for (int i = 0; i < 12; ++i)
        if (sName == kMonths[i])
        {
            sMonth = wxString::Format("%02d", i + 1);
            bKnown = true;
        }
    // An unknown month name stays in the result as letters, so the length check below reports it
    // as well.
    if (!bKnown)
        PostMsg(false, "Invalid month", "", POSTMSG_BETA, "", false);

    // A text that is too short gives empty parts here, where substr alone would throw for a start
    // past the end.
    const auto part = [&](size_t from, size_t count) {
        return from < sDigits.length() ? sDigits.substr(from, count) : wxString();
    };
    wxString sResult = part(5, 4) + sMonth + part(3, 2);
    if (sResult.length() != 8)
        PostAssertion("ASSERT() failed.");
    if (bWithHyphens)
    {
        // The later hyphen goes in first so that position 4 is still right for the other:
        // "20240905", "202409-05", "2024-09-05".
        sResult.insert(std::min<size_t>(6, sResult.length()), "-");
        sResult.insert(std::min<size_t>(4, sResult.length()), "-");
    }
    return sResult;
}

CHelpers::EOpenTarget CHelpers::ClassifyOpenTarget(const wxString& sPath)
{
    const wxString sLower = sPath.Lower();
    for (const char* scheme : {"http://", "https://"})
        if (sLower.StartsWith(scheme))
        {
            const bool bHasHost = sPath.length() > strlen(scheme) && sPath[strlen(scheme)] != '/';
            return bHasHost && !HasControlOrSpace(sPath) ? EOpenTarget::WebAddress : EOpenTarget::Refused;
        }
    // Any other scheme written with "://" is refused before the disk is asked. A text such as
    // "mailto:x" goes on as a file name and is accepted only if such a file exists.
    if (sPath.empty() || sLower.Contains("://"))
        return EOpenTarget::Refused;
    return FileExists(sPath) ? EOpenTarget::LocalPath : EOpenTarget::Refused;
}

void CHelpers::SetLauncher(Launcher pfnLauncher) { g_pfnLauncher = pfnLauncher; }

bool CHelpers::OpenFile(const wxString& sPath, OpenFileOptions options, const CHere& here)
{
    const EOpenTarget eKind = ClassifyOpenTarget(sPath);
    int iError = 0;
    if (eKind == EOpenTarget::Refused)
    {
        const wxString sLower = sPath.Lower();
        const bool bLooksLikePath = !sLower.Contains(":") || sLower.StartsWith("/");
        iError = bLooksLikePath ? kOpenFileNotFound : kOpenAccessDenied;
    }
    else
    {
        wxString sTarget = sPath;
        if (eKind == EOpenTarget::LocalPath)
        {
            // An absolute path can never be taken for an option of the handler.
            std::error_code ec;
            // Resolved against the current folder. If that fails, the path is handed on as it was
            // given.
            const auto abs = std::filesystem::absolute(std::filesystem::path(FsPath(sPath)), ec);
            if (!ec)
                sTarget = wxString::FromUTF8(abs.string());
        }
        const Launcher pfnLaunch = g_pfnLauncher ? g_pfnLauncher : DesktopLaunch;
        if (!pfnLaunch(sTarget, eKind))
            iError = kOpenNoAssociation;
    }
    if (iError == 0)
        return true;

    // The message names the path as the caller gave it, not the absolute one. The options choose
    // only how the failure is made known; false is returned in either case.
    const wxString sMsg = wxString::Format("Error %d opening \"%s\".", iError, sPath);
    if (options.bPostReport)
        PostAssertion(here.File(), here.Line(), here.Function() + ": " + sMsg);
    if (options.bShowBox)
        KvMessageBox(sMsg, MB_OK | MB_ICONERROR);
    return false;
}
