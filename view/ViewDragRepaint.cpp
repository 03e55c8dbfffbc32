// A drag step paints only what it moved. The kept layer (view/ToskerViewPaintLayer.cpp) holds the
// items as the last paint drew them; a step measures where the drawing of what it moves lies now
// (drawn once into a measuring drawing that reaches no pixels), and the next paint draws the
// items again inside the area that drawing left and the area it covers now: every item there,
// moving or not, in the paint's own order, over the layer, which outside that area already shows
// what a full paint would. So an item that lies over a moving one still lies over it, and the
// screen is at every step what a full paint draws. The layer's key leaves the moving items'
// places out while they are tracked: any other change still draws everything.
#include "view/ToskerView.h"

#include "document/ToskerDoc.h"
#include "item_kinds/Rope.h"
#include "items/ScopedValue.h"
#include "items/Tool.h"
#include "view/PaintReportDeferral.h"
#include "view/ViewDragSupport.h"

#include <algorithm>

namespace {

void AddOnce(std::vector<const CTool*>* pItems, const CTool* p)
{
    if (p && std::find(pItems->begin(), pItems->end(), p) == pItems->end())
        pItems->push_back(p);
}

// The items of the list in the document's order, so that two lists of the same items compare equal.
std::vector<const CTool*> InDocumentOrder(const CToskerDoc& doc, const std::vector<const CTool*>& items)
{
    std::vector<const CTool*> ordered;
    for (const CTool* p : doc.GetTools())
        if (std::find(items.begin(), items.end(), p) != items.end())
            ordered.push_back(p);
    return ordered;
}

}

void CToskerView::InvalidateMove()
{
    if (m_bInDragStep)
        m_bDragStepMoved = true;
    else
        Invalidate();
}

std::vector<const CTool*> CToskerView::GetMovingItems() const
{
    std::vector<const CTool*> items;
    if (!m_pDoc || !viewdrag::RepaintsByAreas(m_oMouseActivity))
        return items;
    CTool* pRecent = m_pDoc->m_pToolRecentlySelected;
    if (m_oMouseActivity.IsDraggingState(DRAGGING_BENDER))
        AddOnce(&items, pRecent);
    else
    {
        AddOnce(&items, pRecent);
        for (const CTool* p : m_pDoc->GetTools())
            if (p->m_bSelected)
                AddOnce(&items, p);
    }
    const std::size_t nDragged = items.size();
    for (std::size_t i = 0; i < nDragged; ++i)
    {
        auto* p = const_cast<CTool*>(items[i]);
        for (int r = 0; r < p->GetRopeCount(false); ++r)
            if (CRope* pRope = p->GetRope(r))
                AddOnce(&items, pRope);
    }
    return InDocumentOrder(*m_pDoc, items);
}

namespace {
// The moving items and the items on the moving ropes, which draw the pieces of those ropes that
// pass in front of them.
std::vector<const CTool*> RedrawnItems(const CToskerDoc& doc, const std::vector<const CTool*>& vMoving)
{
    std::vector<const CTool*> drawn = vMoving;
    for (const CTool* p : vMoving)
        if (p->IsRope())
        {
            const auto* pRope = static_cast<const CRope*>(p);
            for (int i = 0; i < pRope->m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
                AddOnce(&drawn, pRope->m_aRopeConnection[i].m_pTool);
        }
    return InDocumentOrder(doc, drawn);
}
}

bool CToskerView::IsLeftOutOfArea(const CTool* pTool) const
{
    if (m_rAreaBeingDrawn.IsRectEmpty() || !m_bStillAreasKnown ||
        std::find(m_vRedrawnItems.begin(), m_vRedrawnItems.end(), pTool) != m_vRedrawnItems.end())
        return false;
    const auto it = std::find_if(m_vStillAreas.begin(), m_vStillAreas.end(),
                                 [pTool](const std::pair<const CTool*, CRect>& a) { return a.first == pTool; });
    if (it == m_vStillAreas.end())
        return false;
    CRect r;
    return !r.IntersectRect(it->second, m_rAreaBeingDrawn);
}

void CToskerView::MeasureStillItems()
{
    m_vStillAreas.clear();
    m_bStillAreasKnown = false;
    CRect rClient;
    GetClientRect(&rClient);
    CPaintReportDeferral deferral(*this);
    for (CTool* p : m_pDoc->GetTools())
    {
        if (std::find(m_vRedrawnItems.begin(), m_vRedrawnItems.end(), p) != m_vRedrawnItems.end())
            continue;
        if (!m_oGraphics.BeginMeasuring(rClient))
            return;
        // Everything the item's passes draw into the layer.
        if (p->IsRope())
        {
            auto* pRope = static_cast<CRope*>(p);
            CToskerView::PaintRopeSegments(pRope, false, 0, 0);
            CToskerView::PaintRopeSegments(pRope, false, ROPE_LAYER_IN_FRONT_OF_ALL_GEAR, ROPE_LAYER_BEHIND_ALL_GEAR);
        }
        CToskerView::PaintTool(p);
        m_vStillAreas.emplace_back(p, m_oGraphics.EndMeasuring());
    }
    m_uStillAreasKey = ReadPaintLayerKey();
    m_bStillAreasKnown = true;
}

CRect CToskerView::MeasureMovingDrawing(const std::vector<const CTool*>& vMoving)
{
    CRect rClient;
    GetClientRect(&rClient);
    const std::vector<const CTool*> drawn = RedrawnItems(*m_pDoc, vMoving);

    CPaintReportDeferral deferral(*this);
    // What the paint reads is settled first, as the paint settles it.
    SettleRopeContactPoints();
    if (!m_oGraphics.BeginMeasuring(rClient))
        return rClient;
    const auto eachRope = [&](auto&& fn) {
        for (const CTool* p : vMoving)
            if (p->IsRope())
                fn(const_cast<CRope*>(static_cast<const CRope*>(p)));
    };
    // Every segment of every layer. The other passes that draw segments of these ropes (the
    // rope's own item pass, the pass in front of all gear, and the gear a rope passes in front
    // of) draw some of them again, each as here or clipped, and add nothing to the area; the
    // segments of the other ropes that gear draws have not moved.
    eachRope([this](CRope* pRope) { CToskerView::PaintRopeSegments(pRope, false, 0, 0); });
    const CTool* pNewItem =
        m_oMouseActivity.IsDraggingState(DRAGGING_NEW_TOOL) ? m_pDoc->m_pToolRecentlySelected : nullptr;
    for (const CTool* p : drawn)
    {
        auto* pTool = const_cast<CTool*>(p);
        if (!p->IsRope())
        {
            const CScopedValue<bool> segmentsMeasured(&m_bDrawingWithoutRopes, true);
            CToskerView::PaintTool(pTool);
        }
        else if (p == pNewItem)   // a rope brought in from a gear pane draws its picture
            CToskerView::PaintTool(pTool);
        CToskerView::PaintSelection(pTool);
        // The linking pieces of moving items linked to each other (the rest are unlinked).
        if (!pTool->m_bShowInterlocked || std::find(vMoving.begin(), vMoving.end(), p) == vMoving.end())
            continue;
        for (int l = 0; l < MAX_LINKSPOTS_PER_TOOL; ++l)
        {
            const CLinkspot& spot = pTool->m_oLinkspots.m_aLinkspot[l];
            for (int k = 0; k < spot.m_iLinkCount && k < MAX_LINKS_PER_LINKSPOT; ++k)
                if (CTool* pOther = m_pDoc->GetToolFromID(spot.m_aLink[k].m_iToolID))
                    CToskerView::PaintLinkingChunk(pTool, l, pOther);
        }
    }
    eachRope([this](CRope* pRope) {
        CToskerView::PaintRopeSegments(pRope, true, 0, ROPE_LAYER_BEHIND_ALL_GEAR);
        for (int k = 1; k < pRope->m_iToolsOnRope && k < MAX_TOOLS_ON_ROPE; ++k)
        {
            const CRopeConnection& before = pRope->m_aRopeConnection[k - 1];
            const CRopeConnection& after = pRope->m_aRopeConnection[k];
            CToskerView::PaintBenderHandle(pRope, before.m_gsOut.m_gEnd.GetPoint(), before.m_gsOut.m_gStart.GetPoint());
            CToskerView::PaintBenderHandle(pRope, after.m_gsIn.m_gEnd.GetPoint(), after.m_gsIn.m_gStart.GetPoint());
        }
    });
    DrawMultiSelectionFrame();
    return m_oGraphics.EndMeasuring();
}

void CToskerView::InvalidateDragStep()
{
    const bool bMoved = m_bDragStepMoved;
    m_bDragStepMoved = false;
    if (!bMoved || !m_pDoc)
        return;
    const std::vector<const CTool*> moving = GetMovingItems();
    if (moving.empty())
    {
        m_vMovingItems.clear();
        Invalidate();
        return;
    }
    const CRect rNow = MeasureMovingDrawing(moving);
    // The same items as at the last step, and the layer still standing (no other change dropped
    // it): only their areas are drawn again. Else everything, and the areas count from here.
    if (moving == m_vMovingItems && m_bKeepPaintLayer && !m_oPaintLayer.IsEmpty())
    {
        std::vector<const CTool*> redrawn = RedrawnItems(*m_pDoc, moving);
        if (redrawn != m_vRedrawnItems)
        {
            m_vRedrawnItems = std::move(redrawn);
            m_bStillAreasKnown = false;
        }
        if (!m_bStillAreasKnown || m_uStillAreasKey != m_uPaintLayerKey)
            MeasureStillItems();
        CRect rStep;
        rStep.UnionRect(m_rMovingDrawn, rNow);
        m_rLayerRepaint.UnionRect(m_rLayerRepaint, rStep);
        if (m_pWindowSite && !rStep.IsRectEmpty())
            m_pWindowSite->InvalidateArea(rStep);
    }
    else
    {
        m_vMovingItems = moving;
        m_vRedrawnItems = RedrawnItems(*m_pDoc, moving);
        m_bStillAreasKnown = false;
        Invalidate();
    }
    m_rMovingDrawn = rNow;
}
