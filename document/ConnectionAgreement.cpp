// Mending and checking the agreement of the two sides of every rope connection and link.
#include "document/ConnectionAgreement.h"

#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "item_kinds/Rope.h"

#include <algorithm>

namespace {

// Each mend made in this file leaves its trace here, as a record-only message.
void Record(const wxString& s) { PostMsg(false, s, s, POSTMSG_RECORD_ONLY, "", false); }

// Null for a null pointer, for an item that is no rope, and for one whose cast fails, so callers
// need a single test.
CRope* AsRope(CTool* p) { return p && p->IsRope() ? dynamic_cast<CRope*>(p) : nullptr; }

// The item of that ID, or null; a missing one is what this repair looks for, not a fault.
CTool* Find(const CToskerDoc& doc, int lID)
{
    // ID 0 stands for an empty slot and is never looked up.
    const int i = lID != 0 ? doc.GetIndexFromID(lID, false, false) : -1;
    return i >= 0 ? doc.GetTool(i) : nullptr;
}

// How often the rope lists the item. The loop is bounded by MAX_TOOLS_ON_ROPE as well as by the
// rope's own count, since a damaged count could run past the array.
int PlacesOf(const CRope& rope, int lToolID)
{
    int n = 0;
    for (int k = 0; k < rope.m_iToolsOnRope && k < MAX_TOOLS_ON_ROPE; ++k)
        n += rope.m_aRopeConnection[k].m_lToolID == lToolID;
    return n;
}

// The other half of the comparison with PlacesOf. All slots are searched, because a free slot may
// lie between used ones.
int SlotsOf(const CTool& item, int lRopeID)
{
    return static_cast<int>(std::count(std::begin(item.m_alRopedTo), std::end(item.m_alRopedTo), lRopeID));
}

bool NamesARope(const CToskerDoc& doc, int lID)
{
    const CTool* p = Find(doc, lID);
    return p && p->IsRope();
}

// The first place of the item on the rope is where the pair is looked at, once.
bool IsFirstPlace(const CRope& rope, int k)
{
    // On a rope listing items 7, 9, 7, places 0 and 1 are first places and place 2 is not:
    // PlacesOf has counted both 7s at place 0.
    for (int j = 0; j < k; ++j)
        if (rope.m_aRopeConnection[j].m_lToolID == rope.m_aRopeConnection[k].m_lToolID)
            return false;
    return true;
}

// Gives the item nMissing more slots naming the rope: first the slots that name no rope (kept in
// their place, which is the rope's), then free slots while the item may take another rope.
bool GiveSlotsBack(const CToskerDoc& doc, CTool& item, int lRopeID, int nMissing)
{
    // Works on a copy, so the item's own slots stay as they were when not every missing one can be
    // given back.
    int aSlots[MAX_ROPES_PER_TOOL];
    std::copy(std::begin(item.m_alRopedTo), std::end(item.m_alRopedTo), aSlots);
    for (int& lID : aSlots)
        if (nMissing > 0 && lID != 0 && lID != lRopeID && !NamesARope(doc, lID))
        {
            lID = lRopeID;
            --nMissing;
        }
    // A damaged limit is brought into the range of the array.
    const int iLimit = std::clamp(item.m_iMaxRopesAllowed, 0, MAX_ROPES_PER_TOOL);
    for (int& lID : aSlots)
    {
        // Counted afresh for each slot, as every slot filled uses up room. With a limit of 2, two
        // slots missing and slots 5, 0, 0, the first free slot is filled (one in use) and the next
        // is not (two in use), so the answer is false.
        const int nUsed = static_cast<int>(std::count_if(std::begin(aSlots), std::end(aSlots),
                                                         [](int id) { return id != 0; }));
        if (nMissing > 0 && lID == 0 && nUsed < iLimit)
        {
            lID = lRopeID;
            --nMissing;
        }
    }
    // All or nothing: a partial fill would still disagree with the rope.
    if (nMissing > 0)
        return false;
    std::copy(std::begin(aSlots), std::end(aSlots), item.m_alRopedTo);
    return true;
}

// Goes from the last slot backwards, so the earliest slots naming the rope survive. The later
// slots move down one and the last becomes 0: with four slots, dropping one of rope 5 from 5, 8,
// 5, 9 leaves 5, 8, 9, 0.
void DropSurplusSlots(CTool& item, int lRopeID, int nSurplus)
{
    for (int k = MAX_ROPES_PER_TOOL - 1; k >= 0 && nSurplus > 0; --k)
        if (item.m_alRopedTo[k] == lRopeID)
        {
            std::copy(item.m_alRopedTo + k + 1, std::end(item.m_alRopedTo), item.m_alRopedTo + k);
            item.m_alRopedTo[MAX_ROPES_PER_TOOL - 1] = 0;
            --nSurplus;
        }
}

// One link back is enough, whichever linkspot holds it; unlike rope slots, links are not counted
// against each other.
bool HoldsLinkTo(const CTool& item, int lID)
{
    for (const CLinkspot& ls : item.m_oLinkspots.m_aLinkspot)
        for (int k = 0; k < std::clamp(ls.m_iLinkCount, 0, MAX_LINKS_PER_LINKSPOT); ++k)
            if (ls.m_aLink[k].m_iToolID == lID)
                return true;
    return false;
}

}

// Works in two passes. The first goes from each rope to the items it lists and compares the
// counts; the second goes from the items to the ropes, to catch slots whose rope does not list the
// item, which the first pass cannot meet.
int AgreeRopeSlots(CToskerDoc& doc, bool* pbDetached)
{
    *pbDetached = false;
    int nMended = 0;
    // Detaching end gear appends tails to the list: the walk is by index.
    for (size_t i = 0; i < doc.GetTools().size(); ++i)
    {
        CRope* pRope = AsRope(doc.GetTools()[i]);
        if (!pRope)
            continue;
        for (int k = 0; k < pRope->m_iToolsOnRope && k < MAX_TOOLS_ON_ROPE; ++k)
        {
            CTool* pItem = Find(doc, pRope->m_aRopeConnection[k].m_lToolID);
            // Places naming no item are passed over here, and an item listed several times is
            // settled as one pair.
            if (!pItem || pItem->IsRope() || !IsFirstPlace(*pRope, k))
                continue;
            const int nPlaces = PlacesOf(*pRope, pItem->m_lID);
            const int nSlots = SlotsOf(*pItem, pRope->m_lID);
            if (nSlots == nPlaces)
                continue;
            ++nMended;
            // The rope's list decides: extra slots go, while missing ones are given back if there
            // is room.
            if (nSlots > nPlaces)
            {
                DropSurplusSlots(*pItem, pRope->m_lID, nSlots - nPlaces);
                Record(wxString::Format("Rope %d lists \"%s\" fewer times than its slots name the rope; the extra "
                                        "slots were removed.",
                                        pRope->m_lID, pItem->GetName(true)));
                continue;
            }
            if (GiveSlotsBack(doc, *pItem, pRope->m_lID, nPlaces - nSlots))
            {
                Record(wxString::Format("\"%s\" did not name rope %d, which lists it; its rope connection was "
                                        "restored.",
                                        pItem->GetName(true), pRope->m_lID));
                continue;
            }
            Record(wxString::Format("\"%s\" did not name rope %d, which lists it, and has no room for it; it was "
                                    "detached from the rope.",
                                    pItem->GetName(true), pRope->m_lID));
            // The rope lets the item go and clears whatever slots of it name the rope; a place it
            // cannot give up (a full workspace) is left, not tried again.
            pRope->DetachToolFromRope(pItem->m_lID, false, true);
            *pbDetached = true;
            // The loop's own increment turns -1 into 0. Without the test, a place that stays would
            // bring the same failed detachment round again.
            if (PlacesOf(*pRope, pItem->m_lID) < nPlaces)
                k = -1;   // the places moved: look at the rope again
        }
    }
    // Slots naming a rope that does not list the item at all.
    for (CTool* pItem : doc.GetTools())
    {
        if (pItem->IsRope())
            continue;
        // After a removal k stays put, because DropSurplusSlots has moved the next slot into its
        // place.
        for (int k = 0; k < MAX_ROPES_PER_TOOL;)
        {
            CRope* pRope = AsRope(Find(doc, pItem->m_alRopedTo[k]));
            if (!pRope || PlacesOf(*pRope, pItem->m_lID) > 0)
            {
                ++k;
                continue;
            }
            Record(wxString::Format("Rope %d does not list \"%s\"; its rope connection was removed.", pRope->m_lID,
                                    pItem->GetName(true)));
            // MAX_ROPES_PER_TOOL is as many as the item can hold, so every slot naming this rope
            // goes.
            DropSurplusSlots(*pItem, pRope->m_lID, MAX_ROPES_PER_TOOL);
            ++nMended;
        }
    }
    return nMended;
}

int DropHalfLinks(CToskerDoc& doc)
{
    int nDropped = 0;
    for (CTool* pItem : doc.GetTools())
        for (CLinkspot& ls : pItem->m_oLinkspots.m_aLinkspot)
            for (int k = 0; k < std::clamp(ls.m_iLinkCount, 0, MAX_LINKS_PER_LINKSPOT);)
            {
                const int lID = ls.m_aLink[k].m_iToolID;
                const CTool* pOther = lID != 0 ? Find(doc, lID) : nullptr;
                // The order of the tests matters: DeleteLink runs only once the partner is found
                // and holds no link back. If it answers 0 the walk moves on rather than meeting
                // the same link for ever. After a removal k stays, to look at whatever link is now
                // in that place.
                if (!pOther || HoldsLinkTo(*pOther, pItem->m_lID) || ls.DeleteLink(lID, false, false) == 0)
                {
                    ++k;
                    continue;
                }
                Record(wxString::Format("\"%s\" was linked to \"%s\", which did not link back; the link was "
                                        "removed.",
                                        pItem->GetName(true), pOther->GetName(true)));
                ++nDropped;
            }
    return nDropped;
}

// Changes nothing and stops at the first disagreement. It is stricter than the two repairs above:
// they pass over a reference to a missing item, while here it counts as a disagreement.
bool ConnectionsAgree(const CToskerDoc& doc, wxString* psWhat)
{
    for (CTool* pTool : doc.GetTools())
    {
        if (CRope* pRope = AsRope(pTool))
        {
            for (int k = 0; k < pRope->m_iToolsOnRope && k < MAX_TOOLS_ON_ROPE; ++k)
            {
                const CTool* pItem = Find(doc, pRope->m_aRopeConnection[k].m_lToolID);
                if (!pItem || SlotsOf(*pItem, pRope->m_lID) != PlacesOf(*pRope, pItem->m_lID))
                {
                    *psWhat = wxString::Format("Rope %d and item %d do not agree on their connection.", pRope->m_lID,
                                               pRope->m_aRopeConnection[k].m_lToolID);
                    return false;
                }
            }
            // Ropes are judged by their places alone; slots and links are checked on the other
            // items.
            continue;
        }
        for (int lID : pTool->m_alRopedTo)
        {
            const CRope* pRope = lID != 0 ? AsRope(Find(doc, lID)) : nullptr;
            // One place on the rope is enough here, since the exact counts are compared when the
            // walk reaches the rope itself.
            if (lID != 0 && (!pRope || PlacesOf(*pRope, pTool->m_lID) == 0))
            {
                *psWhat = wxString::Format("Item %d names rope %d, which does not list it.", pTool->m_lID, lID);
                return false;
            }
        }
        for (const CLinkspot& ls : pTool->m_oLinkspots.m_aLinkspot)
            for (int k = 0; k < std::clamp(ls.m_iLinkCount, 0, MAX_LINKS_PER_LINKSPOT); ++k)
            {
                const int lID = ls.m_aLink[k].m_iToolID;
                const CTool* pOther = lID != 0 ? Find(doc, lID) : nullptr;
                if (lID != 0 && (!pOther || !HoldsLinkTo(*pOther, pTool->m_lID)))
                {
                    *psWhat = wxString::Format("Item %d is linked to item %d, which does not link back.",
                                               pTool->m_lID, lID);
                    return false;
                }
            }
    }
    return true;
}
