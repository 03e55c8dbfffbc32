// The View tab: gridlines, rope angles, benders and lengths, snap to grid, and the zoom commands
// over the frame's zoom operations, with the zoom box, the Zoom dialog and the rope lengths
// dialog's restore.
#include "app/FrameCommandGroups.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ZoomDlgForm.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "items/MouseActivity.h"
#include "items/Tool.h"
#include "items/ToolTypes.h"
#include "view/ToskerView.h"

#include <algorithm>

namespace {

void RepaintAndMark(CMainFrame& frame)
{
    if (CToskerView* pView = frame.GetActiveView())
        pView->Invalidate();
    if (CToskerDoc* pDoc = frame.GetActiveDocument())
        pDoc->SetModifiedFlag(true);
}

bool HasRopeThat(const CMainFrame& frame, bool (*fnTest)(const CTool&))
{
    const CToskerDoc* pDoc = frame.GetActiveDocument();
    for (int i = 0; pDoc && i < pDoc->GetToolCount(); ++i)
        if (const CTool* p = pDoc->GetTool(i); p && p->IsRope() && fnTest(*p))
            return true;
    return false;
}

bool IsNotHose(const CTool& t) { return !t.IsHose(); }

// Benders belong to round ropes and hoses that can still be moved.
bool HasBenders(const CTool& t)
{
    const auto* pRope = dynamic_cast<const CRope*>(&t);
    return pRope && !t.m_bLocked && (pRope->m_iRopeStyle == ROPESTYLE_ROUND || pRope->m_iRopeStyle == ROPESTYLE_HOSE);
}

int DragState(const CMainFrame& frame)
{
    const CToskerView* pView = frame.GetActiveView();
    return pView ? pView->m_oMouseActivity.m_enumDraggingState : DRAGGING_NONE;
}

const CToskerDoc* Doc(const CMainFrame& frame) { return frame.GetActiveDocument(); }

bool Carries(int iCommand)
{
    switch (iCommand)
    {
    case ID_SHOW_GRID:
    case ID_SHOW_ROPE_ANGLES:
    case ID_SHOW_ROPE_BENDERS:
    case ID_SHOW_ROPE_LENGTHS:
    case ID_SNAP_TO_GRID:
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
    case ID_ZOOM_TO_FIT:
    case ID_ZOOM_TO_SELECTION:
    case ID_ZOOM_BOX:
    case ID_ZOOM_DIALOG: return true;
    default: return false;
    }
}

bool Enabled(const CMainFrame& frame, int iCommand)
{
    const CToskerDoc* pDoc = Doc(frame);
    const bool bFree = frame.IsNotDragging();
    switch (iCommand)
    {
    case ID_SHOW_GRID: return true;
    case ID_SNAP_TO_GRID: return frame.m_bShowGrid != 0;
    case ID_SHOW_ROPE_ANGLES:
    case ID_SHOW_ROPE_LENGTHS: return bFree && HasRopeThat(frame, &IsNotHose);
    case ID_SHOW_ROPE_BENDERS: return bFree && HasRopeThat(frame, &HasBenders);
    case ID_ZOOM_IN: return bFree && pDoc && pDoc->m_iZoomPercent <= 799;
    case ID_ZOOM_OUT: return bFree && pDoc && pDoc->m_iZoomPercent >= 21;
    case ID_ZOOM_TO_FIT:
    case ID_ZOOM_BOX: return bFree && pDoc && !pDoc->IsEmpty();
    case ID_ZOOM_TO_SELECTION: return bFree && pDoc && pDoc->GetSelectedCount(true, false) > 0;
    case ID_ZOOM_DIALOG: return bFree;
    default: return false;
    }
}

bool Checked(const CMainFrame& frame, int iCommand)
{
    switch (iCommand)
    {
    case ID_SHOW_GRID: return frame.m_bShowGrid != 0;
    case ID_SHOW_ROPE_ANGLES: return frame.m_bShowRopeAngles != 0;
    case ID_SHOW_ROPE_BENDERS: return frame.m_bShowRopeBenders != 0;
    case ID_SHOW_ROPE_LENGTHS: return frame.m_bShowRopeLengths != 0;
    case ID_SNAP_TO_GRID: return frame.m_bSnapToGrid != 0;
    case ID_ZOOM_BOX:
    {
        const int iState = DragState(frame);
        return iState == DRAGGING_ZOOM_BOX_ARMED || iState == DRAGGING_ZOOM_BOX;
    }
    default: return false;
    }
}

void Run(CMainFrame& frame, int iCommand)
{
    switch (iCommand)
    {
    case ID_SHOW_GRID:
        frame.m_bShowGrid = !frame.m_bShowGrid;
        RepaintAndMark(frame);
        break;
    case ID_SHOW_ROPE_ANGLES:
        frame.m_bShowRopeAngles = !frame.m_bShowRopeAngles;
        RepaintAndMark(frame);
        break;
    case ID_SHOW_ROPE_BENDERS:
        // A bender being dragged when they go is dropped where it is.
        if (frame.m_bShowRopeBenders)
            if (CToskerView* pView = frame.GetActiveView())
                pView->EndDragging(false);
        frame.m_bShowRopeBenders = !frame.m_bShowRopeBenders;
        RepaintAndMark(frame);
        break;
    case ID_SHOW_ROPE_LENGTHS: frame.OnViewRopeLengths(); break;
    case ID_SNAP_TO_GRID:
        frame.m_bSnapToGrid = !frame.m_bSnapToGrid;
        frame.ClearStatusBarText(true);
        frame.SetStatusBarText(wxString::Format("Snap to grid %s", frame.m_bSnapToGrid ? "enabled" : "disabled"), false,
                               true, wxString(), false);
        break;
    case ID_ZOOM_IN: frame.SetZoomPercent(frame.GetNextZoomPercent(true), false, true, true); break;
    case ID_ZOOM_OUT: frame.SetZoomPercent(frame.GetNextZoomPercent(false), false, true, true); break;
    case ID_ZOOM_TO_FIT: frame.ZoomToFit(true, nullptr, false, true); break;
    case ID_ZOOM_TO_SELECTION: frame.OnViewZoomSelection(); break;
    case ID_ZOOM_BOX: frame.OnViewZoombox(); break;
    case ID_ZOOM_DIALOG: frame.OnViewZoomdialog(); break;
    default: break;
    }
}

// The selected items that can move, in workspace units with ropes bounded by their contact
// points; false when there are none.
bool GetSelectionRect(CToskerDoc& doc, CRect* pRect)
{
    return doc.GetSelectedCount(true, false) > 0 && doc.GetRectExtremes(pRect, true, false, true, false, false, nullptr);
}

}

const CFrameCommandGroup& GetViewCommandGroup()
{
    static const CFrameCommandGroup group{&Carries, &Enabled, &Checked, &Run};
    return group;
}

void CMainFrame::OnViewZoomSelection()
{
    CToskerDoc* pDoc = GetActiveDocument();
    CRect r;
    if (pDoc && GetSelectionRect(*pDoc, &r))
        ZoomToFit(true, &r, false, true);
}

void CMainFrame::OnViewZoombox()
{
    CToskerView* pView = GetActiveView();
    if (PostMsg(__FILE__, __LINE__, "CMainFrame::OnViewZoombox", pView != nullptr, "pView is null.", "pView is null.",
                POSTMSG_BETA, "", true))
        return;
    const int iState = pView->m_oMouseActivity.m_enumDraggingState;
    if (iState == DRAGGING_ZOOM_BOX_ARMED || iState == DRAGGING_ZOOM_BOX)
    {
        pView->EndDraggingZoomBox(true);
        return;
    }
    pView->EndDragging(true);
    pView->m_oMouseActivity.Reset();
    pView->m_oMouseActivity.m_enumDraggingState = DRAGGING_ZOOM_BOX_ARMED;
}

void CMainFrame::OnViewZoomdialog()
{
    CToskerDoc* pDoc = GetActiveDocument();
    if (PostMsg(__FILE__, __LINE__, "CMainFrame::OnViewZoomdialog", pDoc != nullptr, "pDoc is null.", "pDoc is null.",
                POSTMSG_BETA, "", true))
        return;
    // What Cancel puts back after a preview: the zoom and the visible area.
    CRect rVisible;
    if (CToskerView* pView = GetActiveView())
    {
        CRect rClient;
        pView->GetClientRect(&rClient);
        const CScaling& s = pView->m_oScaling;
        const auto x = [&s](int c) { return CToskerMath::RoundToInt(std::min(3000.0, s.GetVirtualDoubleFromClient_X(c))); };
        const auto y = [&s](int c) { return CToskerMath::RoundToInt(std::min(3000.0, s.GetVirtualDoubleFromClient_Y(c))); };
        rVisible = CRect(x(rClient.left), y(rClient.top), x(rClient.right), y(rClient.bottom));
    }
    const int iOldPercent = pDoc->m_iZoomPercent;

    CZoomDlgForm form;
    form.m_pFrame = this;
    form.m_iPercent = pDoc->m_iZoomPercent;
    form.m_iFitPercent = ZoomToFit(false, nullptr, true, true);
    CRect rSelection;
    if (GetSelectionRect(*pDoc, &rSelection))
        form.m_iSelectionPercent = ZoomToFit(false, &rSelection, true, true);
    ClearStatusBarText(true);
    if (!m_fnRunZoomDialog)
        return;
    // F1 and Help open the zoom page while the dialog is up.
    m_sCurrentHelpURL = "zooming.php";
    const bool bOk = m_fnRunZoomDialog(form);
    m_sCurrentHelpURL.clear();
    if (bOk)
    {
        form.ApplyOnOk();
        return;
    }
    if (pDoc->GetToolCount() == 0)
    {
        // Nothing to centre: the previewed zoom is undone on its own, and the status bar follows.
        SetZoomPercent(iOldPercent, false, true, false);
        return;
    }
    pDoc->m_iZoomPercent = iOldPercent;
    if (!rVisible.IsRectEmpty())
        ZoomToFit(true, &rVisible, false, false);
}

void CMainFrame::OnViewRopeLengths()
{
    ClearStatusBarText(true);
    CToskerDoc* pDoc = GetActiveDocument();
    if (!pDoc || !m_fnRunRopeLengthDialog)
        return;
    const int bShowLengths = m_bShowRopeLengths;
    const int bShowDimensions = m_bShowRopeDimensions;
    const int bShowAngles = m_bShowRopeAngles;
    const int iGridSpacing = m_iGridSpacing;
    const int iLengthUnits = m_iLengthUnits;
    const int iRopeScaling = pDoc->m_iRopeScaling;
    if (!m_fnRunRopeLengthDialog())
    {
        m_bShowRopeLengths = bShowLengths;
        m_bShowRopeDimensions = bShowDimensions;
        m_bShowRopeAngles = bShowAngles;
        m_iGridSpacing = iGridSpacing;
        m_iLengthUnits = iLengthUnits;
        pDoc->m_iRopeScaling = iRopeScaling;
    }
    if (CToskerView* pView = GetActiveView())
        pView->Invalidate();
    pDoc->SetModifiedFlag(true);
}
