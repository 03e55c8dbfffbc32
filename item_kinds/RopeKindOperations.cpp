/*
 * Lets the item code hit-test, extend, straighten and recompute ropes through the CRopeOperations
 * interface. Most calls pass straight to CRope after a null check, and a null rope gives false, 0
 * or no action. The hit test does its own work, checking each segment's outline in turn. The
 * single shared instance is registered only if none is set yet, so a replacement has to be
 * installed first.
 */
#include "item_kinds/RopeKindOperations.h"

#include "item_kinds/HoseDot.h"
#include "item_kinds/Rope.h"
#include "items/RopeOperations.h"
#include "items/Scaling.h"
#include "items/Tool.h"

namespace {

// Whether pt lies inside the convex four-cornered outline (its edges count as inside).
bool InOutline(const CPoint (&c)[4], CPoint pt)
{
    // The point is inside when it lies on the same side of all four edges, whichever way the
    // corners run. For a square from (0,0) to (10,10), point (15,5) gives +50 on the first edge
    // and -50 on the second, so it is outside.
    int iSign = 0;
    for (int k = 0; k < 4; ++k)
    {
        const CPoint& a = c[k];
        const CPoint& b = c[(k + 1) % 4];
        const long long cross = static_cast<long long>(b.x - a.x) * (pt.y - a.y) -
                                static_cast<long long>(b.y - a.y) * (pt.x - a.x);
        if (cross == 0)
            continue;
        const int s = cross > 0 ? 1 : -1;
        if (iSign != 0 && s != iSign)
            return false;
        iSign = s;
    }
    return true;
}

class CRopeKindOperations : public CRopeOperations
{
public:
    // Segment i joins places i and i + 1 and is returned as i + 1, which frees 0 to mean no hit.
    // Where outlines overlap, the lowest segment wins.
    int HitTestSegment(CRope* pRope, CPoint ptWorkspace) override
    {
        if (!pRope)
            return 0;
        const CPoint pt = pRope->GetScaling().GetClientPointFromVirtual(ptWorkspace.x, ptWorkspace.y);
        for (int i = 0; i + 1 < pRope->m_iToolsOnRope && i + 1 < MAX_TOOLS_ON_ROPE; ++i)
        {
            CPoint corners[4];
            pRope->GetSegmentOutline(corners, i);
            if (InOutline(corners, pt))
                return i + 1;
        }
        return 0;
    }
    bool AddToolToRope(CRope* pRope, CTool* pTool, int iPlace, bool bKeepOnePlace, bool bTellWhenFull) override
    {
        return pRope && pRope->AddToolToRope(pTool, iPlace, bKeepOnePlace, bTellWhenFull);
    }
    bool IsRopeSegmentDeadTail(CRope* pRope, int iSegment, bool bStrict) override
    {
        return pRope && pRope->IsRopeSegmentDeadTail(iSegment, bStrict);
    }
    void StraightenSegment(CRope* pRope, int iSegment) override
    {
        if (pRope)
            pRope->StraightenSegment(iSegment);
    }
    void CalculateConnectionPoints(CRope* pRope) override
    {
        if (pRope)
            pRope->CalculateConnectionPoints();
    }
    bool GetConnectionContacts(CRopeConnection* pConn, GSegment** ppIn, GSegment** ppOut, GPoint** ppMarker) override
    {
        // On false the outputs are left unset.
        if (!pConn || !ppIn || !ppOut || !ppMarker)
            return false;
        *ppIn = &pConn->m_gsIn;
        *ppOut = &pConn->m_gsOut;
        *ppMarker = &pConn->m_gpInFront;
        return true;
    }
    void MatchBenderRotationToHoseEnd(CTool* pHoseDot) override
    {
        if (auto* p = dynamic_cast<CHoseDot*>(pHoseDot))
            p->MatchBenderRotationToHoseEnd();
    }
};

}

void InstallRopeKindOperations()
{
    static CRopeKindOperations operations;
    if (!GetRopeOperations())
        SetRopeOperations(&operations);
}
