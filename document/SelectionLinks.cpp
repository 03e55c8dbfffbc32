/*
 * Passes unlink and relink requests on to the active item view, but only when that view shows the
 * given document; otherwise both functions answer false and change nothing.
 */
#include "document/SelectionLinks.h"

#include "document/ToskerDoc.h"
#include "items/ItemView.h"

namespace {
CItemView* ViewOf(const CToskerDoc& doc)
{
    CItemView* pView = GetActiveItemView();
    return pView && pView->m_pDoc == &doc ? pView : nullptr;
}
}

bool UnlinkSelectedTools(CToskerDoc& doc)
{
    CItemView* pView = ViewOf(doc);
    return pView && pView->UnlinkSelectedTools();
}

bool RelinkSelectedTools(CToskerDoc& doc, const wxString& sOperation, bool* pbForceRelevant)
{
    CItemView* pView = ViewOf(doc);
    // Cleared before the call, so the caller reads false even when no view is there to set it.
    if (pbForceRelevant)
        *pbForceRelevant = false;
    return pView && pView->RelinkSelectedTools(sOperation, pbForceRelevant);
}
