#pragma once
// The last-used styles the item kinds remember for their next new item, in the "Settings"
// section. Values read back are outside input: callers check them against their limits.
#include "platform/Settings.h"

#include <wx/string.h>

namespace kinds {

inline int GetSettingInt(const wxString& sKey, int iDefault) { return GetSettings().GetInt("Settings", sKey, iDefault); }

inline void WriteSettingInt(const wxString& sKey, int iValue) { GetSettings().SetInt("Settings", sKey, iValue); }

// The stored value when it lies in iLow..iHigh, else iDefault.
inline int GetSettingIntInRange(const wxString& sKey, int iDefault, int iLow, int iHigh)
{
    const int i = GetSettingInt(sKey, iDefault);
    return i >= iLow && i <= iHigh ? i : iDefault;
}

}
