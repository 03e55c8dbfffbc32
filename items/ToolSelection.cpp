// Selection, hit tests and handles of one item, in client pixels of the view.
#include "items/Tool.h"

#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/ToskerMath.h"
#include "items/FrameRequests.h"
#include "items/ItemDocument.h"
#include "items/ItemView.h"
#include "items/Scaling.h"
#include "platform/MessageFacade.h"
#include "platform/Region.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <numbers>

namespace {
// Handles are sensed in a square this far round their point, grown by one pixel along each edge.
constexpr int HANDLE_HALF_SIZE = 3;
// Rotation zones: ellipses round the corners and the stick rotator, outside the box.
constexpr int CORNER_ROTATION_RADIUS = 12;
constexpr int STICK_ROTATION_RADIUS = 11;

// Both the sizing squares of HitTestHandles and nothing else go through here; the rotation zones
// are tested as ellipses in GetHandleRegions.
bool PtOnHandle(CPoint ptHandle, CPoint pt)
{
    CBox square(ptHandle.x - HANDLE_HALF_SIZE, ptHandle.y - HANDLE_HALF_SIZE, 2 * HANDLE_HALF_SIZE,
                2 * HANDLE_HALF_SIZE);
    square.Inflate(1);
    return square.PtInBox(pt);
}
}

// A kept aspect ratio switches the side handles off, since dragging one side alone would change
// the ratio. The corners then remain as the only sizers, see CanSizeProportionally.
bool CTool::CanSizeWidth() const { return m_bAllowSizing && !m_bLocked && !m_bKeepAspectRatio; }

bool CTool::CanSizeHeight() const { return m_bAllowSizing && !m_bLocked && !m_bKeepAspectRatio; }

bool CTool::CanSizeProportionally() const { return m_bAllowSizing && !m_bLocked; }

bool CTool::HitTest(CPoint pt) const
{
    // The box is the turned one in client pixels, so a rotated item is hit by its real outline and
    // not by the upright rectangle around it.
    CBox box;
    GetRotatedBox(&box, {.bClient = true});
    return box.PtInBox(pt);
}

// Works out which handles the item allows and leaves the geometry to HitTestHandles. The result is
// a sizing handle, HANDLE_NONE, or a negative number for a rotation zone.
int CTool::GetHandleAtPoint(CPoint pt) const
{
    if (IsRope())
        PostAssertion("ASSERT() failed.");
    const bool bCanSize = m_bAllowSizing && !m_bLocked;
    if (!bCanSize && !CanRotate())
        return HANDLE_NONE;
    const CFrameOptions* pOptions = GetFrameOptions();
    // The stick needs both the global option and the item's own permission. Without frame options
    // it counts as off.
    const bool bStick = pOptions && pOptions->m_bAlwaysDisplayStickRotator && m_bAllowStickRotator;
    CBox box;
    GetRotatedBox(&box, {.bClient = true});
    return HitTestHandles(&box, pt,
                          {.bCorners = CanSizeProportionally(),
                           .bWidthHandles = CanSizeWidth(),
                           .bHeightHandles = CanSizeHeight(),
                           .bRotate = CanRotate(),
                           .bStick = bStick});
}

// The order of the tests decides overlaps. On an item only a few pixels wide the squares of a
// corner and a side middle cover each other, and the corner wins because it is asked first.
// Rotation comes last because its zones surround the corners: a point within both a corner's
// square and its ellipse must size, not turn.
int CTool::HitTestHandles(const CBox* pBox, CPoint pt, HandleSet handles)
{
    if (PostMsg(pBox != nullptr, "pBox is null.", "pBox is null.", POSTMSG_BETA, "", true))
        return HANDLE_NONE;
    if (handles.bCorners)
        for (int iHandle = HANDLE_CORNER_FIRST; iHandle <= HANDLE_CORNER_LAST; ++iHandle)
            if (PtOnHandle(pBox->GetPointFromHandle(iHandle), pt))
                return iHandle;
    if (handles.bWidthHandles)
        for (int iHandle : {HANDLE_LEFT, HANDLE_RIGHT})
            if (PtOnHandle(pBox->GetPointFromHandle(iHandle), pt))
                return iHandle;
    if (handles.bHeightHandles)
        for (int iHandle : {HANDLE_TOP, HANDLE_BOTTOM})
            if (PtOnHandle(pBox->GetPointFromHandle(iHandle), pt))
                return iHandle;
    if (handles.bRotate)
        return GetHandleRegions(pt, pBox, handles.bStick);
    return HANDLE_NONE;
}

// Rotation zones are reported as negative numbers, so one int can carry either kind of handle.
// Corners 1 to 4 give -1 to -4 and the stick gives -5.
int CTool::GetHandleRegions(CPoint pt, const CBox* pBox, bool bStick)
{
    if (PostMsg(pBox != nullptr, "pBox is null.", "pBox is null.", POSTMSG_BETA, "", true))
        return HANDLE_NONE;
    // Each zone is its ellipse less the box: inside the box the item is moved, not turned. The
    // test runs on every mouse move, so only an ellipse whose square holds the point is built.
    CRgn boxRgn;
    pBox->GetRegion(&boxRgn);
    // The answer is stored so that the region can be deleted before either way out of the method.
    const bool bInBox = boxRgn.PtInRegion(pt);
    if (!boxRgn.DeleteObject())
        PostAssertion("ASSERT() failed.");
    if (bInBox)
        return HANDLE_NONE;

    struct Zone
    {
        CPoint centre;
        int radius;
    };
    // The index in this table becomes the return value, so the order must stay: a hit on m_pt3, at
    // index 2, returns -3. RepositionAfterSizingOrRotating takes the absolute value to get back to
    // the corner.
    const Zone zones[5] = {
        {pBox->m_pt1, CORNER_ROTATION_RADIUS},
        {pBox->m_pt2, CORNER_ROTATION_RADIUS},
        {pBox->m_pt3, CORNER_ROTATION_RADIUS},
        {pBox->m_pt4, CORNER_ROTATION_RADIUS},
        {bStick ? pBox->GetPointFromHandle(ROTATOR_STICK) : CPoint(), bStick ? STICK_ROTATION_RADIUS : 0}};
    for (int i = 0; i < 5; ++i)
    {
        const Zone& z = zones[i];
        const CRect square(z.centre.x - z.radius, z.centre.y - z.radius, z.centre.x + z.radius, z.centre.y + z.radius);
        // A radius of 0 marks the stick as absent. Its centre is then only a filler and must not
        // be tested.
        if (z.radius == 0 || !square.PtInRect(pt))
            continue;
        CRgn rgn;
        rgn.CreateEllipticRgnIndirect(square);
        const bool bHit = rgn.PtInRegion(pt);
        if (!rgn.DeleteObject())
            PostAssertion("ASSERT() failed.");
        if (bHit)
            return -(i + 1);
    }
    return HANDLE_NONE;
}

// Returns a box 9 wide and 11 high, centred on the item but pushed back into the view when the
// centre lies too near an edge or beyond it. It never writes to the item.
CBox CTool::GetLockBadgeRect(const CBox* pBox) const
{
    if (PostMsg(pBox != nullptr, "pBox is null.", "pBox is null.", POSTMSG_BETA, "", true))
        return CBox();
    const CPoint c = pBox->GetCenter();
    // Without a view nothing holds the badge in; it stays on the item's centre.
    CRect client(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2);
    if (m_pView)
        m_pView->GetClientRect(&client);
    const CRect r = pBox->GetBoundingRect();

    // The badge reaches 4 pixels to the left of its middle. With an item from -30 to 20 and its
    // centre at -5, x becomes min(4, 16) = 4, so the badge starts at 0. If the item ends at 2,
    // min(4, -2) = -2 lets the badge slide out together with the item. The right edge mirrors this
    // with max.
    int x = c.x;
    if (c.x - 4 < 0)
        x = std::min(4, r.right - 4);
    else if (c.x + 4 > client.right)
        x = std::max(client.right - 4, r.left + 4);
    // The same rule vertically, with 5 pixels above and below the middle.
    int y = c.y;
    if (c.y - 5 < 0)
        y = std::min(5, r.bottom - 5);
    else if (c.y + 5 > client.bottom)
        y = std::max(client.bottom - 5, r.top + 5);
    return CBox(x - 4, y - 5, 9, 11);
}

bool CTool::IsCtrlDragOfLinkedGear() const
{
    return KvIsKeyDown(KvKey::Control) && m_oLinkspots.GetLinkCount() > 0 && !m_bLocked;
}

// Returns true only when the state really changed, so asking for the present state has no side
// effects. It also keeps the document's pointer to the item selected last in step with the flag.
bool CTool::SetSelected(bool bSelect)
{
    // A locked item cannot be selected: the request turns into a deselection, which also clears a
    // selection made before the lock.
    if (m_bLocked)
        bSelect = false;
    if (bSelect == m_bSelected)
        return false;
    if (bSelect)
    {
        if (m_pDoc)
            m_pDoc->m_pToolRecentlySelected = this;
    }
    else if (m_pDoc && m_pDoc->m_pToolRecentlySelected == this)
    {
        // This item's own flag is still set here, so it is part of the count, and a count below 2
        // means that no other item is selected.
        if (m_pDoc->GetSelectedCount(true, false) < 2)
            m_pDoc->m_pToolRecentlySelected = nullptr;
        else
        {
            // Another item stays selected: it becomes the one selected last.
            m_bSelected = false;
            m_pDoc->m_iCurrentSelectedIndex = -1;
            // The flag was cleared before this search so that it cannot come back with this item.
            // A negative index leaves the pointer null.
            const int iNext = m_pDoc->GetNextSelectedIndex(false, false);
            m_pDoc->m_pToolRecentlySelected = iNext >= 0 ? m_pDoc->GetTool(iNext) : nullptr;
        }
    }
    m_bSelected = bSelect;
    MarkChanged();
    if (m_pView && m_pView->HasWindow())
        CItemChangeBatch::UpdateSelectionPane();
    RefreshPropertiesPane();
    return true;
}

// Finds the centre of the unturned w by h rectangle, and the centre of the same rectangle after
// turning, measured from the top left of its new bounding rectangle. For 100 by 40 at 90 degrees
// these are (50, 20) and (20, 50). The returned reference is to the item's single cached frame,
// which the next call with another size or rotation overwrites.
const CTool::LinkspotFrame& CTool::GetLinkspotFrame(double w, double h) const
{
    LinkspotFrame& f = m_oLinkspotFrame;
    // The sizes are compared by their bits, so the cache serves only exactly the same values, with
    // no tolerance.
    const std::uint64_t uWidth = std::bit_cast<std::uint64_t>(w);
    const std::uint64_t uHeight = std::bit_cast<std::uint64_t>(h);
    if (f.bValid && f.uWidth == uWidth && f.uHeight == uHeight && f.iRotation == m_iRotation)
        return f;
    const GPoint corners[4] = {GPoint(0, 0), GPoint(w, 0), GPoint(w, h), GPoint(0, h)};
    const GPoint centre = GetBoxCenter(corners[0], corners[1], corners[2], corners[3]);
    GPoint t[4];
    double minX = 0.0;
    double minY = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        const GPoint p = RotateGPoint(corners[i], centre, m_iRotation);
        t[i] = GPoint(p.m_dX, p.m_dY);
        // The first corner seeds the minimum. Starting from 0.0 would be wrong when all corners
        // lie above zero, as in the example above, where the smallest x is 30.
        minX = i == 0 ? p.m_dX : std::min(minX, p.m_dX);
        minY = i == 0 ? p.m_dY : std::min(minY, p.m_dY);
    }
    for (GPoint& p : t)
        p = GPoint(p.m_dX - minX, p.m_dY - minY);
    const GPoint c2 = GetBoxCenter(t[0], t[1], t[2], t[3]);
    f = {true, uWidth, uHeight, m_iRotation, centre.m_dX, centre.m_dY, c2.m_dX, c2.m_dY};
    return f;
}

// Takes a point of the image through reduction, user sizing, zoom, mirroring and rotation to
// client pixels. With bAlreadySized the first two are already contained in ptImage and must not be
// applied twice.
GPoint CTool::GetScaledLinkspotPoint(CPoint ptImage, bool bAlreadySized) const
{
    const double z = GetDocZoomFactor();
    const double b = m_iBitmapReducedPercentage / 100.0;
    const double sw = m_iUserSizingPercentageWidth / 100.0;
    const double sh = m_iUserSizingPercentageHeight / 100.0;
    // The full drawn width, needed for mirroring and for the frame. An image 200 wide, reduced to
    // 50%, sized to 150% and zoomed by 2 gives 300; a point at x = 40 lands on 60, or on 240 when
    // flipped.
    const double w = m_iImageWidth * b * sw * z;
    const double h = m_iImageHeight * b * sh * z;

    double px = ptImage.x;
    double py = ptImage.y;
    if (!bAlreadySized)
    {
        px *= b * sw;
        py *= b * sh;
    }
    px *= z;
    py *= z;
    // Mirroring comes before the rotation because it runs along the item's own width, not along
    // the screen's.
    if (m_bFlipped)
        px = w - px;

    const LinkspotFrame& frame = GetLinkspotFrame(w, h);
    const GPoint centre(frame.dCentreX, frame.dCentreY);
    const GPoint turned = RotateGPoint(GPoint(px, py), centre, m_iRotation);
    const double qx = turned.m_dX - centre.m_dX;
    const double qy = turned.m_dY - centre.m_dY;

    const CScaling& scaling = GetScaling();
    const double z0 = scaling.m_dZoomScaling;
    // The position is the top left of the turned item's bounding rectangle, so the point is added
    // as its offset from the turned centre. Scrolling is taken off before zooming: position 120,
    // scrolled 20, zoom 2 gives 200.
    const double x0 = z0 * (m_ptPosition.m_dX - scaling.m_iScrolledOffset_X);
    const double y0 = z0 * (m_ptPosition.m_dY - scaling.m_iScrolledOffset_Y);
    return GPoint(x0 + frame.dTurnedCentreX + qx, y0 + frame.dTurnedCentreY + qy);
}

// A radius, which DrawLinkspots doubles. It is 5 at full size and zoom 1, follows the larger of
// the two percentages, and stays within 2 to 10.
int CTool::GetLinkspotMarkSize() const
{
    const double dSizing = std::max(m_iUserSizingPercentageWidth, m_iUserSizingPercentageHeight) / 100.0;
    return std::clamp(CToskerMath::RoundToInt(GetDocZoomFactor() * dSizing * 5.0), 2, 10);
}

// Works on the bounding extent, so the order of the four points does not matter. For a turned
// rectangle this is also its true centre.
GPoint GetBoxCenter(const GPoint& p1, const GPoint& p2, const GPoint& p3, const GPoint& p4)
{
    const double minX = std::min({p1.m_dX, p2.m_dX, p3.m_dX, p4.m_dX});
    const double maxX = std::max({p1.m_dX, p2.m_dX, p3.m_dX, p4.m_dX});
    const double minY = std::min({p1.m_dY, p2.m_dY, p3.m_dY, p4.m_dY});
    const double maxY = std::max({p1.m_dY, p2.m_dY, p3.m_dY, p4.m_dY});
    return GPoint((maxX - minX) * 0.5 + minX, (minY + maxY) * 0.5);
}

// Positive angles turn clockwise on the screen: (10, 0) about (0, 0) by 90 degrees becomes (0,
// 10).
GPoint RotateGPoint(const GPoint& pt, const GPoint& ptCentre, double dDegrees)
{
    if (dDegrees == 0.0)
        return pt;
    const double r = DegreesToRadians(dDegrees);
    const double dx = pt.m_dX - ptCentre.m_dX;
    // Client y grows downwards, so the vertical distance is taken upwards here and turned back in
    // the result.
    const double du = ptCentre.m_dY - pt.m_dY;
    return GPoint(ptCentre.m_dX + dx * std::cos(r) + du * std::sin(r),
                  ptCentre.m_dY - (du * std::cos(r) - dx * std::sin(r)));
}
