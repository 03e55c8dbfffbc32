/*
 * Builds the message boxes for a file that could not be used. For a damaged file, the held reports
 * and the reader's own reasons are merged into one text, which is logged and then shown below the
 * plain wording. The old-gear box takes no details and logs nothing here.
 */
#include "document/DocumentReadReports.h"

#include "foundation/AppServices.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "platform/SupportContact.h"

void ShowDamagedDocument(const wxString& sPath, const CDocumentRead& read, const wxString& sHeld, bool bInserting)
{
    wxString sDetails = sHeld;
    // A reason already contained in the collected text is skipped: held text "A" with the reasons
    // "A" and "B" gives "A", a line break and "B".
    for (const wxString& s : {read.gearReason.sTechnicalText, read.reason.sText})
        if (!s.empty() && !sDetails.Contains(s))
            sDetails += (sDetails.empty() ? "" : "\n") + s;
    PostMsg(false, wxString::Format("Damaged document \"%s\": %s", sPath, sDetails), "", POSTMSG_RECORD_ONLY, "",
            false);
    wxString sText =
        bInserting ? wxString::Format("The file \"%s\" is damaged and could not be inserted. The document and the "
                                      "file were left unchanged.",
                                      sPath)
                   : wxString::Format("The file \"%s\" is damaged and could not be opened. The file was left "
                                      "unchanged.",
                                      CHelpers::GetFilenameFromPath(sPath, true));
    // With no details at all, the box ends after the plain sentence.
    if (!sDetails.empty())
        sText += "\n\nDetails:\n" + sDetails;
    KvMessageBox(sText, MB_OK | MB_ICONERROR);
}

void ShowOldGearUnavailable(const wxString& sPath)
{
    KvMessageBox(wxString::Format("The file named \"%s\" contains old gear that is not available in version "
                                  "%s.\n\nIf you send this file to %s we will replace the old gear.\n\nOur "
                                  "apologies for the inconvenience.",
                                  CHelpers::GetFilenameFromPath(sPath, true), GetAppVersionText(), GetSupportContact()),
                 MB_OK);
}
