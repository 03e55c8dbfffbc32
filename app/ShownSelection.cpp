/*
 * Copies a document's item order, IDs and flags into a value, so that later changes to the items
 * show up as a difference.
 */
#include "app/ShownSelection.h"

#include "document/ToskerDoc.h"
#include "items/Tool.h"

CShownSelection CShownSelection::Of(const CToskerDoc* pDoc)
{
    CShownSelection shown;
    shown.m_pDoc = pDoc;
    if (!pDoc)
        return shown;
    // The counter is compared too, so snapshots with equal items still differ once it has moved.
    shown.m_uItemTurnover = pDoc->GetItemTurnover();
    shown.m_vItems.reserve(pDoc->GetTools().size());
    for (const CTool* pTool : pDoc->GetTools())
        shown.m_vItems.push_back({pTool, pTool->m_lID, pTool->m_bSelected, pTool->m_bLocked});
    return shown;
}
