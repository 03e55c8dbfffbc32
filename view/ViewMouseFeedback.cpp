// What the pointer shows: the cursor and the message-bar hint of the drag record, and the cursors
// of size and rotation handles.
#include "view/ToskerView.h"

#include "items/FrameRequests.h"
#include "rendering/Geometry.h"
#include "view/ViewCursors.h"
#include "view/ViewFrameRequests.h"

#include <cmath>

namespace {
// The rotation cursor points the way from this far beyond the corner to the pointer.
constexpr int kRotationCursorReach = 20;

// The eight 45-degree sectors, starting north-south at 0 and turning clockwise; a direction in
// sector k (from -22.5 + 45k) takes entry k, and from 337.5 the first again.
int Sector(double dAngle)
{
    const double a = NormalizeAngle(dAngle);
    const int k = static_cast<int>(std::floor((a + 22.5) / 45.0));
    return k % 8;
}
}

void CToskerView::ShowCursor(int iCursor)
{
    if (m_pMouseWindow && iCursor != CURSOR_UNCHANGED)
        m_pMouseWindow->SetCursor(iCursor);
}

void CToskerView::ShowHint(const wxString& sText)
{
    GetViewFrameRequests().ShowPointerHint(sText);
}

void CToskerView::ShowCursorAndMessage(int iState, const CTool* pTool)
{
    const int iBefore = m_oMouseActivity.m_iCursor;
    m_oMouseActivity.m_iCursor = CURSOR_UNCHANGED;
    m_oMouseActivity.SetCursorAndMessage(iState, pTool);
    if (m_oMouseActivity.m_iCursor == CURSOR_UNCHANGED)
        m_oMouseActivity.m_iCursor = iBefore;
    else
        ShowCursor(m_oMouseActivity.m_iCursor);
    ShowHint(m_oMouseActivity.m_sMessage);
}

void CToskerView::SetHandleCursor(const CBox& box, CPoint point, int iHandle)
{
    if (iHandle == HANDLE_NONE)
        return;
    const bool bPressed = m_pMouseWindow && m_pMouseWindow->IsPrimaryButtonDown();
    if (IsSizingHandle(iHandle))
    {
        if (bPressed)
        {
            ShowCursor(CURSOR_SYSTEM_CROSS);
            return;
        }
        static const int kSizing[4] = {CURSOR_SIZE_NS, CURSOR_SIZE_NESW, CURSOR_SIZE_WE, CURSOR_SIZE_NWSE};
        ShowCursor(kSizing[Sector(box.GetAngleOfHandle(iHandle)) % 4]);
        return;
    }
    if (IsCornerRotator(iHandle))
    {
        if (bPressed)
        {
            ShowCursor(CURSOR_ROTATING);
            return;
        }
        // The direction from a point 20 pixels beyond the corner, outward as seen from the box,
        // to the pointer.
        const CPoint corner = box.GetPointFromHandle(CornerOfRotator(iHandle));
        const CPoint beyond =
            GetPointAtAngle(corner, GetAngleBetweenPoints(box.GetCenter(), corner), kRotationCursorReach);
        static const int kRotation[8] = {CURSOR_ROTATE_FROM_N, CURSOR_ROTATE_FROM_NE, CURSOR_ROTATE_FROM_E,
                                         CURSOR_ROTATE_FROM_SE, CURSOR_ROTATE_FROM_S, CURSOR_ROTATE_FROM_SW,
                                         CURSOR_ROTATE_FROM_W, CURSOR_ROTATE_FROM_NW};
        ShowCursor(kRotation[Sector(GetAngleBetweenPoints(beyond, point))]);
        return;
    }
    if (iHandle == ROTATOR_STICK)
    {
        ShowCursor(bPressed ? CURSOR_ROTATING : CURSOR_ROTATE_KNOB);
        return;
    }
    ShowCursor(CURSOR_ROTATE_FROM_N);
}
