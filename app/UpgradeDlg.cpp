/*
 * Reads the installed gear's date from the first line of a small text file, giving an empty string
 * when the file is missing, cannot be opened or holds a line of the wrong length.
 */
#include "app/UpgradeDlg.h"

#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "item_kinds/Addin.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

wxString CUpgradeDlg::GetGearVersionDate(bool bDisplay)
{
    const wxString sPath = CAddin::GetAddinFilePath("Version.txt");
    if (!wxFileName::FileExists(sPath))
        return wxString();
    wxLogNull noLog;
    wxFFile file;
    if (!file.Open(sPath, "rb"))
        return wxString();
    // Only the first line counts; a few bytes more than a date are enough to see its length.
    char buf[256] = {};
    const size_t n = file.Read(buf, sizeof(buf) - 1);
    if (file.Error())
        PostMsg(false, "The gear's \"Version.txt\" could not be read.", "The gear's \"Version.txt\" could not be read.",
                POSTMSG_ERROR, "1401", true);
    wxString sDate = wxString::From8BitData(buf, n).BeforeFirst('\n');
    // Trimming also removes the carriage return that a Windows line end leaves before the newline.
    sDate.Trim(true).Trim(false);
    // "Sep 30 2024" has 3 + 1 + 2 + 1 + 4 = 11 characters; a blank line passes as no date.
    if (sDate.length() != 0 && sDate.length() != 11)
    {
        PostMsg(
            false, [&] { return wxString::Format("Invalid gear date \"%s\" length.", sDate); }, "", POSTMSG_ERROR, "",
            true);
        return wxString();
    }
    if (bDisplay && !sDate.empty())
        return CHelpers::GetDisplayDateFromMacroDate(sDate);
    return sDate;
}
