// Clipboard blocks in the "Kelvane Gear" format from damaged bytes, pasted into an empty
// document as Paste does.
#include "FuzzWorld.h"

#include "document/ToskerDoc.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvfuzz::EnsureWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    CToskerDoc& doc = kvfuzz::FreshDocument();
    const std::vector<unsigned char> block(pData, pData + nSize);
    doc.PasteBlock(block, CPoint(100, 100));
    doc.DeleteAllTools();
    return 0;
}
