#pragma once
// A rope between two tails through two round-bend items, in a document, with the helpers that
// read its places and the items' slots: where the rope repairs are tested.
#include "document/DocTestWorld.h"

#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace kvtest {

inline std::vector<int> PlaceIDs(const CRope& rope)
{
    std::vector<int> v;
    for (int i = 0; i < rope.m_iToolsOnRope; ++i)
        v.push_back(rope.m_aRopeConnection[i].m_lToolID);
    return v;
}

inline int SlotsNaming(const CTool& tool, int lRopeID)
{
    return static_cast<int>(std::count(std::begin(tool.m_alRopedTo), std::end(tool.m_alRopedTo), lRopeID));
}

struct TopologyWorld : DocTestWorld
{
    TopologyWorld()
    {
        pT1 = Add<CRopeDot>();
        pA = Add();
        pG = Add();
        pT2 = Add<CRopeDot>();
        pRope = Add<CRope>();
        for (CTool* p : {pA, pG})
        {
            p->m_iRopesTo = ROPESTYLE_ROUND;
            p->m_iMaxRopesAllowed = 3;
        }
    }
    CTool* EndGear()
    {
        CTool* p = Add();
        p->m_uiRopeAttribs = RCA_END_OF_ROPE_ONLY;
        p->m_iRopesTo = ROPESTYLE_ROUND;
        p->m_iMaxRopesAllowed = 2;
        return p;
    }
    CRopeDot* pT1;
    CTool* pA;
    CTool* pG;
    CRopeDot* pT2;
    CRope* pRope;
};

}
