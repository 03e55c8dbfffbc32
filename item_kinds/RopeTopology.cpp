// Taking items off a rope: detaching an item, replacing end gear by a new rope tail, removing
// doubled places, and the repair of places whose items are gone.
#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/HoseDot.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "items/FrameRequests.h"
#include "items/ItemDocument.h"
#include "items/ItemView.h"
#include "items/RopeSlots.h"
#include "items/ScopedValue.h"
#include "platform/MessageFacade.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

void Record(const wxString& s, const CHere& here = CHere())
{
    PostMsg(false, s, s, POSTMSG_RECORD_ONLY, "", false, here);
}

// The workspace point under the view's client point (100, 100), where a missing end's new rope
// tail goes.
GPoint FallbackTailPosition()
{
    const CItemView* pView = GetActiveItemView();
    double z = pView ? pView->m_oScaling.m_dZoomScaling : 1.0;
    int x0 = pView ? pView->m_oScaling.m_iScrolledOffset_X : 0;
    int y0 = pView ? pView->m_oScaling.m_iScrolledOffset_Y : 0;
    if (z <= 0.0)
    {
        z = 1.0;
        x0 = y0 = 0;
    }
    const auto Axis = [z](int iOffset) {
        const double d = (static_cast<int>(iOffset * z) + 100) / z;
        return CToskerMath::Round(std::min<double>(d, WORKSPACE_SIZE), 1);
    };
    return GPoint(Axis(x0), Axis(y0));
}

}

void CRope::PlayDetachSound(const CTool* pTool) const
{
    // Coming apart sounds as attaching does: a place whose item is gone, or a rope tail, makes none
    // (a tail replaced by gear would cut off the gear's own sound).
    if (!pTool || pTool->IsRopeDot())
        return;
    if (CItemView* pView = GetActiveItemView())
        pView->PlayWave(m_enumConnectionSound, pTool->m_enumConnectionSound);
}

void CRope::RemovePlace(int iPlace)
{
    if (iPlace < 0 || iPlace >= m_iToolsOnRope)
        return;
    for (int k = iPlace; k < MAX_TOOLS_ON_ROPE - 1; ++k)
        m_aRopeConnection[k] = m_aRopeConnection[k + 1];
    --m_iToolsOnRope;
    m_aRopeConnection[m_iToolsOnRope].Reset();
    m_aRopeConnection[MAX_TOOLS_ON_ROPE - 1].Reset();
}

void CRope::ForgetRopeOnItem(CTool* pTool)
{
    RemoveRopeSlots(pTool->m_alRopedTo, m_lID);
    if (m_pDoc)
        for (int& lID : pTool->m_alRopedTo)
            if (lID != 0 && m_pDoc->GetIndexFromID(lID, false, false) < 0)
                lID = 0;
    PackRopeSlots(pTool->m_alRopedTo);
    if (pTool->m_bIsKnot)
        pTool->SetKnotColor(pTool->m_enumKnotImageColor, false);
}

CTool* CRope::GetToolOnSegmentEnd(int iPlace) const
{
    CTool* pTool = iPlace >= 0 && iPlace < m_iToolsOnRope ? m_aRopeConnection[iPlace].m_pTool : nullptr;
    PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true);
    return pTool;
}

int CRope::DetachToolFromRope(int lToolID, bool bSelectedOnly, bool bReport)
{
    if (PostMsg(m_pDoc != nullptr, "m_pDoc is null.", "m_pDoc is null.", POSTMSG_BETA, "", true))
        return 0;
    int iToolIndex = m_pDoc->GetIndexFromID(lToolID, false, false);
    CTool* pTool = nullptr;
    if (iToolIndex >= 0)
    {
        pTool = m_pDoc->GetTool(iToolIndex);
        if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
            return 0;
        if (bSelectedOnly && !pTool->m_bSelected)
        {
            pTool = nullptr;
            iToolIndex = -1;
        }
    }
    else if (bReport)
        Record(wxString::Format("Unable to locate lToolID %d, so iToolIndex is %d. Continuing with detachment.",
                                lToolID, -1));

    bool bFound = false;
    // Only the rope's places are walked: the empty slots after them hold ID 0 too.
    for (int i = 0; i < m_iToolsOnRope;)
    {
        if (m_aRopeConnection[i].m_lToolID != lToolID)
        {
            ++i;
            continue;
        }
        bFound = true;
        const bool bEnd = i == 0 || i == m_iToolsOnRope - 1;
        if (!bEnd || (pTool && pTool->IsRopeDot()))
        {
            RemovePlace(i);
            PlayDetachSound(pTool);
            continue;
        }
        if (bSelectedOnly && bReport)
            Record("Attempting to resolve an invalid reference.");
        if (!pTool && bReport)
            Record(wxString::Format("Knowingly calling DetachEndOnlyGearFromRope() with a tool index of %d.", -1));
        DetachEndOnlyGearFromRope(pTool ? iToolIndex : -1, i);
        PlayDetachSound(pTool);
        // Whether or not a tail took the place, it is not examined again.
        ++i;
    }

    if (bFound && pTool)
    {
        ForgetRopeOnItem(pTool);
        RemoveDuplicates();
    }
    return bFound ? 1 : 0;
}

void CRope::DetachEndOnlyGearFromRope(int iToolIndex, int iToolOnRopeIndex)
{
    if (PostMsg(m_pDoc != nullptr, "m_pDoc is null.", "m_pDoc is null.", POSTMSG_BETA, "", true))
        return;
    CItemDocument& doc = *m_pDoc;
    bool bSelected = true;
    GPoint ptPosition;

    if (iToolIndex >= 0)
    {
        CTool* pDetaching = doc.GetTool(iToolIndex);
        if (PostMsg(pDetaching != nullptr, "pToolDetaching is null.", "pToolDetaching is null.", POSTMSG_BETA, "",
                    true))
            return;
        const bool bPlaceOk = iToolOnRopeIndex == 0 || iToolOnRopeIndex == m_iToolsOnRope - 1;
        const bool bInRange = iToolOnRopeIndex >= 0 && iToolOnRopeIndex < m_iToolsOnRope;
        bool bFailed = false;
        bFailed |= PostMsg(
            (pDetaching->m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY) != 0,
            [&] { return wxString::Format("\"%s\" doesn't connect to the end of rope.", pDetaching->GetName(true)); },
            "", POSTMSG_BETA, "", false);
        bFailed |= PostMsg(
            bPlaceOk && bInRange,
            [&] {
                return wxString::Format("Invalid iToolOnRopeIndex (%d). It should be 0 or %d.", iToolOnRopeIndex,
                                        m_iToolsOnRope - 1);
            },
            "", POSTMSG_BETA, "", false);
        bFailed |= PostMsg(bInRange && m_aRopeConnection[iToolOnRopeIndex].m_lToolID == pDetaching->m_lID,
                           "Tool IDs do not match.", "", POSTMSG_BETA, "", false);
        bFailed |= PostMsg(!pDetaching->IsRopeDot(), "Tool IS a CRopeDot.", "", POSTMSG_BETA, "", false);
        if (bFailed)
        {
            PostMsg(false, "Aborting due to previous errors.", "Aborting due to previous errors.", POSTMSG_BETA, "",
                    false);
            return;
        }
        if (doc.IsFull())
        {
            KvMessageBox(wxString::Format("Too much gear is on the workspace. Unable to detach %s.\n\nTry first "
                                          "deleting a different piece of gear.",
                                          pDetaching->GetName(true)),
                         MB_OK);
            return;
        }
        bSelected = pDetaching->m_bSelected;
        ptPosition = pDetaching->m_ptPosition;
        ForgetRopeOnItem(pDetaching);
    }
    else
    {
        Record(
            wxString::Format("Invalid end-of-rope tool index (%d/%d). Attempting fix.", iToolIndex, iToolOnRopeIndex));
        if (doc.IsFull())
        {
            // One box: the report is recorded, the user told once.
            Record("The workspace is full. Unable to attempt a fix.");
            KvMessageBox("The workspace is full. Unable to attempt a fix.", MB_OK);
            return;
        }
        if (iToolOnRopeIndex < 0 || iToolOnRopeIndex >= m_iToolsOnRope)
            return;
        ptPosition = FallbackTailPosition();
    }

    // A hose ends in a hose connector; every other rope in a rope tail.
    std::unique_ptr<CRopeDot> pTail = IsHose() ? std::make_unique<CHoseDot>() : std::make_unique<CRopeDot>();
    pTail->m_pDoc = &doc;
    int iLargest = LOWEST_TOOL_ID;
    for (const CTool* p : doc.GetTools())
        iLargest = std::max(iLargest, p->m_lID);
    pTail->m_lID = iLargest + 1;
    pTail->m_ptPosition = ptPosition;
    pTail->AddRope(this, 0);
    if (pTail->m_bLocked != m_bLocked)
        pTail->CTool::SetLocked(m_bLocked);

    if (CItemView* pView = GetActiveItemView())
        if (pView->m_oMouseActivity.m_enumDraggingState == DRAGGING_GEAR)
            pView->m_oMouseActivity.Reset();

    CRopeDot* pNew = pTail.get();
    if (doc.AddTool(pTail, false) < 0)
        return;
    m_aRopeConnection[iToolOnRopeIndex].AddTool(pNew);
    if (iToolIndex < 0)
        Record("Replaced missing end-of-rope gear with a rope dot.");
    else
        doc.AutoSortTools(SortOptions{});
    pNew->SetSelected(bSelected);
}

bool CRope::SetLocked(bool bLock)
{
    bool bChanged = CTool::SetLocked(bLock);
    CTool* pLastTail = nullptr;
    bool bTailSelected = false;
    for (int i = 0; i < m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
    {
        const int iIndex = m_pDoc ? m_pDoc->GetIndexFromID(m_aRopeConnection[i].m_lToolID, false, false) : -1;
        CTool* pTool = iIndex >= 0 ? m_pDoc->GetTool(iIndex) : nullptr;
        if (!pTool || !pTool->IsRopeDot())
            continue;
        // The item's own lock: the tail's override would come back to the rope.
        bChanged |= pTool->CTool::SetLocked(bLock);
        pLastTail = pTool;
        bTailSelected |= pTool->m_bSelected;
    }
    if (bLock && (m_bSelected || bTailSelected))
        PostAssertion("ASSERT() failed.");
    if (m_bSelected && !bTailSelected && pLastTail)
        itemchanges::Quietly([&] { pLastTail->SetSelected(true); });
    return bChanged;
}

int CRope::RemoveDuplicates()
{
    int iCount = 0;
    for (int i = 1; i < m_iToolsOnRope;)
    {
        const int lID = m_aRopeConnection[i].m_lToolID;
        if (lID != m_aRopeConnection[i - 1].m_lToolID)
        {
            ++i;
            continue;
        }
        const int iIndex = m_pDoc ? m_pDoc->GetIndexFromID(lID, false, false) : -1;
        CTool* pTool = iIndex >= 0 ? m_pDoc->GetTool(iIndex) : nullptr;
        if (PostMsg(pTool != nullptr, "pTool is null", "pTool is null", POSTMSG_ERROR, "", true))
        {
            ++i;
            continue;
        }
        int* pSlot = std::find(std::begin(pTool->m_alRopedTo), std::end(pTool->m_alRopedTo), m_lID);
        const bool bListed = pSlot != std::end(pTool->m_alRopedTo);
        if (bListed)
        {
            ++iCount;
            // Only a rope whose two ends are the doubled entries runs from the item back to it;
            // a doubled end beside other places is one entry too many.
            const bool bBothEnds = i == 1 && m_iToolsOnRope == 2;
            if ((pTool->m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY) && bBothEnds)
            {
                // A notice, not a question: rope code runs inside painting and dragging.
                GetFrameRequests().SetStatusBarText(
                    wxString::Format("Both ends of the %s were connected only to the %s. The %s has been "
                                     "disconnected from the %s.",
                                     GetShortName(true), pTool->GetName(true), pTool->GetShortName(true),
                                     GetShortName(true)),
                    false, true, "", false);
                pTool->DetachAllRopes();
                CTool* pFirst = m_iToolsOnRope == 2 ? m_aRopeConnection[0].m_pTool : nullptr;
                CTool* pLast = m_iToolsOnRope == 2 ? m_aRopeConnection[1].m_pTool : nullptr;
                if (pFirst && pLast && pFirst != pLast &&
                    std::trunc(pFirst->m_ptPosition.m_dX) == std::trunc(pLast->m_ptPosition.m_dX) &&
                    std::trunc(pFirst->m_ptPosition.m_dY) == std::trunc(pLast->m_ptPosition.m_dY))
                {
                    pFirst->m_ptPosition.Offset(-20, -20);
                    pLast->m_ptPosition.Offset(20, 20);
                    if (m_pDoc)
                        m_pDoc->SetModifiedFlag(true);
                }
                return iCount;
            }
        }
        RemovePlace(i);
        // The item keeps a slot for each place it still has on the rope: a damaged item that
        // named the rope once for both entries keeps that one.
        const int nPlaces =
            static_cast<int>(std::count_if(m_aRopeConnection, m_aRopeConnection + m_iToolsOnRope,
                                           [&](const CRopeConnection& c) { return c.m_lToolID == lID; }));
        if (bListed && std::count(std::begin(pTool->m_alRopedTo), std::end(pTool->m_alRopedTo), m_lID) > nPlaces)
        {
            std::copy(pSlot + 1, std::end(pTool->m_alRopedTo), pSlot);
            pTool->m_alRopedTo[MAX_ROPES_PER_TOOL - 1] = 0;
        }
    }
    return iCount;
}

int CRope::DeleteInvalidToolIDs(CItemDocument* pDoc, bool bSelectedOnly, bool bReport)
{
    if (!pDoc)
        pDoc = m_pDoc;
    if (PostMsg(pDoc != nullptr, "pDoc is null.", "pDoc is null.", POSTMSG_BETA, "", true))
        return 0;
    // Detaching may link and unlink; that makes no sound.
    CFrameOptions* pOptions = GetFrameOptions();
    const CScopedValue<int> soundsOff(pOptions ? &pOptions->m_bEnableSounds : nullptr, 0);

    int iDetached = 0;
    bool bFullMet = false;
    for (int i = 0; i < m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE;)
    {
        CRopeConnection& c = m_aRopeConnection[i];
        if (c.m_lToolID == 0)
            PostAssertion("ASSERT() failed.");
        const auto it = std::find_if(pDoc->GetTools().begin(), pDoc->GetTools().end(), [&](const CTool* p) {
            return p->m_lID == c.m_lToolID && (!bSelectedOnly || p->m_bSelected);
        });
        if (it != pDoc->GetTools().end() && (bSelectedOnly || c.m_pTool))
        {
            c.m_pTool = *it;
            ++i;
            continue;
        }
        if (bReport)
            PostMsg(false,
                    wxString::Format("Rope connection %d of %d is invalid. Calling DetachToolFromRope().", i,
                                     m_iToolsOnRope),
                    "", POSTMSG_RECORD_ONLY, "", false);
        const int lID = c.m_lToolID;
        const int iBefore = m_iToolsOnRope;
        // An end whose item is gone needs a new tail; a full workspace has no room for one, and
        // the user hears that once, not for every such end.
        const bool bNeedsRoom = (i == 0 || i == m_iToolsOnRope - 1) && pDoc->IsFull();
        if (!(bNeedsRoom && bFullMet))
            DetachToolFromRope(lID, bSelectedOnly, bReport);
        bFullMet |= bNeedsRoom;
        ++iDetached;
        // A place that could not be changed (a full workspace, an end that no tail may take) is
        // passed over rather than tried for ever.
        if (m_iToolsOnRope == iBefore && m_aRopeConnection[i].m_lToolID == lID)
            ++i;
    }
    return iDetached;
}
