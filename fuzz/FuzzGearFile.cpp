// Gear files (.kqd) from damaged bytes: read as the gear folder reads them, pictures decoded, and
// when the read succeeds, written back.
#include "FuzzWorld.h"

#include "document/ToskerDoc.h"
#include "item_kinds/Addin.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvfuzz::EnsureWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    kvfuzz::FreshDocument();
    CAddin gear;
    gear.m_sFileName = "Fuzz.kqd";
    bool bRead = false;
    {
        CMemFile file(pData, nSize);
        CArchive ar(&file, CArchive::load);
        bRead = gear.Serialize(ar) && !gear.m_bSerializationError;
    }
    if (bRead)
    {
        gear.RefreshGeometry(true);
        CMemFile out;
        CArchive ar(&out, CArchive::store);
        gear.Serialize(ar);
        ar.Close();
    }
    return 0;
}
