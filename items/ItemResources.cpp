/*
 * Fetches picture bytes through the one installed reader, or from the embedded resources when none
 * is installed, emptying the caller's vector first so that bytes of an earlier picture do not
 * outlast a failed read.
 */
#include "items/ItemResources.h"

#include "platform/Resources.h"
#include "rendering/ImageFiles.h"

namespace {
ItemResourceReader g_pReader = nullptr;
}

void SetItemResourceReader(ItemResourceReader pReader) { g_pReader = pReader; }

bool ReadItemPngResource(unsigned nID, std::vector<unsigned char>* pBytes)
{
    if (!pBytes)
        return false;
    pBytes->clear();
    if (g_pReader)
        return g_pReader(nID, pBytes);
    return CToskerGraphics::CreatePngFromPngResource(nID, pBytes);
}

bool ReadItemBitmapResource(unsigned nID, std::vector<unsigned char>* pBytes)
{
    if (!pBytes)
        return false;
    pBytes->clear();
    if (g_pReader)
        return g_pReader(nID, pBytes);
    const std::span<const unsigned char> bytes = GetResourceBytes(nID);
    pBytes->assign(bytes.begin(), bytes.end());
    // A resource without bytes counts as not found.
    return !pBytes->empty();
}
