#pragma once
// What item drawing and the force texts ask of a rope: its segment drawing and the forces of its
// segments. The rope kinds, built above the item model, install one table (tests a double); with
// none installed no rope is drawn on an item and rope segments carry no force.
#include "platform/Types.h"

#include <wx/string.h>

class CBox;
class CRope;
class CTool;
class GPoint;

class CRopeDrawing
{
public:
    virtual ~CRopeDrawing() = default;

    // One segment in the rope's style between two contact points with their bender points
    // (client pixels), the items at its two ends given.
    virtual void DrawSegment(CRope* pRope, CPoint ptStart, CPoint ptStartBender, CPoint ptEndBender, CPoint ptEnd,
                             CTool* pStartTool, CTool* pEndTool, int iFlag) = 0;
    // For every place of the item on the rope, last to first, the segment next to it, only inside
    // the clip box: side 0 the one leaving the place, side 1 the one arriving.
    virtual void DrawSegmentsAtTool(CRope* pRope, int lToolID, int iSide, const CBox* pClip) = 0;
    // Every segment that starts or ends exactly at the point, only inside the clip box.
    virtual void DrawSegmentsAtPoint(CRope* pRope, const GPoint& pt, const CBox* pClip) = 0;
    // Round rope or hose, chain and webbing pieces between two points.
    virtual void DrawRopeSegment(CRope* pRope, CPoint ptStart, CPoint ptStartBender, CPoint ptEndBender, CPoint ptEnd,
                                 int iFlag) = 0;
    virtual void DrawChainLine(CRope* pChain, CPoint ptStart, CPoint ptEnd) = 0;
    virtual void DrawWebbingSegment(CRope* pRope, CPoint ptStart, CPoint ptEnd, CTool* pStartTool,
                                    CTool* pEndTool) = 0;
    // The place point of a place, (-1, -1) when it is not set or the place is outside the rope.
    virtual GPoint GetPlacePoint(const CRope* pRope, int iPlace) const = 0;

    // The segment whose force the rope shows, -1 for none.
    virtual int GetSelectedSegment(const CRope* pRope) const = 0;
    // Degrees (0 up, clockwise) in which the segment leaves its start item (bAtStart) or its
    // end item.
    virtual double GetSegmentAngle(CRope* pRope, int iSegment, bool bAtStart) = 0;
    // Newtons, from the last calculation.
    virtual double GetSegmentTension(CRope* pRope, int iSegment) = 0;
    // The segment's pull at one of its ends split into up, down, left and right parts (two of
    // them 0); with pDump the working is appended to the text.
    virtual void ReportSegmentForces(CRope* pRope, int iSegment, bool bAtStart, double* pdUp, double* pdDown,
                                     double* pdLeft, double* pdRight, wxString* pDump) = 0;
};

// The installed table, or null. The caller keeps the object alive while it is installed.
void SetRopeDrawing(CRopeDrawing* pDrawing);
CRopeDrawing* GetRopeDrawing();
