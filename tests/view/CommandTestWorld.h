#pragma once
// A small rigging for the view's commands: an anchor with a carabiner hanging from it (not yet
// linked until Link), and a rope from a tail over a pulley to a second tail; with the document's
// state as values, so that a test can compare it before a command and after its undo.
#include "MouseTestWorld.h"

#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"

#include <tuple>
#include <vector>

namespace kvtest {

struct CommandWorld : MouseWorld
{
    CommandWorld()
    {
        pAnchor = Gear("QPX-Anchor.kqd", 300, 200);
        pBiner = Gear("QPX-Carabiner.kqd", 300, 257);
        pTail1 = Add<CRopeDot>();
        pTail1->RefreshGeometry(true);
        CenterAt(pTail1, 500, 200);
        pPulley = Gear("QPX-Pulley.kqd", 600, 400);
        pTail2 = Add<CRopeDot>();
        pTail2->RefreshGeometry(true);
        CenterAt(pTail2, 700, 200);
        pRope = RopeThrough({pTail1, pPulley, pTail2});
        view.RelinkSelectedTools("", nullptr);
        for (CTool* p : {pAnchor, pBiner})
            p->SetSelected(true);
        view.RelinkSelectedTools("", nullptr);
        doc.SelectAllTools(false, false);
        doc.SaveUndoInfo(false, false);
    }
    void Select(std::initializer_list<CTool*> items)
    {
        doc.SelectAllTools(false, false);
        for (CTool* p : items)
            p->SetSelected(true);
        doc.m_pToolRecentlySelected = items.size() ? *items.begin() : nullptr;
    }

    // What each item is and where it stands, its links, ropes and flags.
    using ItemState = std::tuple<int, int, long, long, int, int, int, bool, bool, bool, bool>;
    std::vector<ItemState> Snapshot() const
    {
        std::vector<ItemState> v;
        for (const CTool* p : doc.GetTools())
            v.emplace_back(p->m_iBuiltInIconImageResourceID, p->m_lID, std::lround(p->m_ptPosition.m_dX),
                           std::lround(p->m_ptPosition.m_dY), p->m_iRotation, p->m_oLinkspots.GetLinkCount(),
                           p->GetRopeCount(false), p->m_bSelected, p->m_bLocked, p->m_bFlipped,
                           p->m_bReverseRopeRouting);
        return v;
    }

    CTool* pAnchor;
    CTool* pBiner;
    CTool* pTail1;
    CTool* pPulley;
    CTool* pTail2;
    CRope* pRope;
};

}
