/*
 * Fills the ribbon galleries from the gear catalogue and turns a picked position back into a
 * catalogue index. FillAll walks the gallery table and calls FillOne per section, which gathers
 * the matching catalogue slots before it opens a group and adds their pictures. Pictures, tooltips
 * and catalogue indexes are parallel lists, so one position means the same item in each. FillOne
 * also stamps the gallery with the catalogue's generation, which ResolveChoice passes on with the
 * index so that a choice from an older fill is refused.
 */
#include "gear_library/InsertGalleries.h"

#include "app/CommandIds.h"
#include "app/RibbonTable.h"
#include "foundation/FailureReport.h"
#include "gear_library/GearArray.h"
#include "items/Tool.h"

namespace {
constexpr int kGallerySize = 32;
}

void CZVRibbonGallery::Clear()
{
    // The generation is left as it was; FillOne sets it right after clearing. Create must run
    // before any picture is added, which is why BeginGroup and AddTool call Clear on a gallery
    // that has never been cleared.
    m_vGroups.clear();
    m_vTooltips.clear();
    m_vGearIndexes.clear();
    m_oImages.Create(kGallerySize, kGallerySize);
    m_bCleared = true;
}

void CZVRibbonGallery::BeginGroup(const wxString& sTitle)
{
    if (!m_bCleared)
        Clear();
    CGalleryGroup g;
    g.sTitle = sTitle;
    // The count before any item is added is the new group's start: after groups of 3 and 2 items
    // it is 5.
    g.iFirstItem = GetItemCount();
    m_vGroups.push_back(g);
}

void CZVRibbonGallery::AddTool(const CBitmap* pBitmap, const wxString& sName, int iGearIndex)
{
    if (!m_bCleared)
        Clear();
    // The item count below goes to the last group, so one must exist; an untitled group is opened
    // when the caller began none.
    if (m_vGroups.empty())
        BeginGroup(wxString());
    // An item without a picture keeps its place with an empty square.
    CBitmap blank;
    if ((!pBitmap || pBitmap->IsEmpty()) && blank.Create(kGallerySize, kGallerySize))
        pBitmap = &blank;
    if (m_oImages.Add(pBitmap) < 0)
    {
        PostMsg(
            false,
            wxString::Format("Error %s adding %s image to ribbon gallery [added %d].", "1300", sName, GetItemCount()),
            "Error adding item to ribbon.", POSTMSG_ERROR, "", true);
        return;
    }
    // Reached only once the picture is in the image list. Adding an index or tooltip for a refused
    // picture would shift every later choice by one.
    m_vGearIndexes.push_back(iGearIndex);
    m_vTooltips.push_back(sName);
    ++m_vGroups.back().nItems;
}

CInsertGalleries::CInsertGalleries()
{
    // FillOne only looks galleries up and never makes one, so each table row needs its gallery
    // from here on. The vector does not grow afterwards, which keeps the pointers from Find valid.
    for (const CInsertGalleryInfo& g : GetGalleryTable())
        m_vGalleries.emplace_back(g.nID);
}

const std::vector<CInsertGalleryInfo>& CInsertGalleries::GetGalleryTable()
{
    static const std::vector<CInsertGalleryInfo> v = {
        {ID_INSERT_ANCHORS, GEARPANE_ANCHORS},
        {ID_INSERT_CONNECTORS, GEARPANE_CONNECTORS},
        {ID_INSERT_DESCENDERS, GEARPANE_DESCENDING_DEVICES},
        {ID_INSERT_FIRE, GEARPANE_FIREFIGHTING},
        {ID_INSERT_KNOTS, GEARPANE_KNOTS_AND_ROPES},
        {ID_INSERT_LOADS, GEARPANE_LOADS},
        {ID_INSERT_PEOPLE, GEARPANE_PEOPLE},
        {ID_INSERT_PULLEYS, GEARPANE_PULLEYS},
        {ID_INSERT_RATCHETS, GEARPANE_RATCHETS},
        {ID_INSERT_OTHER, GEARPANE_OTHER},
        {ID_INSERT_ALL, GEARPANE_ALL_ITEMS},
    };
    return v;
}

bool CInsertGalleries::IsGalleryCommand(int nID)
{
    for (const CInsertGalleryInfo& g : GetGalleryTable())
        if (g.nID == nID)
            return true;
    return false;
}

wxString CInsertGalleries::GetGalleryLabel(int nID)
{
    const RibbonElement* e = FindRibbonElement(nID);
    return e ? StripAccelerators(e->GetLabel()) : wxString();
}

CZVRibbonGallery* CInsertGalleries::Find(int nID)
{
    for (CZVRibbonGallery& g : m_vGalleries)
        if (g.GetID() == nID)
            return &g;
    return nullptr;
}

void CInsertGalleries::FillAll(const CGearArray& gear)
{
    for (const CInsertGalleryInfo& g : GetGalleryTable())
    {
        // A section's gallery is one group, cleared on each fill and titled with the gallery's own
        // label.
        if (g.iCategory > 0)
        {
            FillOne(gear, g.nID, g.iCategory, true, wxString());
            continue;
        }
        // "All" is built by one call per section. Only the first clears, or each section would
        // wipe the ones before it; a section with no items still gets its group, with a count of
        // 0.
        for (int k = 1; k < GEARPANE_CATEGORY_COUNT; ++k)
            FillOne(gear, g.nID, k, k == 1, CGearArray::GetGearPanelCategoryName(k));
    }
}

bool CInsertGalleries::FillOne(const CGearArray& gear, int nID, int iCategory, bool bClear, const wxString& sGroupTitle)
{
    CZVRibbonGallery* pGallery = Find(nID);
    if (PostMsg(pGallery != nullptr, "iIDCount is less than 1.", "iIDCount is less than 1.", POSTMSG_BETA, "", true))
        return false;
    if (bClear)
        pGallery->Clear();
    pGallery->SetGeneration(gear.m_uGeneration);
    // The group is added only once its items are all known: a damaged slot leaves the gallery
    // as it was when the group was started.
    std::vector<int> vIndexes;
    for (size_t i = 0; i < gear.m_vAllGear.size(); ++i)
    {
        const CTool* pTool = gear.m_vAllGear[i];
        if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
            return false;
        // Each section is tested on its own, so an item accepted for two sections appears in both
        // groups of "All".
        if (CGearArray::GetInGearCategory(pTool->m_uiGearCategories, iCategory))
            vIndexes.push_back(static_cast<int>(i));
    }
    pGallery->BeginGroup(sGroupTitle.empty() ? GetGalleryLabel(nID) : sGroupTitle);
    for (int i : vIndexes)
    {
        const CTool* pTool = gear.m_vAllGear[static_cast<size_t>(i)];
        pGallery->AddTool(&pTool->m_bmpIcon, pTool->GetName(true), i);
    }
    return true;
}

int CInsertGalleries::ResolveChoice(const CGearArray& gear, int nID, int iItem, bool* pbStale)
{
    if (pbStale)
        *pbStale = false;
    CZVRibbonGallery* pGallery = Find(nID);
    // Checked before the index list is read; a position outside the gallery counts as no choice,
    // not as a stale one.
    if (!pGallery || iItem < 0 || iItem >= pGallery->GetItemCount())
        return -1;
    // Positions run across all groups of the gallery. If its pictures came from catalogue slots 2,
    // 5 and 9, item 1 gives 5.
    const int iGearIndex = pGallery->GetGearIndexes()[static_cast<size_t>(iItem)];
    if (!GetChosenGear(gear, {iGearIndex, pGallery->GetGeneration()}))
    {
        if (pbStale && iGearIndex >= 0)
            *pbStale = true;
        return -1;
    }
    return iGearIndex;
}
