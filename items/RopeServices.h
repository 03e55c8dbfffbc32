#pragma once
// What the item code asks of a rope. Ropes are items of their own kind, built above the item
// model; an item names its ropes by ID and reaches them through this small table, which the rope
// kinds install once (and tests replace with a double). With none installed there are no ropes:
// every rope look-up answers null.
class CRope;
class CTool;
class GSegment;

class CRopeServices
{
public:
    virtual ~CRopeServices() = default;

    // The rope an item is, or null when it is not one.
    virtual CRope* AsRope(CTool* pTool) const = 0;
    virtual CTool* AsTool(CRope* pRope) const = 0;
    // The rope's RopeStyle (4 chain, 8 round rope, 16 webbing, 32 hose).
    virtual int GetRopeStyle(const CRope* pRope) const = 0;
    // Takes every occurrence of the item off the rope and clears the item's slots naming it;
    // end-only gear at an end leaves a new rope tail, appended to the document. Nonzero when the
    // item stood on the rope; 0, changing nothing, when it did not.
    virtual int DetachToolFromRope(CRope* pRope, int lToolID, bool bOnlyIfSelected, bool bReport) = 0;
    // The number of items on the rope, and the item at one place (null with a report).
    virtual int GetToolsOnRope(const CRope* pRope) const = 0;
    virtual CTool* GetToolOnSegmentEnd(CRope* pRope, int iPlace) = 0;
    // The incoming (bOut false) or outgoing bender handle at a place: start = contact point,
    // end = bender point, in view coordinates; null for a place outside the rope.
    virtual GSegment* GetBenderSegment(CRope* pRope, int iPlace, bool bOut) = 0;
};

// The installed table, or null. The caller keeps the object alive while it is installed.
void SetRopeServices(CRopeServices* pServices);
CRopeServices* GetRopeServices();
