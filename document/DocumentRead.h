#pragma once
// What a document read has to say: why it stopped, or the notes a whole read leaves. The reader
// opens no box; whoever asked for the read shows what it says with ShowDocumentRead, in the
// order the read met it, so that a tool, a test or the undo store can read without a box.
#include "item_kinds/GearRead.h"

#include <wx/string.h>

#include <vector>

enum class DocumentReadStop
{
    None,                 // read whole
    WrongFileType,        // the file's extension is not a document's or a snippet's
    NewerVersion,         // written by a newer version of the program
    NoLongerSupported,    // a version 1.0a file with items
    OldGearUnavailable,   // gear this version no longer has; the opener says so in its own words
    Damaged,              // a record could not be read; an empty text was reported where it was met
};

struct CDocumentReadReason
{
    DocumentReadStop eStop = DocumentReadStop::None;
    // The message of the stop as shown; for damage, the reason in the failure report.
    wxString sText;

    bool Stops() const { return eStop != DocumentReadStop::None; }
};

// A note of a whole read, shown after it.
struct CDocumentReadNote
{
    enum class Kind
    {
        ConnectionsRepaired,   // the repair after reading removed connections
        OldGearConverted,      // old gear was converted, slowly (sText says so)
    };
    Kind eKind = Kind::ConnectionsRepaired;
    int nGearConnections = 0;
    int nRopeConnections = 0;
    wxString sText;
};

struct CDocumentRead
{
    CDocumentReadReason reason;
    // What the gear record that stopped the read said, shown before the document's own reason.
    CGearReadReason gearReason;
    std::vector<CDocumentReadNote> vNotes;

    bool IsWhole() const { return !reason.Stops(); }
};

// The file-type check of a document read or write: a path with an extension that is neither
// ".tqf" nor ".kqn" stops it. bLoading adds a hint when the file is a gear file.
CDocumentReadReason CheckDocumentFileType(const wxString& sPath, bool bLoading);

// Shows what the read says, with the texts, modes and titles the program uses for each: the
// stop's box, the failure report of damage, each note's box. A stop for gear no longer
// available shows nothing (the opener says it).
void ShowDocumentRead(const CDocumentRead& read);
void ShowDocumentReadReason(const CDocumentReadReason& reason);
