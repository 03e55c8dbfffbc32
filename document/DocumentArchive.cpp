/*
 * Writes or reads a whole document through its own file code; a write gets a description first and
 * is flushed at the end.
 */
#include "document/DocumentArchive.h"

#include "document/ToskerDoc.h"
#include "platform/Archive.h"

bool StoreDocument(CToskerDoc& doc, CArchive& ar)
{
    if (doc.sSerializingDescription.empty())
        doc.sSerializingDescription = "Saving";
    ar.m_pDocument = &doc;
    const bool bOK = doc.Serialize(ar);
    ar.Flush();
    return bOK;
}

bool LoadDocument(CToskerDoc& doc, CArchive& ar) { return doc.ReadFromArchive(ar); }
