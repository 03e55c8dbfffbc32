#pragma once
// The Selection pane's list without its window: one row per listed item, the item drawn last
// first, with rope points folded into their ropes while rope dots are hidden; what a change of
// row states, a padlock click, the toolbar and a row drag do to the document.
#include "platform/Types.h"

#include <wx/string.h>

#include <vector>

class CMainFrame;
class CTool;
class CToskerDoc;

struct CSelectionRow
{
    int m_iID = 0;
    wxString m_sName;
    bool m_bSelected = false;
    bool m_bLocked = false;
};

// The padlock picture's size and its place: at the right end of a row, 3 pixels below its top.
constexpr int SELECTION_PADLOCK_WIDTH = 9;
constexpr int SELECTION_PADLOCK_HEIGHT = 11;
constexpr int SELECTION_ICON_SIZE = 22;
CRect GetSelectionPadlockRect(const CRect& rcRow);

class CSelectionList
{
public:
    explicit CSelectionList(CMainFrame* pFrame) : m_pFrame(pFrame) {}

    // Refills the rows from the active document; nothing while busy.
    void Load();
    const std::vector<CSelectionRow>& GetRows() const { return m_vRows; }
    // Whether the item has a row of its own.
    static bool IsListed(const CTool& tool, bool bShowRopeDots);
    // Items that sit on a rope as one of its points.
    static bool IsRopePointItem(const CTool& tool);
    // The row of the item ID, -1 for none.
    int FindRow(int iID) const;

    // The user changed which rows are selected (one flag per row): the items follow; a locked
    // item's row stays unselected with the held message. The rows are read again afterwards.
    void ApplyRowStates(const std::vector<bool>& vSelected);
    // Unlocks the row's item (padlock click or its menu) with an undo snapshot.
    void Unlock(int iRow);

    bool CanMoveUp() const;
    bool CanMoveDown() const;
    bool CanAutoArrange() const;
    bool IsAutoArrangeChecked() const;
    void MoveUp();
    void MoveDown();
    void AutoArrange();
    void ToggleRopeDots();

    // A row drag changes the drawing order step by step with the undo option held at 2, and
    // takes one snapshot at its end.
    void BeginDrag(int iRow);
    void DragOver(int iRow);
    void EndDrag();
    bool IsDragging() const { return m_bDragging; }

    bool m_bShowRopeDots = false;
    bool m_bBusy = false;

private:
    CToskerDoc* Doc() const;
    void Changed();

    CMainFrame* m_pFrame;
    std::vector<CSelectionRow> m_vRows;
    bool m_bDragging = false;
    int m_iDragItem = -1;
    int m_iSavedUndoState = 1;
};
