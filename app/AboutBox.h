#pragma once
// The About box's texts, and the Ctrl + About and right-double-click choices of the Advanced
// Options that it opens.
#include <wx/string.h>

constexpr const char* PROGRAM_VERSION_TEXT = "13.1";

struct CAboutTexts
{
    wxString m_sVersion;
    wxString m_sProgramRevision;
    wxString m_sGearRevision;
};
CAboutTexts GetAboutTexts(bool bParallels, bool bWine, const wxString& sGearDate);
// The installed gear's date from "Version.txt" in the gear folder in display form ("Sep 30, 2024");
// "unknown" when there is none.
wxString GetGearVersionDate();

// A right double-click at (x, y) in the box asks for the hidden options when Alt is held and the
// point lies in the 16 by 16 square centred on the middle of the version text's left edge.
bool WantsHiddenAdvancedOptions(int x, int y, int iTextLeft, int iTextTop, int iTextHeight, bool bAlt);
