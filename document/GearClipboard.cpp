/*
 * Holds the gear block in memory and chooses which clipboard callers get.
 */
#include "document/GearClipboard.h"

namespace {
CGearClipboard* g_pClipboard = nullptr;
}

bool CMemoryGearClipboard::SetGearData(const std::vector<unsigned char>& block)
{
    m_block = block;
    // The flag is kept apart from the block so that an empty block still counts as data.
    m_bHasData = true;
    return true;
}

bool CMemoryGearClipboard::GetGearData(std::vector<unsigned char>* pBlock)
{
    if (!m_bHasData || !pBlock)
        return false;
    *pBlock = m_block;
    return true;
}

void CMemoryGearClipboard::Empty()
{
    m_block.clear();
    m_bHasData = false;
}

CGearClipboard& GetGearClipboard()
{
    static CMemoryGearClipboard memory;
    return g_pClipboard ? *g_pClipboard : memory;
}

// Only the pointer is stored, so the installed object must outlive its use here.
void SetGearClipboard(CGearClipboard* pClipboard) { g_pClipboard = pClipboard; }
