// The document's item list as items see it: look-ups by place and ID, and lending items.
#include "items/ItemDocument.h"

#include "items/Linkspot.h"
#include "items/Tool.h"

#include <algorithm>

namespace {
void ReportNotFound(const CHere& here = CHere())
{
    PostMsg(false, "", "error locating item on the workspace", POSTMSG_ERROR, "1205", true, here);
}
}

CTool* CItemDocument::ReportInvalidIndex(int iIndex) const
{
    const wxString s = wxString::Format("Invalid iIndex (%d)", iIndex);
    PostMsg(false, s, s, POSTMSG_BETA, "", false);
    return nullptr;
}

CItemDocument::CIdIndexScope::CIdIndexScope(const CItemDocument& doc) : m_doc(doc)
{
    // With an index already in force this scope leaves m_bInstalled false, so its destructor does
    // not clear an index it did not build.
    if (doc.m_bIdIndexInForce)
        return;
    m_bInstalled = true;
    auto& index = doc.m_vIdIndex;
    index.clear();
    for (int i = 0; i < doc.GetToolCount(); ++i)
        index.emplace_back(doc.vTools[i]->m_lID, i);
    // Stable, so that of two items with one ID the first in the list is the one kept.
    std::stable_sort(index.begin(), index.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    index.erase(std::unique(index.begin(), index.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                index.end());
    // IDs are handed out upward from the lowest, so they usually lie close together: then a
    // table by ID answers without searching.
    auto& places = doc.m_vIdPlaces;
    places.clear();
    if (!index.empty())
    {
        // The span is taken in long long because the distance between two int IDs can overflow an
        // int. For IDs 1000, 1001 and 1005 at places 0 to 2 it is 6, well under the limit of 16 *
        // 3 + 4096 = 4144, so the table becomes 0, 1, -1, -1, -1, 2 with base 1000. A wider spread
        // leaves the table empty and look-ups search the sorted pairs, which keeps one far-off ID
        // from costing a huge table.
        const long long llSpan = static_cast<long long>(index.back().first) - index.front().first + 1;
        if (llSpan <= 16LL * static_cast<long long>(index.size()) + 4096)
        {
            doc.m_iIdPlacesBase = index.front().first;
            places.assign(static_cast<std::size_t>(llSpan), -1);
            for (const auto& [iID, iPlace] : index)
                places[static_cast<std::size_t>(static_cast<long long>(iID) - doc.m_iIdPlacesBase)] = iPlace;
        }
    }
    doc.m_bIdIndexInForce = true;
}

CItemDocument::CIdIndexScope::~CIdIndexScope()
{
    if (!m_bInstalled)
        return;
    m_doc.m_bIdIndexInForce = false;
    m_doc.m_vIdIndex.clear();
    m_doc.m_vIdPlaces.clear();
}

// An answer of -1 does not prove that the ID is absent: the item may have been added or moved
// since the index was built. Both callers therefore go on to walk the list.
int CItemDocument::IndexedPlace(int iID) const
{
    if (!m_vIdPlaces.empty())
    {
        const long long llOffset = static_cast<long long>(iID) - m_iIdPlacesBase;
        if (llOffset < 0 || llOffset >= static_cast<long long>(m_vIdPlaces.size()))
            return -1;
        const int i = m_vIdPlaces[static_cast<std::size_t>(llOffset)];
        // The stored place may now lie past the end of the list or hold another item, so the ID
        // found there is compared before the place is trusted.
        return i >= 0 && i < GetToolCount() && vTools[i]->m_lID == iID ? i : -1;
    }
    const auto it = std::lower_bound(m_vIdIndex.begin(), m_vIdIndex.end(), iID,
                                     [](const auto& entry, int id) { return entry.first < id; });
    if (it == m_vIdIndex.end() || it->first != iID)
        return -1;
    const int i = it->second;
    return i < GetToolCount() && vTools[i]->m_lID == iID ? i : -1;
}

int CItemDocument::GetIndexFromID(int iID, bool bReport, bool bOnlySelected) const
{
    // The index knows only the first item with an ID, while the selected one may be a later
    // duplicate, so a search among selected items walks the list.
    if (m_bIdIndexInForce && !bOnlySelected)
        if (const int i = IndexedPlace(iID); i >= 0)
            return i;
    for (int i = 0; i < GetToolCount(); ++i)
        if (vTools[i]->m_lID == iID && (!bOnlySelected || vTools[i]->m_bSelected))
            return i;
    if (bReport)
        ReportNotFound();
    return -1;
}

CTool* CItemDocument::GetToolFromID(int iID) const
{
    if (m_bIdIndexInForce)
        if (const int i = IndexedPlace(iID); i >= 0)
            return vTools[i];
    for (CTool* pTool : vTools)
        if (pTool->m_lID == iID)
            return pTool;
    ReportNotFound();
    return nullptr;
}

// The exclusions come first, so a locked rope is not relevant. After them a rope, or an item with
// a nonzero m_iRopesTo, counts whatever its linkspots hold; any other item needs a used linkspot,
// and its linkspot 0 must not connect to a fire hose.
bool CItemDocument::IsForceRelevantTool(const CTool* pTool)
{
    if (!pTool || pTool->IsUnconnected() || pTool->IsRopeDot() || pTool->IsHose() || pTool->IsHoseDot() ||
        pTool->m_bLocked)
        return false;
    if (pTool->IsRope() || pTool->m_iRopesTo != 0)
        return true;
    return pTool->m_oLinkspots.GetUsedCount() > 0 &&
           pTool->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo != LINKSPOT_CONNECTS_TO_FIRE_HOSE;
}

bool CItemDocument::SetAutoArrange(bool bAutoArrange)
{
    const bool bWas = m_bAutoArrange;
    m_bAutoArrange = bAutoArrange;
    return bWas;
}

CItemDocument::CLentTools::CLentTools(CItemDocument& borrower, const std::vector<CTool*>& items)
    : m_borrower(borrower), m_vLent(items)
{
    // Appended at the end, so the places of the borrower's own items stay as they were.
    // m_uItemTurnover does not count the loan.
    m_borrower.vTools.insert(m_borrower.vTools.end(), items.begin(), items.end());
}

CItemDocument::CLentTools::~CLentTools()
{
    std::vector<CTool*>& v = m_borrower.vTools;
    // Found by pointer and not by position, so an item the borrower gained meanwhile stays: with A
    // and B lent X and then given C, the list A, B, X, C ends as A, B, C.
    v.erase(std::remove_if(v.begin(), v.end(),
                           [this](const CTool* p) {
                               return std::find(m_vLent.begin(), m_vLent.end(), p) != m_vLent.end();
                           }),
            v.end());
}

namespace {
ItemDocumentConverter g_pfnItemDocumentOf = nullptr;
}

CItemDocument* ItemDocumentOf(CToskerDoc* pDoc)
{
    return pDoc && g_pfnItemDocumentOf ? g_pfnItemDocumentOf(pDoc) : nullptr;
}

// The cast lets one converter serve both overloads; the result is const again for the caller.
const CItemDocument* ItemDocumentOf(const CToskerDoc* pDoc) { return ItemDocumentOf(const_cast<CToskerDoc*>(pDoc)); }

void SetItemDocumentConverter(ItemDocumentConverter pfnConverter) { g_pfnItemDocumentOf = pfnConverter; }
