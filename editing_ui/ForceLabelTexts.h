#pragma once
// The texts of a force label's display setting (enumDisplayForces) in the properties pane.
#include <wx/string.h>

// "Automatic" 0, "Always" 1, "Never" 2, exactly; any other text is reported and gives 0.
int GetDisplayForcesEnum(const wxString& sDisplayForces);
// The reverse; any other value is reported and gives the empty text.
wxString GetDisplayForcesString(int enumDisplayForces);
