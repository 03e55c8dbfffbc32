#pragma once
// The bytes a document would be saved as, for tests that compare a document with a step of its
// undo history or with itself before a change.
#include "document/DocumentArchive.h"
#include "document/ToskerDoc.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvtest {

inline std::vector<unsigned char> Saved(CToskerDoc& doc)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    EXPECT_TRUE(StoreDocument(doc, ar));
    ar.Close();
    return file.GetBytes();
}

}
