/*
 * Mirrors the document's items as rows and turns what the user does to the rows into changes of
 * the document. The rows are copies that Load builds from the item list; actions on selection,
 * lock or order change the document and then refill the rows, so a row number holds only until the
 * next Load. m_bBusy keeps a refill out while the list itself is changing items. A drag runs
 * through BeginDrag, DragOver and EndDrag in that order, because the undo option is replaced at
 * the start and put back at the end.
 */
#include "editing_ui/SelectionList.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "items/Tool.h"
#include "items/ToolKinds.h"
#include "view/SnippetPlaceholder.h"
#include "view/ToskerView.h"

#include <algorithm>

CRect GetSelectionPadlockRect(const CRect& rcRow)
{
    // The picture ends 4 pixels before the row's right edge. A row with right 200 and top 40 gives
    // left 200 - 9 - 4 = 187 and the rectangle 187, 43, 196, 54.
    const int iLeft = rcRow.right - SELECTION_PADLOCK_WIDTH - 4;
    return CRect(iLeft, rcRow.top + 3, iLeft + SELECTION_PADLOCK_WIDTH, rcRow.top + 3 + SELECTION_PADLOCK_HEIGHT);
}

CToskerDoc* CSelectionList::Doc() const { return m_pFrame ? m_pFrame->GetActiveDocument() : nullptr; }

bool CSelectionList::IsRopePointItem(const CTool& tool)
{
    return tool.IsRopeDot() || IsSlackPoint(tool) || IsRopeJoiner(tool);
}

bool CSelectionList::IsListed(const CTool& tool, bool bShowRopeDots)
{
    // The placeholder of a snippet being dragged in stands for items not yet inserted.
    if (IsSnippetPlaceholder(&tool))
        return false;
    // A rope dot whose rope count is 0 gets no row, even while rope dots are shown.
    if (tool.IsRopeDot() && tool.GetRopeCount(false) == 0)
        return false;
    return bShowRopeDots || !IsRopePointItem(tool);
}

int CSelectionList::FindRow(int iID) const
{
    for (size_t k = 0; k < m_vRows.size(); ++k)
        if (m_vRows[k].m_iID == iID)
            return static_cast<int>(k);
    return -1;
}

void CSelectionList::Load()
{
    CToskerDoc* pDoc = Doc();
    if (PostMsg(pDoc != nullptr, "m_pDoc is null.", "", 1, "", true))
        return;
    // A call that arrives while ApplyRowStates or DragOver is at work leaves the rows alone; a
    // refill would replace m_vRows under the loop in ApplyRowStates.
    if (m_bBusy)
        return;
    // Rows remember their items by ID, so the renumbering has to come before the IDs are copied.
    pDoc->RenumberToolIDs();
    m_bBusy = true;
    m_vRows.clear();
    // Counting down reverses the drawing order: of three tools, tool 2 becomes row 0 and tool 0
    // becomes row 2, if all are listed.
    for (int i = pDoc->GetToolCount() - 1; i >= 0; --i)
    {
        const CTool* pTool = pDoc->GetTools()[i];
        if (!IsListed(*pTool, m_bShowRopeDots))
            continue;
        CSelectionRow row;
        row.m_iID = pTool->m_lID;
        row.m_sName = pTool->GetName(false);
        row.m_bLocked = pTool->m_bLocked;
        row.m_bSelected = pTool->m_bSelected;
        // A rope (not a hose) shows selected while any of its points is, those having no row.
        if (!m_bShowRopeDots && pTool->IsRope() && !pTool->IsHose())
            for (const CTool* pOther : pDoc->GetTools())
                if (pOther->m_bSelected && IsRopePointItem(*pOther) &&
                    std::find(std::begin(pOther->m_alRopedTo), std::end(pOther->m_alRopedTo), pTool->m_lID) !=
                        std::end(pOther->m_alRopedTo))
                    row.m_bSelected = true;
        m_vRows.push_back(row);
    }
    m_bBusy = false;
}

void CSelectionList::Changed()
{
    if (CToskerView* pView = GetView())
        pView->Invalidate();
    if (CToskerDoc* pDoc = Doc())
        pDoc->SetModifiedFlag(true);
}

void CSelectionList::ApplyRowStates(const std::vector<bool>& vSelected)
{
    CToskerDoc* pDoc = Doc();
    if (m_bBusy || !pDoc)
        return;
    m_bBusy = true;
    if (m_pFrame)
        m_pFrame->ClearStatusBarText(true);
    for (size_t k = 0; k < m_vRows.size() && k < vSelected.size(); ++k)
    {
        CTool* pTool = pDoc->GetToolFromID(m_vRows[k].m_iID);
        // An ID the document does not know means the rows are out of step with it. The remaining
        // rows are skipped, and the Load at the end builds new ones.
        if (PostMsg(pTool != nullptr, "pTool is null.", "", 1, "", true))
            break;
        const bool bRowSelected = vSelected[k];
        if (!pTool->m_bLocked)
        {
            pTool->SetSelected(bRowSelected);
            // With rope dots hidden, Load shows a rope as selected while one of its points is.
            // Deselecting the rope therefore has to release its selected rope dots too, or the
            // refill would mark the row selected again.
            if (pTool->IsRope() && !bRowSelected && !m_bShowRopeDots)
                for (CTool* pOther : pDoc->GetTools())
                    if (pOther->IsRopeDot() && pOther->m_bSelected &&
                        std::find(std::begin(pOther->m_alRopedTo), std::end(pOther->m_alRopedTo), pTool->m_lID) !=
                            std::end(pOther->m_alRopedTo))
                        itemchanges::Quietly([&] { pOther->SetSelected(false); });
        }
        else if (bRowSelected && m_pFrame)
            m_pFrame->SetStatusBarText(
                wxString::Format("The \"%s\" is locked and cannot be selected", pTool->GetShortName(false)), false,
                true, "locking.php", false);
    }
    Changed();
    // Load returns at once while m_bBusy is set, so the flag is cleared before the refill.
    m_bBusy = false;
    Load();
}

void CSelectionList::Unlock(int iRow)
{
    CToskerDoc* pDoc = Doc();
    if (!pDoc || iRow < 0 || iRow >= static_cast<int>(m_vRows.size()))
        return;
    CTool* pTool = pDoc->GetToolFromID(m_vRows[iRow].m_iID);
    if (!pTool || !pTool->m_bLocked)
        return;
    pTool->SetLocked(false);
    pDoc->SaveUndoInfo(false, true);
    Changed();
    Load();
}

bool CSelectionList::CanMoveUp() const
{
    int nSelected = 0, iLast = -1;
    for (size_t k = 0; k < m_vRows.size(); ++k)
        if (m_vRows[k].m_bSelected)
        {
            ++nSelected;
            iLast = static_cast<int>(k);
        }
    // The selection cannot rise once it fills the top rows without a gap. Rows 0 and 1 give a last
    // row of 1 and a count of 2, and 1 > 1 fails; rows 0 and 2 give 2 > 1, so row 2 can still
    // move.
    return nSelected > 0 && iLast > nSelected - 1;
}

bool CSelectionList::CanMoveDown() const
{
    int nSelected = 0, iFirst = -1;
    for (size_t k = 0; k < m_vRows.size(); ++k)
        if (m_vRows[k].m_bSelected)
        {
            if (iFirst < 0)
                iFirst = static_cast<int>(k);
            ++nSelected;
        }
    // The same test at the bottom end: of five rows, 3 and 4 give 3 + 2 = 5, which is not below 5,
    // while 2 and 4 give 2 + 2 = 4 and leave room.
    return nSelected > 0 && iFirst + nSelected < static_cast<int>(m_vRows.size());
}

bool CSelectionList::CanAutoArrange() const
{
    const CToskerDoc* pDoc = Doc();
    return pDoc && !pDoc->m_bAutoArrange && m_vRows.size() > 1;
}

bool CSelectionList::IsAutoArrangeChecked() const
{
    const CToskerDoc* pDoc = Doc();
    return pDoc && pDoc->m_bAutoArrange;
}

void CSelectionList::MoveUp()
{
    // A higher row is an item drawn later, so moving up the list means bringing forward in the
    // drawing.
    if (CToskerDoc* pDoc = Doc(); pDoc && CanMoveUp())
        pDoc->BringForward(!m_bShowRopeDots);
    Load();
}

void CSelectionList::MoveDown()
{
    if (CToskerDoc* pDoc = Doc(); pDoc && CanMoveDown())
        pDoc->SendBackward(!m_bShowRopeDots);
    Load();
}

void CSelectionList::AutoArrange()
{
    if (CToskerDoc* pDoc = Doc(); pDoc && CanAutoArrange())
        pDoc->AutoSortTools({.bForce = true, .bRefreshSelectionPane = true, .bSaveUndo = true});
    Load();
}

void CSelectionList::ToggleRopeDots()
{
    m_bShowRopeDots = !m_bShowRopeDots;
    Load();
}

void CSelectionList::BeginDrag(int iRow)
{
    // A second start during a drag is ignored; it would save the temporary option 2 as if it were
    // the user's own.
    if (m_bDragging || !m_pFrame || iRow < 0 || iRow >= static_cast<int>(m_vRows.size()))
        return;
    m_bDragging = true;
    m_iDragItem = iRow;
    m_iSavedUndoState = m_pFrame->m_iUndoOption;
    m_pFrame->m_iUndoOption = 2;
}

void CSelectionList::DragOver(int iRow)
{
    CToskerDoc* pDoc = Doc();
    if (!m_bDragging || !pDoc || iRow < 0 || iRow >= static_cast<int>(m_vRows.size()))
        return;
    m_bBusy = true;
    // The distance is counted from the row reached by the previous call, and at most one of the
    // two loops runs. From row 2 to row 5, n is 3 and the items are sent backward three times;
    // from 5 to 3, n is -2 and they are brought forward twice.
    const int n = iRow - m_iDragItem;
    for (int k = 0; k < n; ++k)
        pDoc->SendBackward(!m_bShowRopeDots);
    for (int k = 0; k < -n; ++k)
        pDoc->BringForward(!m_bShowRopeDots);
    m_bBusy = false;
    Load();
    m_iDragItem = iRow;
}

void CSelectionList::EndDrag()
{
    if (!m_bDragging)
        return;
    m_bDragging = false;
    // The saved option goes back before the snapshot, so SaveUndoInfo runs under the user's
    // setting and not under the one held during the drag.
    if (m_pFrame)
        m_pFrame->m_iUndoOption = m_iSavedUndoState;
    if (CToskerDoc* pDoc = Doc())
        pDoc->SaveUndoInfo(false, true);
    Changed();
}
