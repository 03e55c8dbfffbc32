#pragma once
// The whole document in its file layout, for the undo store: everything a document file holds,
// written from the document or read back into it. A read replaces the document's items and
// settings only when all of it succeeded; otherwise the document is left as it was.
class CArchive;
class CToskerDoc;

bool StoreDocument(CToskerDoc& doc, CArchive& ar);
bool LoadDocument(CToskerDoc& doc, CArchive& ar);
