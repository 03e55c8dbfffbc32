/*
 * Reads single values from an archive and limits what reaches the caller. A bad value either
 * throws, which ends the read, or is replaced by a fallback or 0 so that reading goes on. Each
 * value is taken from the archive before it is judged, so a replaced one leaves the next field in
 * position.
 */
#include "items/RecordReading.h"

#include "foundation/FailureReport.h"
#include "items/FrameRequests.h"
#include "items/ItemDocument.h"

#include <cmath>

void ThrowBadRecordValue(const wxString& sDetail) { throw CRecordValueException(sDetail); }

std::int32_t ReadInt32InRange(CArchive& ar, std::int32_t iLow, std::int32_t iHigh, const char* pszField)
{
    const std::int32_t n = ar.ReadInt32();
    if (n < iLow || n > iHigh)
        ThrowBadRecordValue(wxString::Format("%s is out of range (%d, expected %d to %d).", pszField, n, iLow, iHigh));
    return n;
}

const char* const kInvalidCaseUserText = "An \"invalid case\" error occurred.";

wxString UnhandledCaseText(const char* pszCase) { return wxString::Format("Unhandled case (%s)", pszCase); }

std::int32_t ReadInt32OrFallback(CArchive& ar, std::int32_t iLow, std::int32_t iHigh, std::int32_t iFallback,
                                 const wxString& sTechnical, const wxString& sUser, int iMode, bool bSupportNote,
                                 const CHere& here)
{
    const std::int32_t n = ar.ReadInt32();
    if (n >= iLow && n <= iHigh)
        return n;
    PostMsg(false, sTechnical, sUser, iMode, "", bSupportNote, here);
    return iFallback;
}

std::int32_t ReadInt32OrFallback(CArchive& ar, std::int32_t iLow, std::int32_t iHigh, std::int32_t iFallback,
                                 const char* pszField, const CHere& here)
{
    const std::int32_t n = ar.ReadInt32();
    if (n >= iLow && n <= iHigh)
        return n;
    // A stored 7 with limits 0 to 3 and fallback 0 is reported as "was 7. Changed to 0."
    const wxString s = wxString::Format("%s was %d. Changed to %d.", pszField, n, iFallback);
    PostMsg(false, s, s, POSTMSG_BETA, "", false, here);
    return iFallback;
}

bool ReadFlag(CArchive& ar) { return ar.ReadInt32() != 0; }

double ReadFiniteDouble(CArchive& ar, const char* pszField)
{
    const double d = ar.ReadDouble();
    if (!std::isfinite(d))
        ThrowBadRecordValue(wxString::Format("%s is not a number.", pszField));
    return d;
}

double ReadForceDouble(CArchive& ar)
{
    const double d = ar.ReadDouble();
    return std::isfinite(d) ? d : 0.0;
}

double GetVersionBeingRead(const CArchive& ar, const CItemDocument* pOwnDoc, bool* pbFound)
{
    if (pbFound)
        *pbFound = true;
    // Only a version above 0 counts as set on the archive; otherwise a document is asked.
    if (ar.GetVersionBeingRead() > 0.0)
        return ar.GetVersionBeingRead();
    const CItemDocument* pDoc = ar.m_pDocument ? ar.m_pDocument : pOwnDoc;
    if (!pDoc)
        pDoc = ItemDocumentOf(GetFrameRequests().GetActiveDocument());
    if (!pDoc && pbFound)
        *pbFound = false;
    // A document's version is returned as it stands, even 0 or less: *pbFound tells only that
    // there was a source. A caller that passes no pbFound has just the -1 to go by.
    return pDoc ? pDoc->m_dFileVersionBeingRead : -1.0;
}
