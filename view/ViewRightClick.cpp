// A right click on the workspace: the press selects what lies under the mouse, the release shows
// the context menu for it and hands the chosen command on to the view or the main frame.
#include "view/ToskerView.h"

#include "foundation/FrameOptions.h"
#include "items/FrameRequests.h"
#include "document/GearClipboard.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "items/Tool.h"
#include "view/ViewCommandIds.h"
#include "view/ViewContextMenu.h"

void CToskerView::OnRButtonDown(unsigned nFlags, CPoint point)
{
    if (m_bAmbiguityMenuDisplayed || m_bContextMenuShowing || !m_pDoc)
        return;
    CMouseActivity& ma = m_oMouseActivity;
    if (ma.IsDraggingState(DRAGGING_NEW_TOOL) || ma.m_bDragAfterMenu)
    {
        EndDragging(false);
        return;
    }
    bool bMenuShown = false;
    const int iHit = HitTest(point, -1, true, &bMenuShown, true, nullptr, nullptr);
    if (iHit < 0)
    {
        EndDragging(true);
        m_pDoc->SelectAllTools(false, false);
        m_pDoc->m_pToolRecentlySelected = nullptr;
        Invalidate();
        return;
    }
    if (iHit >= m_pDoc->GetToolCount())
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    CTool* pTool = m_pDoc->GetTools()[iHit];
    if (!pTool->m_bSelected)
    {
        m_pDoc->SelectAllTools(false, false);
        pTool->SetSelected(true);
        Invalidate();
        m_pDoc->SetModifiedFlag(true);
    }
    m_pDoc->m_pToolRecentlySelected = pTool;
    // The item-choice menu took the button's release.
    if (bMenuShown)
        OnRButtonUp(nFlags, point);
}

void CToskerView::OnRButtonUp(unsigned /*nFlags*/, CPoint point)
{
    if (m_bAmbiguityMenuDisplayed || m_bContextMenuShowing || !m_pDoc)
        return;
    CContextMenuInputs in;
    in.pDoc = m_pDoc;
    in.pOptions = GetFrameOptions();
    in.bGearOnClipboard = GetGearClipboard().IsGearDataAvailable();
    in.ptClient = point;
    const ContextMenu menu = BuildContextMenu(in);
    if (menu.empty() || !m_pMouseWindow)
        return;
    GetFrameRequests().SetStatusBarText("Select a command from the menu.", false, false, "", false);
    int iCommand = 0;
    {
        // The menu runs its own event loop: a second right click meanwhile waits for it.
        m_bContextMenuShowing = true;
        iCommand = m_pMouseWindow->ChooseFromContextMenu(menu, point);
        m_bContextMenuShowing = false;
    }
    if (iCommand == VCMD_PASTE)
    {
        const double x = m_oScaling.GetVirtualDoubleFromClient_X(point.x);
        const double y = m_oScaling.GetVirtualDoubleFromClient_Y(point.y);
        m_oMouseActivity.m_ptCopyOrigin =
            CPoint(static_cast<int>(CToskerMath::Round(x, 1.0)), static_cast<int>(CToskerMath::Round(y, 1.0)));
    }
    if (iCommand != 0)
        PostCommand(iCommand);
    GetFrameRequests().ClearStatusBarText(false);
}
