/*
 * Puts together the strings the About box shows and tests a double-click against the hidden spot
 * beside the version text.
 */
#include "app/AboutBox.h"

#include "app/UpgradeDlg.h"
#include "foundation/BuildDate.h"
#include "platform/Paths.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

wxString GetGearVersionDate()
{
    const wxString sDate = CUpgradeDlg::GetGearVersionDate(true);
    return sDate.empty() ? wxString("unknown") : sDate;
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
    // Integer division drops a half: with iTextTop 100 and iTextHeight 21 the middle is 110, so y
    // passes from 102 to 118, both ends included.
    const int iMiddle = iTextTop + iTextHeight / 2;
    return bAlt && x >= iTextLeft - 8 && x <= iTextLeft + 8 && y >= iMiddle - 8 && y <= iMiddle + 8;
}
