#pragma once
// The date and time this build was compiled, in the forms the failure reports, the debug log, the
// update check, the About box and the help addresses carry. It lives with the failure reports,
// the lowest code that stamps it, so every folder reads one build date.
#include <wx/string.h>

// The compiler's date and time of the build ("Sep 30 2024", "14:05:09").
wxString GetBuildDateText();
wxString GetBuildTimeText();
// The build date as digits: "YYYYMMDD", or "YYYY-MM-DD" with hyphens.
wxString GetBuildDateYYYYMMDD(bool bHyphens);
// "Sep 30 2024" (the compiler's form) as "Sep 30, 2024"; other text comes back as it is.
wxString FormatBuildDateForDisplay(const wxString& sCompilerDate);
// The build date in display form, the word size and the release kind: "Sep 30, 2024 (64-bit, Beta)".
wxString GetProgramRevisionString();
