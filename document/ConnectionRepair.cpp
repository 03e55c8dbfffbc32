// Repair of a document whose items name items it does not hold: rope places, rope slots and
// links to missing items are removed, and ropes that can no longer stand are deleted with their
// tails. Files from outside and faults elsewhere can leave such references; they must go before
// anything is drawn or calculated.
#include "document/ConnectionAgreement.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "item_kinds/Rope.h"
#include "items/ItemView.h"
#include "items/ScopedValue.h"
#include "platform/MessageFacade.h"

#include <algorithm>

namespace {

wxString PluralS(int n) { return n == 1 ? wxString() : wxString("s"); }

// Whether a place needs the rope's repair: no item pointer, or an ID the document lacks. Places
// whose ID is found get the document's item as their pointer, so none keeps a stale one.
bool NeedsRepair(CToskerDoc& doc, CRope& rope)
{
    bool bBroken = false;
    for (int i = 0; i < rope.m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
    {
        CRopeConnection& c = rope.m_aRopeConnection[i];
        const int iIndex = c.m_lToolID ? doc.GetIndexFromID(c.m_lToolID, false, false) : -1;
        if (!c.m_pTool || iIndex < 0)
            bBroken = true;
        else
            c.m_pTool = doc.GetTool(iIndex);
    }
    return bBroken;
}

bool IsEndOnly(const CTool* pTool) { return pTool && (pTool->m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY); }

// A rope about to be deleted forgets the places whose items are gone (those the repair could not
// change): there is nothing to detach from them, and asking would report each once more.
void ForgetMissingPlaces(const CToskerDoc& doc, CRope& rope)
{
    int n = 0;
    const int iPlaces = std::min(rope.m_iToolsOnRope, MAX_TOOLS_ON_ROPE);
    for (int k = 0; k < iPlaces; ++k)
        if (doc.GetIndexFromID(rope.m_aRopeConnection[k].m_lToolID, false, false) >= 0)
            rope.m_aRopeConnection[n++] = rope.m_aRopeConnection[k];
    for (int k = n; k < iPlaces; ++k)
        rope.m_aRopeConnection[k].Reset();
    rope.m_iToolsOnRope = n;
}

}

int CToskerDoc::DeleteInvalidConnectionsAndIDs()
{
    int nGear = 0;
    int nRope = 0;
    const int iFixed = RepairInvalidConnectionsAndIDs(&nGear, &nRope);
    if (iFixed > 0)
        DisplayFixAttemptedMessage(nGear, nRope);
    return iFixed;
}

int CToskerDoc::RepairInvalidConnectionsAndIDs(int* pnGear, int* pnRope)
{
    *pnGear = 0;
    *pnRope = 0;
    // Without a window the repair still runs: a document read by a tool needs it as much.
    const CItemView* pView = GetActiveItemView();
    if (pView && pView->m_oMouseActivity.m_enumDraggingState == DRAGGING_NEW_TOOL)
        return 0;
    *pnRope = DeleteInvalidRopeConnections();
    // A slot that lost its rope is given back before the items drop the slots naming no rope.
    bool bDetached = false;
    const int nAgreed = AgreeRopeSlots(*this, &bDetached);
    for (size_t i = 0; i < vTools.size(); ++i)
        *pnGear += vTools[i]->DeleteInvalidToolIDs(this, false, true);
    *pnGear += DropHalfLinks(*this);
    if (nAgreed > 0)
    {
        *pnRope += nAgreed;
        m_bModifiedAfterLoad = true;
        SetModifiedFlag(true);
        // A rope that gave up an item may no longer stand.
        if (bDetached)
            *pnRope += DeleteInvalidRopeConnections();
    }
    return *pnGear + *pnRope;
}

int CToskerDoc::DeleteInvalidRopeConnections()
{
    if (vTools.empty())
        return 0;
    CFrameOptions* pOptions = GetFrameOptions();
    const CScopedValue<int> soundsOff(pOptions ? &pOptions->m_bEnableSounds : nullptr, 0);

    int nPlacesRemoved = 0;
    int nRopesAffected = 0;
    int nRopesDeleted = 0;
    for (size_t i = 0; i < vTools.size();)
    {
        CRope* pRope = vTools[i]->IsRope() ? dynamic_cast<CRope*>(vTools[i]) : nullptr;
        if (!pRope)
        {
            ++i;
            continue;
        }
        // One pass removes every place it can; a place it cannot change (a full workspace) is
        // counted once, and the rope that still needs repair afterwards goes below.
        const bool bChanged = NeedsRepair(*this, *pRope);
        if (bChanged)
            nPlacesRemoved += pRope->DeleteInvalidToolIDs(this, false, true);
        bool bDelete = false;
        if (pRope->m_iToolsOnRope == 0)
            bDelete = true;
        else if (bChanged)
            bDelete = pRope->m_iToolsOnRope < 2 || NeedsRepair(*this, *pRope) ||
                      !IsEndOnly(pRope->m_aRopeConnection[0].m_pTool) ||
                      !IsEndOnly(pRope->m_aRopeConnection[pRope->m_iToolsOnRope - 1].m_pTool);
        else
            // A rope of one item has no segment; it is removed here once rather than reported
            // on every paint.
            bDelete = pRope->m_iToolsOnRope < 2;
        if (bChanged || bDelete)
            ++nRopesAffected;
        if (!bDelete)
        {
            ++i;
            continue;
        }
        ++nRopesDeleted;
        const int lRopeID = pRope->m_lID;
        ForgetMissingPlaces(*this, *pRope);
        pRope->DisconnectAllToolsFromRope();
        pRope->DeleteDotsOnRope(true);
        const int iIndex = GetIndexFromID(lRopeID, false, false);
        if (iIndex >= 0)
            DeleteTool(iIndex, false);
        i = 0;
    }

    if (nRopesAffected > 0)
    {
        m_bModifiedAfterLoad = true;
        SetModifiedFlag(true);
        const wxString s = wxString::Format(
            "Attempted to fix invalid gear on ropes. %d item%s removed from %d rope%s. %d rope%s %s deleted.",
            nPlacesRemoved, PluralS(nPlacesRemoved), nRopesAffected, PluralS(nRopesAffected), nRopesDeleted,
            PluralS(nRopesDeleted), nRopesDeleted == 1 ? "was" : "were");
        PostMsg(false, s, s, POSTMSG_RECORD_ONLY, "", false);
    }
    return nPlacesRemoved + nRopesDeleted;
}

void CToskerDoc::DisplayFixAttemptedMessage(int nGearConnections, int nRopeConnections)
{
    if (nGearConnections == 0 && nRopeConnections == 0)
        PostAssertion("ASSERT() failed.");
    wxString s = "Our apologies! An internal error occurred in Kelvane.\n\nKelvane attempted to recover from this "
                 "error by deleting ";
    if (nGearConnections != 0)
        s += wxString::Format("%d gear connection%s", nGearConnections, PluralS(nGearConnections));
    if (nGearConnections != 0 && nRopeConnections != 0)
        s += " and ";
    if (nRopeConnections != 0)
        s += wxString::Format("%d rope connection%s", nRopeConnections, PluralS(nRopeConnections));
    s += ".\n\nWe suggest you save this file with a **new** filename (using the \"File > Save As\" command). You can "
         "then choose to use this \"repaired\" file or try reopening the last version of this file.";
    KvMessageBox(s, MB_OK | MB_ICONWARNING);
    const wxString sNote = wxString::Format("Attempted fix message was displayed to the user (%d tools and %d ropes).",
                                            nGearConnections, nRopeConnections);
    PostMsg(false, sNote, sNote, POSTMSG_RECORD_ONLY, "", false);
}
