#pragma once
// How the solver reads a rope's segments: tensions straight from the rope's places, directions
// and dead tails through the rope kinds' tables (with none installed a segment points up and is
// never a dead tail).
#include "item_kinds/Rope.h"
#include "items/RopeDrawing.h"
#include "items/RopeOperations.h"

namespace solver {

inline bool IsSegment(const CRope* pRope, int iSegment)
{
    return pRope && iSegment >= 0 && iSegment < pRope->m_iToolsOnRope - 1 && iSegment < MAX_TOOLS_ON_ROPE - 1;
}

inline double& Tension(CRope* pRope, int iSegment) { return pRope->m_aRopeConnection[iSegment].m_dTension; }

inline double SegmentAngle(CRope* pRope, int iSegment, bool bFromStart)
{
    CRopeDrawing* pDrawing = GetRopeDrawing();
    return pDrawing ? pDrawing->GetSegmentAngle(pRope, iSegment, bFromStart) : 0.0;
}

inline bool IsDeadTail(CRope* pRope, int iSegment, bool bStrict)
{
    CRopeOperations* pOps = GetRopeOperations();
    return pOps && pOps->IsRopeSegmentDeadTail(pRope, iSegment, bStrict);
}

}
