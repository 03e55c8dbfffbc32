#pragma once
// The update dialog's plain part: what it knows about the running build.
#include <wx/string.h>

class CUpgradeDlg
{
public:
    // The build date as digits: "YYYYMMDD", or "YYYY-MM-DD" with hyphens.
    static wxString GetBuildDateYYYYMMDD(bool bHyphens);
    // The compiler's date and time of the build ("Sep 30 2024", "14:05:09").
    static wxString GetBuildDateText();
    static wxString GetBuildTimeText();
};
