#pragma once
// A rope of kind R added to a test world, running from a new rope tail through the items to
// another new tail, each item keeping the rope's id in its first free rope slot.
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"

#include <initializer_list>
#include <vector>

namespace kvtest {

template <class R, class World>
R* AddRopeThrough(World& world, std::initializer_list<CTool*> items)
{
    R* pRope = world.template Add<R>();
    std::vector<CTool*> places{world.template Add<CRopeDot>()};
    places.insert(places.end(), items.begin(), items.end());
    places.push_back(world.template Add<CRopeDot>());
    for (CTool* p : places)
    {
        pRope->m_aRopeConnection[pRope->m_iToolsOnRope++].AddTool(p);
        for (int& id : p->m_alRopedTo)
            if (id == 0)
            {
                id = pRope->m_lID;
                break;
            }
    }
    return pRope;
}

}
