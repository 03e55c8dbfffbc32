#pragma once
// The Gear panel's eleven Insert galleries as data: one per gear-pane section and "All" with a
// group per section; each holds 32 x 32 pictures with the item's name as tooltip and, in palette
// order, the catalogue index of each picture. The ribbon's drop-down palettes show them; a choice
// is an item index into the gallery and is mapped to the catalogue through the gallery.
#include "gear_library/GearPaneViews.h"

#include <wx/string.h>

#include <vector>

class CGearArray;

struct CGalleryGroup
{
    wxString sTitle;
    int iFirstItem = 0;   // the group's first item index in the gallery
    int nItems = 0;
};

class CZVRibbonGallery
{
public:
    explicit CZVRibbonGallery(int nID = 0) : m_nID(nID) {}

    int GetID() const { return m_nID; }
    // Every group, picture, tooltip and index goes.
    void Clear();
    // A group to which the next pictures are added.
    void BeginGroup(const wxString& sTitle);
    // One picture of the group being filled, stretched to 32 x 32; a picture the list refuses is
    // reported and skipped, and the indexes stay in step with the pictures.
    void AddTool(const CBitmap* pBitmap, const wxString& sName, int iGearIndex);

    const std::vector<CGalleryGroup>& GetGroups() const { return m_vGroups; }
    const CImageList& GetImages() const { return m_oImages; }
    const std::vector<wxString>& GetTooltips() const { return m_vTooltips; }
    const std::vector<int>& GetGearIndexes() const { return m_vGearIndexes; }
    int GetItemCount() const { return static_cast<int>(m_vGearIndexes.size()); }
    bool IsCleared() const { return m_bCleared; }
    unsigned GetGeneration() const { return m_uGeneration; }
    void SetGeneration(unsigned u) { m_uGeneration = u; }

private:
    int m_nID;
    std::vector<int> m_vGearIndexes;
    std::vector<wxString> m_vTooltips;
    std::vector<CGalleryGroup> m_vGroups;
    CImageList m_oImages;
    bool m_bCleared = false;
    unsigned m_uGeneration = 0;
};

struct CInsertGalleryInfo
{
    int nID;
    int iCategory;   // 0 for "All"
};

class CInsertGalleries
{
public:
    CInsertGalleries();

    // The eleven galleries in fill order: the ten sections, then "All".
    static const std::vector<CInsertGalleryInfo>& GetGalleryTable();
    static bool IsGalleryCommand(int nID);
    // The gallery's own label: its ribbon text without the key tip.
    static wxString GetGalleryLabel(int nID);

    CZVRibbonGallery* Find(int nID);
    // Refills every gallery from the catalogue.
    void FillAll(const CGearArray& gear);
    // Adds one group: the catalogue's items of section iCategory (an empty title: the gallery's
    // label); bClear empties the gallery first. False, reported, for an unknown gallery or an
    // empty catalogue slot (the group is then not added).
    bool FillOne(const CGearArray& gear, int nID, int iCategory, bool bClear, const wxString& sGroupTitle);
    // The catalogue index of a choice in a gallery; -1 for no choice or a gallery filled before
    // the catalogue's last fill (*pbStale then set).
    int ResolveChoice(const CGearArray& gear, int nID, int iItem, bool* pbStale);

private:
    std::vector<CZVRibbonGallery> m_vGalleries;
};
