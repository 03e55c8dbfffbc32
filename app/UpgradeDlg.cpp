#include "app/UpgradeDlg.h"

#include "foundation/Helpers.h"

wxString CUpgradeDlg::GetBuildDateYYYYMMDD(bool bHyphens)
{
    return CHelpers::GetYYYYMMDDDFromMacroDate(GetBuildDateText(), bHyphens);
}

wxString CUpgradeDlg::GetBuildDateText() { return __DATE__; }

wxString CUpgradeDlg::GetBuildTimeText() { return __TIME__; }
