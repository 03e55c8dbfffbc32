/*
 * Paints the document's items and measures the rectangle they cover. Both entry points first
 * recompute the ropes' contact points, because the positions they work from may be out of date.
 * Painting then goes over the item list several times, so what a later pass draws lies on top of
 * the earlier ones; measuring goes over it once and widens a single rectangle.
 */
#include "item_kinds/RopeDrawingPaint.h"

#include "item_kinds/Rope.h"
#include "items/ItemDocument.h"
#include "platform/Types.h"
#include "rendering/Box.h"

#include <algorithm>
#include <climits>

namespace {

void CalculateAllConnectionPoints(CItemDocument* pDoc)
{
    // Ropes that meet ropes (knots, joiners) settle after a few rounds.
    for (int iRound = 0; iRound < 4; ++iRound)
        for (CTool* p : pDoc->GetTools())
            if (auto* pRope = dynamic_cast<CRope*>(p))
                pRope->CalculateConnectionPoints();
}

}

void PaintDocumentItems(CItemDocument* pDoc)
{
    if (!pDoc)
        return;
    CalculateAllConnectionPoints(pDoc);
    const auto EachRope = [pDoc](auto&& fn) {
        // A rope with fewer than two items has no segment to draw.
        for (CTool* p : pDoc->GetTools())
            if (auto* pRope = dynamic_cast<CRope*>(p); pRope && pRope->m_iToolsOnRope >= 2)
                fn(pRope);
    };
    EachRope([](CRope* r) { r->DrawSegments(1, r->m_iToolsOnRope - 1, false, nullptr, 0, 0); });
    for (CTool* p : pDoc->GetTools())
        p->Draw();
    EachRope([](CRope* r) {
        r->DrawSegments(1, r->m_iToolsOnRope - 1, false, nullptr, ROPE_LAYER_IN_FRONT_OF_ALL_GEAR, 0);
    });
    EachRope([](CRope* r) { r->DrawSegments(1, r->m_iToolsOnRope - 1, true, nullptr, 0, ROPE_LAYER_BEHIND_ALL_GEAR); });
}

CRect GetDocumentItemsExtent(CItemDocument* pDoc)
{
    // Starts inside out, so the first point sets all four sides. With no points it stays so, and
    // the check at the end returns an empty rectangle.
    CRect r(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    const auto Take = [&r](CPoint pt) {
        r.left = std::min(r.left, pt.x);
        r.top = std::min(r.top, pt.y);
        r.right = std::max(r.right, pt.x + 1);
        r.bottom = std::max(r.bottom, pt.y + 1);
    };
    if (pDoc)
    {
        CalculateAllConnectionPoints(pDoc);
        for (CTool* p : pDoc->GetTools())
        {
            if (auto* pRope = dynamic_cast<CRope*>(p))
            {
                for (int i = 0; i < pRope->m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
                {
                    const CRopeConnection& c = pRope->m_aRopeConnection[i];
                    for (const GPoint* g : {&c.m_gsIn.m_gStart, &c.m_gsIn.m_gEnd, &c.m_gsOut.m_gStart, &c.m_gsOut.m_gEnd})
                        Take(g->GetPoint());
                }
                continue;
            }
            CBox box;
            p->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
            const CRect b = box.GetBoundingRect();
            // Take adds 1 on the right and bottom, which this box already includes: 10 to 30 is
            // taken as 10 and 29 and comes out as 10 to 30 again.
            Take(CPoint(b.left, b.top));
            Take(CPoint(b.right - 1, b.bottom - 1));
        }
    }
    if (r.left > r.right)
        r = CRect(0, 0, 0, 0);
    return r;
}
