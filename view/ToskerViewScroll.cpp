// The view's scroll bars, scroll codes and wheel, and the initial update that applies a new or
// opened document's zoom and scroll. The document holds the position (it is saved with the
// file); the scaling follows it.
#include "view/ToskerView.h"

#include "foundation/FrameOptions.h"
#include "items/FrameRequests.h"
#include "view/ActiveView.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "items/ToolTypes.h"
#include "view/SelectionPane.h"
#include "view/ViewZoom.h"
#include "view/ViewFrameRequests.h"

#include <algorithm>

namespace {
// Scroll units of one wheel step: a notch of 120 scrolls 12 units, a tilt notch 40.
constexpr int WHEEL_SCROLL_DIVISOR = 10;
constexpr int TILT_SCROLL_DIVISOR = 3;
}

void CToskerView::OnInitialUpdate()
{
    // A new or opened document may raise again what the last one raised while painting, and
    // its first paint draws everything.
    m_setPaintReportsSeen.clear();
    DropPaintLayer();
    if (!m_bInitialized)
    {
        if (!m_pDoc)
            m_pDoc = GetDoc();
        if (PostMsg(m_pDoc != nullptr, "m_pDoc is null.", "m_pDoc is null.", POSTMSG_BETA, "", true))
            return;
        if (PostMsg(GetFrameOptions(EIfMissing::FatalBox) != nullptr, "m_pFrame is null.", "m_pFrame is null.",
                    POSTMSG_BETA, "", true))
            return;
    }
    SetViewZoom(m_oScaling, m_pDoc->m_iZoomPercent, false, true);
    if (m_pDoc->IsEmpty())
    {
        // An empty workspace opens on its middle.
        CRect r;
        GetClientRect(&r);
        const auto edgeX = [this](int c) { return CToskerMath::RoundToInt(m_oScaling.GetVirtualDoubleFromClient_X(c)); };
        const auto edgeY = [this](int c) { return CToskerMath::RoundToInt(m_oScaling.GetVirtualDoubleFromClient_Y(c)); };
        m_pDoc->m_iScrollPositionX = (edgeX(r.left) - edgeX(r.right) + WORKSPACE_SIZE) / 2;
        m_pDoc->m_iScrollPositionY = (edgeY(r.top) - edgeY(r.bottom) + WORKSPACE_SIZE) / 2;
        // The document's opening snapshot was taken before it was shown: it takes the middle as a
        // change of the selection does, or the first click would leave the move there to undo.
        m_pDoc->SaveSelectionInUndoInfo();
    }
    m_oScaling.SetScrolledOffset(m_pDoc->m_iScrollPositionX, m_pDoc->m_iScrollPositionY);
    UpdateScrollBars();
    if (!m_bInitialized)
    {
        m_bInitialized = true;
        GetFrameRequests().UpdateSelectionPaneItems(0);
    }
}

void CToskerView::UpdateScrollBars()
{
    if (!m_pDoc)
        return;
    if (m_pWindowSite)
    {
        m_pWindowSite->SetScrollBar(true, m_pDoc->m_iScrollPositionY, m_oScaling.GetScrollbarPageLength_Y(),
                                    WORKSPACE_SIZE);
        m_pWindowSite->SetScrollBar(false, m_pDoc->m_iScrollPositionX, m_oScaling.GetScrollbarPageLength_X(),
                                    WORKSPACE_SIZE);
    }
    m_oScaling.SetScrolledOffset(m_pDoc->m_iScrollPositionX, m_pDoc->m_iScrollPositionY);
}

void CToskerView::OnHScroll(int iScrollCode, int iPosition) { Scroll(false, iScrollCode, iPosition); }

void CToskerView::OnVScroll(int iScrollCode, int iPosition) { Scroll(true, iScrollCode, iPosition); }

void CToskerView::Scroll(bool bVertical, int iScrollCode, int iPosition)
{
    if (!m_pDoc)
        return;
    int& pos = bVertical ? m_pDoc->m_iScrollPositionY : m_pDoc->m_iScrollPositionX;
    const int iPage = bVertical ? m_oScaling.GetScrollbarPageLength_Y() : m_oScaling.GetScrollbarPageLength_X();
    const int iMax = WORKSPACE_SIZE;
    switch (iScrollCode)
    {
    case SB_LINEUP:
        pos -= 1;
        break;
    case SB_LINEDOWN:
        pos += 1;
        break;
    case SB_PAGEUP:
        pos -= iPage;
        break;
    case SB_PAGEDOWN:
        pos += iPage;
        break;
    case SB_TOP:
        pos = 0;
        break;
    case SB_BOTTOM:
        pos = iMax - iPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        pos = iPosition;
        break;
    default:
        break;
    }
    // A page wider than the workspace leaves nothing to scroll.
    pos = std::max(0, std::min(pos, iMax - iPage));
    m_oScaling.SetScrolledOffset(m_pDoc->m_iScrollPositionX, m_pDoc->m_iScrollPositionY);
    if (m_pWindowSite)
        m_pWindowSite->SetScrollBar(bVertical, pos, iPage, iMax);
    Invalidate();
    m_pDoc->SetModifiedFlag(true);
}

void CToskerView::OnMouseWheel(bool bCtrl, bool bShift, int iDelta, CPoint ptClient)
{
    if (!m_pDoc || !m_bInitialized)
        return;
    if (!bCtrl)
    {
        const int iStep = iDelta / WHEEL_SCROLL_DIVISOR;
        if (bShift)
            OnHScroll(SB_THUMBTRACK, m_pDoc->m_iScrollPositionX - iStep);
        else
            OnVScroll(SB_THUMBTRACK, m_pDoc->m_iScrollPositionY - iStep);
        return;
    }
    const double dBeforeX = m_oScaling.GetVirtualDoubleFromClient_X(ptClient.x);
    const double dBeforeY = m_oScaling.GetVirtualDoubleFromClient_Y(ptClient.y);
    CViewFrameRequests& frame = GetViewFrameRequests();
    frame.SetZoomPercent(frame.GetNextZoomPercent(iDelta > 0), {});
    const double dAfterX = m_oScaling.GetVirtualDoubleFromClient_X(ptClient.x);
    const double dAfterY = m_oScaling.GetVirtualDoubleFromClient_Y(ptClient.y);
    // The step is taken from the offsets on the screen: the document's position may lie outside
    // the workspace after a zoom or a centring, and adding to it would leave the point adrift.
    m_pDoc->m_iScrollPositionX = m_oScaling.m_iScrolledOffset_X + CToskerMath::RoundToInt(dBeforeX) -
                                 CToskerMath::RoundToInt(dAfterX);
    m_pDoc->m_iScrollPositionY = m_oScaling.m_iScrolledOffset_Y + CToskerMath::RoundToInt(dBeforeY) -
                                 CToskerMath::RoundToInt(dAfterY);
    m_oScaling.SetScrolledOffset(m_pDoc->m_iScrollPositionX, m_pDoc->m_iScrollPositionY);
    UpdateScrollBars();
    Invalidate();
    m_pDoc->SaveUndoInfo(false, false);
    UpdateWindowNow();
}

void CToskerView::OnMouseHWheel(int iDelta)
{
    if (!m_pDoc)
        return;
    OnHScroll(SB_THUMBTRACK, m_pDoc->m_iScrollPositionX + iDelta / TILT_SCROLL_DIVISOR);
}
