#pragma once
// The long help texts the Gear Builder shows in its instructions area while the mouse rests on a
// control: one table, tried in order; a control outside it empties the area.
#include <wx/string.h>

class CGearBuilder;

// The text for control iId (an id of GearBuilderIds.h), empty for a control without one.
wxString GetControlHelpText(const CGearBuilder& builder, int iId);
// Fills the instructions area for the control under the mouse.
void ShowControlHelp(CGearBuilder& builder, int iId);
