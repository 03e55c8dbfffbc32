// Snippet files (.kqn) from damaged bytes, inserted into an empty document as the snippet pane
// inserts them: read into a document of their own, then pasted.
#include "FuzzWorld.h"

#include "document/ToskerDoc.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvfuzz::EnsureWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    CToskerDoc& doc = kvfuzz::FreshDocument();
    const wxString sPath = kvfuzz::WriteScratchFile("Fuzz.kqn", pData, nSize);
    doc.LoadSnippetFile(sPath, CPoint(100, 100));
    doc.DeleteAllTools();
    return 0;
}
