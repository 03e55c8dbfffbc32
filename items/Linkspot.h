#pragma once
// The connection points of an item and the links made at them. A link is always recorded on
// both items, each naming the other by ID.
#include "items/ToolTypes.h"
#include "platform/Types.h"

class CArchive;

// What a linkspot accepts.
enum LinkspotConnectsTo
{
    LINKSPOT_CONNECTS_TO_ANYTHING = 0,
    LINKSPOT_CONNECTS_TO_FIRE_HOSE = 1,
    LINKSPOT_CONNECTS_TO_INDUSTRIAL_GEAR = 2,
    LINKSPOT_CONNECTS_TO_RIGGING_GEAR = 3,
};

class CLink
{
public:
    int m_iToolID = 0;   // 0: the slot is empty
    double m_dForceV = 0.0;
    double m_dForceH = 0.0;

    // --- Record ---
    // The 20-byte link record, the same at every version; forces that are not numbers load as 0.
    void Serialize(CArchive& ar);
};

class CLinkspot
{
public:
    bool m_bDefined = false;
    int m_enumConnectsTo = LINKSPOT_CONNECTS_TO_ANYTHING;
    bool m_bOpens = false;
    int m_iAngle = 0;   // degrees in the item's unrotated, unflipped frame, 0 up
    int m_iAlignmentMin = -15;
    int m_iAlignmentMax = 15;
    CPoint m_ptLocation{-1, -1};   // in the unscaled main image
    int m_iMaxLinks = 1;
    CLink m_aLink[MAX_LINKS_PER_LINKSPOT];
    int m_iLinkCount = 0;

    // --- Records and link operations ---
    // Stores the current layout, or loads the layout of the version being read (that of the
    // archive, else of its document or the active one). Counts and kinds out of range raise
    // CRecordValueException; slots past the link count are emptied.
    void Serialize(CArchive& ar);
    void Serialize(CArchive& ar, double dVersion);
    // Removes the first link to iToolID (0: any link), passing over links to selected items
    // (bSkipSelected) or to items that are not locked (bOnlyLocked); the removed ID, or 0.
    int DeleteLink(int iToolID, bool bSkipSelected, bool bOnlyLocked);
    // Back to a linkspot that does not exist: every field at its default.
    void Reset();
};

class CLinkspots
{
public:
    // Defined linkspots, wherever they stand.
    int GetUsedCount() const;
    // Links in use over all twelve linkspots.
    int GetLinkCount() const;

    CLinkspot m_aLinkspot[MAX_LINKSPOTS_PER_TOOL];

    // --- Records and look-ups ---
    // The twelve linkspot records in index order.
    void Serialize(CArchive& ar);
    void Serialize(CArchive& ar, double dVersion);
    // Moves the defined linkspots to the front, in their order, with their links.
    void Compact();
    // The linkspot and link (each -1 when not found) of the first link to iToolID; false, with
    // a report, when there is none. Either output may be null.
    bool GetLinkNumbersFromToolID(int iToolID, int* piLinkspot, int* piLink) const;
    // Old gear files stored alignment windows facing the other way.
    void FixPre0660LinkspotMinMax();
};
