// The Selection pane's rows and what its clicks, toolbar and row drags do to the document.
#include "items/ItemTestWorld.h"

#include "document/ToskerDoc.h"
#include "editing_ui/SelectionList.h"
#include "item_kinds/RopeThroughItems.h"
#include "view/SnippetPlaceholder.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

struct SelectionWorld : kvtest::BasicItemWorld<>
{
    // Automatic arranging is turned off so that the tests control the drawing order themselves;
    // the arrange command is also disabled while it is on.
    SelectionWorld() { doc.m_bAutoArrange = false; }

    CTool* Gear(const char* sName)
    {
        CTool* p = Add();
        p->m_sName = sName;
        return p;
    }
    CRope* RopeThrough(std::initializer_list<CTool*> items)
    {
        CRope* pRope = kvtest::AddRopeThrough<CRope>(*this, items);
        pRope->m_sName = "Rope";
        return pRope;
    }
    // Names loads the list first, while States below reads the rows as they stand. A test that
    // changes the document directly must call Load before States, and one that checks what
    // ApplyRowStates did to the rows must not.
    std::vector<wxString> Names()
    {
        list.Load();
        std::vector<wxString> v;
        for (const CSelectionRow& row : list.GetRows())
            v.push_back(row.m_sName);
        return v;
    }
    std::vector<bool> States()
    {
        std::vector<bool> v;
        for (const CSelectionRow& row : list.GetRows())
            v.push_back(row.m_bSelected);
        return v;
    }

    // The list keeps a pointer to the frame of the base class, which is constructed before this
    // member and destroyed after it.
    CSelectionList list{&frame};
};

TEST(SelectionList, RowsRunFromTheItemDrawnLastAndFoldRopePointsIntoTheirRope)
{
    SelectionWorld w;
    CTool* pAnchor = w.Gear("Anchor");
    CTool* pPulley = w.Gear("Pulley");
    CRope* pRope = w.RopeThrough({pAnchor, pPulley});
    auto* pLoose = w.Add<CRopeDot>();   // on no rope: never listed
    (void)pLoose;
    w.list.Load();
    std::vector<int> ids;
    for (const CSelectionRow& row : w.list.GetRows())
        ids.push_back(row.m_iID);
    // Items are drawn in the order they were added, so the rope, added last of the listed ones,
    // comes first. Its two end dots have no rows of their own here.
    EXPECT_EQ(ids, (std::vector<int>{pRope->m_lID, pPulley->m_lID, pAnchor->m_lID}));

    w.list.m_bShowRopeDots = true;
    const auto names = w.Names();
    ASSERT_EQ(names.size(), 5u);   // both end dots have rows, the loose one none
    // The rope was at row 0 and is now at row 2, since its two end dots are drawn after it and so
    // stand above it in the list.
    EXPECT_EQ(w.list.GetRows()[2].m_iID, pRope->m_lID);

    // Hidden dots: selecting an end dot shows the rope's row selected.
    w.list.m_bShowRopeDots = false;
    // An end dot follows its rope directly in the drawing order, so it is found one place after
    // the rope. The rope itself is not selected.
    w.doc.GetTools()[1 + w.doc.GetIndexFromID(pRope->m_lID, false, false)]->m_bSelected = true;
    w.list.Load();
    EXPECT_EQ(w.States(), (std::vector<bool>{true, false, false}));
    // Deselecting the rope's row deselects its end dots too.
    w.list.ApplyRowStates({false, false, false});
    // The count covers the whole document, so a dot left selected behind the rope's row would show
    // here.
    EXPECT_EQ(w.doc.GetSelectedCount(false, false), 0);
}

TEST(SelectionList, TheDraggedSnippetPlaceholderIsNeverListed)
{
    SelectionWorld w;
    w.Gear("Anchor");
    auto* pSnippet = new CSnippet();
    w.doc.AddTool(pSnippet, false);
    // The row reads "anchor" for an item named "Anchor", while the one-letter names in the drag
    // test keep their capitals.
    EXPECT_EQ(w.Names(), (std::vector<wxString>{"anchor"}));
}

TEST(SelectionList, ALockedRowStaysUnselectedWithTheHeldMessage)
{
    SelectionWorld w;
    CTool* pAnchor = w.Gear("Anchor");
    CTool* pPulley = w.Gear("Pulley");
    pAnchor->m_bLocked = true;
    w.frame.m_oMessageBar.m_bShown = true;
    w.list.Load();
    // The states are given for all rows at once, top row first, so the second value is the locked
    // anchor's.
    w.list.ApplyRowStates({true, true});   // rows: pulley, anchor
    EXPECT_TRUE(pPulley->m_bSelected);
    EXPECT_FALSE(pAnchor->m_bSelected);
    // Read without a new Load: ApplyRowStates itself has to put the refused row back to
    // unselected, or the list would show a selection the document does not have.
    EXPECT_EQ(w.States(), (std::vector<bool>{true, false}));
    EXPECT_EQ(w.frame.m_oMessageBar.m_sText, "The \"anchor\" is locked and cannot be selected");
    EXPECT_TRUE(w.frame.m_oMessageBar.m_bHoldColours);
    EXPECT_EQ(w.frame.m_oMessageBar.m_sHelpURL, "locking.php");

    // The padlock unlocks it with one snapshot.
    w.frame.m_iUndoOption = 1;
    w.doc.StartUndoHistory();
    const int nBefore = w.doc.m_UndoStore.GetUndoCount();
    // The argument is a row index, not an item id; row 1 is the anchor, which was drawn first.
    w.list.Unlock(1);
    EXPECT_FALSE(pAnchor->m_bLocked);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nBefore + 1);
}

TEST(SelectionList, MoveCommandsFollowWhereTheSelectedRowsLie)
{
    struct Case
    {
        std::vector<bool> selected;
        bool bUp, bDown;
    };
    // A move is possible when an unselected row lies on that side of a selected one. With rows 0
    // and 2 selected, row 2 can pass row 1 upwards and row 0 can pass it downwards, so both
    // commands are on.
    const Case cases[] = {
        {{false, false, false, false}, false, false},
        {{true, true, false, false}, false, true},   // packed at the top
        {{false, false, true, true}, true, false},   // packed at the bottom
        {{true, false, true, false}, true, true},
        {{false, true, false, false}, true, true},
    };
    for (const Case& c : cases)
    {
        SelectionWorld w;
        for (const char* s : {"D", "C", "B", "A"})
            w.Gear(s);
        w.list.Load();
        // The selection is set on the items behind the rows, so the list is loaded a second time
        // to take it over before the commands are asked.
        for (size_t k = 0; k < c.selected.size(); ++k)
            w.doc.GetToolFromID(w.list.GetRows()[k].m_iID)->m_bSelected = c.selected[k];
        w.list.Load();
        EXPECT_EQ(w.list.CanMoveUp(), c.bUp);
        EXPECT_EQ(w.list.CanMoveDown(), c.bDown);
    }
    SelectionWorld empty;
    empty.list.Load();
    EXPECT_FALSE(empty.list.CanMoveUp() || empty.list.CanMoveDown() || empty.list.CanAutoArrange());
    empty.Gear("Only");
    empty.list.Load();
    EXPECT_FALSE(empty.list.CanAutoArrange());
    empty.Gear("Second");
    empty.list.Load();
    EXPECT_TRUE(empty.list.CanAutoArrange());
    // Arranging needs two items and automatic arranging off. The switch is read when the question
    // is asked, so no new Load is needed after it.
    empty.doc.m_bAutoArrange = true;
    EXPECT_FALSE(empty.list.CanAutoArrange());
}

TEST(SelectionList, ARowDragMovesTheSelectionAndLeavesOneSnapshot)
{
    SelectionWorld w;
    for (const char* s : {"E", "D", "C", "B", "A"})
        w.Gear(s);
    w.frame.m_iUndoOption = 1;
    w.doc.StartUndoHistory();
    const int nBefore = w.doc.m_UndoStore.GetUndoCount();
    w.list.Load();
    w.doc.GetToolFromID(w.list.GetRows()[0].m_iID)->m_bSelected = true;   // "a", drawn last
    w.list.BeginDrag(0);
    // The undo option is 2 for the length of the drag and goes back to 1 at its end, so the three
    // row steps leave a single snapshot. EndDrag must follow each BeginDrag, or the option would
    // stay changed.
    EXPECT_EQ(w.frame.m_iUndoOption, 2);
    // Each row passed moves the item one place down: A, B, C, D, E becomes B, A, C, D, E, and
    // after the third step B, C, D, A, E.
    for (int iRow : {1, 2, 3})
        w.list.DragOver(iRow);
    w.list.EndDrag();
    EXPECT_EQ(w.Names(), (std::vector<wxString>{"B", "C", "D", "A", "E"}));
    EXPECT_EQ(w.frame.m_iUndoOption, 1);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nBefore + 1);
}

TEST(SelectionList, ThePadlockSitsAtTheRightEndOfTheRow)
{
    // The row does not start at 0, so an offset from the wrong edge shows: the padlock ends 4
    // before the right edge, 200 - 4 = 196, and starts 3 below the top, 52 + 3 = 55.
    const CRect r = GetSelectionPadlockRect(CRect(0, 52, 200, 78));
    EXPECT_EQ(r.right, 196);
    EXPECT_EQ(r.right - r.left, SELECTION_PADLOCK_WIDTH);
    EXPECT_EQ(r.top, 55);
    EXPECT_EQ(r.bottom - r.top, SELECTION_PADLOCK_HEIGHT);
}

}
