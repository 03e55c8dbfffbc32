// The View tab: gridlines, rope angles, benders and lengths, snap to grid, and the zoom commands
// over the frame's zoom operations, with the zoom box, the Zoom dialog and the rope lengths
// dialog's restore.
#include "app/CommandTable.h"

#include "app/Accelerators.h"
#include "app/CommandIds.h"
#include "app/FrameDialogs.h"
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

// Shared end of the commands that change how the drawing looks. A missing view or document only
// skips its own half.
void RepaintAndMark(CMainFrame& frame)
{
    if (CToskerView* pView = frame.GetActiveView())
        pView->Invalidate();
    if (CToskerDoc* pDoc = frame.GetActiveDocument())
        pDoc->SetModifiedFlag(true);
}

// Used to enable commands: true at the first rope that passes the test. The loop condition covers
// a missing document, and null entries are skipped, so fnTest gets a valid rope item and need not
// check for either.
bool HasRopeThat(const CMainFrame& frame, bool (*fnTest)(const CTool&))
{
    const CToskerDoc* pDoc = frame.GetActiveDocument();
    for (int i = 0; pDoc && i < pDoc->GetToolCount(); ++i)
        if (const CTool* p = pDoc->GetTool(i); p && p->IsRope() && fnTest(*p))
            return true;
    return false;
}

// Passed to HasRopeThat for angles and lengths, so a drawing whose only ropes are hoses leaves
// both commands disabled.
bool IsNotHose(const CTool& t) { return !t.IsHose(); }

// Benders belong to round ropes and hoses that can still be moved.
bool HasBenders(const CTool& t)
{
    // The cast gives null for an item that is not a CRope, and such an item simply has no benders.
    const auto* pRope = dynamic_cast<const CRope*>(&t);
    return pRope && !t.m_bLocked && (pRope->m_iRopeStyle == ROPESTYLE_ROUND || pRope->m_iRopeStyle == ROPESTYLE_HOSE);
}

// Without a view there is nothing to drag, so DRAGGING_NONE is returned and callers need no test
// of their own.
int DragState(const CMainFrame& frame)
{
    const CToskerView* pView = frame.GetActiveView();
    return pView ? pView->m_oMouseActivity.m_enumDraggingState : DRAGGING_NONE;
}

const CToskerDoc* Doc(const CMainFrame& frame) { return frame.GetActiveDocument(); }

bool NotDragging(const CCommandContext& c) { return c.frame.IsNotDragging(); }

// Shared condition of the zoom commands that need a document. The document is tested before fnTest
// is called, which is why the tests take a reference. As a plain function pointer, fnTest accepts
// only lambdas that capture nothing.
bool HasDocumentThat(const CCommandContext& c, bool (*fnTest)(const CToskerDoc&))
{
    const CToskerDoc* pDoc = Doc(c.frame);
    return c.frame.IsNotDragging() && pDoc && fnTest(*pDoc);
}

constexpr int C = ACCEL_MOD_CTRL;
constexpr int A = ACCEL_MOD_ALT;
constexpr CommandGroup G = CommandGroup::ViewToggles;

// Each row ties a command to its texts, its keys and the functions that enable, check and run it.
// The named fields have to stay in the order in which CommandRow declares them, as C++ requires; a
// field left out, such as vKeys or fnChecked, takes its default.
std::vector<CommandRow> MakeRows()
{
    return {
        {.iCommand = ID_SHOW_GRID,
         .eGroup = G,
         .sLabel = "Gridlines",
         .sTipTitle = "Show Gridlines",
         .sTip = "Show or hide the background grid.",
         .vKeys = {{C, 'G'}},
         .fnEnabled = AlwaysEnabled,
         .fnChecked = [](const CCommandContext& c) { return c.frame.m_bShowGrid != 0; },
         .fnRun =
             [](CCommandContext& c) {
                 // Snap to Grid is enabled by this same flag. Hiding the gridlines disables that
                 // command but leaves m_bSnapToGrid as it was.
                 c.frame.m_bShowGrid = !c.frame.m_bShowGrid;
                 RepaintAndMark(c.frame);
                 return true;
             }},
        {.iCommand = ID_SHOW_ROPE_ANGLES,
         .eGroup = G,
         .sLabel = "Rope Angles",
         .sTipTitle = "Show Rope Angles",
         .sTip = "Show or hide the angles where ropes change directions.",
         .vKeys = {{C, 'D'}},
         .fnEnabled =
             [](const CCommandContext& c) { return c.frame.IsNotDragging() && HasRopeThat(c.frame, &IsNotHose); },
         .fnChecked = [](const CCommandContext& c) { return c.frame.m_bShowRopeAngles != 0; },
         .fnRun =
             [](CCommandContext& c) {
                 c.frame.m_bShowRopeAngles = !c.frame.m_bShowRopeAngles;
                 RepaintAndMark(c.frame);
                 return true;
             }},
        {.iCommand = ID_SHOW_ROPE_BENDERS,
         .eGroup = G,
         .sLabel = "Rope Benders",
         .sTipTitle = "Show Rope Benders",
         .sTip = "Show or hide the handles that used to bend (i.e., curve) ropes and hoses.",
         .vKeys = {{C, 'B'}},
         .fnEnabled =
             [](const CCommandContext& c) { return c.frame.IsNotDragging() && HasRopeThat(c.frame, &HasBenders); },
         .fnChecked = [](const CCommandContext& c) { return c.frame.m_bShowRopeBenders != 0; },
         .fnRun =
             [](CCommandContext& c) {
                 // A bender being dragged when they go is dropped where it is.
                 if (c.frame.m_bShowRopeBenders)
                     if (CToskerView* pView = c.frame.GetActiveView())
                         pView->EndDragging(false);
                 c.frame.m_bShowRopeBenders = !c.frame.m_bShowRopeBenders;
                 RepaintAndMark(c.frame);
                 return true;
             }},
        {.iCommand = ID_SHOW_ROPE_LENGTHS,
         .eGroup = G,
         .sLabel = "Rope Lengths",
         .sTipTitle = "Show Rope Lengths",
         .sTip = "Show or hide the length and dimensions of ropes.\r\rClicking this button also allows you to specify "
                 "the units that are used to measure lengths.",
         .vKeys = {{C, 'L'}},
         .fnEnabled =
             [](const CCommandContext& c) { return c.frame.IsNotDragging() && HasRopeThat(c.frame, &IsNotHose); },
         .fnChecked = [](const CCommandContext& c) { return c.frame.m_bShowRopeLengths != 0; },
         .fnRun =
             [](CCommandContext& c) {
                 // Unlike the rows above, this one does not flip its flag. It opens the dialog,
                 // and the check mark then follows whatever value of m_bShowRopeLengths remains
                 // after OK or Cancel.
                 c.frame.OnViewRopeLengths();
                 return true;
             }},
        {.iCommand = ID_SNAP_TO_GRID,
         .eGroup = G,
         .sLabel = "Snap to Grid",
         .sTipTitle = "Snap to Grid",
         .sTip = "When dragging gear, snap it to the background grid.\r\rThis command is disabled unless you select "
                 "the Gridlines checkbox.",
         .vKeys = {{C, 'K'}},
         .fnEnabled = [](const CCommandContext& c) { return c.frame.m_bShowGrid != 0; },
         .fnChecked = [](const CCommandContext& c) { return c.frame.m_bSnapToGrid != 0; },
         .fnRun =
             [](CCommandContext& c) {
                 CMainFrame& frame = c.frame;
                 // Snapping does not change how the drawing looks, so there is no repaint and the
                 // document is not marked as modified. The status bar text is built after the flip
                 // and so names the new state.
                 frame.m_bSnapToGrid = !frame.m_bSnapToGrid;
                 frame.ClearStatusBarText(true);
                 frame.SetStatusBarText(
                     wxString::Format("Snap to grid %s", frame.m_bSnapToGrid ? "enabled" : "disabled"), false, true,
                     wxString(), false);
                 return true;
             }},
        {.iCommand = ID_ZOOM_IN,
         .eGroup = G,
         .sLabel = "Zoom In",
         .sTipTitle = "Zoom In",
         .sTip = "Enlarge all the items.",
         .fnEnabled =
             [](const CCommandContext& c) {
                 // The command stays enabled up to 799 percent and is disabled from 800 on.
                 return HasDocumentThat(c, [](const CToskerDoc& d) { return d.m_iZoomPercent <= 799; });
             },
         .fnRun =
             [](CCommandContext& c) {
                 c.frame.SetZoomPercent(c.frame.GetNextZoomPercent(true), {.bRedrawNow = true, .bSaveUndo = true});
                 return true;
             }},
        {.iCommand = ID_ZOOM_OUT,
         .eGroup = G,
         .sLabel = "Zoom Out",
         .sTipTitle = "Zoom Out",
         .sTip = "Shrink all the items.",
         .fnEnabled =
             [](const CCommandContext& c) {
                 // The lower end works the same way: 21 percent still allows a step down, 20 does
                 // not.
                 return HasDocumentThat(c, [](const CToskerDoc& d) { return d.m_iZoomPercent >= 21; });
             },
         .fnRun =
             [](CCommandContext& c) {
                 c.frame.SetZoomPercent(c.frame.GetNextZoomPercent(false), {.bRedrawNow = true, .bSaveUndo = true});
                 return true;
             }},
        {.iCommand = ID_ZOOM_TO_FIT,
         .eGroup = G,
         .sLabel = "Zoom to Fit",
         .sTipTitle = "Zoom to Fit (Ctrl+0)",
         .sTip = "Zoom so the gear fills the workspace.",
         .fnEnabled =
             [](const CCommandContext& c) {
                 return HasDocumentThat(c, [](const CToskerDoc& d) { return !d.IsEmpty(); });
             },
         .fnRun =
             [](CCommandContext& c) {
                 c.frame.ZoomToFit(true, nullptr, false, true);
                 return true;
             }},
        {.iCommand = ID_ZOOM_TO_SELECTION,
         .eGroup = G,
         .sLabel = "Zoom to Selection",
         .sTipTitle = "Zoom to Selection",
         .sTip = "Zoom so the selected gear fills the workspace.",
         .fnEnabled =
             [](const CCommandContext& c) {
                 // The same count with which GetSelectionRect begins, so the command is not
                 // enabled for a selection that it would turn down at once.
                 return HasDocumentThat(c, [](const CToskerDoc& d) { return d.GetSelectedCount(true, false) > 0; });
             },
         .fnRun =
             [](CCommandContext& c) {
                 c.frame.OnViewZoomSelection();
                 return true;
             }},
        {.iCommand = ID_ZOOM_BOX,
         .eGroup = G,
         .sLabel = "Zoom Box",
         .sTipTitle = "Zoom Box",
         .sTip = "Enlarge a rectangular area of the screen.\r\rAfter choosing this command, click and drag your mouse "
                 "on the workspace.",
         .vKeys = {{A, 'Z'}},
         .fnEnabled =
             [](const CCommandContext& c) {
                 return HasDocumentThat(c, [](const CToskerDoc& d) { return !d.IsEmpty(); });
             },
         .fnChecked =
             [](const CCommandContext& c) {
                 // Checked from the moment the command is chosen, before the mouse has drawn
                 // anything, until the box is finished or dropped. OnViewZoombox tests the same
                 // two states to switch the mode off.
                 const int iState = DragState(c.frame);
                 return iState == DRAGGING_ZOOM_BOX_ARMED || iState == DRAGGING_ZOOM_BOX;
             },
         .fnRun =
             [](CCommandContext& c) {
                 c.frame.OnViewZoombox();
                 return true;
             }},
        {.iCommand = ID_ZOOM_DIALOG,
         .eGroup = G,
         .sLabel = "Zoom %",
         .sTipTitle = "Zoom Dialog",
         .sTip = "Open the Zoom dialog to specify the zoom level of the workspace.",
         .fnEnabled = NotDragging,
         .fnRun =
             [](CCommandContext& c) {
                 c.frame.OnViewZoomdialog();
                 return true;
             }},
    };
}

// The selected items that can move, in workspace units with ropes bounded by their contact
// points; false when there are none.
bool GetSelectionRect(CToskerDoc& doc, CRect* pRect)
{
    // The count is tested first, so without a movable selection GetRectExtremes is not called and
    // the rectangle stays untouched. Callers must test the result before they use it.
    return doc.GetSelectedCount(true, false) > 0 &&
           doc.GetRectExtremes(pRect, {.bWorkspaceUnits = true, .bSelectedOnly = true}, nullptr);
}

}

std::span<const CommandRow> ViewToggleCommandRows()
{
    // Built at the first call and kept until the program ends, because the returned span only
    // points into this vector. A local vector would be gone before the caller could read the rows.
    static const std::vector<CommandRow> v = MakeRows();
    return v;
}

void CMainFrame::OnViewZoomSelection()
{
    CToskerDoc* pDoc = GetActiveDocument();
    CRect r;
    // The selection is tested here again, so a call that does not come through the command's row
    // does nothing when there is no document or nothing to fit.
    if (pDoc && GetSelectionRect(*pDoc, &r))
        ZoomToFit(true, &r, false, true);
}

// Works as a switch: the first call arms the zoom box, and a call while it is armed or being drawn
// ends it.
void CMainFrame::OnViewZoombox()
{
    CToskerView* pView = GetActiveView();
    if (PostMsg(pView != nullptr, "pView is null.", "pView is null.", POSTMSG_BETA, "", true))
        return;
    const int iState = pView->m_oMouseActivity.m_enumDraggingState;
    if (iState == DRAGGING_ZOOM_BOX_ARMED || iState == DRAGGING_ZOOM_BOX)
    {
        pView->EndDraggingZoomBox(true);
        return;
    }
    // Another drag in progress is ended before the new mode begins. The armed state is set last,
    // so that neither EndDragging nor Reset can wipe it out.
    pView->EndDragging(true);
    pView->m_oMouseActivity.Reset();
    pView->m_oMouseActivity.m_enumDraggingState = DRAGGING_ZOOM_BOX_ARMED;
}

// Runs the Zoom dialog, which can preview a zoom on the live document. What Cancel needs is
// therefore recorded before the dialog opens, and the percentages for fitting the drawing and the
// selection are worked out beforehand too.
void CMainFrame::OnViewZoomdialog()
{
    CToskerDoc* pDoc = GetActiveDocument();
    if (PostMsg(pDoc != nullptr, "pDoc is null.", "pDoc is null.", POSTMSG_BETA, "", true))
        return;
    // What Cancel puts back after a preview: the zoom and the visible area.
    CRect rVisible;
    if (CToskerView* pView = GetActiveView())
    {
        CRect rClient;
        pView->GetClientRect(&rClient);
        const CScaling& s = pView->m_oScaling;
        // Client pixels become whole workspace units, capped at 3000: an edge at 1200.4 is kept as
        // 1200, one at 3400.6 as 3000. There is no lower cap.
        const auto x = [&s](int c) { return CToskerMath::RoundToInt(std::min(3000.0, s.GetVirtualDoubleFromClient_X(c))); };
        const auto y = [&s](int c) { return CToskerMath::RoundToInt(std::min(3000.0, s.GetVirtualDoubleFromClient_Y(c))); };
        rVisible = CRect(x(rClient.left), y(rClient.top), x(rClient.right), y(rClient.bottom));
    }
    const int iOldPercent = pDoc->m_iZoomPercent;

    CZoomDlgForm form;
    form.m_pFrame = this;
    form.m_iPercent = pDoc->m_iZoomPercent;
    // Only the percentage returned is used here; it fills the form and is not applied by this
    // method.
    form.m_iFitPercent = ZoomToFit(false, nullptr, true, true);
    CRect rSelection;
    // Without a movable selection the form keeps its default for m_iSelectionPercent.
    if (GetSelectionRect(*pDoc, &rSelection))
        form.m_iSelectionPercent = ZoomToFit(false, &rSelection, true, true);
    ClearStatusBarText(true);
    // F1 and Help open the zoom page while the dialog is up.
    m_sCurrentHelpURL = "zooming.php";
    const bool bOk = GetFrameDialogs().RunZoomDialog(form);
    m_sCurrentHelpURL.clear();
    if (bOk)
    {
        form.ApplyOnOk();
        return;
    }
    if (pDoc->GetToolCount() == 0)
    {
        // Nothing to centre: the previewed zoom is undone on its own, and the status bar follows.
        SetZoomPercent(iOldPercent, {.bRedrawNow = true});
        return;
    }
    // The old percentage goes back into the document first; fitting the recorded area then brings
    // back what was in view.
    pDoc->m_iZoomPercent = iOldPercent;
    // The area is empty when, for instance, the window had no width. There is nothing to fit then,
    // and only the percentage is put back.
    if (!rVisible.IsRectEmpty())
        ZoomToFit(true, &rVisible, false, false);
}

// The dialog works on the live settings, so Cancel is carried out here by writing back the copies
// taken before it opened.
void CMainFrame::OnViewRopeLengths()
{
    ClearStatusBarText(true);
    CToskerDoc* pDoc = GetActiveDocument();
    if (!pDoc)
        return;
    // Five of the values belong to the frame and the rope scaling to the document. Another setting
    // changed by the dialog would need a copy here and its line in the restore below, or Cancel
    // would leave it changed.
    const int bShowLengths = m_bShowRopeLengths;
    const int bShowDimensions = m_bShowRopeDimensions;
    const int bShowAngles = m_bShowRopeAngles;
    const int iGridSpacing = m_iGridSpacing;
    const int iLengthUnits = m_iLengthUnits;
    const int iRopeScaling = pDoc->m_iRopeScaling;
    if (!GetFrameDialogs().RunRopeLengthDialog())
    {
        m_bShowRopeLengths = bShowLengths;
        m_bShowRopeDimensions = bShowDimensions;
        m_bShowRopeAngles = bShowAngles;
        m_iGridSpacing = iGridSpacing;
        m_iLengthUnits = iLengthUnits;
        pDoc->m_iRopeScaling = iRopeScaling;
    }
    // Reached after OK and Cancel alike, so that the drawing follows the values now in force, be
    // they new or put back.
    if (CToskerView* pView = GetActiveView())
        pView->Invalidate();
    pDoc->SetModifiedFlag(true);
}
