// Putting items on a rope and cleaning a rope: inserting an item, disconnecting everything but
// the tails, deleting tails and slack points, and finding an item's neighbour.
#include "foundation/FailureReport.h"
#include "item_kinds/Rope.h"
#include "items/ItemDocument.h"
#include "items/ItemView.h"
#include "items/ToolKinds.h"
#include "items/ToolMessages.h"
#include "platform/KeyQueue.h"
#include "platform/MessageFacade.h"

#include <algorithm>

namespace {

// A style outside the four cases posts an error and gives an empty page name, so the caller still
// gets a usable string.
const char* HelpPageForStyle(int iRopeStyle, const CHere& here = CHere())
{
    switch (iRopeStyle)
    {
    case ROPESTYLE_CHAIN: return "chain.php";
    case ROPESTYLE_ROUND: return "rope.php";
    case ROPESTYLE_WEBBING: return "webbing.php";
    case ROPESTYLE_HOSE: return "fire_hose.php";
    default:
        PostMsg(false, "Unhandled case (m_iRopeStyle)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true,
                here);
        return "";
    }
}

bool HasUsedLinkspots(const CTool& tool)
{
    for (const CLinkspot& ls : tool.m_oLinkspots.m_aLinkspot)
        if (ls.m_bDefined)
            return true;
    return false;
}

// Removes every link naming the item from the other items, and the item's own links.
void UnlinkFromEverything(CItemDocument& doc, CTool& tool)
{
    // After a removal k stays put, because the next link has moved into slot k. With links A, X,
    // X, B and X the item, the slots become A, X, B and then A, B, and the count falls from 4 to
    // 2.
    for (CTool* pOther : doc.GetTools())
        for (CLinkspot& ls : pOther->m_oLinkspots.m_aLinkspot)
            for (int k = 0; k < ls.m_iLinkCount && k < MAX_LINKS_PER_LINKSPOT;)
            {
                if (ls.m_aLink[k].m_iToolID != tool.m_lID)
                {
                    ++k;
                    continue;
                }
                std::copy(ls.m_aLink + k + 1, ls.m_aLink + MAX_LINKS_PER_LINKSPOT, ls.m_aLink + k);
                // The shift leaves a second copy of the last link behind, so the final slot is
                // cleared.
                ls.m_aLink[MAX_LINKS_PER_LINKSPOT - 1] = CLink();
                --ls.m_iLinkCount;
            }
    for (CLinkspot& ls : tool.m_oLinkspots.m_aLinkspot)
    {
        for (CLink& link : ls.m_aLink)
            link = CLink();
        ls.m_iLinkCount = 0;
    }
}

}

// Returns true only when the item stands on the rope. Every refusal comes before the rope's own
// places are touched, so a false result leaves them as they were. An iIndex of -1 means after the
// last item.
bool CRope::AddToolToRope(CTool* pTool, int iIndex, bool bReserveSlot, bool bShowMessage)
{
    if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
        return false;
    if (pTool->m_bIsPicture || pTool == this)
        return false;
    // A place outside the rope would leave a gap; it goes after the last item instead.
    if (iIndex < -1 || iIndex > m_iToolsOnRope)
        iIndex = -1;

    // Styles are bits and m_iRopesTo is the mask of those the item accepts; no common bit means no
    // direct attachment.
    if ((m_iRopeStyle & pTool->m_iRopesTo) == 0)
    {
        const wxString sPage = HelpPageForStyle(m_iRopeStyle);
        wxString sText = wxString::Format("%s cannot be attached directly to this %s.", GetShortName(true),
                                          pTool->GetShortName(false));
        wxString sList;
        const struct
        {
            int iStyle;
            const char* sText;
        } kTakes[] = {{ROPESTYLE_ROUND, "round rope"},
                      {ROPESTYLE_HOSE, "a hose"},
                      {ROPESTYLE_WEBBING, "webbing"},
                      {ROPESTYLE_CHAIN, "a chain"}};
        // The first match wins, so an item that takes both round rope and webbing is offered round
        // rope.
        for (const auto& t : kTakes)
            if (pTool->m_iRopesTo & t.iStyle)
            {
                sList = t.sText;
                break;
            }
        if (HasUsedLinkspots(*pTool))
        {
            if (!pTool->m_bIsKnot)
            {
                if (!sList.empty())
                    sList += ", ";
                sList += "a knot";
            }
            sList += ", or a carabiner";
        }
        if (!sList.empty())
            sText += wxString::Format(" Try connecting %s to this %s.", sList, pTool->GetShortName(false));
        if (CItemView* pView = GetActiveItemView())
            pView->PlayWave(SOUND_REFUSED, SOUND_NONE);
        ShowToolMessage(sText, MB_ICONINFORMATION, sPage);
        return false;
    }

    // One array place always stays unused, the same limit the rope's record holds to. With 40
    // places, a rope of 38 still takes a 39th item, but with bReserveSlot it refuses, which leaves
    // room for one more item later.
    const int iLimit = bReserveSlot ? MAX_TOOLS_ON_ROPE - 2 : MAX_TOOLS_ON_ROPE - 1;
    if (m_iToolsOnRope >= iLimit)
    {
        if (bShowMessage)
            KvMessageBox(wxString::Format("This %s is connected to the maximum number of items.", GetName(false)),
                         MB_OK);
        return false;
    }

    // Counts how often the item already stands before the new place, since one item can be on a
    // rope more than once. Inserting A at place 2 of A, B, A gives 1.
    int iEarlier = 0;
    if (iIndex >= 0)
        for (int i = 0; i < iIndex; ++i)
            if (m_aRopeConnection[i].m_lToolID == pTool->m_lID)
                ++iEarlier;
    // The item is asked before the rope changes anything, so its refusal needs no undoing here.
    if (!pTool->AddRope(this, iEarlier))
        return false;

    if (iIndex == -1)
        iIndex = m_iToolsOnRope;
    // Runs from the end down, since going up would copy one place over all later ones. Inserting
    // at 1 among three items moves place 2 to 3, then 1 to 2. The limit check above guarantees
    // that slot m_iToolsOnRope exists.
    for (int k = m_iToolsOnRope; k > iIndex; --k)
        m_aRopeConnection[k] = m_aRopeConnection[k - 1];
    m_aRopeConnection[iIndex].AddTool(pTool);
    if (!pTool->IsRopeDot())
        if (CItemView* pView = GetActiveItemView())
            pView->PlayWave(m_enumConnectionSound, pTool->m_enumConnectionSound);
    ++m_iToolsOnRope;
    if (pTool->m_bIsKnot)
        itemchanges::Quietly([&] { pTool->SetKnotColor(m_enumRopeColor, false); });
    // Forces worked out without this item no longer hold, so they are marked as not calculated.
    if (m_pDoc && CItemDocument::IsForceRelevantTool(pTool))
        m_pDoc->m_bForcesCalculated = false;
    return true;
}

// Takes gear off place by place until rope dots remain, then checks and rewrites the places. The
// result counts the gear places tried, including one that could not be changed. It is also 0 when
// a check fails midway, so 0 does not prove that the rope is unchanged.
int CRope::DisconnectAllToolsFromRope()
{
    if (m_iToolsOnRope == 0 || !m_pDoc)
        return 0;
    CItemDocument& doc = *m_pDoc;
    int iCount = 0;
    for (int i = 0; i < MAX_TOOLS_ON_ROPE && i < m_iToolsOnRope;)
    {
        // The ID is copied because detaching changes the place it is read from, and it is compared
        // again afterwards.
        const int lID = m_aRopeConnection[i].m_lToolID;
        const int iIndex = lID ? doc.GetIndexFromID(lID, false, false) : -1;
        if (lID == 0 || iIndex < 0)
        {
            if (lID != 0)
                PostMsg(false, "iToolIndex is < 0", "", POSTMSG_BETA, "", false);
            ++i;
            continue;
        }
        CTool* pTool = doc.GetTool(iIndex);
        if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
            return 0;
        if (pTool->IsRopeDot())
        {
            ++i;
            continue;
        }
        ++iCount;
        const bool bEnd = i == 0 || i == m_iToolsOnRope - 1;
        if (bEnd && !(pTool->m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY))
        {
            // Gear that may not stand at an end (a damaged rope) cannot leave a tail behind: its
            // place is taken off as it is, on both sides.
            RemovePlace(i);
            // The item lets go of the rope only when its last place is gone. On A, B, A, removing
            // the first A leaves the other, so A keeps its record of the rope until that one goes
            // too.
            if (std::none_of(m_aRopeConnection, m_aRopeConnection + m_iToolsOnRope,
                             [lID](const CRopeConnection& c) { return c.m_lToolID == lID; }))
                ForgetRopeOnItem(pTool);
            continue;
        }
        const int iBefore = m_iToolsOnRope;
        if (pTool->m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY)
            DetachEndOnlyGearFromRope(iIndex, i);
        else
            DetachToolFromRope(lID, false, true);
        // A place that nothing could change (gear at an end that no tail may take, a full
        // workspace) is passed over rather than tried for ever.
        if (m_iToolsOnRope == iBefore && m_aRopeConnection[i].m_lToolID == lID)
            ++i;
    }
    if (iCount == 0)
        return 0;

    int iPacked = 0;
    // Only rope dots may be left by now. The first place without an item, or with other gear, is
    // reported and ends the call.
    for (int i = 0; i < m_iToolsOnRope; ++i)
    {
        const int lID = m_aRopeConnection[i].m_lToolID;
        const int iAt = lID ? doc.GetIndexFromID(lID, false, false) : -1;
        CTool* pTool = iAt >= 0 ? doc.GetTool(iAt) : nullptr;
        if (!pTool || !pTool->IsRopeDot())
        {
            PostMsg(false, "Tool is not a rope dot", "", POSTMSG_BETA, "", false);
            return 0;
        }
        if (iPacked != i)
            m_aRopeConnection[i].Reset();
        m_aRopeConnection[iPacked++].AddTool(pTool);
    }
    for (int i = iPacked; i < MAX_TOOLS_ON_ROPE; ++i)
        m_aRopeConnection[i].Reset();
    m_iToolsOnRope = iPacked;
    return iCount;
}

// The shared loop behind both deletions below: fnDelete picks the items, and the result is the
// number deleted. i advances only past places that are kept, because a deletion brings the next
// place to i.
int CRope::DeletePlacesWhere(const char* sNullText, const std::function<bool(const CTool&, bool bEnd)>& fnDelete,
                             bool bUnlink, const CHere& here)
{
    if (!m_pDoc)
        return 0;
    CItemDocument& doc = *m_pDoc;
    // Automatic arranging is off while places disappear, and the earlier setting is put back at
    // the end.
    const bool bAuto = doc.SetAutoArrange(false);
    int iDeleted = 0;
    for (int i = 0; i < m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE;)
    {
        const int lID = m_aRopeConnection[i].m_lToolID;
        if (lID <= 0)
            PostAssertion("ASSERT() failed.");
        const int iIndex = doc.GetIndexFromID(lID, false, false);
        CTool* pTool = iIndex >= 0 ? doc.GetTool(iIndex) : nullptr;
        if (PostMsg(pTool != nullptr, sNullText, sNullText, POSTMSG_ERROR, "", true, here))
        {
            ++i;
            continue;
        }
        // Worked out afresh on each pass, as deletions move the end. Of three dots with the ends
        // kept, the middle one goes; the last then stands at place 1 of 2 and still counts as an
        // end.
        const bool bEnd = i == 0 || i == m_iToolsOnRope - 1;
        if (!fnDelete(*pTool, bEnd))
        {
            ++i;
            continue;
        }
        // Done before the deletion, so that no other item keeps a link naming an ID that is gone.
        if (bUnlink)
            UnlinkFromEverything(doc, *pTool);
        const int iBefore = m_iToolsOnRope;
        pTool->DetachAllRopes();
        // An item that still stands here would otherwise be met again once deleted.
        if (m_iToolsOnRope == iBefore && m_aRopeConnection[i].m_lToolID == lID)
            RemovePlace(i);
        // The ID is looked up again instead of reusing iIndex, so a change to the document's list
        // during detaching cannot make it hit another item.
        doc.DeleteTool(doc.GetIndexFromID(lID, false, false), true);
        ++iDeleted;
    }
    doc.SetAutoArrange(bAuto);
    return iDeleted;
}

// With bIncludeEnds false the dots at both ends, the rope's tails, stay.
int CRope::DeleteDotsOnRope(bool bIncludeEnds)
{
    return DeletePlacesWhere(
        "pRopedTool is null",
        [bIncludeEnds](const CTool& tool, bool bEnd) { return tool.IsRopeDot() && (bIncludeEnds || !bEnd); }, true);
}

// Takes slack points at the ends as well, and leaves links alone.
int CRope::DeleteSlackPointsOnRope()
{
    return DeletePlacesWhere(
        "pToolOnRope is null", [](const CTool& tool, bool) { return IsSlackPoint(tool); }, false);
}

// Answers for the first place holding the ID. On A, B, A, C the item after A is B, and before A
// there is none, which gives null. An ID not on the rope is reported and also gives null.
CTool* CRope::GetAdjacentTool(int lToolID, bool bBefore)
{
    int iFirst = -1;
    for (int i = 0; i < MAX_TOOLS_ON_ROPE && i < m_iToolsOnRope; ++i)
        if (m_aRopeConnection[i].m_lToolID == lToolID)
        {
            iFirst = i;
            break;
        }
    // The index is tested first, so place -1 is never read.
    if (PostMsg(iFirst >= 0 && m_aRopeConnection[iFirst].m_pTool, "pTool is null.", "pTool is null.", POSTMSG_BETA, "",
                true))
        return nullptr;
    const int iStep = bBefore ? -1 : 1;
    for (int i = iFirst + iStep; i >= 0 && i < m_iToolsOnRope; i += iStep)
    {
        // Empty places are stepped over, so the neighbour may stand several places away.
        if (m_aRopeConnection[i].m_lToolID == 0)
            continue;
        CTool* pTest = m_aRopeConnection[i].m_pTool;
        PostMsg(pTest != nullptr, "pToolTest is null.", "pToolTest is null.", POSTMSG_BETA, "", true);
        return pTest;
    }
    return nullptr;
}

// Returns the largest value that Float gave, or 0 if nothing floated.
int CRope::FloatTools(bool bSelectedOnly, bool* pbCanceled)
{
    if (PostMsg(pbCanceled != nullptr, "pbCanceled is null.", "pbCanceled is null.", POSTMSG_BETA, "", true))
        return 0;
    *pbCanceled = false;
    int iLargest = 0;
    for (int i = 0; i < m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE && !*pbCanceled; ++i)
    {
        const CRopeConnection& c = m_aRopeConnection[i];
        if (c.m_lToolID == 0)
            continue;
        // Any character typed since the last item but a space asks whether to stop here.
        if (KvGetCancelOnKeypress("Cancel floating gear on rope?"))
        {
            *pbCanceled = true;
            // Leaves the loop rather than the method: items floated before the cancel stay where
            // they are, and the connection points must still be recomputed for them.
            break;
        }
        CTool* pTool = c.m_pTool;
        if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
            return iLargest;
        if ((pTool->m_bSelected || !bSelectedOnly) && pTool->IsFloatable())
            iLargest = std::max(iLargest, pTool->Float());
    }
    CalculateConnectionPoints();
    return iLargest;
}
