// The item list: adding, deleting, reordering, walking and counting.
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "item_kinds/Rope.h"
#include "items/ItemView.h"
#include "items/MouseActivity.h"
#include "items/Tool.h"

#include <algorithm>
#include <utility>

namespace {

bool IsValidIndex(const CToskerDoc& doc, int iIndex) { return iIndex >= 0 && iIndex < doc.GetToolCount(); }

// The first list place whose item fails the test, or 0 when every item passes.
template <class Test>
int FirstIndexNot(const std::vector<CTool*>& v, Test test)
{
    const auto it = std::find_if_not(v.begin(), v.end(), test);
    return it == v.end() ? 0 : static_cast<int>(it - v.begin());
}
}

// The position is a member shared with GetNextTool, so only one such walk can run at a time, and a
// nested one would move the outer walk's place.
CTool* CToskerDoc::GetFirstTool()
{
    if (vTools.empty())
    {
        PostAssertion("ASSERT() failed.");
        return nullptr;
    }
    m_iCurrentToolIndex = 0;
    return vTools[0];
}

// Checks the item, settles its ID, appends it and, with bPlace, moves it to its band in the
// drawing order. The answer is its final index. On -1 from one of the opening checks the list is
// unchanged and the item has not been deleted, so it is still the caller's.
int CToskerDoc::AddTool(CTool* pTool, bool bPlace, const CHere& here)
{
    // An unexpected dragging state is only recorded; the item is added all the same.
    if (const CItemView* pView = GetActiveItemView())
    {
        const int iState = pView->m_oMouseActivity.m_enumDraggingState;
        if (iState != DRAGGING_NONE && iState != DRAGGING_NEW_TOOL)
        {
            wxString s = wxString::Format("Adding tool while in an unexpected dragging state (%d). Called by %s.",
                                          iState, here.Function());
            if (m_pToolRecentlySelected)
                s += wxString::Format(" The last tool selected was \"%s\".", m_pToolRecentlySelected->GetName(false));
            PostMsg(false, s, s, POSTMSG_RECORD_ONLY, "", false);
        }
    }
    if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
        return -1;
    if (PostMsg(!IsFull(), "vTools is full", "vTools is full", POSTMSG_BETA, "", false))
        return -1;
    if (PostMsg(std::find(vTools.begin(), vTools.end(), pTool) == vTools.end(), "pTool is already in vTools.",
                "pTool is already in vTools.", POSTMSG_BETA, "", true))
        return -1;

    // An item made while another document was active can carry an ID this one already uses;
    // nothing refers to a new item yet, so it takes a free one rather than shadow the other.
    const bool bIDInUse = std::any_of(vTools.begin(), vTools.end(),
                                      [pTool](const CTool* p) { return p->m_lID == pTool->m_lID; });
    // The search above ran before the item was appended, so it cannot match itself. With 1000 and
    // 1004 in the list, a newcomer that also carries 1004 becomes 1005.
    if (bIDInUse || pTool->m_lID < 1 || pTool->m_lID > MAX_TOOL_ID)
    {
        int iLargest = LOWEST_TOOL_ID;
        for (const CTool* p : vTools)
            iLargest = std::max(iLargest, p->m_lID);
        const wxString s = wxString::Format("Gave the added tool ID %d in place of %d.", iLargest + 1, pTool->m_lID);
        PostMsg(false, s, s, POSTMSG_RECORD_ONLY, "", false);
        pTool->m_lID = iLargest + 1;
    }

    vTools.push_back(pTool);
    // Stepped here, in DeleteTool and in DeleteAllTools but not in MoveTool or SwapTools, so it
    // follows which items are held and not their order.
    ++m_uItemTurnover;
    const int iNewIndex = GetToolCount() - 1;
    if (!bPlace)
        return iNewIndex;

    // Pictures go behind ropes, and ropes behind the other gear. In picture, rope, gear, a new
    // picture moves from index 3 to 1, and a new rope from 3 to 2, just in front of the existing
    // rope. Other items stay at the front, where they were appended.
    if (pTool->m_bIsPicture)
        MoveTool(iNewIndex, FirstIndexNot(vTools, [](const CTool* p) { return p->m_bIsPicture; }));
    else if (pTool->IsRope())
        MoveTool(iNewIndex, FirstIndexNot(vTools, [](const CTool* p) { return p->m_bIsPicture || p->IsRope(); }));

    // Looked up by pointer, because the move may have taken the item away from iNewIndex.
    const auto it = std::find(vTools.begin(), vTools.end(), pTool);
    // Cannot fail: the item was appended above and moves keep every entry.
    if (PostMsg(it != vTools.end(), "iNewIndex is less than 0.", "iNewIndex is less than 0.", POSTMSG_BETA, "", true))
        return -1;
    return static_cast<int>(it - vTools.begin());
}

void CToskerDoc::DeleteTool(int iIndex, bool bRefreshSelectionPane)
{
    CTool* pTool = GetTool(iIndex);
    if (!pTool)
        return;
    // Has to come before the delete, since the test reads the item. Removing an item that plays no
    // part in the forces leaves the calculated values standing.
    if (m_bForcesCalculated && IsForceRelevantTool(pTool))
        m_bForcesCalculated = false;
    if (m_pToolRecentlySelected == pTool)
        m_pToolRecentlySelected = nullptr;
    // Out of the list first, so that nothing the item's destructor reaches can find it.
    vTools.erase(vTools.begin() + iIndex);
    ++m_uItemTurnover;
    delete pTool;
    RefreshPanes(bRefreshSelectionPane);
}

void CToskerDoc::DeleteAllTools()
{
    if (vTools.empty())
        return;
    // Swapping first means the document's list is already empty while the destructors run, as in
    // DeleteTool. The swap also takes the old storage away, so room for MAX_TOOL items is reserved
    // anew.
    std::vector<CTool*> vOld;
    vOld.swap(vTools);
    ++m_uItemTurnover;
    vTools.reserve(MAX_TOOL);
    m_pToolRecentlySelected = nullptr;
    for (CTool* pTool : vOld)
        delete pTool;
    RefreshPanes(true);
}

void CToskerDoc::SwapTools(int iIndex1, int iIndex2)
{
    if (PostMsg(
            IsValidIndex(*this, iIndex1) && IsValidIndex(*this, iIndex2),
            [&] { return wxString::Format("Invalid index (%d, %d)", iIndex1, iIndex2); }, "Invalid index.",
            POSTMSG_BETA, "", false))
        return;
    // The exchange is done before the view is looked up, so it stands even when the missing view
    // is reported.
    std::swap(vTools[iIndex1], vTools[iIndex2]);
    CItemView* pView = GetActiveItemView();
    if (PostMsg(pView != nullptr, "pView is null.", "pView is null.", POSTMSG_BETA, "", false))
        return;
    // The view stores a list index, not a pointer, so it has to follow the swap. The else matters:
    // after 2 has become 5, a separate second test would turn it back into 2.
    if (pView->m_iCopyrightTextTool == iIndex1)
        pView->m_iCopyrightTextTool = iIndex2;
    else if (pView->m_iCopyrightTextTool == iIndex2)
        pView->m_iCopyrightTextTool = iIndex1;
}

void CToskerDoc::MoveTool(int iFrom, int iTo)
{
    if (iFrom == iTo)
        return;
    if (PostMsg(
            IsValidIndex(*this, iFrom) && IsValidIndex(*this, iTo),
            [&] { return wxString::Format("Invalid index (%d, %d)", iFrom, iTo); }, "Invalid index.", POSTMSG_BETA, "",
            false))
        return;
    // The items between the two places shift by one and keep their order. In A B C D, moving 0 to
    // 2 gives B C A D, and moving 2 to 0 gives C A B D.
    const auto first = vTools.begin();
    if (iFrom < iTo)
        std::rotate(first + iFrom, first + iFrom + 1, first + iTo + 1);
    else
        std::rotate(first + iTo, first + iFrom, first + iFrom + 1);
}

int CToskerDoc::CountTools(bool bIncludeRopeDots, bool bOnlyForceItems) const
{
    if (bIncludeRopeDots && !bOnlyForceItems)
        return GetToolCount();
    return static_cast<int>(std::count_if(vTools.begin(), vTools.end(), [&](const CTool* p) {
        return (bIncludeRopeDots || !p->IsRopeDot()) && (!bOnlyForceItems || IsForceRelevantTool(p));
    }));
}

int CToskerDoc::CountRopes(bool bSkipHoses, bool bOnlyBenderRopes) const
{
    // With both flags set, hoses are dropped by the first test, so only unlocked round ropes
    // remain.
    return static_cast<int>(std::count_if(vTools.begin(), vTools.end(), [&](const CTool* p) {
        if (!p->IsRope() || (bSkipHoses && p->IsHose()))
            return false;
        if (!bOnlyBenderRopes)
            return true;
        const auto* pRope = dynamic_cast<const CRope*>(p);
        return pRope && !pRope->m_bLocked &&
               (pRope->m_iRopeStyle == ROPESTYLE_ROUND || pRope->m_iRopeStyle == ROPESTYLE_HOSE);
    }));
}

namespace {
// Shared by GetPullerCount and GetFirstPuller, so that the count and the search agree on which
// pullers matter: connected ones that are not merely holding.
bool IsActivePuller(const CTool* p)
{
    return p->m_bIsPuller && !p->IsUnconnected() && p->m_iPullerMovement != PULLER_HOLDING;
}
}

int CToskerDoc::GetPullerCount() const
{
    return static_cast<int>(std::count_if(vTools.begin(), vTools.end(), IsActivePuller));
}

CTool* CToskerDoc::GetFirstPuller() const
{
    if (PostMsg(GetPullerCount() == 1, "There is not 1 puller", "There is not 1 puller", POSTMSG_BETA, "", false))
        return nullptr;
    const auto it = std::find_if(vTools.begin(), vTools.end(), IsActivePuller);
    return it == vTools.end() ? nullptr : *it;
}

int CToskerDoc::GetNextUnlockedIndex(int iIndex, bool bForward) const
{
    const int n = GetToolCount();
    // Settles the empty and the fully locked list at once, so the loop below runs only when some
    // item is unlocked.
    if (n == 0 || std::all_of(vTools.begin(), vTools.end(), [](const CTool* p) { return p->m_bLocked; }))
        return -1;
    // From -1 the first step lands on the first item forward, on the last backward.
    int i = iIndex < 0 || iIndex >= n ? (bForward ? -1 : n) : iIndex;
    // At most n steps, wrapping at either end. Of four items with 3 and 0 locked, going forward
    // from 2 tries 3, 0 and then answers 1. Coming back to iIndex means no other item is unlocked,
    // hence -1; a start outside the list never meets that test, so all n places can be tried.
    for (int iSteps = 0; iSteps < n; ++iSteps)
    {
        i = bForward ? (i + 1 >= n ? 0 : i + 1) : (i - 1 < 0 ? n - 1 : i - 1);
        if (i == iIndex)
            return -1;
        if (!vTools[i]->m_bLocked)
            return i;
    }
    return -1;
}
