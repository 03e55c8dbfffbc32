// The frame's zoom operations, called by the zoom commands, the wheel, the digit keys, the zoom
// box and pasting: the zoom steps, setting the zoom about the visible middle, fitting a
// rectangle and centring it.
#include "app/MainFrame.h"

#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "items/Tool.h"
#include "items/ToolTypes.h"
#include "platform/Types.h"
#include "view/ToskerView.h"
#include "view/ViewZoom.h"

#include <algorithm>

namespace {

constexpr int MIN_ZOOM_PERCENT = 20;
constexpr int MAX_ZOOM_PERCENT = 800;
// Room left round a fitted rectangle, in pixels on each side.
constexpr int FIT_MARGIN = 5;

// The step of the zoom ladder at z: finer below 100 %, coarser above. Zooming out uses the
// step of the range z ends, so that 100 goes down by 5 and 200 by 10.
int ZoomStep(int z, bool bZoomIn)
{
    const auto below = [z, bZoomIn](int limit) { return bZoomIn ? z < limit : z <= limit; };
    if (below(100))
        return 5;
    if (below(200))
        return 10;
    if (below(300))
        return 20;
    if (below(500))
        return 25;
    return 50;
}

// Floor division, so that the ladder holds below zero too.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}

int CMainFrame::GetNextZoomPercent(bool bZoomIn) const
{
    const CToskerDoc* pDoc = GetActiveDocument();
    const int z = pDoc ? pDoc->m_iZoomPercent : 100;
    const int step = ZoomStep(z, bZoomIn);
    // In: the smallest multiple of the step above z; out: the largest below it.
    return bZoomIn ? (FloorDiv(z, step) + 1) * step : FloorDiv(z - 1, step) * step;
}

void CMainFrame::SetZoomPercent(int iPercent, ZoomOptions options)
{
    CToskerDoc* pDoc = GetActiveDocument();
    if (PostMsg(pDoc != nullptr, "pDoc is null.", "pDoc is null.", POSTMSG_BETA, "", true))
        return;
    CToskerView* pView = GetActiveView();
    if (PostMsg(pView != nullptr, "pView is null.", "pView is null.", POSTMSG_BETA, "", true))
        return;
    const int iPercent2 = std::clamp(iPercent, MIN_ZOOM_PERCENT, MAX_ZOOM_PERCENT);
    if (iPercent2 == pDoc->m_iZoomPercent)
        return;
    pDoc->m_iZoomPercent = iPercent2;

    CScaling& scaling = pView->m_oScaling;
    const int iPageBeforeX = scaling.GetScrollbarPageLength_X();
    const int iPageBeforeY = scaling.GetScrollbarPageLength_Y();
    SetViewZoom(scaling, iPercent2, true, true);
    const int iPageAfterX = scaling.GetScrollbarPageLength_X();
    const int iPageAfterY = scaling.GetScrollbarPageLength_Y();
    // The middle of the visible area stays where it was; a direction that showed the whole
    // workspace starts again at its edge. A window with no height keeps its position.
    if (iPageAfterY != iPageBeforeY)
    {
        pDoc->m_iScrollPositionX += (iPageBeforeX - iPageAfterX) / 2;
        pDoc->m_iScrollPositionY += (iPageBeforeY - iPageAfterY) / 2;
        if (iPageBeforeX > WORKSPACE_SIZE)
            pDoc->m_iScrollPositionX = 0;
        if (iPageBeforeY > WORKSPACE_SIZE)
            pDoc->m_iScrollPositionY = 0;
    }
    scaling.SetScrolledOffset(pDoc->m_iScrollPositionX, pDoc->m_iScrollPositionY);
    pView->UpdateScrollBars();
    for (CTool* p : pDoc->GetTools())
        p->UpdateMainImageBox();

    if (pDoc->IsEmpty())
    {
        pView->Invalidate();
        return;
    }
    if (options.bCenterTools)
    {
        CenterTools(options.bRedrawNow, nullptr, options.bSaveUndo);
        return;
    }
    pView->Invalidate();
    if (options.bSaveUndo)
        pDoc->SaveUndoInfo(false, false);
    if (options.bRedrawNow)
        pView->UpdateWindowNow();
}

int CMainFrame::ZoomToFit(bool bRedraw, const CRect* pRect, bool bCalculateOnly, bool bSetZoom)
{
    if (PostMsg(!bCalculateOnly || bSetZoom, "Strange parameters", "Strange parameters", POSTMSG_BETA, "", false))
        return -1;
    CToskerDoc* pDoc = GetActiveDocument();
    CToskerView* pView = GetActiveView();
    if (!pDoc || !pView || pDoc->IsEmpty())
        return -1;

    CRect rTarget;
    pView->GetClientRect(&rTarget);
    rTarget = CRect(rTarget.left + FIT_MARGIN, rTarget.top + FIT_MARGIN, rTarget.right - FIT_MARGIN,
                    rTarget.bottom - FIT_MARGIN);
    CRect rFit;
    if (pRect)
        rFit = *pRect;
    else if (!pDoc->GetRectExtremes(&rFit, {.bWorkspaceUnits = true, .bIncludeLocked = true}, nullptr))
        return -1;
    if (rFit.Width() <= 0 || rFit.Height() <= 0)
        return -1;

    const double dRatio = std::min(static_cast<double>(rTarget.Width()) / rFit.Width(),
                                   static_cast<double>(rTarget.Height()) / rFit.Height());
    int iPercent = CToskerMath::RoundToInt(dRatio * 100.0);
    iPercent -= ((iPercent % 2) + 2) % 2;
    iPercent = std::clamp(iPercent, MIN_ZOOM_PERCENT, MAX_ZOOM_PERCENT);
    if (bCalculateOnly)
        return iPercent;

    if (bSetZoom)
        pDoc->m_iZoomPercent = iPercent;
    SetViewZoom(pView->m_oScaling, pDoc->m_iZoomPercent, true, true);
    CenterTools(bRedraw, &rFit, true);
    return iPercent;
}

void CMainFrame::CenterTools(bool bRedraw, const CRect* pRect, bool bSaveUndo)
{
    CToskerDoc* pDoc = GetActiveDocument();
    CToskerView* pView = GetActiveView();
    if (!pDoc || !pView || pDoc->IsEmpty())
        return;
    CScaling& scaling = pView->m_oScaling;
    scaling.SetScrolledOffset(0, 0);
    CRect rClient;
    pView->GetClientRect(&rClient);
    const double z = scaling.m_dZoomScaling;
    const auto visible = [z](int c) {
        return z > 0.0 ? CToskerMath::RoundToInt(std::min<double>(WORKSPACE_SIZE, c / z)) : 0;
    };
    const CRect rVisible(visible(rClient.left), visible(rClient.top), visible(rClient.right), visible(rClient.bottom));

    CRect rTarget;
    if (pRect)
        rTarget = *pRect;
    // With every item locked there is nothing to centre on: the view keeps its scroll, with no
    // box in the user's way (only a record).
    const bool bTarget = pRect || pDoc->GetRectExtremes(&rTarget, {.bWorkspaceUnits = true}, nullptr);
    if (bTarget)
    {
        pDoc->m_iScrollPositionX = rTarget.left + (rTarget.Width() - rVisible.Width()) / 2;
        pDoc->m_iScrollPositionY = rTarget.top + (rTarget.Height() - rVisible.Height()) / 2;
    }
    else
        PostMsg(false, "Invalid gear rectangle.", "Invalid gear rectangle.", POSTMSG_RECORD_ONLY, "", false);
    scaling.SetScrolledOffset(pDoc->m_iScrollPositionX, pDoc->m_iScrollPositionY);
    pView->UpdateScrollBars();
    if (bRedraw)
    {
        pView->Invalidate();
        if (bSaveUndo)
            pDoc->SaveUndoInfo(false, false);
    }
}
