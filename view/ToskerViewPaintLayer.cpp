// The paint's kept part. The background, the grid and every item's drawing (up to the ropes in
// front of all gear) are drawn into a layer; the selection marks, rope labels, the
// multi-selection frame, the benders and the band come after all of them in the paint's order
// and are drawn over it. A later paint begins from that layer instead of drawing the items
// again, which gives the same pixels: the layer is what the window held at that point of the
// paint. Whatever changes what the items look like tells the view (Invalidate, UpdateWindowNow,
// the document's and the gear library's InvalidateView), which drops the layer; a paint with
// nothing changed (the window uncovered, a step of the rubber band through InvalidateOverlay)
// begins from it. The key below is a second guard, for a change made without a word to the view:
// an item's change mark moves with every change to how it looks, and what code outside the items
// writes straight into them (places, selection, the drags' hiding) is read as it stands.
// A drag step draws again only the area where what it moved was and is now
// (view/ViewDragRepaint.cpp): the layer is opened over itself, clipped to that area, and the
// passes draw there as they would everywhere.
#include "view/ToskerView.h"

#include "foundation/FrameOptions.h"
#include "document/ToskerDoc.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "view/ViewDragSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// FNV-1a over the values given, in order.
class CKeyHash
{
public:
    template <typename T>
    void Add(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes)
            m_uHash = (m_uHash ^ b) * 1099511628211ULL;
    }
    void Add(const GPoint& pt)
    {
        Add(pt.m_dX);
        Add(pt.m_dY);
    }
    void Add(const CBox& box)
    {
        for (const CPoint* p : {&box.m_pt1, &box.m_pt2, &box.m_pt3, &box.m_pt4})
        {
            Add(p->x);
            Add(p->y);
        }
    }
    std::uint64_t Get() const { return m_uHash; }

private:
    std::uint64_t m_uHash = 14695981039346656037ULL;
};

}

void CToskerView::InvalidateOverlay()
{
    if (m_pWindowSite)
        m_pWindowSite->InvalidateClient();
}

void CToskerView::DropPaintLayer() { m_oPaintLayer.Drop(); }

std::uint64_t CToskerView::ReadPaintLayerKey() const
{
    // What the items are drawn from, as far as it can be read without drawing.
    CKeyHash h;
    CRect rClient;
    GetClientRect(&rClient);
    h.Add(rClient.Width());
    h.Add(rClient.Height());
    h.Add(m_oScaling.m_dZoomScaling);
    h.Add(m_oScaling.m_iScrolledOffset_X);
    h.Add(m_oScaling.m_iScrolledOffset_Y);
    h.Add(m_oMouseActivity.m_enumDraggingState);
    h.Add(m_bDrawingWithoutRopes);
    h.Add(m_bRenderingWorkspaceToFile);
    h.Add(m_pRenderingNotice);
    const CFrameOptions* pOptions = GetFrameOptions();
    h.Add(pOptions);
    if (pOptions)
        for (int i : {pOptions->m_bShowGrid, pOptions->m_iGridSpacing, pOptions->m_iForceDisplayUnits,
                      pOptions->m_iForceLabelWhat, pOptions->m_bCalcHorizontalForces, pOptions->m_bEnableFriction,
                      pOptions->m_bShowRopeAngles, pOptions->m_bShowRopeBenders, pOptions->m_bShowRopeDimensions,
                      pOptions->m_bShowRopeLengths, pOptions->m_iLengthUnits, pOptions->m_bEnableOpacityProperty,
                      pOptions->m_bIgnoreGearOpening, pOptions->m_bAlwaysDisplayStickRotator})
            h.Add(i);
    h.Add(m_pDoc);
    if (!m_pDoc)
        return h.Get();
    h.Add(m_pDoc->m_iZoomPercent);
    h.Add(m_pDoc->m_iScrollPositionX);
    h.Add(m_pDoc->m_iScrollPositionY);
    h.Add(m_pDoc->m_bForcesCalculated);
    h.Add(m_pDoc->m_pToolRecentlySelected);
    h.Add(m_pDoc->IsModified());
    h.Add(m_pDoc->m_UndoStore.GetUndoCount());
    h.Add(m_pDoc->m_UndoStore.GetRedoCount());
    h.Add(m_pDoc->GetToolCount());
    // While a drag step repaints by areas, what it moves is drawn again wherever it went.
    const bool bDragSteps = !m_vMovingItems.empty() && viewdrag::RepaintsByAreas(m_oMouseActivity);
    h.Add(bDragSteps);
    for (const CTool* p : m_pDoc->GetTools())
    {
        h.Add(p);
        h.Add(p->m_lID);
        if (bDragSteps && std::find(m_vMovingItems.begin(), m_vMovingItems.end(), p) != m_vMovingItems.end())
            continue;
        // How the item looks: its setters and CTool::ChangeField give it a new mark at each change
        // (items/ItemChanges.h).
        h.Add(p->GetChangeMark());
        // Where it is, and the states the drags, the selection, the solver's trials and the image
        // passes write straight into the item.
        h.Add(p->m_ptPosition);
        h.Add(p->m_box);
        h.Add(p->m_iRotation);
        h.Add(p->m_bSelected);
        h.Add(p->m_bHidden);
        h.Add(p->m_bLocked);
        h.Add(p->m_bShowInterlocked);
        h.Add(p->m_pD2dMainImage.get());
        if (!p->IsRope())
            continue;
        const auto* pRope = static_cast<const CRope*>(p);
        h.Add(pRope->m_iToolsOnRope);
        for (int i = 0; i < pRope->m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
        {
            const CRopeConnection& c = pRope->m_aRopeConnection[i];
            h.Add(c.m_lToolID);
            h.Add(c.m_iLayer);
            h.Add(c.m_gsIn.m_gStart);
            h.Add(c.m_gsIn.m_gEnd);
            h.Add(c.m_gsOut.m_gStart);
            h.Add(c.m_gsOut.m_gEnd);
            h.Add(c.m_dTension);
        }
    }
    return h.Get();
}

bool CToskerView::DrawItemsLayer()
{
    // Drawings for a file, without ropes or under a notice are one-offs: none is kept.
    const bool bKeep = m_bKeepPaintLayer && !m_bRenderingWorkspaceToFile && !m_bDrawingWithoutRopes &&
                       !m_pRenderingNotice && m_oGraphics.CanKeepLayer();
    // A one-off leaves the kept layer, and what the next paint is to draw again on it, alone.
    if (!bKeep)
    {
        DrawBackground();
        DrawGridlines();
        return DrawGear();
    }
    const std::uint64_t uKey = ReadPaintLayerKey();
    CRect rRepaint;
    rRepaint.IntersectRect(m_rLayerRepaint, CRect(CPoint(0, 0), m_oGraphics.GetTargetSize()));
    m_rLayerRepaint.SetRectEmpty();
    if (!m_oPaintLayer.IsEmpty() && uKey == m_uPaintLayerKey &&
        m_oPaintLayer.GetSize() == m_oGraphics.GetTargetSize())
    {
        if (rRepaint.IsRectEmpty())
        {
            m_oGraphics.CopyLayer(m_oPaintLayer);
            return true;
        }
        // Only the area a drag step moved things in is drawn again, all that lies there in order.
        if (m_oGraphics.ReopenLayer(&m_oPaintLayer, rRepaint))
        {
            // The still items' areas were measured under this very key, or none is left out.
            if (m_bStillAreasKnown && m_uStillAreasKey == uKey)
                m_rAreaBeingDrawn = rRepaint;
            const bool bGoOn = DrawItemsIntoLayer(uKey);
            m_rAreaBeingDrawn.SetRectEmpty();
            return bGoOn;
        }
    }
    m_oPaintLayer.Drop();
    if (m_oGraphics.BeginLayer(&m_oPaintLayer))
        return DrawItemsIntoLayer(uKey);
    DrawBackground();
    DrawGridlines();
    return DrawGear();
}

bool CToskerView::DrawItemsIntoLayer(std::uint64_t uKey)
{
    DrawBackground();
    DrawGridlines();
    const bool bGoOn = DrawGear();
    m_oGraphics.EndLayer();
    // A drawing that stopped part way is no layer to begin from.
    if (!bGoOn || m_oGraphics.m_iErrorStatus != GRAPHICS_ERROR_NONE)
        m_oPaintLayer.Drop();
    m_uPaintLayerKey = uKey;
    return bGoOn;
}
