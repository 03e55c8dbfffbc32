// Keeping an item's references to other items (rope slots and links) true when IDs change or
// items go.
#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/Helpers.h"
#include "items/ItemDocument.h"
#include "items/RopeSlots.h"
#include "items/ScopedValue.h"
#include "items/Tool.h"

#include <algorithm>

namespace {
// An unselected item counts as absent when bOnlySelected is set, and null entries in the
// document's list are passed over.
bool HoldsItem(const CItemDocument& doc, int lID, bool bOnlySelected, bool bRopeOnly = false)
{
    return std::any_of(doc.GetTools().begin(), doc.GetTools().end(), [&](const CTool* p) {
        return p && p->m_lID == lID && (!bOnlySelected || p->m_bSelected) && (!bRopeOnly || p->IsRope());
    });
}
}

// Rewrites matching IDs in place, so slots keep their order. The result counts places, not items:
// an ID found in one rope slot and two links gives 3. Whether iNewID exists in the document is not
// checked here.
int CTool::ReplaceToolID(int iOldID, int iNewID)
{
    if (IsRope())
        PostAssertion("ASSERT() failed.");
    int iChanged = 0;
    for (int& lID : m_alRopedTo)
        if (lID == iOldID)
        {
            lID = iNewID;
            ++iChanged;
        }
    // The stored link count is clamped before use, so a negative or oversized one cannot take k
    // outside m_aLink.
    for (CLinkspot& ls : m_oLinkspots.m_aLinkspot)
        for (int k = 0; k < std::clamp(ls.m_iLinkCount, 0, MAX_LINKS_PER_LINKSPOT); ++k)
            if (ls.m_aLink[k].m_iToolID == iOldID)
            {
                ls.m_aLink[k].m_iToolID = iNewID;
                ++iChanged;
            }
    return iChanged;
}

// Drops rope slots and links whose item HoldsItem cannot find in pDoc, or in the item's own
// document when pDoc is null. With bOnlySelected, references to unselected items go too.
int CTool::DeleteInvalidToolIDs(CItemDocument* pDoc, bool bOnlySelected, bool bReport)
{
    if (IsRope())
        PostAssertion("ASSERT() failed.");
    if (!pDoc)
        pDoc = m_pDoc;
    // PostMsg returns true when its condition fails, so this leaves before pDoc is dereferenced.
    if (PostMsg(pDoc != nullptr, "pDoc is null.", "pDoc is null.", POSTMSG_BETA, "", true))
        return 0;
    CFrameOptions* pOptions = GetFrameOptions();
    const CScopedValue<int> soundsOff(pOptions ? &pOptions->m_bEnableSounds : nullptr, 0);

    int iRemoved = 0;
    for (int i = 0; i < MAX_ROPES_PER_TOOL;)
    {
        const int lID = m_alRopedTo[i];
        // A slot naming an item that is no rope (a damaged file) goes as if the item were missing.
        if (lID == 0 || HoldsItem(*pDoc, lID, bOnlySelected, true))
        {
            ++i;
            continue;
        }
        // The index stays where it is after a removal, so whatever slot i holds next is checked as
        // well.
        RemoveRopeSlots(m_alRopedTo, lID);
        // A knot that loses a rope goes back to the colour of its built-in picture. Without
        // bForce, the call does nothing if it already has that colour.
        if (m_bIsKnot)
            itemchanges::Quietly([&] { SetKnotColor(m_enumKnotImageColor, false); });
        if (bReport)
            PostMsg(false, "Deleted an invalid rope connection.", "Deleted an invalid rope connection.",
                    POSTMSG_RECORD_ONLY, "", false);
        ++iRemoved;
    }
    for (CLinkspot& ls : m_oLinkspots.m_aLinkspot)
        for (int k = 0; k < std::clamp(ls.m_iLinkCount, 0, MAX_LINKS_PER_LINKSPOT);)
        {
            const int lID = ls.m_aLink[k].m_iToolID;
            // Unlike a rope slot, a link may name an item of any kind. The order of the tests
            // matters: DeleteLink runs just for a nonzero ID that was not found. If it removes
            // nothing, k must still advance or the loop would never end.
            if (lID == 0 || HoldsItem(*pDoc, lID, bOnlySelected) || ls.DeleteLink(lID, false, false) == 0)
            {
                ++k;
                continue;
            }
            if (bReport)
                PostMsg(false, "Deleted an invalid gear connection.", "Deleted an invalid gear connection.",
                        POSTMSG_RECORD_ONLY, "", false);
            ++iRemoved;
        }
    if (bReport && iRemoved > 0)
    {
        const wxString sText = wxString::Format("Deleted a total of %d invalid item%s from this %s.", iRemoved,
                                                CHelpers::GetPluralS(iRemoved), GetName(false));
        PostMsg(false, sText, sText, POSTMSG_RECORD_ONLY, "", false);
    }
    return iRemoved;
}
