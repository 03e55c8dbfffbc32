// Editing in the preview: the hit tests, dragging connections, rope points, midline ends and the
// custom force label, nudging with the arrow keys, and the scroll bars.
#include "gear_builder/GearPreview.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "gear_builder/GearBuilder.h"
#include "item_kinds/Addin.h"
#include "rendering/Box.h"
#include "rendering/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {
int RoundInt(double v) { return CToskerMath::RoundToInt(v); }

// Left and top edges inside, right and bottom outside.
bool InSquare(CPoint pt, CPoint c, int d) { return pt.x >= c.x - d && pt.x < c.x + d && pt.y >= c.y - d && pt.y < c.y + d; }

// Without a main frame the normal Shift behaviour applies.
bool IsReverseShift()
{
    const CMainFrame* pFrame = GetMainFrame();
    return pFrame && pFrame->m_bReverseShiftKeyDuringRotation;
}

// The position in this array is also the index into m_aRopeSegs, so the order must match the
// segments.
constexpr int kSegmentChecks[] = {IDC_GB_SEGMENT1, IDC_GB_SEGMENT2, IDC_GB_SEGMENT3, IDC_GB_SEGMENT4};
}

// Completes a sentence that the callers begin with what pressing Shift does. The bytes C2 B0 are
// the degree sign in UTF-8.
wxString CGearPreview::RotationHintEnding() const
{
    return IsReverseShift() ? wxString("allow unconstrained rotation.")
                            : wxString::FromUTF8("constrain the rotation to 15\xC2\xB0 increments.");
}

// Tests only the selected connection, since the other handles can't be grabbed before their
// connection is selected.
int CGearPreview::IsOverRotator(CPoint pt) const
{
    // Below zoom 100 DrawGearLinkspots leaves the handles out, so there is nothing to hit.
    if (GetZoom() < 100 || m_builder.m_iGearLinkspotSelected < 0)
        return 0;
    if (Tab() != GBTAB_CONNECTIONS)
        PostAssertion("ASSERT() failed.");
    const int i = m_builder.m_iGearLinkspotSelected;
    if (i >= MAX_LINKSPOTS_PER_TOOL || !Tool()->m_oLinkspots.m_aLinkspot[i].m_bDefined)
        return 0;
    const CPoint r = GetGearLinkspotRotator(i);
    // The mouse point includes the rectangle's position while the handle counts from the preview's
    // corner, so the corner is taken off first.
    const CPoint q(pt.x - m_rectPreview.left, pt.y - m_rectPreview.top);
    if (InSquare(q, r, 3))
        return 1;
    // The handle's picture (32 pixels at a tenth of the mark size a pixel) is drawn about r,
    // turned toward the connection's direction; its square, 10 pixels wide, stands 10.5 pixels
    // from the middle toward the tip. That square is what a user takes hold of.
    const double dScale = GetMarkSize() / 10.0;
    // Angle 0 points up and 90 points right: with y growing downward, the direction is (sin a,
    // -cos a), which gives (0, -1) and (1, 0).
    const double a = DegreesToRadians(GetAngleBetweenPoints(ToPreview(Tool()->m_oLinkspots.m_aLinkspot[i].m_ptLocation), r));
    const double ux = std::sin(a);
    const double uy = -std::cos(a);
    const double dx = q.x - (r.x + ux * 10.5 * dScale);
    const double dy = q.y - (r.y + uy * 10.5 * dScale);
    // Half the side of the square plus one pixel of tolerance, which is 6 at mark size 10.
    const double dHalf = 5.0 * dScale + 1.0;
    // Measures the distance from the square's middle along the arrow and across it, which tests a
    // turned square without turning its corners. With mark size 10, angle 90 and the handle at
    // (100, 50), the middle is (110.5, 50), so x from 104.5 to 116.5 and y from 44 to 56 are
    // accepted.
    return std::fabs(dx * ux + dy * uy) <= dHalf && std::fabs(dx * uy - dy * ux) <= dHalf ? 1 : 0;
}

// Where connections overlap, the one with the lowest index wins. The clickable square reaches one
// mark size each way, less than the circle drawn round it. The result is -1 when nothing is hit.
int CGearPreview::GetLinkspotAtPoint(CPoint pt) const
{
    if (Tab() != GBTAB_CONNECTIONS)
        PostAssertion("ASSERT() failed.");
    const CPoint q(pt.x - m_rectPreview.left, pt.y - m_rectPreview.top);
    const int s = GetMarkSize();
    for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
    {
        const CLinkspot& ls = Tool()->m_oLinkspots.m_aLinkspot[i];
        if (ls.m_bDefined && InSquare(q, ToPreview(ls.m_ptLocation), s))
            return i;
    }
    return -1;
}

// The result is a code that GetRopePointBeingDragged decodes: 1 and 3 are the rope points on the
// gear, 2 and 4 the far ends of those ropes, and 5 to 12 the start and end of the four extra
// segments. 0 means nothing. When points overlap, the order of the tests decides, and the gear's
// own points come first.
int CGearPreview::GetRopePointAtPoint(CPoint pt) const
{
    if (!m_rectPreview.PtInRect(pt) || Tab() != GBTAB_ROPES || !HasMainImage())
        return 0;
    const CPoint q(pt.x - m_rectPreview.left, pt.y - m_rectPreview.top);
    // The reach grows with the zoom, 3 pixels at 100 and 6 at 200, and never falls below 3.
    const int d = std::max(RoundInt(GetZoom() / 100.0 * 3.0), 3);
    const CAddin* p = Tool();
    auto hit = [&](CPoint ptImage) { return InSquare(q, ToPreview(ptImage), d); };
    if (hit(p->m_ptRopePoint1))
        return 1;
    if (!IsChecked(IDC_GB_END_ONLY) && hit(p->m_ptRopePoint2))
        return 3;
    if (hit(p->m_ptPreviewRopeStart))
        return 2;
    if (hit(p->m_ptPreviewRopeEnd))
        return 4;
    for (int i = 0; i < 4; ++i)
        if (IsChecked(kSegmentChecks[i]))
        {
            // Segment index 2 gives 9 for its start and 10 for its end. Only segments whose box is
            // checked can be hit.
            if (hit(p->m_aRopeSegs[i].m_ptStart))
                return 5 + 2 * i;
            if (hit(p->m_aRopeSegs[i].m_ptEnd))
                return 6 + 2 * i;
        }
    return 0;
}

// Returns 1 for the start, 2 for the end and 0 for neither; MouseMoveOnForces picks the point to
// move by these numbers. The start is tested first, so it wins when both ends lie close together.
int CGearPreview::GetMidlineEndAtPoint(CPoint pt) const
{
    if (IsChecked(IDC_GB_DEFAULT_MIDLINE) || Tab() != GBTAB_FORCES || !HasMainImage())
        return 0;
    // This test works in image pixels, unlike the other hit tests, so the 18 pixel box grows on
    // screen with the scale: at scale 2 it covers 36 preview pixels.
    const CPoint q(PreviewToImageX(pt.x), PreviewToImageY(pt.y));
    const CAddin* p = Tool();
    int iEnd = 1;
    for (const CPoint& e : {p->m_ptMidlineStart, p->m_ptMidlineEnd})
    {
        CBox box;
        box.m_pt1 = CPoint(e.x - 9, e.y - 9);
        box.m_pt2 = CPoint(e.x + 9, e.y - 9);
        box.m_pt3 = CPoint(e.x + 9, e.y + 9);
        box.m_pt4 = CPoint(e.x - 9, e.y + 9);
        if (box.PtInBox(q))
            return iEnd;
        ++iEnd;
    }
    return 0;
}

// Relies on the corners that DrawForceLabel stored, so a custom label has to be painted before it
// can be grabbed.
int CGearPreview::IsOverForceLabel(CPoint pt) const
{
    if (Tab() != GBTAB_FORCES || !IsChecked(IDC_GB_CUSTOM_LABEL) || m_builder.m_iZoomMenuValue == -2)
        return 0;
    CBox box;
    box.m_pt1 = m_aForceLabelBox[0];
    box.m_pt2 = m_aForceLabelBox[1];
    box.m_pt3 = m_aForceLabelBox[2];
    box.m_pt4 = m_aForceLabelBox[3];
    return box.PtInBox(CPoint(pt.x - m_rectPreview.left, pt.y - m_rectPreview.top)) ? 1 : 0;
}

// The caller must pass the address of a null pointer; it stays null when no second point moves
// along. The returned pointers lead into the item itself, so writing through them edits the gear.
CPoint* CGearPreview::GetRopePointBeingDragged(CPoint** ppAlsoMovePoint)
{
    if (PostMsg(ppAlsoMovePoint && !*ppAlsoMovePoint, "*ppAlsoMovePoint is not null.", "*ppAlsoMovePoint is not null.",
                POSTMSG_BETA, "", true))
        return nullptr;
    CAddin* p = Tool();
    const bool bSame = IsChecked(IDC_GB_SAME_LOCATION);
    switch (m_iRopeDraggingEnd)
    {
    case 0: return nullptr;
    // With the same-location box checked, either rope point takes the other with it, so the two
    // stay together whichever one is grabbed.
    case 1:
        if (bSame)
            *ppAlsoMovePoint = &p->m_ptRopePoint2;
        return &p->m_ptRopePoint1;
    case 3:
        if (bSame)
            *ppAlsoMovePoint = &p->m_ptRopePoint1;
        return &p->m_ptRopePoint2;
    case 2: return &p->m_ptPreviewRopeStart;
    case 4: return &p->m_ptPreviewRopeEnd;
    default:
        // Reverses the numbering of GetRopePointAtPoint. Code 9 gives (9 - 5) / 2 = 2 with an even
        // remainder, the start of the third segment; code 10 gives the same segment's end.
        if (m_iRopeDraggingEnd >= 5 && m_iRopeDraggingEnd <= 12)
        {
            CRopeSeg& seg = p->m_aRopeSegs[(m_iRopeDraggingEnd - 5) / 2];
            return (m_iRopeDraggingEnd - 5) % 2 == 0 ? &seg.m_ptStart : &seg.m_ptEnd;
        }
        PostMsg(false, "Unhandled case (m_iRopeDraggingEnd)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "",
                true);
        return nullptr;
    }
}

// Works out what was pressed, records it in the drag fields for OnMouseMove and OnArrowKey to act
// on, and ends with a first move at the same point. The fields stay set until OnLButtonUp or
// ResetEditState clears them.
void CGearPreview::OnLButtonDown(CPoint pt, bool bShift)
{
    m_bShiftDown = bShift;
    if (!m_rectPreview.PtInRect(pt) || !HasMainImage())
        return;
    // Set before the closing OnMouseMove call, which makes that first step a move by zero, so a
    // mere click doesn't shift a connection or a rope.
    m_ptLastMouse = CPoint(PreviewToImageX(pt.x), PreviewToImageY(pt.y));
    switch (Tab())
    {
    case GBTAB_CONNECTIONS:
        m_bRotatingLinkspot = false;
        m_iLinkspotDragging = -1;
        // The rotator is tested before the connections, so it wins where the handle lies over a
        // connection's mark.
        if (IsOverRotator(pt))
        {
            m_bRotatingLinkspot = true;
            if (PostMsg(m_builder.m_iGearLinkspotSelected < MAX_LINKSPOTS_PER_TOOL,
                        "m_iGearLinkspotSelected is out of range (0-MAX_LINKSPOTS_PER_TOOL - 1).",
                        "m_iGearLinkspotSelected is out of range (0-MAX_LINKSPOTS_PER_TOOL - 1).", POSTMSG_BETA, "",
                        true))
                return;
            SetHint("Drag this handle to rotate the gear connection. The arrow should point toward the other "
                    "gear.\n\nPress Shift to " +
                    RotationHintEnding());
        }
        else
        {
            const int i = GetLinkspotAtPoint(pt);
            if (i >= 0)
            {
                // Pressing a connection also selects it, which brings its values into the controls
                // and makes its rotator the one that can be grabbed next.
                m_iLinkspotDragging = i;
                m_builder.m_iGearLinkspotSelected = i;
                m_builder.UpdateGearConnectionControls();
                m_builder.m_bModified = true;
                m_builder.ShowHideControls(-1);
                Redraw();
                SetHint("Drag this gear connection to the desired location.\n\nYou can also press the arrow keys "
                        "while holding the mouse button pressed to \"nudge\" the gear connection.");
            }
        }
        break;
    case GBTAB_ROPES:
        m_iRopeDraggingEnd = GetRopePointAtPoint(pt);
        if (m_iRopeDraggingEnd != 0)
        {
            m_builder.m_bModified = true;
            m_builder.ShowHideControls(-1);
            Redraw();
            SetHint("Drag this rope to a new location.");
        }
        break;
    case GBTAB_FORCES:
        m_iMidlineDragging = GetMidlineEndAtPoint(pt);
        if (m_iMidlineDragging != 0)
        {
            m_builder.m_bModified = true;
            m_builder.ShowHideControls(-1);
            Redraw();
            SetHint("Drag the tension midline to a new location. Click the Help button for details.");
        }
        else
        {
            // The label is considered only when no midline end was hit, so one press starts one
            // drag.
            m_bDraggingForceLabel = IsOverForceLabel(pt) != 0;
            if (m_bDraggingForceLabel)
            {
                const CPoint a = Tool()->m_oForceLabelSettings.m_ptLabelPosition;
                // Remembers where inside the label it was grabbed, so it doesn't jump to the
                // mouse. With the anchor at 200 and the press at 212 the offset is 12, and moving
                // the mouse to 232 puts the anchor at 220.
                m_ptForceLabelOffset = CPoint(pt.x - ImageToPreviewX(a.x), pt.y - ImageToPreviewY(a.y));
                m_builder.m_bModified = true;
                m_builder.ShowHideControls(-1);
                Redraw();
                SetHint("Drag the force label to a new location. Click the Help button for details.");
            }
        }
        break;
    default: break;
    }
    // Runs one step at once, so the dragging cursor shows without waiting for the mouse to move.
    // For a rotator this step already turns the connection toward the pressed point.
    OnMouseMove(pt, true, bShift);
}

// On the Connections tab: a selected connection turns or moves with the mouse; else the hint
// names what a click would do.
void CGearPreview::MouseMoveOnConnections(CPoint pt, CPoint ptImage, bool bLeftDown)
{
    if (bLeftDown)
    {
        const int i = m_builder.m_iGearLinkspotSelected;
        // Rotating acts on the selected connection, moving on the one that was pressed.
        if (m_bRotatingLinkspot && i >= 0 && i < MAX_LINKSPOTS_PER_TOOL)
        {
            m_eCursor = PreviewCursor::Rotating;
            DragGearConnection(ptImage, i);
            SetHint("Drag this handle to rotate the gear connection. Press Shift while dragging to " +
                    RotationHintEnding() + "\n\nThe arrow should point toward the other gear.");
            m_ptLastMouse = ptImage;
            Redraw();
        }
        else if (m_iLinkspotDragging >= 0)
        {
            m_eCursor = PreviewCursor::Dragging;
            DragGearConnection(ptImage, m_iLinkspotDragging);
            // Must follow DragGearConnection, which moves the connection by the difference from
            // the last point. Updated earlier, that difference would be zero.
            m_ptLastMouse = ptImage;
            Redraw();
        }
    }
    else if (IsOverRotator(pt))
    {
        m_eCursor = PreviewCursor::Rotating;
        SetHint("Click and drag to rotate this gear connection. Press Shift while dragging to " + RotationHintEnding() +
                "\n\nThe arrow should point toward the other gear.");
    }
    else if (GetLinkspotAtPoint(pt) >= 0)
    {
        m_eCursor = PreviewCursor::CanDrag;
        SetHint("Click and drag to move this gear connection.\n\nClick and drag the tip of the arrow to rotate "
                "the connection.");
    }
    else
    {
        // The hint is replaced only while the mouse is short of the right and bottom edges and the
        // gear has a connection; otherwise the previous text stays.
        if (pt.x < m_rectPreview.right && pt.y < m_rectPreview.bottom && Tool()->m_oLinkspots.GetUsedCount() > 0)
            SetHint("Click on a gear connection to select it.");
        m_eCursor = PreviewCursor::Arrow;
    }
}

// On the Ropes tab: the end of a rope being dragged follows the mouse.
void CGearPreview::MouseMoveOnRopes(CPoint pt, CPoint ptImage, bool bLeftDown)
{
    if (bLeftDown)
    {
        CPoint* pAlso = nullptr;
        CPoint* pPoint = GetRopePointBeingDragged(&pAlso);
        if (pPoint)
        {
            // The point moves by the mouse's travel in image pixels, so it keeps its distance from
            // the cursor. Nothing limits it here; SetDefaultRopePoints puts it back in place
            // during the next paint.
            pPoint->x += ptImage.x - m_ptLastMouse.x;
            pPoint->y += ptImage.y - m_ptLastMouse.y;
            // Copied and not moved by the same amount, so two points that were apart come together
            // on the first step.
            if (pAlso)
                *pAlso = *pPoint;
            m_ptLastMouse = ptImage;
            m_eCursor = PreviewCursor::Dragging;
            SetHint("Drag the end of this rope to a new location.\n\nYou can also press the arrow keys while "
                    "holding the mouse button pressed to \"nudge\" the end of the rope.");
        }
        Redraw();
    }
    else
    {
        const int i = GetRopePointAtPoint(pt);
        if (i != 0)
        {
            m_eCursor = PreviewCursor::CanDrag;
            SetHint(i == 2 || i == 4 ? "Click to drag the starting location of this rope."
                                     : "Click to drag the end of this rope.");
        }
        else
        {
            if (m_rectPreview.PtInRect(pt))
                SetHint("Click on the end of a rope to drag it. If you can't see the ends of the ropes, scroll the "
                        "image or use the Zoom button to select a lower zoom value.");
            m_eCursor = PreviewCursor::Arrow;
        }
    }
}

// On the Forces tab: the tension midline's ends keep to the image's edge; the force label follows
// the mouse.
void CGearPreview::MouseMoveOnForces(CPoint pt, bool bLeftDown)
{
    if (bLeftDown)
    {
        // A mouse outside the preview counts as being on its edge, so a drag can leave the window
        // without carrying the point along.
        const int mx = std::clamp(pt.x, 0, m_rectPreview.Width());
        const int my = std::clamp(pt.y, 0, m_rectPreview.Height());
        if (m_iMidlineDragging != 0)
        {
            m_eCursor = PreviewCursor::Dragging;
            CAddin* p = Tool();
            const CPoint q(PreviewToImageX(mx), PreviewToImageY(my));
            // The end slides along the image's border: the mouse chooses the position and the
            // nearest edge point is stored.
            const CPoint e = GetNearestEdgePoint(q, CRect(0, 0, p->m_iImageWidth, p->m_iImageHeight));
            if (m_iMidlineDragging == 1)
                p->m_ptMidlineStart = e;
            else if (m_iMidlineDragging == 2)
                p->m_ptMidlineEnd = e;
            else
            {
                PostMsg(false, "Unhandled case (m_iMidlineDragging)", "An \"invalid case\" error occurred.",
                        POSTMSG_ERROR, "", true);
                return;
            }
            m_builder.m_bModified = true;
            SetHint("Drag the midpoint tension line. Click the Help button for details.");
            Redraw();
        }
        else if (m_bDraggingForceLabel)
        {
            m_eCursor = PreviewCursor::Dragging;
            // Takes off the offset recorded at the press. The rectangle's corner is added because
            // PreviewToImageX and PreviewToImageY subtract it again.
            Tool()->m_oForceLabelSettings.m_ptLabelPosition =
                CPoint(PreviewToImageX(m_rectPreview.left + mx - m_ptForceLabelOffset.x),
                       PreviewToImageY(m_rectPreview.top + my - m_ptForceLabelOffset.y));
            SetHint("Drag the force label to a new location. Click the Help button for details.");
            Redraw();
        }
    }
    else if (GetMidlineEndAtPoint(pt))
    {
        m_eCursor = PreviewCursor::CanDrag;
        SetHint("Click to drag the tension midline. Click the Help button for details.");
    }
    else if (IsOverForceLabel(pt))
    {
        m_eCursor = PreviewCursor::CanDrag;
        SetHint("Click to drag the force label. Click the Help button for details.");
    }
    else
        m_eCursor = PreviewCursor::Arrow;
}

// Dispatches by tab, with the button state choosing between dragging and hovering. OnLButtonDown
// calls it too, so it must cope with a point that hasn't moved.
void CGearPreview::OnMouseMove(CPoint pt, bool bLeftDown, bool bShift)
{
    // Kept for DragGearConnection, which has no Shift parameter of its own.
    m_bShiftDown = bShift;
    if (!HasMainImage())
    {
        m_eCursor = PreviewCursor::Arrow;
        return;
    }
    const CPoint ptImage(PreviewToImageX(pt.x), PreviewToImageY(pt.y));
    switch (Tab())
    {
    case GBTAB_CONNECTIONS: MouseMoveOnConnections(pt, ptImage, bLeftDown); break;
    case GBTAB_ROPES: MouseMoveOnRopes(pt, ptImage, bLeftDown); break;
    case GBTAB_FORCES: MouseMoveOnForces(pt, bLeftDown); break;
    default: break;
    }
}

// When nothing was being dragged it returns early, so an ordinary click leaves the hint and cursor
// alone.
void CGearPreview::OnLButtonUp(CPoint /*pt*/)
{
    if (!m_bRotatingLinkspot && m_iLinkspotDragging < 0 && m_iRopeDraggingEnd == 0 && m_iMidlineDragging == 0 &&
        !m_bDraggingForceLabel)
        return;
    m_bRotatingLinkspot = false;
    m_iLinkspotDragging = -1;
    m_iRopeDraggingEnd = 0;
    m_iMidlineDragging = 0;
    m_bDraggingForceLabel = false;
    // DragGearConnection and the arrow keys show this text, and it is meant to last only as long
    // as the drag.
    m_builder.GetForm().Show(IDC_GB_CONNECTION_LOCATION, false);
    m_eCursor = PreviewCursor::Arrow;
    SetHint(wxString());
    Redraw();
}

// Turns the connection while m_bRotatingLinkspot is set and moves it otherwise. Moving reads
// m_ptLastMouse, so the caller updates that field only after this returns.
void CGearPreview::DragGearConnection(CPoint ptImage, int iLinkspot)
{
    CAddin* p = Tool();
    if (iLinkspot < 0 || iLinkspot >= MAX_LINKSPOTS_PER_TOOL || !p)
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    CLinkspot& ls = p->m_oLinkspots.m_aLinkspot[iLinkspot];
    const int W = p->m_iImageWidth;
    const int H = p->m_iImageHeight;
    double dAngle = ls.m_iAngle;
    if (m_bRotatingLinkspot)
    {
        // The angle depends only on the direction from the connection to the mouse, not on the
        // distance travelled, so rounding errors don't build up during a turn.
        dAngle = RoundInt(GetAngleBetweenPoints(ls.m_ptLocation, ptImage));
        // Shift and the reversing option cancel each other. Normally the 15 degree steps need
        // Shift; with the option on they apply unless Shift is held. An angle of 52 becomes 45.
        if (m_bShiftDown != IsReverseShift())
            dAngle = CToskerMath::Round(dAngle, 15.0);
    }
    else
    {
        // Both limits are included, so a connection can lie exactly on the right or bottom edge.
        ls.m_ptLocation.x = std::clamp(ls.m_ptLocation.x + ptImage.x - m_ptLastMouse.x, 0, W);
        ls.m_ptLocation.y = std::clamp(ls.m_ptLocation.y + ptImage.y - m_ptLastMouse.y, 0, H);
    }
    // Applies to rotation as well, so turning a connection that lies outside the image also brings
    // it back inside.
    ls.m_ptLocation.x = std::clamp(ls.m_ptLocation.x, 0, W);
    ls.m_ptLocation.y = std::clamp(ls.m_ptLocation.y, 0, H);
    ls.m_iAngle = RoundInt(NormalizeAngle(dAngle));
    // A full turn is stored as 0.
    if (ls.m_iAngle >= 360)
        ls.m_iAngle -= 360;
    DisplayGearConnectionLocation(iLinkspot);
    m_builder.m_bModified = true;
}

void CGearPreview::DisplayGearConnectionLocation(int iLinkspot)
{
    // -1 stands for no connection and is ignored quietly; any other index outside the array is
    // reported.
    if (iLinkspot == -1)
        return;
    if (PostMsg(iLinkspot >= 0 && iLinkspot < MAX_LINKSPOTS_PER_TOOL,
                "iLinkspot is out of range (0-MAX_LINKSPOTS_PER_TOOL - 1).",
                "iLinkspot is out of range (0-MAX_LINKSPOTS_PER_TOOL - 1).", POSTMSG_BETA, "", true))
        return;
    const CAddin* p = Tool();
    const CLinkspot& ls = p->m_oLinkspots.m_aLinkspot[iLinkspot];
    CGearBuilderForm& form = m_builder.GetForm();
    form.Show(IDC_GB_CONNECTION_LOCATION, true);
    form.SetText(IDC_GB_CONNECTION_LOCATION,
                 wxString::Format(wxString::FromUTF8("Connection center is at %d,%d on this %dx%d image (rotated %d\xC2\xB0)"),
                                  ls.m_ptLocation.x, ls.m_ptLocation.y, p->m_iImageWidth, p->m_iImageHeight,
                                  ls.m_iAngle));
}

// Nudges only while the mouse button holds something. False lets the caller know the key was not
// used, which includes the Forces tab, where arrow keys move nothing.
bool CGearPreview::OnArrowKey(int dx, int dy)
{
    if (!HasMainImage())
        return false;
    CAddin* p = Tool();
    if (Tab() == GBTAB_CONNECTIONS && m_iLinkspotDragging >= 0 && m_builder.m_iGearLinkspotSelected >= 0 &&
        m_builder.m_iGearLinkspotSelected < MAX_LINKSPOTS_PER_TOOL)
    {
        const int i = m_builder.m_iGearLinkspotSelected;
        CLinkspot& ls = p->m_oLinkspots.m_aLinkspot[i];
        // m_ptLastMouse is left alone, so the next mouse move adds its own travel to the nudged
        // position and the nudge is kept.
        ls.m_ptLocation.x = std::clamp(ls.m_ptLocation.x + dx, 0, p->m_iImageWidth);
        ls.m_ptLocation.y = std::clamp(ls.m_ptLocation.y + dy, 0, p->m_iImageHeight);
        DisplayGearConnectionLocation(i);
        Redraw();
        return true;
    }
    if (Tab() == GBTAB_ROPES && m_iRopeDraggingEnd != 0)
    {
        MoveRopePoint(dx, dy);
        return true;
    }
    return false;
}

void CGearPreview::MoveRopePoint(int dx, int dy)
{
    CPoint* pAlso = nullptr;
    CPoint* pPoint = GetRopePointBeingDragged(&pAlso);
    if (!pPoint)
        return;
    pPoint->x += dx;
    pPoint->y += dy;
    if (pAlso)
        *pAlso = *pPoint;
    // Applied at once, so a rope point nudged beyond the image or a far end nudged off its band is
    // already back in place when the method returns.
    SetDefaultRopePoints();
    Redraw();
}

void CGearPreview::OnScroll(bool bVertical, PreviewScroll eRequest, int iThumb)
{
    CPreviewScrollBar& bar = bVertical ? m_vScroll : m_hScroll;
    int& origin = bVertical ? m_iOriginY : m_iOriginX;
    const int iPreview = bVertical ? m_rectPreview.Height() : m_rectPreview.Width();
    const int M = GetScrollMargin();
    // The scroll position is the margin minus the origin, the same relation UpdateScrollBars sets
    // up. Scrolling down raises the position and lowers the origin, which moves the image up.
    int q = M - origin;
    switch (eRequest)
    {
    case PreviewScroll::LineUp: q -= 10; break;
    case PreviewScroll::LineDown: q += 10; break;
    case PreviewScroll::PageUp: q -= iPreview; break;
    case PreviewScroll::PageDown: q += iPreview; break;
    case PreviewScroll::Thumb: q = iThumb; break;
    case PreviewScroll::Top: q = bar.m_iMin; break;
    // Deliberately too far; the limit below brings it back by one page.
    case PreviewScroll::Bottom: q = bar.m_iMax; break;
    case PreviewScroll::End: break;
    }
    q = std::max(q, bar.m_iMin);
    // The highest position leaves one full page in view. For a 600 pixel image, a 400 pixel
    // preview and a margin of 20, the maximum is 640 and the position stops at 240. The origin is
    // then -220, and the image's far edge lies at 380, a margin short of the border.
    q = std::min(q, bar.m_iMax - iPreview);
    // Turns the limited position back into an origin, so the image and the thumb can't drift
    // apart: position 130 with a margin of 20 gives -110.
    origin = M - q;
    bar.m_iPos = q;
    Redraw();
}

// Drops an unfinished drag, so its stored index or code isn't applied to the next item. The
// selected connection belongs to the builder and is not changed here.
void CGearPreview::ResetEditState()
{
    m_ptLastMouse = CPoint(-1, -1);
    m_bRotatingLinkspot = false;
    m_iLinkspotDragging = -1;
    m_iRopeDraggingEnd = 0;
    m_iMidlineDragging = 0;
    m_bDraggingForceLabel = false;
    // The corners stay at zero until DrawForceLabel stores those of the next custom label.
    for (CPoint& pt : m_aForceLabelBox)
        pt = CPoint(0, 0);
}
