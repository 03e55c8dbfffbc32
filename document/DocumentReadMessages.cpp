// The boxes a document read leads to, shown by the read's caller once the reader has finished.
#include "document/DocumentRead.h"

#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "item_kinds/GearFile.h"
#include "items/FrameRequests.h"
#include "platform/MessageFacade.h"

namespace {
// Reports of a damaged document keep the reader's name, as they always had it.
const char* const kInvalidFileTypeTitle = "Invalid File Type";
}

// Accepts by returning a default reason, whose stop is None. The extension is lowercased first, so
// "Plan.TQF" passes, and so does a path with no extension at all.
CDocumentReadReason CheckDocumentFileType(const wxString& sPath, bool bLoading)
{
    const wxString sExt = CHelpers::GetFileExtension(sPath, true).Lower();
    if (sExt.empty() || sExt == ".tqf" || sExt == ".kqn")
        return {};
    wxString s = "Kelvane files must have the *.tqf file extension.";
    // Compares the last four characters of the path, dot included, and only on loading, since the
    // hint speaks of opening.
    if (bLoading && sPath.Right(4).Lower() == GEAR_FILE_EXTENSION)
        s += " You are attempting to open a gear file (*.kqd).";
    s += "\n\nClick the Help button to learn about Kelvane files.";
    return {DocumentReadStop::WrongFileType, s};
}

void ShowDocumentReadReason(const CDocumentReadReason& reason)
{
    switch (reason.eStop)
    {
    case DocumentReadStop::None:
    // Silent here because OnOpenDocument tells the user itself, through ShowOldGearUnavailable.
    case DocumentReadStop::OldGearUnavailable:
        return;
    case DocumentReadStop::WrongFileType:
        // A dialog with a help page instead of a plain box, as the text tells the user to click
        // Help.
        GetFrameRequests().ShowHelpDialog(kInvalidFileTypeTitle, reason.sText, "files_kelvane.php",
                                          MB_OK | MB_ICONERROR);
        return;
    case DocumentReadStop::NewerVersion:
        KvMessageBox(reason.sText, MB_OK | MB_ICONINFORMATION);
        return;
    case DocumentReadStop::NoLongerSupported:
        KvMessageBox(reason.sText, MB_OK);
        return;
    case DocumentReadStop::Damaged:
        // With an empty text the problem was already reported where it was met, so posting again
        // would add a blank second report.
        if (!reason.sText.empty())
            PostMsg(false, reason.sText, "Error parsing the file.\n\n" + reason.sText, POSTMSG_ERROR, "", true);
        return;
    }
}

// OnOpenDocument calls this for every outcome but damage, which it reports with the held texts
// instead.
void ShowDocumentRead(const CDocumentRead& read)
{
    ShowGearRead(read.gearReason);
    ShowDocumentReadReason(read.reason);
    // Runs whatever the stop was; a read without notes simply shows nothing more. Each note opens
    // its own box, in the order the notes were added.
    for (const CDocumentReadNote& note : read.vNotes)
        switch (note.eKind)
        {
        case CDocumentReadNote::Kind::ConnectionsRepaired:
            CToskerDoc::DisplayFixAttemptedMessage(note.nGearConnections, note.nRopeConnections);
            break;
        case CDocumentReadNote::Kind::OldGearConverted:
            KvMessageBox(note.sText, MB_OK | MB_ICONINFORMATION);
            break;
        }
}
