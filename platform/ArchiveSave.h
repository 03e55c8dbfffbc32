#pragma once
// Writing a whole file through an archive so that the previous file stays whole unless the write
// and the move over it both succeeded.
#include "platform/Archive.h"

#include <functional>

// Stores through an archive over the created file what fnWrite writes, then commits the file.
// False after fnWrite answers false, throws an archive exception or the commit fails; *pError
// then holds the reason when there is one, and the new file is dropped.
bool StoreAndCommit(CSafeSaveFile& file, const std::function<bool(CArchive&)>& fnWrite, wxString* pError);
