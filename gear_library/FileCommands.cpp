// The file-commands file: read, checked line by line, and consumed.
#include "gear_library/FileCommands.h"

#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "gear_library/GearArray.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <sys/stat.h>
#include <vector>

namespace {

// The regular files of the gear folder (links and folders left out), in name order.
std::vector<wxString> RegularFiles(const wxString& sFolder)
{
    std::vector<wxString> v;
    // Silences the library's log until the function returns; a folder that cannot be opened simply
    // gives an empty list.
    wxLogNull noLog;
    wxDir dir(sFolder);
    if (!dir.IsOpened())
        return v;
    wxString sName;
    for (bool b = dir.GetFirst(&sName, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); b; b = dir.GetNext(&sName))
    {
        struct stat st;
        // The path comes from the gear folder and not from sFolder, so callers must pass the gear
        // folder.
        const wxString sPath = CAddin::GetAddinFilePath(sName);
        // lstat() describes a link itself, where stat() would describe its target and let a link
        // pass as a regular file.
        if (::lstat(sPath.fn_str(), &st) == 0 && S_ISREG(st.st_mode))
            v.push_back(sName);
    }
    std::sort(v.begin(), v.end());
    return v;
}

wxString LogLine(const char* pszWhat, const wxString& sText)
{
    return wxString::Format("%s per %s: %s\r\n", pszWhat, FILE_COMMANDS_NAME, sText);
}
}

bool IsSafeFileCommandPattern(const wxString& sPattern)
{
    // "QPX-1*.kqd" passes, while "../a.kqd", "C:a.kqd" and even "a..b" are refused: two dots in a
    // row are rejected wherever they stand.
    return !sPattern.empty() && !sPattern.Contains("/") && !sPattern.Contains("\\") && !sPattern.Contains(":") &&
           !sPattern.Contains("..") && sPattern != ".";
}

bool IsFileCommandTarget(const wxString& sName)
{
    return IsShippedGearFileName(sName, false) && sName.Lower().EndsWith(".kqd");
}

CFileCommandsResult ProcessFileCommands()
{
    CFileCommandsResult result;
    const wxString sPath = CAddin::GetAddinFilePath(FILE_COMMANDS_NAME);
    wxString sText;
    {
        // Having no command file is an ordinary case, so it returns quietly with m_bFound still
        // false.
        wxLogNull noLog;
        // Closed at the end of this block, before the file is deleted below.
        wxFFile file(sPath, "rb");
        if (!file.IsOpened())
            return result;
        // One byte a character, as the update writes it.
        if (!file.ReadAll(&sText, wxConvISO8859_1))
        {
            PostMsg(false, wxString::Format("Error reading the file named \"%s\".", sPath),
                    wxString::Format("Error reading the file named \"%s\".", sPath), POSTMSG_ERROR, "1401", true);
            return result;
        }
    }
    result.m_bFound = true;

    const wxString sBackupName = CGearArray::GetBackupFolderName();
    const wxString sBackup = CAddin::GetAddinFilePath(sBackupName);
    // CR and LF both separate lines and empty tokens are dropped, so CR LF and plain LF endings
    // read alike.
    wxStringTokenizer lines(sText, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens())
    {
        wxString sLine = lines.GetNextToken();
        sLine.Trim().Trim(false);
        if (sLine.empty())
            continue;
        // Splits at the first blank: "delete  QPX-1*.kqd" gives the word from the first 6
        // characters, and the trims below remove the extra blank. Later blanks stay in the
        // pattern. A line without a blank is skipped and not logged.
        const int iSpace = sLine.Find(' ');
        if (iSpace == wxNOT_FOUND)
            continue;
        wxString sWord = sLine.Left(iSpace);
        wxString sArgument = sLine.Mid(iSpace + 1);
        sWord.Trim().Trim(false);
        sArgument.Trim().Trim(false);
        if (sWord.CmpNoCase("delete") != 0)
            continue;
        if (!IsSafeFileCommandPattern(sArgument))
        {
            result.m_sLog += LogLine("REFUSED", sArgument + " (a command may name only files of the gear folder)");
            continue;
        }
        const wxString sPattern = sArgument.Lower();
        // The folder is listed again for each command, so a file moved by an earlier line is not
        // met or counted twice when patterns overlap.
        for (const wxString& sName : RegularFiles(CAddin::GetAddinFolder()))
        {
            // Both sides are in lower case, so matching ignores case even on a file system that
            // does not. The last argument lets a wildcard match a leading dot.
            if (!IsFileCommandTarget(sName) || !wxMatchWild(sPattern, sName.Lower(), false))
                continue;
            // The move reports a delete that failed after its copy; the file then still stands.
            if (CGearArray::MoveFileToBackup(sBackup, sName) && !CHelpers::FileExists(CAddin::GetAddinFilePath(sName)))
            {
                ++result.m_nMoved;
                result.m_sLog += LogLine("DELETED", sName + " (moved to \"" + sBackupName + "\")");
            }
        }
    }

    wxString sError;
    // Reached even when commands were refused or moves failed, so those are not tried again once
    // the file is gone.
    if (!CHelpers::DeleteFile(sPath, false, &sError))
    {
        KvMessageBox(wxString::Format("An error occurred deleting the file named \"%s\".", sPath),
                     MB_OK | MB_ICONWARNING);
        PostMsg(false, sError, "", POSTMSG_BETA, "", false);
    }
    return result;
}
