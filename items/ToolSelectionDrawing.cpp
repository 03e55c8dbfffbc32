// What a selected or dragged item draws over the workspace: its selection frame with the handles
// it allows, the frame the view draws round a multi-selection, and the marks of the connection
// points while something is being dragged.
#include "items/Tool.h"

#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/ToskerMath.h"
#include "items/ItemDocument.h"
#include "items/ItemView.h"
#include "items/Scaling.h"
#include "rendering/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr COLORREF FRAME_ONE_SELECTED = RGB(147, 147, 147);
constexpr COLORREF FRAME_SEVERAL_SELECTED = RGB(196, 196, 196);
constexpr COLORREF HANDLE_OUTLINE = RGB(153, 153, 153);
constexpr COLORREF HANDLE_FILL = RGB(255, 255, 255);
constexpr COLORREF LINKSPOT_MARK = RGB(109, 207, 246);
constexpr double LINKSPOT_MARK_OPACITY = 0.8;
// This is only the drawn size. The sensed square comes from HANDLE_HALF_SIZE in ToolSelection.cpp,
// so a change here calls for a look there.
constexpr int HANDLE_DIAMETER = 9;
constexpr int HANDLE_OUTLINE_WIDTH = 2;
// The stick of the rotation handle, and where the handle's picture sits on it.
constexpr double ROTATOR_STICK_LENGTH = 19;
// Measured from the top handle like the stick, which puts the picture's point 9 pixels beyond the
// stick's end. The hit test takes its centre from GetPointFromHandle(ROTATOR_STICK) instead, so
// both places have to agree.
constexpr double ROTATOR_PICTURE_DISTANCE = 28;

CPoint RoundedMiddle(CPoint a, CPoint b)
{
    // Dividing by 2.0 keeps the half for RoundToInt; integer division would drop it.
    return CPoint(CToskerMath::RoundToInt((a.x + b.x) / 2.0), CToskerMath::RoundToInt((a.y + b.y) / 2.0));
}

// The angle starts at the positive x axis and y grows downwards, so -90 degrees points straight
// up.
CPoint Along(CPoint from, double dRadians, double dDistance)
{
    return CPoint(CToskerMath::RoundToInt(from.x + dDistance * std::cos(dRadians)),
                  CToskerMath::RoundToInt(from.y + dDistance * std::sin(dRadians)));
}

// Without a document the count is 0, which DrawSelection treats as room for handles but not as a
// single selection when it picks the colour.
int SelectedCountUpToTwo(const CItemDocument* pDoc) { return pDoc ? pDoc->GetSelectedCount(true, false) : 0; }
}

// Besides drawing, this records the item's position and rotation as they stand, so the early
// return below skips that record as well.
void CTool::DrawSelection()
{
    if (IsRope() || !m_bSelected || (m_pView && m_pView->m_bDrawingWithoutRopes))
        return;
    CBox box;
    GetRotatedBox(&box, {.bClient = true});
    if (IsText())
        box.Inflate(GetTextFrameInflation());

    const CFrameOptions* pOptions = GetFrameOptions();
    // Once the mouse has moved in a drag, the stick is left out of the picture.
    const bool bMoved = m_pView && m_pView->m_oMouseActivity.m_bMoved;
    const bool bStick = pOptions && pOptions->m_bAlwaysDisplayStickRotator && !bMoved && m_bAllowStickRotator;
    const int iSelected = SelectedCountUpToTwo(m_pDoc);
    // With several items selected each keeps its plain frame, and its own handles disappear.
    // bStick needs no such test, because DrawSelectionFrame draws the stick only together with
    // bRotate.
    const bool bHandles = iSelected <= 1;
    DrawSelectionFrame(m_pGraphics, &box,
                       {.bCorners = bHandles && CanSizeProportionally(),
                        .bWidthHandles = bHandles && CanSizeWidth(),
                        .bHeightHandles = bHandles && CanSizeHeight(),
                        .bRotate = bHandles && CanRotate(),
                        .bStick = bStick},
                       iSelected == 1 ? FRAME_ONE_SELECTED : FRAME_SEVERAL_SELECTED);

    // During a multi-rotation the saved values are left alone, so redrawing in the middle of the
    // drag does not replace them with intermediate ones.
    if (!(m_pView && m_pView->m_oMouseActivity.m_enumDraggingState == DRAGGING_MULTIROTATOR))
    {
        // A fresh box is fetched because the one above may have been inflated for text, and that
        // margin must not enter the saved position.
        CBox bounding;
        GetRotatedBox(&bounding, {.bClient = true, .bBoundingRect = true});
        const CRect r = bounding.GetBoundingRect();
        const CScaling& scaling = GetScaling();
        // Converted from client pixels to document coordinates, the form in which the saved
        // position is kept.
        m_ptSavedPosition.Set(scaling.GetVirtualDoubleFromClient_X(r.left), scaling.GetVirtualDoubleFromClient_Y(r.top));
        m_iSavedRotation = m_iRotation;
    }
}

void CTool::DrawSelectionFrame(CGraphics* pGraphics, const CBox* pBox, HandleSet handles, COLORREF cr)
{
    if (PostMsg(pGraphics != nullptr, "pGraphics is null.", "pGraphics is null.", POSTMSG_BETA, "", true))
        return;
    if (PostMsg(pBox != nullptr, "pBox is null.", "pBox is null.", POSTMSG_BETA, "", true))
        return;
    const CPoint p1 = pBox->m_pt1;
    const CPoint p2 = pBox->m_pt2;
    const CPoint p3 = pBox->m_pt3;
    const CPoint p4 = pBox->m_pt4;
    // The frame goes first so that the handles lie on top of it.
    pGraphics->DrawBox(*pBox, cr, 1, RGB(255, 255, 255), 0, LINE_STYLE_SOLID);

    const auto handle = [pGraphics](CPoint pt) {
        pGraphics->DrawCircle(pt, HANDLE_DIAMETER, HANDLE_OUTLINE, HANDLE_OUTLINE_WIDTH, HANDLE_FILL, 1.0);
    };
    // The right and bottom corners are pulled in by a pixel: the box's edges there lie outside it.
    if (handles.bCorners)
        for (CPoint pt : {p1, CPoint(p2.x - 1, p2.y), CPoint(p3.x - 1, p3.y - 1), CPoint(p4.x, p4.y - 1)})
            handle(pt);
    // The middles are taken between the turned corners, so these handles follow the item's
    // rotation.
    if (handles.bWidthHandles)
        for (CPoint pt : {RoundedMiddle(p1, p4), RoundedMiddle(p2, p3)})
            handle(pt);
    if (handles.bHeightHandles)
        for (CPoint pt : {RoundedMiddle(p1, p2), RoundedMiddle(p3, p4)})
            handle(pt);
    if (handles.bRotate && handles.bStick)
    {
        // The angle e turns the picture, and t is the same direction for Along, which counts from
        // the x axis. With e = 0 and the top handle at (50, 20), t is -90 degrees: the stick ends
        // at (50, 1) and the picture sits at (50, -8).
        const double e = NormalizeAngle(pBox->GetAngleOfHandle(HANDLE_LEFT) - 90);
        const CPoint p = pBox->GetPointFromHandle(HANDLE_TOP);
        const double t = DegreesToRadians(e - 90);
        pGraphics->DrawLine(p, Along(p, t, ROTATOR_STICK_LENGTH), HANDLE_OUTLINE, 1, 1.0, LINE_STYLE_SOLID);
        pGraphics->DrawPngResource(IDB_ROTATE_HANDLE, Along(p, t, ROTATOR_PICTURE_DISTANCE), true, e, 1.0, 1.0);
    }
}

// Marks appear only on unlocked items with connection points, and only once the mouse has moved.
void CTool::DrawLinkspots()
{
    if (!m_pView || !m_pView->m_oMouseActivity.m_bMoved || m_bLocked || m_oLinkspots.GetUsedCount() == 0)
        return;
    // The item selected last stands for the one being dragged. With two or more selected its
    // points are not checked, as another item of the selection may have some.
    const CTool* pRecent = m_pDoc ? m_pDoc->m_pToolRecentlySelected : nullptr;
    if (PostMsg(pRecent != nullptr, "m_pDoc->m_pToolRecentlySelected is null.",
                "m_pDoc->m_pToolRecentlySelected is null.", POSTMSG_BETA, "", true))
        return;
    // A lone dragged item without connection points links to nothing: no marks help.
    if (SelectedCountUpToTwo(m_pDoc) <= 1 && pRecent->m_oLinkspots.GetUsedCount() == 0)
        return;
    if (!m_pGraphics)
        return;
    const int iDiameter = 2 * GetLinkspotMarkSize();
    // Every slot is looked at, because being defined is a property of the single slot and the used
    // count does not tell which ones they are.
    for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
        if (m_oLinkspots.m_aLinkspot[i].m_bDefined)
            m_pGraphics->DrawCircle(GetLinkspotClientPoint(i), iDiameter, LINKSPOT_MARK, 0, LINKSPOT_MARK,
                                    LINKSPOT_MARK_OPACITY);
}
