#pragma once
// Small rigging systems built by hand for the solver: a document of plain gear and real ropes,
// with the segment geometry the rope kinds give the solver (directions from the contact points,
// tensions from the places) stood in by a small table.
#include "document/DocTestWorld.h"

#include "forces/CalcForces.h"
#include "item_kinds/Rope.h"
#include "items/RopeDrawing.h"
#include "items/RopeOperations.h"

#include <cmath>
#include <numbers>
#include <set>
#include <utility>

namespace kvtest {

// Segment s runs from place s's out contact point to place s + 1's in contact point.
class SolverRopeGeometry : public CRopeOperations, public CRopeDrawing
{
public:
    SolverRopeGeometry()
    {
        SetRopeOperations(this);
        SetRopeDrawing(this);
    }
    ~SolverRopeGeometry() override
    {
        SetRopeOperations(nullptr);
        SetRopeDrawing(nullptr);
    }

    int HitTestSegment(CRope*, CPoint) override { return 0; }
    bool AddToolToRope(CRope*, CTool*, int, bool, bool) override { return false; }
    bool IsRopeSegmentDeadTail(CRope* pRope, int iSegment, bool) override
    {
        return deadTails.count({pRope, iSegment}) > 0;
    }
    void StraightenSegment(CRope*, int) override {}
    void CalculateConnectionPoints(CRope*) override {}
    bool GetConnectionContacts(CRopeConnection*, GSegment**, GSegment**, GPoint**) override { return false; }
    void MatchBenderRotationToHoseEnd(CTool*) override {}

    void DrawSegment(CRope*, CPoint, CPoint, CPoint, CPoint, CTool*, CTool*, int) override {}
    void DrawSegmentsAtTool(CRope*, int, int, const CBox*) override {}
    void DrawSegmentsAtPoint(CRope*, const GPoint&, const CBox*) override {}
    void DrawRopeSegment(CRope*, CPoint, CPoint, CPoint, CPoint, int) override {}
    void DrawChainLine(CRope*, CPoint, CPoint) override {}
    void DrawWebbingSegment(CRope*, CPoint, CPoint, CTool*, CTool*) override {}
    GPoint GetPlacePoint(const CRope*, int) const override { return GPoint(-1, -1); }
    int GetSelectedSegment(const CRope*) const override { return -1; }
    double GetSegmentAngle(CRope* pRope, int iSegment, bool bAtStart) override
    {
        const GPoint& a = pRope->m_aRopeConnection[iSegment].m_gsOut.m_gStart;
        const GPoint& b = pRope->m_aRopeConnection[iSegment + 1].m_gsIn.m_gStart;
        return bAtStart ? a.GetAngleTo(b) : b.GetAngleTo(a);
    }
    double GetSegmentTension(CRope* pRope, int iSegment) override
    {
        return pRope->m_aRopeConnection[iSegment].m_dTension;
    }
    void ReportSegmentForces(CRope* pRope, int iSegment, bool bAtStart, double* pdUp, double* pdDown, double* pdLeft,
                             double* pdRight, wxString*) override
    {
        *pdUp = *pdDown = *pdLeft = *pdRight = 0;
        const double t = GetSegmentTension(pRope, iSegment);
        if (t <= 0)
            return;
        const double a = GetSegmentAngle(pRope, iSegment, bAtStart);
        const bool bHorizontal = GetMainFrame() && GetMainFrame()->m_bCalcHorizontalForces;
        const double used = bHorizontal ? a : (a <= 90 || a > 270 ? 0.0 : 180.0);
        const double rad = used * std::numbers::pi / 180.0;
        const double v = -t * std::cos(rad);
        const double h = bHorizontal ? t * std::sin(rad) : 0.0;
        if (a <= 90 || a > 270)
            *pdUp = v;
        else if (a != 270)
            *pdDown = v;
        if (a <= 0 || a > 180)
            *pdLeft = h;
        else if (a != 180)
            *pdRight = h;
    }

    std::set<std::pair<CRope*, int>> deadTails;
};

struct SolverTestWorld : DocTestWorld
{
    // A gear item whose centre is at (x, y), taking round rope.
    CTool* Gear(const wxString& sName, double x, double y, double dWeight = 0, bool bAnchor = false)
    {
        CTool* p = Add();
        p->m_sName = sName;
        p->m_iImageWidth = 20;
        p->m_iImageHeight = 20;
        p->UpdateMainImageBox();
        p->m_ptPosition.Set(x - 10, y - 10);
        p->m_iRopesTo = ROPESTYLE_ROUND;
        p->m_iMaxRopesAllowed = MAX_ROPES_PER_TOOL;
        p->m_uiRopeAttribs = 0;
        p->m_dWeight = dWeight;
        p->m_bIsAnchor = bAnchor;
        centres[p] = GPoint(x, y);
        return p;
    }

    // A round rope through the items in order, touching each at its centre.
    CRope* Rope(std::initializer_list<CTool*> items)
    {
        CRope* pRope = Add<CRope>();
        Attach(pRope, items);
        for (int i = 0; i < pRope->m_iToolsOnRope; ++i)
        {
            CRopeConnection& c = pRope->m_aRopeConnection[i];
            const GPoint pt = centres[c.m_pTool];
            c.m_gsIn.m_gStart = c.m_gsIn.m_gEnd = c.m_gsOut.m_gStart = c.m_gsOut.m_gEnd = pt;
        }
        return pRope;
    }

    // Links two items at their first free linkspots.
    static void Join(CTool* a, CTool* b)
    {
        for (auto [p, q] : {std::pair{a, b}, std::pair{b, a}})
        {
            for (CLinkspot& ls : p->m_oLinkspots.m_aLinkspot)
                if (!ls.m_bDefined)
                {
                    ls.m_bDefined = true;
                    ls.m_iMaxLinks = MAX_LINKS_PER_LINKSPOT;
                    ls.m_aLink[ls.m_iLinkCount++].m_iToolID = q->m_lID;
                    break;
                }
        }
    }

    static double T(CRope* pRope, int iSegment) { return pRope->m_aRopeConnection[iSegment].m_dTension; }

    std::map<CTool*, GPoint> centres;
    SolverRopeGeometry geometry;
};

}
