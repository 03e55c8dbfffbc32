#pragma once
// Systems on real ropes: gear takes its ropes at its centre, the rope kinds' own geometry gives
// the segments their directions, so that ropes follow gear that moves.
#include "document/DocTestWorld.h"
#include "item_kinds/KindServices.h"
#include "scene/CentredGear.h"

#include "forces/CalcForces.h"
#include "item_kinds/Rope.h"
#include "items/RopeDrawing.h"
#include "items/RopeOperations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kvtest {

struct RealRopeWorld : DocTestWorld
{
    RealRopeWorld()
    {
        // Another world may have left its own rope tables; the rope kinds' own go back in.
        SetRopeOperations(nullptr);
        SetRopeDrawing(nullptr);
        InstallItemKindServices();
        frame.m_bCalcHorizontalForces = 1;
    }

    // A gear item whose centre is at (x, y), taking round rope at its centre.
    CTool* Gear(const wxString& sName, double x, double y, double dWeight = 0, bool bAnchor = false)
    {
        return AddCentredGear(doc, sName, x, y, dWeight, bAnchor);
    }

    // A round rope taking the items in order, as a drop on its end does, with its contact points.
    CRope* Rope(std::initializer_list<CTool*> items)
    {
        CRope* pRope = Add<CRope>();
        for (CTool* p : items)
            EXPECT_TRUE(pRope->AddToolToRope(p, -1, false, true)) << p->m_sName;
        pRope->CalculateConnectionPoints();
        return pRope;
    }

    // Links two items at their first free linkspots, both records.
    static void Join(CTool* a, CTool* b)
    {
        for (auto [p, q] : {std::pair{a, b}, std::pair{b, a}})
            for (CLinkspot& ls : p->m_oLinkspots.m_aLinkspot)
                if (!ls.m_bDefined)
                {
                    ls.m_bDefined = true;
                    ls.m_iMaxLinks = MAX_LINKS_PER_LINKSPOT;
                    ls.m_aLink[ls.m_iLinkCount++].m_iToolID = q->m_lID;
                    break;
                }
    }

    static double CentreX(const CTool* p) { return p->m_ptPosition.m_dX + 10; }
    static double T(const CRope* pRope, int iSegment) { return pRope->m_aRopeConnection[iSegment].m_dTension; }

    // One whole calculation.
    CCalcForces& Calculate()
    {
        calc = std::make_unique<CCalcForces>(&doc, false);
        calc->CalculateForces();
        return *calc;
    }

    // A solver ready for single stages, as a calculation sets it up.
    CCalcForces& Solver()
    {
        calc = std::make_unique<CCalcForces>(&doc, false);
        calc->ClearAllForces(true);
        calc->InitPrecision();
        return *calc;
    }

    std::unique_ptr<CCalcForces> calc;
};

}
