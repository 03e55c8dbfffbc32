// Sizing and rotating an item by its handles, about its anchors, and its default size.
#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/ToskerMath.h"
#include "items/RopeServices.h"
#include "items/RopesSeen.h"
#include "items/Scaling.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "rendering/Geometry.h"
#include "rendering/GSegment.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The middle of a box's bounding rectangle, rounded as the handle drags expect.
CPoint BoundingCenter(const CBox& box)
{
    const CRect r = box.GetBoundingRect();
    return {CToskerMath::RoundToInt((static_cast<double>(r.right) - r.left) * 0.5 + r.left),
            CToskerMath::RoundToInt((static_cast<double>(r.top) + r.bottom) * 0.5)};
}

// The sum is formed in double, so large coordinates cannot overflow and the half is kept for
// rounding.
CPoint RoundedMiddle(CPoint a, CPoint b)
{
    return {CToskerMath::RoundToInt((a.x + static_cast<double>(b.x)) / 2.0),
            CToskerMath::RoundToInt((a.y + static_cast<double>(b.y)) / 2.0)};
}

// The corners run 1..4 clockwise from the top left.
bool IsLeftSideHandle(int iHandle) { return iHandle == 1 || iHandle == 4 || iHandle == HANDLE_LEFT; }
// A corner belongs to two sides. Handle 2 is both right and top, so dragging it changes width and
// height, while HANDLE_RIGHT changes the width only.
bool IsRightSideHandle(int iHandle) { return iHandle == 2 || iHandle == 3 || iHandle == HANDLE_RIGHT; }
bool IsTopSideHandle(int iHandle) { return iHandle == 1 || iHandle == 2 || iHandle == HANDLE_TOP; }
bool IsBottomSideHandle(int iHandle) { return iHandle == 3 || iHandle == 4 || iHandle == HANDLE_BOTTOM; }

}

int CTool::GetAverageSizingPercent() const
{
    return CToskerMath::RoundToInt((m_iUserSizingPercentageWidth + m_iUserSizingPercentageHeight) / 2.0);
}

// Each call measures from the item's present box, not from where the drag began. The mouse point
// gives a new width and height, these become a change in percent, and that is applied to the
// current sizing percentages before the item is moved back to its anchor.
void CTool::DragSizer(int iHandle, CPoint pt)
{
    if (PostMsg(!IsRope(), "Unexpected rope when sizing", "Unexpected rope when sizing", POSTMSG_BETA, "", false))
        return;
    const auto sNoSizing = [&] { return "Tool does not allow sizing (\"" + GetName(true) + "\")"; };
    if (PostMsg(m_bAllowSizing && !m_bLocked, sNoSizing, sNoSizing, POSTMSG_BETA, "", false))
        return;
    if (PostMsg(IsSizingHandle(iHandle), "iHandle is not a sizer", "iHandle is not a sizer", POSTMSG_BETA, "", false))
        return;

    // Taken before anything changes, because RepositionAfterSizingOrRotating needs the box as it
    // was.
    CBox old;
    GetRotatedBox(&old, {.bClient = true});
    // The sides are measured between corners, since the bounding rectangle of a turned item is
    // larger than the item.
    const int H0 = CToskerMath::RoundToInt(GetDistance(old.m_pt2, old.m_pt3, true));
    const int W0 = CToskerMath::RoundToInt(GetDistance(old.m_pt1, old.m_pt2, true));
    // An item with no extent yet has no size to take a percentage of.
    if (W0 < 1 || H0 < 1)
        return;

    // The mouse point and the box in the item's own unturned frame.
    const CPoint centre = BoundingCenter(old);
    // Turning the mouse point and the box back by the item's rotation lets plain x and y
    // differences give the size, however the item is turned.
    const CPoint m = RotatePoint(pt, centre, -m_iRotation);
    CBox u = old;
    u.Rotate(-m_iRotation);

    // The opposite edge stays fixed and the mouse sets the dragged one. With the right edge at
    // 200, a left handle at 120 gives 80. A mouse beyond that edge, say at 230, gives 0 and never
    // a negative width.
    int W = W0;
    if (IsLeftSideHandle(iHandle))
        W = u.m_pt2.x - std::min(m.x, u.m_pt2.x);
    else if (IsRightSideHandle(iHandle))
        W = std::max(m.x, u.m_pt1.x) - u.m_pt1.x;
    int H = H0;
    if (IsTopSideHandle(iHandle))
        H = u.m_pt4.y - std::min(m.y, u.m_pt4.y);
    else if (IsBottomSideHandle(iHandle))
        H = std::max(m.y, u.m_pt2.y) - u.m_pt2.y;

    // The change is relative to the present size, with at least one pixel kept. From 200 to 150
    // gives -25, and a stored percentage of 80 then becomes 60.
    int dW = CToskerMath::RoundToInt((std::max(W, 1) - W0) / static_cast<double>(W0) * 100.0);
    int dH = CToskerMath::RoundToInt((std::max(H, 1) - H0) / static_cast<double>(H0) * 100.0);
    // One common change for both directions preserves the ratio of the two percentages. The
    // average is an integer division: 10 and 5 give 7.
    if (m_bKeepAspectRatio && !m_bLocked)
        dW = dH = (dW + dH) / 2;
    else if (KvIsKeyDown(KvKey::Shift) && iHandle >= HANDLE_CORNER_FIRST && iHandle <= HANDLE_CORNER_LAST)
    {
        // Shift on a corner evens the two percentages out instead of keeping their ratio. With 100
        // and 50 stored and changes of 20 and 10, both become 75 + 15 = 90.
        const int p = GetAverageSizingPercent() + (dW + dH) / 2;
        SetUserSizingPercentages(p, p);
        // With no change left, the call below multiplies by 1 and does not apply the drag a second
        // time.
        dW = dH = 0;
    }
    SetUserSizingPercentages(CToskerMath::RoundToInt((dW + 100) / 100.0 * m_iUserSizingPercentageWidth),
                             CToskerMath::RoundToInt((dH + 100) / 100.0 * m_iUserSizingPercentageHeight));

    // Without a kept aspect the dragged side moves, so a side anchor there keeps the centre.
    int iAnchor = m_iSizingAnchor;
    if (!m_bKeepAspectRatio || m_bLocked)
    {
        if (iAnchor == ANCHOR_LEFT && IsLeftSideHandle(iHandle))
            iAnchor = ANCHOR_CENTER;
        else if (iAnchor == ANCHOR_RIGHT && IsRightSideHandle(iHandle))
            iAnchor = ANCHOR_CENTER;
    }
    RepositionAfterSizingOrRotating(iAnchor, &old, iHandle);
}

// Turns the item by the angle between the handle's present place and the mouse, both seen from the
// pivot. The rotation is relative to the current one, so repeated calls follow the mouse.
void CTool::DragRotator(int iHandle, CPoint pt)
{
    const auto sNoRotation = [&] { return "Tool does not support rotation (\"" + GetName(true) + "\")"; };
    if (PostMsg(CanRotate(), sNoRotation, sNoRotation, POSTMSG_BETA, "", false))
        return;
    if (iHandle < ROTATOR_STICK)
        PostAssertion("ASSERT() failed.");

    CBox old;
    GetRotatedBox(&old, {.bClient = true});
    // The stick turns about the centre whatever rotation anchor the item has; only the corner
    // zones use that anchor.
    const int iAnchor = iHandle == ROTATOR_STICK ? ANCHOR_CENTER : m_iRotationAnchor;
    CPoint pivot(0, 0);
    // The pivot must be the point that RepositionAfterSizingOrRotating holds still for the same
    // anchor, otherwise the item would drift away from the mouse.
    switch (iAnchor)
    {
    case ANCHOR_CENTER: pivot = BoundingCenter(old); break;
    case ANCHOR_OPPOSITE: pivot = old.GetPointFromOppositeHandle(iHandle); break;
    case ANCHOR_LEFT: pivot = RoundedMiddle(old.m_pt4, old.m_pt1); break;
    case ANCHOR_RIGHT: pivot = RoundedMiddle(old.m_pt3, old.m_pt2); break;
    default: PostMsg(false, "Unhandled else", "Unhandled else", POSTMSG_BETA, "", false); break;
    }

    const double a1 = GetAngleBetweenPoints(old.GetPointFromHandle(iHandle), pivot);
    const double a2 = GetAngleBetweenPoints(pt, pivot);
    const CFrameOptions* pOptions = GetFrameOptions();
    const bool bReverse = pOptions && pOptions->m_bReverseShiftKeyDuringRotation;
    // Shift selects steps of 15 degrees, and the option swaps the two cases, so that 1 degree then
    // needs Shift.
    const double dStep = KvIsKeyDown(KvKey::Shift) != bReverse ? 15.0 : 1.0;
    // With rotation 30 and angles 45 and 62 the result is 47, or 45 in steps of 15. The outer
    // NormalizeAngle is needed because rounding can reach a full turn: 354 becomes 360.
    const double dNew = NormalizeAngle(CToskerMath::Round(NormalizeAngle(a2 - a1 + m_iRotation), dStep));
    // A movement too small for the next step leaves rotation and position untouched.
    if (CToskerMath::ToInt(dNew) == m_iRotation)
        return;
    SetRotation(CToskerMath::RoundToInt(dNew));
    RepositionAfterSizingOrRotating(iAnchor, &old, iHandle);
}

// Sizing and rotating leave m_ptPosition alone, which shifts the anchor point on the screen. This
// compares that point in the old and the new box and moves the item by the difference. The caller
// must have applied the new size or rotation already, and the old box must be in client pixels
// too.
void CTool::RepositionAfterSizingOrRotating(int iAnchor, const CBox* pOldBox, int iHandle)
{
    if (iHandle < ROTATOR_STICK || iHandle > HANDLE_LEFT)
        PostAssertion("ASSERT() failed.");
    if (PostMsg(pOldBox != nullptr, "pOldBox is null.", "pOldBox is null.", POSTMSG_BETA, "", true))
        return;
    CBox box;
    GetRotatedBox(&box, {.bClient = true});
    const CBox& old = *pOldBox;

    int dx = 0;
    int dy = 0;
    if (iAnchor == ANCHOR_OPPOSITE && iHandle != HANDLE_NONE && iHandle != ROTATOR_STICK)
    {
        // Rotation zones carry their corner as a negative number, so the absolute value is what
        // has to be a sizing handle.
        if (PostMsg(IsSizingHandle(std::abs(iHandle)), "Invalid iHandle with OPPOSITE", "Invalid iHandle with OPPOSITE",
                    POSTMSG_BETA, "", false))
            return;
        const CPoint a = old.GetPointFromOppositeHandle(iHandle);
        const CPoint b = box.GetPointFromOppositeHandle(iHandle);
        dx = a.x - b.x;
        dy = a.y - b.y;
    }
    else if (iAnchor == ANCHOR_CENTER || iAnchor == ANCHOR_OPPOSITE)
    {
        // The position (the top-left of the bounding rectangle) stayed put while the size or
        // rotation changed, so half the change of extent puts the new centre on the old one.
        const CRect ro = old.GetBoundingRect();
        const CRect rn = box.GetBoundingRect();
        // A width growing from 100 to 140 gives -20, so the item spreads equally to both sides.
        dx = CToskerMath::RoundToInt(((ro.right - ro.left) - (rn.right - rn.left)) * 0.5);
        dy = CToskerMath::RoundToInt(((ro.bottom - ro.top) - (rn.bottom - rn.top)) * 0.5);
    }
    else if (iAnchor == ANCHOR_LEFT || iAnchor == ANCHOR_RIGHT)
    {
        const bool bLeft = iAnchor == ANCHOR_LEFT;
        // The middle of the anchored side is held, so the item grows or turns away from it.
        const CPoint a = RoundedMiddle(bLeft ? old.m_pt1 : old.m_pt2, bLeft ? old.m_pt4 : old.m_pt3);
        const CPoint b = RoundedMiddle(bLeft ? box.m_pt1 : box.m_pt2, bLeft ? box.m_pt4 : box.m_pt3);
        dx = a.x - b.x;
        dy = a.y - b.y;
    }
    else
        PostMsg(false, "Invalid if() case", "Invalid if() case", POSTMSG_BETA, "", false);

    const double z = GetScaling().m_dZoomScaling;
    // The shift is in client pixels and the position is not zoomed: 10 pixels at zoom 2 move it by
    // 5. Without a positive zoom the position stays as it is.
    if (z > 0.0)
        m_ptPosition.Offset(dx / z, dy / z);
}

bool CTool::IsDefaultSizeAndRotation() const
{
    // Both angles are normalized, so rotations a full turn apart count as equal. Mirroring and
    // opacity belong to the default state as well.
    return NormalizeAngle(m_iRotation) == NormalizeAngle(m_iDefaultRotation) && !m_bFlipped &&
           m_iUserSizingPercentageWidth == 100 && m_iUserSizingPercentageHeight == 100 &&
           m_dOpacity == m_dDefaultOpacity;
}

void CTool::SetDefaultSizeAndRotation()
{
    CBox old;
    GetRotatedBox(&old, {.bClient = true});
    SetRotation(m_iDefaultRotation);
    SetFlipped(false);
    SetUserSizingPercentages(100, 100);
    SetOpacity(m_dDefaultOpacity);
    // The item keeps its centre. The stick's handle number passes the range check, and the centre
    // case does not use it any further.
    RepositionAfterSizingOrRotating(ANCHOR_CENTER, &old, ROTATOR_STICK);
}

// Turns the bends that ropes make next to this item, visiting every place where the item sits on
// each of its ropes.
void CTool::RotateRopeBenders(double dDegrees)
{
    CRopeServices* pRopes = GetRopeServices();
    if (!pRopes)
        return;
    CRopesSeen seen;
    for (int iSlot = 0; iSlot < MAX_ROPES_PER_TOOL; ++iSlot)
    {
        // The first empty slot ends the search, so the slots have to be filled from the front.
        if (m_alRopedTo[iSlot] == 0)
            break;
        CRope* pRope = GetRope(iSlot);
        if (!pRope)
            break;
        // A rope can occupy several slots, and the loop below already covers all its places at
        // this item. A second pass would turn the same bends twice.
        if (!seen.AddRope(pRope))
            continue;
        const int iPlaces = pRopes->GetToolsOnRope(pRope);
        for (int j = 0; j < iPlaces; ++j)
        {
            if (pRopes->GetToolOnSegmentEnd(pRope, j) != this)
                continue;
            for (bool bOut : {false, true})
            {
                GSegment* pSeg = pRopes->GetBenderSegment(pRope, j, bOut);
                if (!pSeg || (pSeg->m_gEnd.m_dX == pSeg->m_gStart.m_dX && pSeg->m_gEnd.m_dY == pSeg->m_gStart.m_dY))
                    continue;
                // The segment starts at the contact point, which stays; only its far end moves.
                const CPoint contact = pSeg->m_gStart.GetPoint();
                const CPoint bender = pSeg->m_gEnd.GetPoint();
                // FLIP_BENDERS is a marker and not an angle. It mirrors the segment left to right:
                // a direction of 30 degrees becomes 330.
                if (dDegrees == FLIP_BENDERS)
                    pSeg->RotateEndToAngle(CToskerMath::RoundToInt(360.0 - GetAngleBetweenPoints(contact, bender)));
                else
                    pSeg->m_gEnd = RotatePoint(bender, contact, dDegrees);
            }
        }
    }
}
