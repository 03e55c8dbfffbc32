#pragma once
// What a gear-file read has to say: why it stopped, in the words and the report the program
// shows for it. The reader opens no box; whoever asked for the read (the catalogue, the
// importer, the Gear Builder, a document read) shows it with ShowGearRead.
#include <wx/string.h>

enum class GearReadStop
{
    None,           // read whole
    NotAFileName,   // the name is not a bare file name in the gear folder
    CannotOpen,     // the file could not be opened
    NewerVersion,   // written by a newer version of the program
    Damaged,        // a value or a length of the record is wrong
    Reported,       // the item record under the gear record reported its own failure
};

struct CGearReadReason
{
    GearReadStop eStop = GearReadStop::None;
    wxString sUserText;        // the text the box shows
    wxString sTechnicalText;   // the failure report's text, for the stops that are reported

    bool Stops() const { return eStop != GearReadStop::None; }
};

// Shows the stop as the program always has: the newer-version box, or the failure report of an
// unreadable or damaged file; nothing for a whole read or one already reported. True when the
// read was whole.
bool ShowGearRead(const CGearReadReason& reason);
