#include "app/AboutBox.h"

#include "app/UpgradeDlg.h"
#include "platform/Paths.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

wxString FormatBuildDateForDisplay(const wxString& sCompilerDate)
{
    wxStringTokenizer tok(sCompilerDate, " ");
    if (tok.CountTokens() != 3)
        return sCompilerDate;
    const wxString sMonth = tok.GetNextToken();
    long iDay = 0;
    tok.GetNextToken().ToLong(&iDay);
    const wxString sYear = tok.GetNextToken();
    return wxString::Format("%s %ld, %s", sMonth, iDay, sYear);
}

wxString GetProgramRevisionString()
{
    return FormatBuildDateForDisplay(CUpgradeDlg::GetBuildDateText()) + " (" +
           (sizeof(void*) == 8 ? "64-bit" : "32-bit") + ", Beta)";
}

wxString GetGearVersionDate()
{
    const wxString sPath = wxFileName(GetGearFolder(), "Version.txt").GetFullPath();
    if (!wxFileName::FileExists(sPath))
        return "unknown";
    wxLogNull noLog;
    wxFFile file(sPath, "rb");
    char buf[32] = {};
    const size_t n = file.IsOpened() ? file.Read(buf, sizeof(buf) - 1) : 0;
    const wxString sDigits = wxString(buf, n).Left(8);
    long iDate = 0;
    if (sDigits.length() != 8 || !sDigits.ToLong(&iDate))
        return "unknown";
    wxDateTime date;
    const int iMonth = static_cast<int>(iDate / 100 % 100);
    const int iDay = static_cast<int>(iDate % 100);
    if (iMonth < 1 || iMonth > 12 || iDay < 1 || iDay > 31)
        return "unknown";
    date.Set(static_cast<wxDateTime::wxDateTime_t>(iDay), static_cast<wxDateTime::Month>(iMonth - 1),
             static_cast<int>(iDate / 10000));
    return date.IsValid() ? date.Format("%b %d, %Y", wxDateTime::UTC) : wxString("unknown");
}

CAboutTexts GetAboutTexts(bool bParallels, bool bWine, const wxString& sGearDate)
{
    CAboutTexts texts;
    texts.m_sVersion = wxString::Format("Version %s", PROGRAM_VERSION_TEXT);
    texts.m_sProgramRevision = wxString::Format("Program revision: %s", GetProgramRevisionString());
    if (bParallels)
        texts.m_sProgramRevision += ". Parallels detected.";
    if (bWine)
        texts.m_sProgramRevision += ". Wine detected.";
    texts.m_sGearRevision = wxString::Format("Gear revision: %s", sGearDate);
    return texts;
}

bool WantsHiddenAdvancedOptions(int x, int y, int iTextLeft, int iTextTop, int iTextHeight, bool bAlt)
{
    const int iMiddle = iTextTop + iTextHeight / 2;
    return bAlt && x >= iTextLeft - 8 && x <= iTextLeft + 8 && y >= iMiddle - 8 && y <= iMiddle + 8;
}
