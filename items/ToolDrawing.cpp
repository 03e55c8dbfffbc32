// An item drawing itself into the view's drawing layer: its picture, the short rope pieces its
// gear file draws across it, the rope segments that pass in front of it, its lock badge, its
// force label, and the piece of picture that makes linked gear look interlocked. Everything is
// in client pixels; workspace positions go through the view's scaling.
#include "items/Tool.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "items/ItemDocument.h"
#include "items/ItemView.h"
#include "items/RopeDrawing.h"
#include "items/RopeServices.h"
#include "items/Scaling.h"
#include "rendering/Graphics.h"

#include <algorithm>
#include <memory>

namespace {
// The interlocking piece reaches this share of the item's larger side beyond its box.
constexpr double LINKING_CHUNK_GROWTH = 0.3;

// A null view counts as no drag in progress, so an item without a view is never held back by the
// drag tests in Draw.
bool IsDraggingState(const CItemView* pView, int iState)
{
    return pView && pView->m_oMouseActivity.m_enumDraggingState == iState;
}

// Unused slots are passed over whatever their front flag says.
bool HasRopeSegInFront(const CRopeSeg (&aSegs)[MAX_ROPESEGS_PER_TOOL])
{
    return std::any_of(std::begin(aSegs), std::end(aSegs), [](const CRopeSeg& s) { return s.m_bUsed && s.m_bInFront; });
}
}

// The order of the steps is the stacking order: pieces behind, picture, lock badge, ropes in
// front, force label. Moving a step changes what covers what.
void CTool::Draw()
{
    // Runs ahead of the early returns, so a hidden item gets this call too.
    PreDraw(0);
    if (m_bHidden)
        return;
    // An unconnected item stays visible during the drag even with the flag set.
    if (m_bHideWhileDraggingBender && IsDraggingState(m_pView, DRAGGING_BENDER) && !IsUnconnected())
        return;
    // The item being placed shows its picture alone, without ropes, badge or force label.
    if (IsDraggingState(m_pView, DRAGGING_NEW_TOOL) && m_pDoc && m_pDoc->m_pToolRecentlySelected == this)
    {
        DrawGearImage();
        return;
    }

    // Rope pieces behind the picture.
    const int iRopesWithoutHoses = GetRopeCount(true);
    for (int i = 0; i < iRopesWithoutHoses && i < MAX_ROPES_PER_TOOL; ++i)
    {
        // Zero or less marks an empty slot, which has no rope to look up.
        if (m_alRopedTo[i] <= 0)
            continue;
        CRope* pRope = GetRope(i);
        // PostMsg returns true when its condition does not hold, so this is the failure branch. It
        // ends the whole drawing, before the picture.
        if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
            return;
        // The pieces are not tied to a slot: each piece marked as behind is drawn once for every
        // occupied slot, in the look of that slot's rope.
        DrawRopeStub(pRope, false);
    }

    DrawGearImage();
    if (m_bLocked)
        DrawLockBadge();

    // Hoses count here, unlike in the loop above, so an item with nothing but a hose still gets
    // this pass.
    if (GetRopeCount(false) > 0 && m_pDoc)
    {
        CBox box;
        GetRotatedBox(&box, {.bClient = true});
        box.Inflate(1);
        CRopeServices* pRopes = GetRopeServices();
        CRopeDrawing* pDrawing = GetRopeDrawing();
        // Walking the document instead of the slots draws the ropes in document order. The search
        // below stops at the first matching slot, so a rope that fills two slots is handled with
        // the first one's index.
        for (int iTool = 0; iTool < m_pDoc->GetToolCount(); ++iTool)
        {
            CTool* pOther = m_pDoc->GetTool(iTool);
            if (!pOther)
                continue;
            const int* pSlot = std::find(std::begin(m_alRopedTo), std::end(m_alRopedTo), pOther->m_lID);
            if (pSlot == std::end(m_alRopedTo))
                continue;
            if (*pSlot <= 0)
            {
                // An item without an ID matched an empty slot: it is no rope of this item.
                PostAssertion("ASSERT() failed.");
                continue;
            }
            const int iSlot = static_cast<int>(pSlot - std::begin(m_alRopedTo));
            CRope* pRope = GetRope(iSlot);
            if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
                return;
            if (!pDrawing || !pRopes)
                continue;

            // This piece joins the contact points of the matched slot and lies over the picture,
            // because the picture is already drawn.
            if (m_bWrap3Pull2)
            {
                const CPoint ptEntry = m_agRopeEntryPoint[iSlot].GetPoint();
                const CPoint ptExit = m_agRopeExitPoint[iSlot].GetPoint();
                pDrawing->DrawSegment(pRope, ptEntry, ptEntry, ptExit, ptExit, this, this, 0);
            }
            // The test merely spares the call: DrawRopeStub itself skips pieces that are unused or
            // lie behind.
            if (HasRopeSegInFront(m_aRopeSegs))
                DrawRopeStub(pRope, true);

            // Equal flags settle the matter: both segments or neither. After those two cases
            // exactly one flag is set. Then coinciding contact points in slot 0, or
            // RCA_AUTO_SWITCH_POINTS, lead to the call for 1 alone, while vertical or horizontal
            // points need the search along the rope.
            if (m_bFirstRopeInFront && m_bSecondRopeInFront)
            {
                pDrawing->DrawSegmentsAtTool(pRope, m_lID, 0, &box);
                pDrawing->DrawSegmentsAtTool(pRope, m_lID, 1, &box);
            }
            else if (!m_bFirstRopeInFront && !m_bSecondRopeInFront)
            {
                // Both ropes behind the picture.
            }
            else if ((m_agRopeEntryPoint[0].m_dX == m_agRopeExitPoint[0].m_dX &&
                      m_agRopeEntryPoint[0].m_dY == m_agRopeExitPoint[0].m_dY) ||
                     (m_uiRopeAttribs & RCA_AUTO_SWITCH_POINTS))
                pDrawing->DrawSegmentsAtTool(pRope, m_lID, 1, &box);
            else if (m_uiRopeAttribs & (RCA_POINTS_VERTICAL | RCA_POINTS_HORIZONTAL))
            {
                // Goes from the last place down to 1 and leaves out place 0; with four places it
                // looks at 3, 2 and 1. An item that occurs several times on the rope is handled at
                // each of these places.
                for (int n = pRopes->GetToolsOnRope(pRope) - 1; n >= 1; --n)
                {
                    if (pRopes->GetToolOnSegmentEnd(pRope, n) != this)
                        continue;
                    const GPoint ptPlace = pDrawing->GetPlacePoint(pRope, n);
                    const CPoint pt = ptPlace.GetPoint();
                    // Both coordinates at -1 mean there is no point to draw at; a single -1 is an
                    // ordinary position. The test uses the whole-pixel point, the drawing gets the
                    // unrounded one.
                    if (pt.x == -1 && pt.y == -1)
                        continue;
                    pDrawing->DrawSegmentsAtPoint(pRope, ptPlace, &box);
                }
            }
            else
                PostMsg(false, "Unhandled else", "Unhandled else", POSTMSG_BETA, "", true);
        }
    }

    // Comes last so that no rope or picture of this item covers the label.
    if (m_pDoc && m_pDoc->m_bForcesCalculated)
    {
        CBox box;
        GetRotatedBox(&box, {.bClient = true});
        DrawForceLabel(GetForceLabelAnchor(), box.GetCenter(), GetLabelForce(), &m_oForceLabelSettings, 0.0, 0);
    }
}

// Draw and DrawImageLinkingChunk both come through here. Place and size depend only on the item
// and the scaling, so the clipped second drawing falls exactly on the first.
void CTool::DrawGearImage()
{
    if (PostMsg(m_pD2dMainImage != nullptr, "m_pD2dMainImage is null.", "m_pD2dMainImage is null.", POSTMSG_BETA, "",
                true))
        return;
    if (!m_pGraphics)
        return;
    const CScaling& scaling = GetScaling();
    // The scrolled offset is in workspace units and is zoomed along with the position: at zoom 2,
    // a Y of 100 scrolled by 30 lands at 200 - 60 = 140.
    const double z = scaling.m_dZoomScaling;
    CPoint ptTopLeft(CToskerMath::RoundToInt(scaling.GetClientDoubleFromVirtual_X(m_ptPosition.m_dX)),
                     CToskerMath::RoundToInt(z * m_ptPosition.m_dY - scaling.m_iScrolledOffset_Y * z));
    if (m_iRotation != 0)
    {
        // The picture is drawn unturned and turned by the layer: its top-left lies where the
        // unturned box's corner is inside the turned box's bounding rectangle.
        CBox relative;
        GetRotatedBox(&relative, {.bClient = true, .bRelative = true});
        relative.Rotate(-m_iRotation);
        const CRect r = relative.GetBoundingRect();
        ptTopLeft.Offset(r.left, r.top);
    }
    // The three factors multiply, and rounding comes last so that no fraction is lost on the way:
    // a width of 400 at 50 percent reduction, 150 percent user sizing and zoom 2 gives 400 * 0.5 *
    // 1.5 * 2 = 600.
    const double b = m_iBitmapReducedPercentage / 100.0;
    const int iWidth = CToskerMath::RoundToInt(m_iImageWidth * b * m_iUserSizingPercentageWidth / 100.0 * z);
    const int iHeight = CToskerMath::RoundToInt(m_iImageHeight * b * m_iUserSizingPercentageHeight / 100.0 * z);
    CBox bounding;
    GetRotatedBox(&bounding, {.bClient = true, .bBoundingRect = true});
    m_pGraphics->DrawBitmap(m_pD2dMainImage.get(), ptTopLeft, iWidth, iHeight, bounding.GetCenter(), m_iRotation,
                            m_bFlipped, m_dOpacity);
}

// The item supplies where the pieces lie and the rope supplies how they look. A style without a
// case below draws nothing.
void CTool::DrawRopeStub(CRope* pRope, bool bInFront)
{
    if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return;
    CRopeServices* pRopes = GetRopeServices();
    CRopeDrawing* pDrawing = GetRopeDrawing();
    if (!pRopes || !pDrawing)
        return;
    const int iStyle = pRopes->GetRopeStyle(pRope);
    // The webbing drawing reads which way webbing lies at each end from the items it is given.
    std::unique_ptr<CTool> pEnd1;
    std::unique_ptr<CTool> pEnd2;
    for (const CRopeSeg& seg : m_aRopeSegs)
    {
        // The cast turns any nonzero flag into true, so the comparison with bInFront holds for
        // values other than 1.
        if (!seg.m_bUsed || static_cast<bool>(seg.m_bInFront) != bInFront)
            continue;
        const CPoint ptFirst = GetScaledLinkspotPoint(seg.m_ptStart, false).GetPoint();
        const CPoint ptSecond = GetScaledLinkspotPoint(seg.m_ptEnd, false).GetPoint();
        switch (iStyle)
        {
        case ROPESTYLE_CHAIN: pDrawing->DrawChainLine(pRope, ptFirst, ptSecond); break;
        case ROPESTYLE_ROUND:
        case ROPESTYLE_HOSE: pDrawing->DrawRopeSegment(pRope, ptFirst, ptFirst, ptSecond, ptSecond, 1); break;
        case ROPESTYLE_WEBBING:
            if (!pEnd1)
            {
                pEnd1 = std::make_unique<CTool>(m_pGraphics);
                pEnd2 = std::make_unique<CTool>(m_pGraphics);
                pEnd1->m_bWebbingVertical = m_bWebbingVertical;
                pEnd2->m_bWebbingVertical = m_bWebbingVertical;
            }
            pDrawing->DrawWebbingSegment(pRope, ptFirst, ptSecond, pEnd1.get(), pEnd2.get());
            break;
        default: break;
        }
    }
}

// An unlocked item is reported but still gets the badge, so callers test m_bLocked first, as Draw
// does.
void CTool::DrawLockBadge()
{
    if (!m_bLocked)
        PostAssertion("ASSERT() failed.");
    // A workspace rendered to a file shows no lock badges.
    if ((m_pView && m_pView->m_bRenderingWorkspaceToFile) || !m_pGraphics)
        return;
    CBox box;
    GetRotatedBox(&box, {.bClient = true});
    const CBox badge = GetLockBadgeRect(&box);
    m_pGraphics->DrawPngResource(IDB_LOCK_BADGE, badge.m_pt1, false, 0, 1.0, 1.0);
}

// Paints this item's picture a second time, clipped to where the piece beyond the linkspot, this
// item's box and the other item's box overlap. It covers what was drawn there before, so the other
// picture must already be in place.
void CTool::DrawImageLinkingChunk(int iThisLinkspot, CTool* pOtherTool)
{
    if (m_bHidden)
        return;
    // Has to stay ahead of the array access below.
    if (PostMsg(iThisLinkspot >= 0 && iThisLinkspot < MAX_LINKSPOTS_PER_TOOL,
                "iThisLinkspot is out of range (0-MAX_LINKSPOTS_PER_TOOL - 1).",
                "iThisLinkspot is out of range (0-MAX_LINKSPOTS_PER_TOOL - 1).", POSTMSG_BETA, "", true))
        return;
    const CLinkspot& spot = m_oLinkspots.m_aLinkspot[iThisLinkspot];
    if (PostMsg(spot.m_bDefined, "Undefined linkspot.", "Undefined linkspot.", POSTMSG_BETA, "", true))
        return;
    if (PostMsg(pOtherTool != nullptr, "pOtherTool is null.", "pOtherTool is null.", POSTMSG_BETA, "", true))
        return;
    if (PostMsg(m_pD2dMainImage != nullptr, "m_pD2dMainImage is null.", "m_pD2dMainImage is null.", POSTMSG_BETA, "",
                true))
        return;
    if (!m_pGraphics)
        return;
    CBox box;
    GetRotatedBox(&box, {.bClient = true});
    const CRect r = box.GetBoundingRect();
    // The piece is cut to the item's box: an item outside the window has none to show, and its
    // clipping paths were most of the work.
    if (!m_pGraphics->IsAreaVisible(CRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1)))
        return;

    // From here to EndClipping there must be no early return, or the clipping would stay open.
    m_pGraphics->BeginClipping();
    CBox chunk = box;
    // The larger side is that of the bounding rectangle, so a turned item grows by more. The cast
    // cuts off the fraction: a side of 105 gives 31.5 and a growth of 31.
    chunk.Inflate(static_cast<int>(LINKING_CHUNK_GROWTH * std::max(r.right - r.left, r.bottom - r.top)));
    // The box is already turned with the item; the linkspot's own facing is mirrored with it.
    chunk.Rotate(m_bFlipped ? 360 - spot.m_iAngle : spot.m_iAngle);
    const CPoint ptEdge(CToskerMath::RoundToInt((chunk.m_pt1.x + chunk.m_pt4.x) / 2.0),
                        CToskerMath::RoundToInt((chunk.m_pt1.y + chunk.m_pt4.y) / 2.0));
    // The whole piece is shifted until the middle of its edge from pt1 to pt4 lies on the
    // linkspot. With that middle at (40, 50) and the linkspot at (100, 50), all four corners move
    // by (60, 0).
    const CPoint ptLinkspot = GetLinkspotClientPoint(iThisLinkspot);
    for (CPoint* p : {&chunk.m_pt1, &chunk.m_pt2, &chunk.m_pt3, &chunk.m_pt4})
        p->Offset(ptLinkspot.x - ptEdge.x, ptLinkspot.y - ptEdge.y);

    CBox other;
    pOtherTool->GetRotatedBox(&other, {.bClient = true});
    // The union must come first: it adds area, and after an intersection it would bring back what
    // that had cut away.
    struct
    {
        const CBox* box;
        int mode;
    } const clips[] = {{&chunk, COMBINE_MODE_UNION}, {&box, COMBINE_MODE_INTERSECT}, {&other, COMBINE_MODE_INTERSECT}};
    for (const auto& clip : clips)
    {
        const CPoint pts[4] = {clip.box->m_pt1, clip.box->m_pt2, clip.box->m_pt3, clip.box->m_pt4};
        std::unique_ptr<CGeometricPath> pPath;
        m_pGraphics->CreateGeometricPath(pts, 4, &pPath);
        m_pGraphics->CombineClippingPath(pPath.get(), clip.mode);
    }
    // Must be in force before the picture is drawn and lifted right after, or later drawing would
    // be cut as well.
    m_pGraphics->ApplyClipping();
    DrawGearImage();
    m_pGraphics->EndClipping();
}
