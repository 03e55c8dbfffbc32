#pragma once
// The connection points of an item and the links made at them. A link is always recorded on
// both items, each naming the other by ID.
#include "items/ToolTypes.h"
#include "platform/Types.h"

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
};

class CLinkspots
{
public:
    // Defined linkspots, wherever they stand.
    int GetUsedCount() const;
    // Links in use over all twelve linkspots.
    int GetLinkCount() const;

    CLinkspot m_aLinkspot[MAX_LINKSPOTS_PER_TOOL];
};
