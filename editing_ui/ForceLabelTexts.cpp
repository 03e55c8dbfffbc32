/*
 * Translates between a force label's display number and its text through one shared table,
 * searched in one direction and indexed in the other.
 */
#include "editing_ui/ForceLabelTexts.h"

#include "foundation/FailureReport.h"

namespace {
// The position is the number itself, so reordering changes meanings.
const char* const kTexts[] = {"Automatic", "Always", "Never"};
}

int GetDisplayForcesEnum(const wxString& sDisplayForces)
{
    for (int k = 0; k < 3; ++k)
        if (sDisplayForces == kTexts[k])
            return k;
    PostMsg(false, "Invalid sDisplayForces", "", POSTMSG_BETA, "", false);
    return 0;
}

wxString GetDisplayForcesString(int enumDisplayForces)
{
    if (enumDisplayForces >= 0 && enumDisplayForces < 3)
        return kTexts[enumDisplayForces];
    PostMsg(false, "Unhandled case (enumDisplayForces)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "",
            true);
    return wxString();
}
