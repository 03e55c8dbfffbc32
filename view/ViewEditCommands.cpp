// The view's edit commands: selecting, locking, deleting, nudging, default size and rotation,
// flipping, properties, help, undo and redo, and the clipboard. Each ends with a redraw and, when
// something changed, an undo snapshot.
#include "view/ToskerView.h"

#include "foundation/FrameOptions.h"
#include "items/FrameRequests.h"
#include "view/KeyStates.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "items/ScopedValue.h"
#include "items/Tool.h"
#include "items/ToolTypes.h"
#include "platform/MessageFacade.h"
#include "view/ViewZoom.h"
#include "view/ViewDialogs.h"
#include "view/ViewFrameRequests.h"

#include <algorithm>

namespace {
const char* const kAssert = "ASSERT() failed.";

// One zero per item for Unlink to work with; pDoc must not be null.
CTool::ToolMarks ZeroMarksOf(const CToskerDoc* pDoc)
{
    return CTool::ToolMarks(static_cast<std::size_t>(pDoc->GetToolCount()), 0);
}

// Searches from the front on each call and keeps no position, which suits a loop that deletes what
// it finds.
int FirstSelectedIndex(const CToskerDoc* pDoc)
{
    for (int i = 0; i < pDoc->GetToolCount(); ++i)
        if (pDoc->GetTools()[i]->m_bSelected)
            return i;
    return -1;
}

bool IsEndOnlyGear(const CTool* p) { return (p->m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY) != 0; }

// The wait cursor shown for the scope, on every way out.
struct CWaitCursorScope
{
    CWaitCursorScope() { BeginWaitCursor(); }
    ~CWaitCursorScope() { EndWaitCursor(); }
    CWaitCursorScope(const CWaitCursorScope&) = delete;
    CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;
};
}

// True for an item or a new item being dragged; dragging a bender does not count.
bool CToskerView::IsItemBeingDragged() const
{
    return m_oMouseActivity.IsDraggingState(DRAGGING_NEW_TOOL, DRAGGING_GEAR);
}

// Selecting changes nothing the user saves or takes back: the document stays unmodified.
void CToskerView::OnEditSelectAll()
{
    if (!m_pDoc || !m_pDoc->SelectAllTools(true, true))
        return;
    Invalidate();
    // Only the selection is written into the undo information, with no snapshot of its own as the
    // editing commands make.
    m_pDoc->SaveSelectionInUndoInfo();
    GetFrameRequests().RefreshPropertiesPane();
}

void CToskerView::OnEditDeselectAll()
{
    if (!m_pDoc || !m_pDoc->SelectAllTools(false, true))
        return;
    Invalidate();
    m_pDoc->SaveSelectionInUndoInfo();
    GetFrameRequests().RefreshPropertiesPane();
}

void CToskerView::OnEditLock()
{
    if (!m_pDoc)
        return;
    m_pDoc->LockSelectedTools();
    Invalidate();
    // The first argument is the one DeleteSelection fills with bClearForces; locking passes false,
    // so it does not ask for the forces to be cleared.
    m_pDoc->SaveUndoInfo(false, true);
}

void CToskerView::OnEditUnlockAll()
{
    if (!m_pDoc)
        return;
    bool bAny = false;
    // Loops over a copy of the pointer list, so the walk holds even if SetLocked leads to the
    // document's own list being reordered.
    for (CTool* p : std::vector<CTool*>(m_pDoc->GetTools()))
        if (p->m_bLocked)
        {
            p->SetLocked(false);
            bAny = true;
        }
    // With nothing locked there is no repaint and no empty undo step.
    if (!bAny)
        return;
    Invalidate();
    m_pDoc->SaveUndoInfo(false, true);
}

void CToskerView::OnEditDelete()
{
    if (!m_pDoc || IsItemBeingDragged())
        return;
    if (m_pDoc->GetSelectedCount(true, false) == 0)
        PostAssertion(kAssert);
    // The tip about undo is shown only after a real deletion, not when DeleteSelection refused.
    if (DeleteSelection())
        GetFrameRequests().ShowCountedTip(101, "undo_redo.php");
}

// Checks the limits, ends any drag, deletes the selected items one by one, then selects a
// neighbour and takes a single snapshot for the whole command. False means that a limit refused it
// and nothing was changed.
bool CToskerView::DeleteSelection()
{
    // Every limit is checked before anything changes, so that the command never stops part-way
    // through with items deleted and no snapshot taken.
    for (const CTool* p : m_pDoc->GetTools())
    {
        if (!p->m_bSelected || p->IsRope() || p->IsRopeDot() || !IsEndOnlyGear(p))
            continue;
        const int nRopes = p->GetRopeCount(false);
        // Demands room for one more item per rope on the gear. With two ropes, a document of
        // MAX_TOOL - 2 items passes and one of MAX_TOOL - 1 is refused.
        if (nRopes > 0 && m_pDoc->GetToolCount() > MAX_TOOL - nRopes)
        {
            const wxString sName = p->GetName(true);
            KvMessageBox(wxString::Format("Unable to delete the %s.\n\nTry deleting a different piece of gear and "
                                          "then retry deleting this %s.",
                                          sName, sName),
                         MB_OK);
            return false;
        }
    }

    const CWaitCursorScope wait;
    EndDragging(true);
    m_pDoc->CompleteRopeSelection(false);

    CFrameOptions* pOptions = GetFrameOptions();
    int iLastIndex = -1;
    bool bClearForces = false;
    bool bSelectNeighbour = true;
    {
        // The automatic order and the sounds come back on every way out.
        const CScopedValue<bool> autoOff(&m_pDoc->m_bAutoArrange, false);
        // Sets the option to the value it already has; what matters is the restoring, since the
        // loop below may write 0 into it.
        const CScopedValue<int> soundsKept(pOptions ? &pOptions->m_bEnableSounds : nullptr,
                                           pOptions ? pOptions->m_bEnableSounds : 0);
        int nTaken = 0;
        // Strips a rope of its slack points, its connected items and its dots. The rope item
        // itself stays, for the caller to delete.
        const auto clearRope = [](CRope* pRope) {
            pRope->DeleteSlackPointsOnRope();
            pRope->DisconnectAllToolsFromRope();
            pRope->DeleteDotsOnRope(true);
        };
        // The search starts afresh each turn because one deletion shifts the indexes and can take
        // other items along, such as the dots of a rope. The loop ends when no selected item is
        // left.
        for (int i = FirstSelectedIndex(m_pDoc); i >= 0; i = FirstSelectedIndex(m_pDoc))
        {
            // At most the first two deletions play link sounds.
            if (++nTaken >= 3 && pOptions)
                pOptions->m_bEnableSounds = 0;
            CTool* pTool = m_pDoc->GetTools()[i];
            iLastIndex = i;
            // Asked while the item still exists; a single force relevant item is enough to clear
            // the forces for the whole command.
            if (CToskerDoc::IsForceRelevantTool(pTool))
                bClearForces = true;
            if (pTool->IsRope())
                clearRope(static_cast<CRope*>(pTool));
            else if (pTool->IsRopeDot())
            {
                // Deleting a dot deletes the whole rope it belongs to.
                CTool* pRope = pTool->GetRopeOrDotsRope();
                if (pRope && pRope->IsRope())
                {
                    // The ID is kept because clearing the rope deletes its dots, and with them
                    // pTool itself. That shifts the indexes, so the rope is looked up again, and
                    // the continue keeps the code below from touching pTool.
                    const int lRopeID = pRope->m_lID;
                    clearRope(static_cast<CRope*>(pRope));
                    const int iRope = m_pDoc->GetIndexFromID(lRopeID, false, false);
                    if (iRope >= 0)
                    {
                        iLastIndex = iRope;
                        m_pDoc->DeleteTool(iRope, false);
                    }
                    continue;
                }
                // A dot without a rope is deleted like a plain item, and no neighbour is selected
                // afterwards.
                bSelectNeighbour = false;
            }
            else if (pTool->GetRopeCount(false) > 0)
                pTool->DetachAllRopes();
            // Read before Unlink and turned back into an index after it, as unlinking may move the
            // item or take it out. When it is gone, the turn ends here.
            const int lID = pTool->m_lID;
            CTool::ToolMarks marks = ZeroMarksOf(m_pDoc);
            pTool->Unlink(0, {}, &marks);
            const int iNow = m_pDoc->GetIndexFromID(lID, false, false);
            if (iNow < 0)
                continue;
            iLastIndex = iNow;
            m_pDoc->DeleteTool(iNow, false);
        }
    }

    // The scope above has put the setting back, so this is the user's own choice; the sort runs
    // once instead of after each deletion.
    if (m_pDoc->m_bAutoArrange)
        m_pDoc->AutoSortTools({.bRefreshSelectionPane = true});
    // Cleared because it may point to an item just deleted. It is set again below if a neighbour
    // is found.
    m_pDoc->m_pToolRecentlySelected = nullptr;
    if (bSelectNeighbour && iLastIndex >= 0 && !m_pDoc->IsEmpty())
    {
        // After a deletion the item that stood behind has moved into the freed index. Deleting
        // index 1 of five tries index 1 again; deleting index 4 leaves four items, so 4 is past
        // the end and the search starts over from -1. A locked item is passed over, and a negative
        // result selects nothing.
        int iNext = iLastIndex;
        if (iNext >= m_pDoc->GetToolCount() || m_pDoc->GetTools()[iNext]->m_bLocked)
            iNext = m_pDoc->GetNextUnlockedIndex(iNext >= m_pDoc->GetToolCount() ? -1 : iNext, true);
        if (iNext >= 0)
        {
            CTool* p = m_pDoc->GetTools()[iNext];
            itemchanges::Quietly([&] { p->SetSelected(true); });
            m_pDoc->m_pToolRecentlySelected = p;
        }
    }
    GetFrameRequests().UpdateSelectionPaneItems(0);
    Invalidate();
    m_pDoc->SaveUndoInfo(bClearForces, true);
    if (bClearForces)
        GetFrameRequests().RefreshPropertiesPane();
    return true;
}

void CToskerView::OnEditNudge(int dx, int dy)
{
    if (!m_pDoc || m_pDoc->GetSelectedCount(true, false) == 0)
        return;
    // With Shift held, a nudge of (-1, 0) becomes (-5, 0).
    const int iStep = IsShiftKeyDown() ? 5 : 1;
    double ddx = dx * iStep;
    double ddy = dy * iStep;
    // Each nudge is a step of its own, so that Undo and Redo go back and forth one at a time.
    if (MoveSelectedTools(&ddx, &ddy))
        m_pDoc->SaveUndoInfo(false, true);
}

void CToskerView::OnEditDefaultsizeandrotation()
{
    if (!m_pDoc)
        return;
    bool bClearForces = false;
    CTool::ToolMarks marks = ZeroMarksOf(m_pDoc);
    std::vector<CTool*> items;
    for (CTool* p : m_pDoc->GetTools())
    {
        if (!p->m_bSelected)
            continue;
        // A selected dot stands for its rope, except on a hose, where the dot itself is treated.
        if (p->IsRopeDot())
        {
            CTool* pRope = p->GetRopeOrDotsRope();
            if (pRope && !pRope->IsHose())
                p = pRope;
        }
        // A rope selected together with three of its dots would turn up four times; this keeps it
        // to one.
        if (std::find(items.begin(), items.end(), p) == items.end())
            items.push_back(p);
    }
    for (CTool* p : items)
    {
        if (CToskerDoc::IsForceRelevantTool(p))
            bClearForces = true;
        // Links are undone before the size and rotation change, since they were made for the old
        // shape.
        p->Unlink(0, {}, &marks);
        p->SetDefaultSizeAndRotation();
    }
    Invalidate();
    m_pDoc->SaveUndoInfo(bClearForces, true);
    if (bClearForces)
        GetFrameRequests().RefreshPropertiesPane();
}

// Unlinks, flips and relinks each selected item that is not a rope. With two or more selected, the
// group is also mirrored as a whole: each item's rotation is reversed and its place reflected
// across the vertical line through the middle of the selection box.
void CToskerView::OnEditFlip()
{
    if (!m_pDoc || m_pDoc->IsEmpty() || m_pDoc->GetSelectedCount(true, false) == 0)
        return;
    {
        const CScopedValue<bool> autoOff(&m_pDoc->m_bAutoArrange, false);
        const bool bMulti = m_pDoc->GetSelectedCount(true, false) >= 2;
        const int cx = bMulti ? m_oMouseActivity.m_oMultiSelStartBox.GetCenter().x : 0;
        // The zoom is a divisor below, so a zero or negative value is replaced by 1.
        const double z = m_oScaling.m_dZoomScaling > 0.0 ? m_oScaling.m_dZoomScaling : 1.0;
        CTool::ToolMarks marks = ZeroMarksOf(m_pDoc);
        std::vector<int> ids;
        for (const CTool* p : m_pDoc->GetTools())
            if (p->m_bSelected && !p->IsRope())
                ids.push_back(p->m_lID);
        for (int lID : ids)
        {
            CTool* p = m_pDoc->GetToolFromID(lID);
            if (!p)
                continue;
            p->Unlink(0, {}, &marks);
            // An item that does not allow flipping keeps its flag, yet in a group it is still
            // turned and moved with the others.
            if (p->m_bAllowFlipping && !p->m_bLocked)
                p->SetFlipped(!p->m_bFlipped);
            if (bMulti)
            {
                // Mirroring reverses the sense of rotation, so 30 degrees becomes -30, normalized.
                // Text gets a further half turn, which makes it 150.
                int r = static_cast<int>(NormalizeAngle(-p->m_iRotation));
                if (p->IsText())
                    r = static_cast<int>(NormalizeAngle(r + 180));
                p->SetRotation(r);
                CBox box;
                // Measured after the flip and the new rotation, because the width used below is
                // that of the turned outline.
                p->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
                const CRect rc = box.GetBoundingRect();
                const int px = CToskerMath::RoundToInt(z * (p->m_ptPosition.m_dX - m_oScaling.m_iScrolledOffset_X));
                // Reflects in view pixels, then goes back to workspace units. At zoom 2 without
                // scrolling, an item at x 50 has px 100; with a box from 100 to 140 and cx 200
                // this gives 400 - 100 - 40 = 260, so x is 130. The item then covers 260 to 300,
                // as far right of the centre as it was left of it.
                const double x =
                    static_cast<int>(m_oScaling.m_iScrolledOffset_X * z + rc.left - rc.right + 2 * cx - px) / z;
                SetToolPosition(p, std::min<double>(x, WORKSPACE_SIZE), p->m_ptPosition.m_dY);
                p->RotateRopeBenders(1234);
            }
            // Looked up anew from the ID, as the steps above may have changed the order; linking
            // comes last because it depends on the final position.
            const int i = m_pDoc->GetIndexFromID(lID, false, false);
            if (i >= 0)
                LinkToOtherTools(i);
        }
    }
    Invalidate();
    m_pDoc->SaveUndoInfo(true, true);
    GetFrameRequests().RefreshPropertiesPane();
}

void CToskerView::OnProperties()
{
    // Needs exactly one selected item as well as a recently selected one.
    if (!m_pDoc || !m_pDoc->m_pToolRecentlySelected || m_pDoc->IsEmpty() ||
        m_pDoc->GetSelectedCount(true, false) != 1)
        return;
    GetFrameRequests().ClearStatusBarText(true);
    FinishDragBeforeBox();
    GetViewDialogs().ShowProperties();
}

// The frame's one help route: the page of the task in front, else of the item selected last.
void CToskerView::OnHelp()
{
    GetViewFrameRequests().ShowHelp(wxString());
}

void CToskerView::OnEditUndo()
{
    const CFrameOptions* pOptions = GetFrameOptions();
    // Undo and Redo work only while the option is 1; ReEnableUndo is what brings it back from 2.
    if (!m_pDoc || !pOptions || pOptions->m_iUndoOption != 1)
        return;
    // The drag is ended first, while the items it works on are still those of the current state.
    EndDragging(true);
    m_pDoc->m_UndoStore.Undo(m_pDoc);
    RefreshAfterUndoRedo();
}

void CToskerView::OnEditRedo()
{
    const CFrameOptions* pOptions = GetFrameOptions();
    if (!m_pDoc || !pOptions || pOptions->m_iUndoOption != 1)
        return;
    EndDragging(true);
    m_pDoc->m_UndoStore.Redo(m_pDoc);
    RefreshAfterUndoRedo();
}

// Brings the view in line with the document after Undo or Redo. The mouse state is dropped, the
// zoom and scroll position are taken from the document, and the scroll bars follow once both are
// set. The document counts as modified even if the step led back to its saved state.
void CToskerView::RefreshAfterUndoRedo()
{
    m_oMouseActivity.Reset();
    if (!m_pDoc)
        return;
    SetViewZoom(m_oScaling, m_pDoc->m_iZoomPercent, false, true);
    m_oScaling.SetScrolledOffset(m_pDoc->m_iScrollPositionX, m_pDoc->m_iScrollPositionY);
    UpdateScrollBars();
    GetFrameRequests().UpdateSelectionPaneItems(0);
    Invalidate();
    m_pDoc->SetModifiedFlag(true);
    GetFrameRequests().ClearStatusBarText(true);
}

void CToskerView::ReEnableUndo()
{
    CFrameOptions* pOptions = GetFrameOptions();
    if (!pOptions)
        return;
    if (pOptions->m_iUndoOption != 2)
        PostAssertion(kAssert);
    // A text with a help page is held, so that its Help button can be reached.
    GetFrameRequests().SetStatusBarText("The Undo command has been re-enabled.", false, true,
                                        "options_general.php#undo_options", false);
    pOptions->m_iUndoOption = 1;
}

void CToskerView::OnEditCut()
{
    if (!m_pDoc)
        return;
    // Copying has to come before deleting. If DeleteSelection then refuses because of a limit, the
    // items stay and the copy remains on the clipboard.
    m_oMouseActivity.m_ptCopyOrigin = m_pDoc->CopySelectedGearToClipboard();
    OnEditDelete();
}

void CToskerView::OnEditCopy()
{
    if (!m_pDoc)
        return;
    EndDragging(true);
    // The point returned is kept in the mouse activity, where OnEditPaste picks it up.
    m_oMouseActivity.m_ptCopyOrigin = m_pDoc->CopySelectedGearToClipboard();
}

void CToskerView::OnEditPaste()
{
    if (!m_pDoc)
        return;
    EndDragging(true);
    // Shown for as long as the paste runs and cleared right after it.
    GetFrameRequests().SetStatusBarText("Pasting...", false, false, "", false);
    m_pDoc->PasteFromClipboard(m_oMouseActivity.m_ptCopyOrigin);
    GetFrameRequests().ClearStatusBarText(false);
}
