#pragma once
// Reading item, link and rope-segment records, which are outside data: every count, index and
// enum value is checked against its limits as it is read. A value that no writer stores ends the
// record with CRecordValueException, an archive exception that names the value, so that every
// reader that catches archive exceptions refuses the data as it does a record cut short.
#include "foundation/Here.h"
#include "platform/Archive.h"

#include <cstdint>

class CItemDocument;

class CRecordValueException : public CArchiveException
{
public:
    explicit CRecordValueException(const wxString& sDetail) : CArchiveException(badFormat), m_sDetail(sDetail) {}

    // Which value was wrong and what it held.
    wxString m_sDetail;
};

[[noreturn]] void ThrowBadRecordValue(const wxString& sDetail);

// An int32 within [iLow, iHigh], else CRecordValueException naming pszField.
std::int32_t ReadInt32InRange(CArchive& ar, std::int32_t iLow, std::int32_t iHigh, const char* pszField);
// A cosmetic int32 that falls back: outside [iLow, iHigh] it becomes iFallback, and the one
// report the value's owner gives for it is posted (sTechnical and sUser, in iMode, with the
// support note when bSupportNote). Only values that cannot make the program unsafe read so.
std::int32_t ReadInt32OrFallback(CArchive& ar, std::int32_t iLow, std::int32_t iHigh, std::int32_t iFallback,
                                 const wxString& sTechnical, const wxString& sUser, int iMode, bool bSupportNote,
                                 const CHere& here = CHere());
// The same with the item record's own report: "<field> was <value>. Changed to <fallback>."
std::int32_t ReadInt32OrFallback(CArchive& ar, std::int32_t iLow, std::int32_t iHigh, std::int32_t iFallback,
                                 const char* pszField, const CHere& here = CHere());
// The report text of an enum value no case handles, and its words for the user.
wxString UnhandledCaseText(const char* pszCase);
extern const char* const kInvalidCaseUserText;

// A 32-bit flag; any value but 0 is set.
bool ReadFlag(CArchive& ar);
// A double that is a finite number, else CRecordValueException naming pszField.
double ReadFiniteDouble(CArchive& ar, const char* pszField);
// A double whose non-finite values become 0: for forces the solver writes and shows.
double ReadForceDouble(CArchive& ar);

// The version of the data being read: the archive's own when its reader set one (a nested gear
// record sets its own for its extent), else the archive document's m_dFileVersionBeingRead, else
// that of pOwnDoc, else that of the main frame's active document. With no document to ask,
// *pbFound (when given) is false and the answer is -1.
double GetVersionBeingRead(const CArchive& ar, const CItemDocument* pOwnDoc, bool* pbFound = nullptr);
