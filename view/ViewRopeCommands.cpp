// The view's rope and float commands: disconnecting gear from ropes, from gear or from both,
// emptying a rope, floating gear to its balance points, reversing the rope routing, the
// wrap-3-pull-2 drawing and straightening a rope's bent sections.
#include "view/ToskerView.h"

#include "items/FrameRequests.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "items/ToolTypes.h"
#include "platform/MessageFacade.h"
#include "view/ViewFrameRequests.h"

#include <algorithm>
#include <chrono>

namespace {
const char* const kAssert = "ASSERT() failed.";

// Collects the selection into a list of its own, so that a command can change the document while
// it loops. The pointers still belong to the document.
std::vector<CTool*> SelectedItems(const CToskerDoc* pDoc)
{
    std::vector<CTool*> v;
    for (CTool* p : pDoc->GetTools())
        if (p->m_bSelected)
            v.push_back(p);
    return v;
}

// The IsRope() test must come before the cast, which checks nothing itself. Null goes in and comes
// out as null, so callers can pass a lookup's result straight in.
CRope* AsRope(CTool* p) { return p && p->IsRope() ? static_cast<CRope*>(p) : nullptr; }

// Hoses count as gear here: the disconnect commands treat them like an item without a rope, and
// act on the rope itself for the others.
bool IsNoRopeOrHose(const CTool* p)
{
    const CTool* pRope = p->GetRopeOrDotsRope();
    return !pRope || pRope->IsHose();
}

// Callers run this once, after their whole loop, so that a command over many items leaves a single
// undo step. The state is saved after the change, not before it.
void RedrawAndSave(CToskerView& view, CToskerDoc* pDoc, bool bClearForces, bool bRefreshPane)
{
    view.Invalidate();
    pDoc->SaveUndoInfo(bClearForces, true);
    if (bRefreshPane)
        GetFrameRequests().RefreshPropertiesPane();
}
}

// Rope dots are passed over, since they are part of a rope rather than gear attached to one.
bool CToskerView::SelectedToolsHaveRopes(bool bSkipHoses)
{
    if (!m_pDoc)
        return false;
    for (const CTool* p : SelectedItems(m_pDoc))
        if (!p->IsRopeDot() && p->GetRopeCount(bSkipHoses) > 0)
            return true;
    return false;
}

bool CToskerView::SelectedToolsHaveLinks()
{
    if (!m_pDoc)
        return false;
    for (const CTool* p : SelectedItems(m_pDoc))
        if (p->m_oLinkspots.GetLinkCount() > 0)
            return true;
    return false;
}

// Looks through the connections of each selected rope, or of the rope a selected dot belongs to. A
// rope that carries nothing but dots gives false.
bool CToskerView::SelectedRopesHaveGear()
{
    if (!m_pDoc)
        return false;
    for (const CTool* p : SelectedItems(m_pDoc))
    {
        const CRope* pRope = AsRope(p->GetRopeOrDotsRope());
        if (!pRope || pRope->IsHose())
            continue;
        // The second bound keeps the index inside the fixed connection array, whatever the count
        // says.
        for (int i = 0; i < pRope->m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
        {
            const CTool* pOn = pRope->m_aRopeConnection[i].m_pTool;
            if (pOn && !pOn->IsRopeDot())
                return true;
        }
    }
    return false;
}

// Detaches the selected gear and hoses from their ropes and tells whether anything changed. It
// uses m_pDoc unchecked, so callers test it first. Saving and redrawing are left to them too,
// which lets one command combine this with DisconnectFromGear.
bool CToskerView::DisconnectFromRopes()
{
    bool bAny = false;
    for (CTool* p : SelectedItems(m_pDoc))
    {
        if (!IsNoRopeOrHose(p) || p->GetRopeCount(false) <= 0)
            continue;
        const int nRopes = p->GetRopeCount(false);
        // Gear that takes only rope ends needs a free place in the document for each of its ropes
        // before it is detached. With 2 ropes it is refused once the document holds more than
        // MAX_TOOL - 2 items. The limit is written as a subtraction from MAX_TOOL, and the count
        // is read afresh for each item.
        if ((p->m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY) && m_pDoc->GetToolCount() > MAX_TOOL - nRopes)
        {
            const wxString sName = p->GetName(true);
            KvMessageBox(wxString::Format("Too much gear is on the workspace to disconnect the %s.\n\nYou might try "
                                          "deleting a few other pieces of gear and then try disconnecting this %s.",
                                          sName, sName),
                         MB_OK);
            // Only this item is given up; the rest of the selection is still tried.
            continue;
        }
        if (p->DetachAllRopes())
            bAny = true;
    }
    return bAny;
}

void CToskerView::OnEditDisconnectFromRope()
{
    if (m_pDoc && DisconnectFromRopes())
        RedrawAndSave(*this, m_pDoc, true, true);
}

// Empties each selected rope. A selected piece of gear stands for the first rope it is on, so its
// further ropes are left alone; gear without ropes is passed over.
void CToskerView::OnEditDisconnectAllFromRope()
{
    if (!m_pDoc)
        return;
    bool bAny = false;
    for (CTool* p : SelectedItems(m_pDoc))
    {
        CRope* pRope = AsRope(p);
        if (!pRope)
        {
            if (p->GetRopeCount(false) <= 0)
                continue;
            pRope = p->GetRope(0);
            if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
                return;
        }
        if (pRope->DisconnectAllToolsFromRope() > 0)
            bAny = true;
    }
    if (bAny)
        RedrawAndSave(*this, m_pDoc, true, true);
}

// Unlinks selected gear and hoses from the gear they are linked to; for a selected rope or rope
// dot, the whole rope is emptied instead. As in DisconnectFromRopes, the caller checks m_pDoc
// beforehand and saves afterwards.
bool CToskerView::DisconnectFromGear()
{
    bool bAny = false;
    // One mark for each item in the document, shared by all the Unlink calls of this command.
    CTool::ToolMarks marks(static_cast<std::size_t>(m_pDoc->GetToolCount()), 0);
    const bool bOne = m_pDoc->GetSelectedCount(true, false) == 1;
    for (CTool* p : SelectedItems(m_pDoc))
    {
        if (IsNoRopeOrHose(p))
        {
            // A single item moves aside so that it shows as separated.
            if (p->Unlink(0, {.bOffset = bOne}, &marks))
                bAny = true;
            continue;
        }
        CRope* pRope = AsRope(p->GetRopeOrDotsRope());
        if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
            return bAny;
        if (pRope->DisconnectAllToolsFromRope() > 0)
            bAny = true;
    }
    return bAny;
}

void CToskerView::OnEditDisconnectFromGear()
{
    if (m_pDoc && DisconnectFromGear())
        RedrawAndSave(*this, m_pDoc, true, true);
}

void CToskerView::OnEditDisconnectFromAll()
{
    if (!m_pDoc)
        return;
    // Both calls are made before the test. Written inside the condition, a true result from the
    // first would keep the second from running.
    const bool bGear = DisconnectFromGear();
    const bool bRopes = DisconnectFromRopes();
    if (bGear || bRopes)
        RedrawAndSave(*this, m_pDoc, true, true);
}

// Goes over the document's ropes again and again, because floating gear on one rope can unsettle
// another. It stops when a whole pass moves nothing by more than 5, when the time limit is reached
// or when the user cancels. If the largest moves of successive passes are 40, 12 and 4, the third
// pass is the last.
void CToskerView::FloatGearOnAllRopes(bool bSelectedOnly)
{
    if (!m_pDoc)
        return;
    BeginWaitCursor();
    GetFrameRequests().SetStatusBarText("Floating gear (press any key to cancel)", false, false, "", false);
    // The note stays while the gear floats, whatever floating says meanwhile.
    GetViewFrameRequests().SetStatusTextLocked(true);
    // A 64-bit steady clock: the limit holds however long the system has been running and
    // whatever the wall clock does meanwhile.
    const auto start = std::chrono::steady_clock::now();
    const auto elapsedMs = [start] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    };
    bool bCanceled = false;
    // Starts at the maximum so that the test for small moves cannot end the loop before its first
    // pass.
    int iLargest = std::numeric_limits<int>::max();
    while (elapsedMs() < m_llFloatTimeLimitMs && iLargest > 5 && !bCanceled)
    {
        // Reset for each pass. If no rope qualifies it stays 0 and the loop ends, rather than
        // spinning until the time limit.
        iLargest = 0;
        for (int i = 0; i < m_pDoc->GetToolCount() && !bCanceled; ++i)
        {
            CRope* pRope = AsRope(m_pDoc->GetTools()[i]);
            if (!pRope || !CanRopeFloatTools(bSelectedOnly, pRope))
                continue;
            const int iMoved = pRope->FloatTools(bSelectedOnly, &bCanceled);
            iLargest = std::max(iLargest, iMoved);
            // Moves of 5 or less are not worth a repaint here; the Invalidate after the loop shows
            // them.
            if (iMoved > 5)
            {
                Invalidate();
                m_pDoc->SetModifiedFlag(true);
                // Paints at once, since this loop holds up the normal handling of paint events and
                // the progress would otherwise stay hidden.
                UpdateWindowNow();
            }
        }
    }
    EndWaitCursor();
    // The lock has to come off before the note is cleared, or the clearing could be held back with
    // the other messages.
    GetViewFrameRequests().SetStatusTextLocked(false);
    GetFrameRequests().ClearStatusBarText(false);
    Invalidate();
    m_pDoc->SaveUndoInfo(false, true);
}

// Decides whether a rope may float its gear, following it through bends into the joined ropes. An
// empty rope, two fixed items or a chain ending on anything but a bend between two ropes gives
// true. A loop that comes back to the first rope with fewer than two fixed items gives false, as
// nothing holds it in place.
bool CToskerView::CanRopeFloatTools(bool bSelectedOnly, CRope* pRope)
{
    if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return false;
    const CRope* pFirst = pRope;
    int nFixed = 0;
    bool bForward = true;
    // Ropes joined through bends are followed until two fixed items are met, the chain ends on
    // gear, or it closes a loop. The walk is bounded by the number of ropes.
    for (int iRopes = 0; iRopes <= m_pDoc->GetToolCount(); ++iRopes)
    {
        const int n = std::min(pRope->m_iToolsOnRope, static_cast<int>(MAX_TOOLS_ON_ROPE));
        if (n <= 0)
            return true;
        CTool* pLast = nullptr;
        for (int k = 0; k < n; ++k)
        {
            // Walks from the end where the chain came in. For a rope of 3 items entered at its far
            // end, the places read are 2, 1, 0. Empty places are skipped, so pLast is the last
            // item really found.
            CTool* p = pRope->m_aRopeConnection[bForward ? k : n - 1 - k].m_pTool;
            if (!p)
                continue;
            pLast = p;
            // With bSelectedOnly an unselected item counts as fixed, even if it could float.
            if ((bSelectedOnly && !p->m_bSelected) || !p->IsFloatable())
                if (++nFixed >= 2)
                    return true;
        }
        if (!pLast || !pLast->IsBend() || pLast->GetRopeCount(true) != 2)
            return true;
        CRope* pA = pLast->GetRope(0);
        CRope* pB = pLast->GetRope(1);
        // A bend whose two ropes are one and the same closes a loop on the spot.
        if (!pA || !pB || pA == pB)
            return false;
        CRope* pNext = pA == pRope ? pB : pA;
        if (pNext == pFirst)
            return false;
        // Finds where the bend sits on the next rope. Place 0 means reading forward; any other
        // place means reading from the far end back.
        int iPlace = -1;
        for (int k = 0; k < pNext->m_iToolsOnRope && k < MAX_TOOLS_ON_ROPE; ++k)
            if (pNext->m_aRopeConnection[k].m_pTool == pLast)
            {
                iPlace = k;
                break;
            }
        bForward = iPlace == 0;
        // The bend is met again at the start of the next walk, and the count carries on.
        pRope = pNext;
    }
    // Reached only when the bound on the walk runs out, as for a loop that does not lead back to
    // pFirst.
    return false;
}

// Flips each selected item by its own state, so a mixed selection stays mixed. Items that cannot
// be reversed are left out, and without a change no undo step is made.
void CToskerView::OnEditReverseRopeRouting()
{
    if (!m_pDoc)
        return;
    bool bAny = false;
    for (CTool* p : SelectedItems(m_pDoc))
        if (p->CanReverseRopeRouting())
        {
            p->SetReverseRopeRouting(!p->m_bReverseRopeRouting);
            bAny = true;
        }
    if (bAny)
        RedrawAndSave(*this, m_pDoc, false, false);
}

void CToskerView::OnEditWrap3Pull2()
{
    if (!m_pDoc || !m_pDoc->m_pToolRecentlySelected)
        return;
    CTool* p = m_pDoc->m_pToolRecentlySelected;
    if (!p->m_bCanWrap3Pull2)
        PostAssertion(kAssert);
    p->m_bWrap3Pull2 = !p->m_bWrap3Pull2;
    RedrawAndSave(*this, m_pDoc, false, false);
}

// Works on the rope of the item selected last, not on the whole selection; a rope dot leads to its
// rope.
void CToskerView::OnEditStraightenallsections()
{
    if (!m_pDoc || !m_pDoc->m_pToolRecentlySelected)
        return;
    CRope* pRope = AsRope(m_pDoc->m_pToolRecentlySelected->GetRopeOrDotsRope());
    if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return;
    for (int i = 0; i < pRope->m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
    {
        CRopeConnection& c = pRope->m_aRopeConnection[i];
        // Each connection has a section going in and one going out. Making the end equal to the
        // start takes the bend out of both.
        c.m_gsIn.m_gEnd = c.m_gsIn.m_gStart;
        c.m_gsOut.m_gEnd = c.m_gsOut.m_gStart;
    }
    RedrawAndSave(*this, m_pDoc, false, false);
}

// Straightens just the segment recorded as selected on the rope; a negative index means that none
// is.
void CToskerView::OnEditStraightenthissection()
{
    if (!m_pDoc || !m_pDoc->m_pToolRecentlySelected)
        return;
    CRope* pRope = AsRope(m_pDoc->m_pToolRecentlySelected->GetRopeOrDotsRope());
    if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return;
    if (pRope->m_iSelectedSegment < 0)
        PostAssertion(kAssert);
    else
        pRope->StraightenSegment(pRope->m_iSelectedSegment);
    RedrawAndSave(*this, m_pDoc, false, false);
}
