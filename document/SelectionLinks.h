#pragma once
// Unlinking and relinking the selected items: what arranging and the properties edits do before
// and after they move items.
#include <wx/string.h>

class CToskerDoc;

// Removes every link between a selected item and any other; whether anything was unlinked.
bool UnlinkSelectedTools(CToskerDoc& doc);
// Links the selected items again wherever their linkspots meet, then re-sorts the drawing order
// while it is automatic; whether anything linked. sOperation names the command that relinks
// ("Aligning", "Properties") for a progress text.
bool RelinkSelectedTools(CToskerDoc& doc, const wxString& sOperation);
