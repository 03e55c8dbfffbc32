/*
 * Forwards item drawing's requests about rope segments to the rope's own methods, through a single
 * CRopeDrawing object that holds no state. A null rope is accepted throughout: drawing calls do
 * nothing, and queries return a fixed value. InstallRopeKindDrawing registers the object only if
 * none is set, so a replacement has to be installed before it runs.
 */
#include "item_kinds/RopeDrawingTable.h"

#include "item_kinds/Chain.h"
#include "item_kinds/Rope.h"
#include "items/RopeDrawing.h"

namespace {

class CRopeKindDrawing : public CRopeDrawing
{
public:
    void DrawSegment(CRope* pRope, CPoint ptStart, CPoint ptStartBender, CPoint ptEndBender, CPoint ptEnd,
                     CTool* pStartTool, CTool* pEndTool, int iFlag) override
    {
        // The interface lists the end bender before the end point and the rope takes them the
        // other way round, so the last two points change places here and in DrawRopeSegment.
        if (pRope)
            pRope->DrawSegment(ptStart, ptStartBender, ptEnd, ptEndBender, pStartTool, pEndTool, iFlag != 0);
    }
    void DrawSegmentsAtTool(CRope* pRope, int lToolID, int iSide, const CBox* pClip) override
    {
        if (pRope)
            pRope->DrawSegmentsAtTool(lToolID, iSide != 0, pClip);
    }
    void DrawSegmentsAtPoint(CRope* pRope, const GPoint& pt, const CBox* pClip) override
    {
        if (pRope)
            pRope->DrawSegmentsAtPoint(pt, pClip);
    }
    void DrawRopeSegment(CRope* pRope, CPoint ptStart, CPoint ptStartBender, CPoint ptEndBender, CPoint ptEnd,
                         int iFlag) override
    {
        if (pRope)
            pRope->DrawRopeSegment(ptStart, ptStartBender, ptEnd, ptEndBender, iFlag != 0);
    }
    void DrawChainLine(CRope* pChain, CPoint ptStart, CPoint ptEnd) override
    {
        // The cast gives null both for a null pointer and for a rope that isn't a chain, so one
        // test covers both.
        if (auto* p = dynamic_cast<CChain*>(pChain))
            p->DrawChainLine(ptStart, ptEnd);
    }
    void DrawWebbingSegment(CRope* pRope, CPoint ptStart, CPoint ptEnd, CTool* pStartTool, CTool* pEndTool) override
    {
        if (pRope)
            pRope->DrawWebbingSegment(ptStart, ptEnd, pStartTool, pEndTool);
    }
    GPoint GetPlacePoint(const CRope* pRope, int iPlace) const override
    {
        // (-1, -1) stands for a place the rope doesn't have.
        if (!pRope || iPlace < 0 || iPlace >= pRope->m_iToolsOnRope || iPlace >= MAX_TOOLS_ON_ROPE)
            return GPoint(-1, -1);
        return pRope->m_aRopeConnection[iPlace].m_gpInFront;
    }
    int GetSelectedSegment(const CRope* pRope) const override { return pRope ? pRope->m_iSelectedSegment : -1; }
    double GetSegmentAngle(CRope* pRope, int iSegment, bool bAtStart) override
    {
        return pRope ? pRope->GetSegmentAngle(iSegment, bAtStart) : 0.0;
    }
    double GetSegmentTension(CRope* pRope, int iSegment) override
    {
        return pRope ? pRope->GetSegmentTension(iSegment) : 0.0;
    }
    void ReportSegmentForces(CRope* pRope, int iSegment, bool bAtStart, double* pdUp, double* pdDown, double* pdLeft,
                             double* pdRight, wxString* pDump) override
    {
        // Without a rope the outputs stay as the caller left them; they aren't zeroed.
        if (pRope)
            pRope->ReportSegmentForces(iSegment, bAtStart, pdUp, pdDown, pdLeft, pdRight, pDump);
    }
};

}

void InstallRopeKindDrawing()
{
    // The object is static because its address is kept after this call returns.
    static CRopeKindDrawing drawing;
    if (!GetRopeDrawing())
        SetRopeDrawing(&drawing);
}
