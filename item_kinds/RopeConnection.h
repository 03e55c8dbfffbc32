#pragma once
// One place of an item on a rope: the item (by ID, and the pointer resolved from it), where the
// rope meets the item on either side with the bender handles there, and the drawing layer,
// tension and display forces of the segment that starts at this place.
#include "items/ForceDisplayRopeSeg.h"
#include "items/ToolTypes.h"
#include "rendering/GPoint.h"
#include "rendering/GSegment.h"

class CTool;

// Drawing layers of a segment (m_iLayer); drawing walks -3 to 4, and hidden segments are skipped.
enum : int
{
    ROPE_LAYER_HIDDEN = -100,
    ROPE_LAYER_BEHIND_ALL_GEAR = -3,
    ROPE_LAYER_BEHIND_SEGMENTS = -2,
    ROPE_LAYER_NEAR_BACK = -1,
    ROPE_LAYER_DEFAULT = 0,
    ROPE_LAYER_NEAR_FRONT = 1,
    ROPE_LAYER_IN_FRONT_OF_SEGMENTS = 2,
    ROPE_LAYER_IN_FRONT_OF_ALL_GEAR = 4,
};

class CRopeConnection
{
public:
    CRopeConnection();
    virtual ~CRopeConnection() = default;
    CRopeConnection(const CRopeConnection&) = default;
    CRopeConnection& operator=(const CRopeConnection&) = default;

    // Empty place: no item, layer 0, benders at (0, 0) with their flags set, no tension or
    // display forces. The contact points keep their values.
    void Reset();
    // Resets the place and puts the item in it, every point at the item's position in view
    // coordinates.
    void AddTool(CTool* pTool);

    int m_lToolID = 0;   // 0: the place is empty
    CTool* m_pTool = nullptr;   // not owned; resolved again from the ID after the items change
    GPoint m_gpInFront{-1, -1};   // where the rope is redrawn in front of the item; not stored
    int m_iLayer = ROPE_LAYER_DEFAULT;
    GSegment m_gsIn;    // start: in-side contact point; end: in-side bender; flag: its scaling
    GSegment m_gsOut;   // the same on the side toward the next place
    double m_dTension = 0.0;   // newtons
    CForceDisplayRopeSeg m_oForceDisplay;
};
