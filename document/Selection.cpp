// The selection as a whole: walking, counting, selecting everything, locking, and growing the
// selection along ropes and links.
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "item_kinds/Rope.h"
#include "items/FrameRequests.h"
#include "items/ItemChanges.h"
#include "items/Tool.h"

#include <optional>
#include <vector>

namespace {
// The rope's item at a place, found again by ID so that a stale pointer is never followed.
CTool* ToolAtPlace(const CToskerDoc& doc, const CRope* pRope, int iPlace)
{
    if (iPlace < 0 || iPlace >= pRope->m_iToolsOnRope || iPlace >= MAX_TOOLS_ON_ROPE)
        return nullptr;
    const int i = doc.GetIndexFromID(pRope->m_aRopeConnection[iPlace].m_lToolID, false, false);
    return i >= 0 ? doc.GetTool(i) : nullptr;
}

bool SelectIfNot(CTool* pTool)
{
    return pTool && !pTool->m_bSelected && pTool->SetSelected(true) && pTool->m_bSelected;
}
}

CTool* CToskerDoc::GetFirstSelectedTool(bool bRopeDotGivesRope, bool bSkipRopes)
{
    m_iCurrentSelectedIndex = -1;
    return GetNextSelectedTool(bRopeDotGivesRope, bSkipRopes);
}

CTool* CToskerDoc::GetNextSelectedTool(bool bRopeDotGivesRope, bool bSkipRopes)
{
    const int i = GetNextSelectedIndex(bRopeDotGivesRope, bSkipRopes);
    return i >= 0 && i < GetToolCount() ? vTools[i] : nullptr;
}

int CToskerDoc::GetSelectedCount(SelectedCountOptions options) const
{
    if (!options.bForceRelevantOnly)
        return GetSelectedCount(options.bStopAtTwo, options.bSkipRopes);
    int n = 0;
    for (const CTool* pTool : vTools)
    {
        if (!pTool->m_bSelected || pTool->IsRope() || !IsForceRelevantTool(pTool))
            continue;
        if (++n >= 2 && options.bStopAtTwo)
            break;
    }
    return n;
}

bool CToskerDoc::IsOneSelected() const { return GetSelectedCount(true, false) == 1; }

bool CToskerDoc::IsMultipleSelected(bool bSkipRopes) const { return GetSelectedCount(true, bSkipRopes) > 1; }

bool CToskerDoc::SelectAllTools(bool bSelect, bool bRefresh)
{
    bool bChanged = false;
    CTool* pRecent = m_pToolRecentlySelected;
    // Each pane is refreshed once, after the whole selection changed; or, asked for no refresh,
    // not at all.
    CItemChangeBatch batch;
    std::optional<CQuietItemChanges> quiet;
    if (!bRefresh)
        quiet.emplace();
    for (CTool* pTool : vTools)
    {
        if (pTool->m_bSelected == bSelect)
            continue;
        if (pTool->SetSelected(bSelect))
            bChanged = true;
        if (bSelect && pTool->m_bSelected)
            pRecent = pTool;
    }
    m_pToolRecentlySelected = pRecent;
    // After selecting several items there is no one item the user picked last.
    if (!bSelect || GetToolCount() > 1)
        m_pToolRecentlySelected = nullptr;
    if (bRefresh && bChanged)
    {
        CItemChangeBatch::RefreshPropertiesPane();
        CItemChangeBatch::UpdateSelectionPane();
    }
    return bChanged;
}

void CToskerDoc::LockSelectedTools()
{
    // Locking deselects, which may move the cursor, so every round starts the walk again. The
    // panes are refreshed once, after every item is locked.
    CItemChangeBatch batch;
    for (int iGuard = 0; iGuard <= GetToolCount(); ++iGuard)
    {
        CTool* pTool = GetFirstSelectedTool(false, false);
        if (!pTool)
            break;
        pTool->SetLocked(true);
        if (pTool->m_bSelected)
        {
            PostAssertion("ASSERT() failed.");
            pTool->SetSelected(false);
            pTool->m_bSelected = false;
            pTool->MarkChanged();
        }
    }
    CItemChangeBatch::RefreshPropertiesPane();
}

void CToskerDoc::SelectWholeRopes()
{
    // The order command that widens the selection shows it in the Selection pane when it ends.
    const CQuietItemChanges quiet;
    for (int i = 0; i < GetToolCount(); ++i)
    {
        CTool* pTool = vTools[i];
        if (!pTool->m_bSelected)
            continue;
        auto* pRope = dynamic_cast<CRope*>(pTool->GetRopeOrDotsRope());
        if (!pRope)
            continue;
        SelectIfNot(pRope);
        for (int iPlace : {0, pRope->m_iToolsOnRope - 1})
        {
            CTool* pEnd = ToolAtPlace(*this, pRope, iPlace);
            if (pEnd && pEnd->IsRopeDot())
                SelectIfNot(pEnd);
        }
    }
}

void CToskerDoc::SelectLinkedGear()
{
    // Each round selects at least one more item or ends, so the list's size bounds the rounds.
    for (int iRound = 0; iRound <= GetToolCount(); ++iRound)
    {
        bool bSelectedMore = false;
        for (CTool* pTool = GetFirstSelectedTool(false, false); pTool && !bSelectedMore;
             pTool = GetNextSelectedTool(false, false))
            for (const CLinkspot& ls : pTool->m_oLinkspots.m_aLinkspot)
            {
                for (int k = 0; k < ls.m_iLinkCount && k < MAX_LINKS_PER_LINKSPOT && !bSelectedMore; ++k)
                {
                    const int iLinked = GetIndexFromID(ls.m_aLink[k].m_iToolID, false, false);
                    CTool* pLinked = iLinked >= 0 ? vTools[iLinked] : nullptr;
                    if (pLinked && !pLinked->m_bLocked && SelectIfNot(pLinked))
                        bSelectedMore = true;
                }
                if (bSelectedMore)
                    break;
            }
        if (!bSelectedMore)
            return;
    }
}

bool CToskerDoc::CompleteRopeSelection(bool bSelectAllEnds)
{
    bool bSelected = false;
    for (int i = 0; i < GetToolCount(); ++i)
    {
        auto* pRope = dynamic_cast<CRope*>(vTools[i]);
        if (!pRope || !pRope->IsRope())
            continue;
        if (pRope->m_iToolsOnRope <= 0)
            return bSelected;
        CTool* pFirst = ToolAtPlace(*this, pRope, 0);
        CTool* pLast = ToolAtPlace(*this, pRope, pRope->m_iToolsOnRope - 1);
        if (!pFirst || !pLast)
        {
            PostAssertion("ASSERT() failed.");
            continue;
        }
        if (pRope->m_bSelected)
            for (CTool* pEnd : {pFirst, pLast})
                if (pEnd->IsRopeDot())
                    bSelected |= SelectIfNot(pEnd);
        if (bSelectAllEnds && pFirst->m_bSelected && pLast->m_bSelected)
            bSelected |= SelectIfNot(pRope);
        const bool bFirstOnly = pFirst->m_bSelected && !pLast->m_bSelected;
        const bool bLastOnly = pLast->m_bSelected && !pFirst->m_bSelected;
        if ((bFirstOnly && pFirst->IsRopeDot()) || (bLastOnly && pLast->IsRopeDot()))
            bSelected |= SelectIfNot(pRope);
        if (bSelectAllEnds && pRope->m_bSelected)
            for (CTool* pEnd : {pFirst, pLast})
                bSelected |= SelectIfNot(pEnd);
    }
    return bSelected;
}
