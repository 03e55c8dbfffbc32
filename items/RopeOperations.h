#pragma once
// What linking, rope contact points, floating and the force queries ask of a rope beyond its
// places (items/RopeServices.h) and its segment forces (items/RopeDrawing.h): the segment under
// a point, taking an item in, free tails, straightening and recomputing its contact points, and
// the contact fields of one of its connections. The rope kinds, built above the item model,
// install one table (tests a double); with none installed a rope answers as if it had no
// segments and changes nothing.
#include "items/ToolTypes.h"
#include "platform/Types.h"

class CRope;
class CRopeConnection;
class CTool;
class GPoint;
class GSegment;

class CRopeOperations
{
public:
    virtual ~CRopeOperations() = default;

    // The number c of the segment under the workspace point (segment c joins places c - 1 and
    // c); 0 or less when none.
    virtual int HitTestSegment(CRope* pRope, CPoint ptWorkspace) = 0;
    // Takes the item in at iPlace (-1 after the last), through the item's AddRope; the rope
    // reports its own refusals (bTellWhenFull: also a full rope). True when taken in.
    virtual bool AddToolToRope(CRope* pRope, CTool* pTool, int iPlace, bool bKeepOnePlace, bool bTellWhenFull) = 0;
    // True only for a first or last segment that carries no load; bStrict counts only those the
    // solver may leave out.
    virtual bool IsRopeSegmentDeadTail(CRope* pRope, int iSegment, bool bStrict) = 0;
    // Puts the segment's two bender points back on their contact points.
    virtual void StraightenSegment(CRope* pRope, int iSegment) = 0;
    // Asks every item on the rope for its contact points again.
    virtual void CalculateConnectionPoints(CRope* pRope) = 0;
    // The connection's in-side and out-side handles (start = contact point, end = bender point)
    // and its marker point; false, with nothing written, when it has none.
    virtual bool GetConnectionContacts(CRopeConnection* pConn, GSegment** ppIn, GSegment** ppOut,
                                       GPoint** ppMarker) = 0;
    // A hose connector just turned to its gear lines its hose's bender up with its new facing.
    virtual void MatchBenderRotationToHoseEnd(CTool* pHoseDot) = 0;
};

// The installed table, or null. The caller keeps the object alive while it is installed.
void SetRopeOperations(CRopeOperations* pOperations);
CRopeOperations* GetRopeOperations();
