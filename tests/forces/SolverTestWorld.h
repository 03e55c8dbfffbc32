#pragma once
// Small rigging systems built by hand for the solver: a document of plain gear and real ropes
// whose contact points are set by hand, so that each segment's direction is known; the rope
// kinds' own geometry reads them.
#include "document/DocTestWorld.h"
#include "scene/CentredGear.h"

#include "forces/CalcForces.h"
#include "item_kinds/Rope.h"

#include <map>
#include <utility>

namespace kvtest {

struct SolverTestWorld : DocTestWorld
{
    // A gear item whose centre is at (x, y), taking round rope.
    CTool* Gear(const wxString& sName, double x, double y, double dWeight = 0, bool bAnchor = false)
    {
        CTool* p = AddCentredGear(doc, sName, x, y, dWeight, bAnchor);
        centres[p] = GPoint(x, y);
        return p;
    }

    // A round rope through the items in order, touching each at its centre. Its two ends take
    // only rope ends, as every rope end of a document does.
    CRope* Rope(std::initializer_list<CTool*> items)
    {
        CRope* pRope = Add<CRope>();
        Attach(pRope, items);
        if (items.size() > 0)
        {
            (*items.begin())->m_uiRopeAttribs |= RCA_END_OF_ROPE_ONLY;
            (*(items.end() - 1))->m_uiRopeAttribs |= RCA_END_OF_ROPE_ONLY;
        }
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
};

}
