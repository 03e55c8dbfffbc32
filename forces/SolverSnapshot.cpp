/*
 * Copies the placement of each item in a document (position, rotation, lock flag and, for ropes,
 * the in and out segment at each place) and later writes it back. Take replaces whatever an
 * earlier call stored, and Restore finds the items again by ID rather than by index. Rope tensions
 * are not part of the copy, so a restore leaves them as they are.
 */
#include "forces/SolverSnapshot.h"

#include "document/ToskerDoc.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"

#include <algorithm>

void CSolverSnapshot::Take(const CToskerDoc& doc)
{
    m_items.clear();
    for (int i = 0; i < doc.GetToolCount(); ++i)
    {
        const CTool* pTool = doc.GetTool(i);
        if (!pTool)
            continue;
        Item item{pTool->m_lID, pTool->m_ptPosition, pTool->m_iRotation, pTool->m_bLocked, {}};
        if (const CRope* pRope = dynamic_cast<const CRope*>(pTool))
            for (int p = 0; p < std::min(pRope->m_iToolsOnRope, MAX_TOOLS_ON_ROPE); ++p)
                item.places.push_back({pRope->m_aRopeConnection[p].m_gsIn, pRope->m_aRopeConnection[p].m_gsOut});
        m_items.push_back(std::move(item));
    }
    m_bTaken = true;
}

bool CSolverSnapshot::Restore(CToskerDoc& doc) const
{
    if (!m_bTaken)
        return false;
    for (const Item& item : m_items)
    {
        // Looked up by ID because indexes shift when items are added or removed; a negative index
        // means the item has gone.
        const int iIndex = doc.GetIndexFromID(item.lID, false, false);
        if (iIndex < 0)
            continue;
        CTool* pTool = doc.GetTool(iIndex);
        pTool->m_ptPosition = item.ptPosition;
        pTool->m_iRotation = item.iRotation;
        pTool->m_bLocked = item.bLocked;
        if (CRope* pRope = dynamic_cast<CRope*>(pTool))
            for (int p = 0; p < static_cast<int>(item.places.size()) && p < pRope->m_iToolsOnRope; ++p)
            {
                pRope->m_aRopeConnection[p].m_gsIn = item.places[p].in;
                pRope->m_aRopeConnection[p].m_gsOut = item.places[p].out;
            }
    }
    return true;
}
