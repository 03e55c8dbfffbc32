/*
 * Keeps the state of one mouse drag: what is dragged, where it began and which handle is held.
 * Reset gives the resting values, SetDragStart records the starting geometry, and AssertValid
 * checks that the fields agree with the dragging state.
 */
#include "view/MouseActivity.h"

#include "foundation/FailureReport.h"

CMouseActivity::CMouseActivity() { Reset(); }

void CMouseActivity::Reset()
{
    m_enumDraggingState = DRAGGING_NONE;
    m_iBender = -1;
    m_iHandle = 0;
    m_bDragAfterMenu = false;
    m_bMoved = false;
    m_iMultiSelHandle = 0;
    m_iDragToX = 0;
    m_iDragToY = 0;
    m_dMultiSelAngle = -1.0;
    m_ptDragStart = CPoint();
    m_ptAnchor = CPoint();
    m_oDragStartBox = CBox();
    m_oSelectBox = CBox();
}

bool CMouseActivity::IsDraggingState(int s1, int s2, int s3, int s4, int s5, int s6) const
{
    const int s = m_enumDraggingState;
    // A zero in s2 to s6 is an unused slot, while s1 is compared even when zero.
    return s == s1 || (s2 != 0 && s == s2) || (s3 != 0 && s == s3) || (s4 != 0 && s == s4) ||
           (s5 != 0 && s == s5) || (s6 != 0 && s == s6);
}

void CMouseActivity::SetDragStart(const CBox& box, CPoint ptItem, CPoint ptMouse)
{
    m_ptDragStart = ptMouse;
    // Added to a later mouse point, this gives the item's point: item 100 and mouse 110 give -10,
    // so mouse 130 means item 120.
    m_ptAnchor = CPoint(ptItem.x - ptMouse.x, ptItem.y - ptMouse.y);
    m_oDragStartBox = box;
}

void CMouseActivity::AssertValid() const
{
    const int s = m_enumDraggingState;
    // A field outside its own state must hold its resting value, so leaving a state means clearing
    // its fields too.
    const bool bValid = (s == DRAGGING_BENDER ? m_iBender >= 0 : m_iBender == -1) &&
                        (s == DRAGGING_SIZER     ? m_iHandle >= 1 && m_iHandle <= 8
                         : s == DRAGGING_ROTATOR ? m_iHandle >= -5 && m_iHandle <= -1
                                                 : m_iHandle == 0) &&
                        (s == DRAGGING_NEW_TOOL || s == DRAGGING_GEAR || (m_iDragToX == 0 && m_iDragToY == 0)) &&
                        (s == DRAGGING_MULTIROTATOR || m_iMultiSelHandle == 0) &&
                        (s != DRAGGING_NONE || m_ptAnchor == CPoint());
    if (!bValid)
        PostAssertion(__FILE__, __LINE__, "ASSERT() failed.");
}
