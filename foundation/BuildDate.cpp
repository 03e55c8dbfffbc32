/*
 * Turns the compiler's date and time macros into texts for display; they are fixed when this
 * source is compiled, so a build that does not recompile it keeps the earlier values.
 */
#include "foundation/BuildDate.h"

#include "foundation/Helpers.h"

#include <wx/tokenzr.h>

wxString GetBuildDateText() { return __DATE__; }

wxString GetBuildTimeText() { return __TIME__; }

wxString GetBuildDateYYYYMMDD(bool bHyphens) { return CHelpers::GetYYYYMMDDDFromMacroDate(GetBuildDateText(), bHyphens); }

wxString FormatBuildDateForDisplay(const wxString& sCompilerDate)
{
    // The compiler pads a one-digit day with a second space. The tokenizer merges adjacent spaces,
    // so "Jan  5 YYYY" still has three tokens and becomes "Jan 5, YYYY".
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
    return FormatBuildDateForDisplay(GetBuildDateText()) + " (" + (sizeof(void*) == 8 ? "64-bit" : "32-bit") +
           ", Beta)";
}
