// The view's edit, rope and float commands on a small rigging: each changes the document and its
// undo gives the document before it, the enable rules, deleting with its neighbour selection and
// its limit, flipping about the selection's centre, nudging and floating.
#include "CommandTestWorld.h"

#include "document/GearClipboard.h"
#include "forces/CalcForces.h"
#include "item_kinds/Knot.h"
#include "items/ToolTypes.h"
#include "platform/KeyQueue.h"
#include "support/ServiceRecorders.h"
#include "view/ViewCommandIds.h"

#include <cmath>

using kvtest::CommandWorld;

namespace {

// Each row sets up a selection, notes the state, runs the command, and compares the state after
// Undo with the one noted. A new world for each row keeps one command's result from reaching the
// next.
TEST(ViewEditCommands, UndoAfterEachCommandGivesTheDocumentBeforeIt)
{
    struct Case
    {
        int iCommand;
        const char* sSelect;   // "pulley", "biner", "rope", "all", "none", "locked"
    };
    // A row pairs a command with a selection on which it is enabled and really changes something.
    // The carabiner hangs linked on the anchor, so it suits the gear commands, and the pulley sits
    // on the rope, so it suits the rope commands.
    const Case cases[] = {
        {VCMD_DELETE, "pulley"},
        {VCMD_CUT, "biner"},
        {VCMD_LOCK, "biner"},
        {VCMD_UNLOCK_ALL, "locked"},
        {VCMD_FLIP, "pulley"},
        {VCMD_FLIP, "all"},
        {VCMD_DISCONNECT_FROM_GEAR, "biner"},
        {VCMD_DISCONNECT_FROM_ROPE, "pulley"},
        {VCMD_DISCONNECT_ALL_FROM_ROPE, "rope"},
        {VCMD_DISCONNECT_FROM_ALL, "all"},
        {VCMD_REVERSE_ROUTING, "pulley"},
    };
    for (const Case& c : cases)
    {
        CommandWorld w;
        // A std::string makes the comparisons below compare text. With the plain const char* they
        // would compare addresses.
        const std::string s = c.sSelect;
        if (s == "pulley")
            w.Select({w.pPulley});
        else if (s == "biner")
            w.Select({w.pBiner});
        else if (s == "rope")
            w.Select({w.pRope});
        else if (s == "all")
            w.Select({w.pAnchor, w.pBiner, w.pTail1, w.pPulley, w.pTail2, w.pRope});
        else if (s == "locked")
        {
            // Unlocking works on all locked items, so this row locks one and then selects nothing.
            w.pBiner->SetLocked(true);
            w.doc.SelectAllTools(false, false);
        }
        // The selection and the lock were set directly on the items. Saving them here makes them
        // part of the state that Undo returns to; otherwise it could go back to the time before
        // the set-up.
        w.doc.SaveUndoInfo(false, false);
        const auto before = w.Snapshot();
        ASSERT_TRUE(w.view.IsCommandEnabled(c.iCommand)) << c.iCommand << " " << s;
        ASSERT_TRUE(w.view.OnCommand(c.iCommand)) << c.iCommand;
        // The command has to change something first. If it did nothing, the comparison after Undo
        // would hold without Undo doing any work.
        EXPECT_NE(w.Snapshot(), before) << c.iCommand << " " << s;
        ASSERT_TRUE(w.view.IsCommandEnabled(VCMD_UNDO)) << c.iCommand;
        w.view.OnCommand(VCMD_UNDO);
        EXPECT_EQ(w.Snapshot(), before) << c.iCommand << " " << s;
        EXPECT_EQ(GetWaitCursorCount(), 0);
    }
}

// Selecting all or nothing changes no item: it is no step of Undo and does not mark the
// document, yet the state keeps it, so that undoing the next change comes back to it.
TEST(ViewEditCommands, SelectingIsNoStepOfItsOwnAndUndoOfTheNextChangeKeepsIt)
{
    // Let A be the state with the pulley selected, B the state after the command and C the one
    // after the anchor's move. Undo from C has to give B and not A, and after that there is
    // nothing more to undo.
    for (const int iCommand : {VCMD_SELECT_ALL, VCMD_DESELECT_ALL})
    {
        CommandWorld w;
        w.Select({w.pPulley});
        // Starting the history anew removes the steps of the set-up, so that an enabled Undo could
        // only come from the command itself.
        w.doc.StartUndoHistory();
        w.doc.SetModifiedFlag(false);
        ASSERT_TRUE(w.view.OnCommand(iCommand));
        EXPECT_FALSE(w.doc.IsModified()) << iCommand;
        EXPECT_FALSE(w.view.IsCommandEnabled(VCMD_UNDO)) << iCommand;
        const auto selected = w.Snapshot();

        // A change after it: Undo comes back to the selection the command made.
        w.pAnchor->m_ptPosition.Set(900, 900);
        // The position was written directly, so the step has to be saved by hand. It is the only
        // step in the history, which is why Undo is off again after one use.
        w.doc.SaveUndoInfo(false, true);
        ASSERT_TRUE(w.view.OnCommand(VCMD_UNDO));
        EXPECT_EQ(w.Snapshot(), selected) << iCommand;
        EXPECT_FALSE(w.view.IsCommandEnabled(VCMD_UNDO)) << iCommand;
        ASSERT_TRUE(w.view.IsCommandEnabled(VCMD_REDO)) << iCommand;
    }
}

TEST(ViewEditCommands, EnableRulesFollowTheSelectionAndTheDrag)
{
    CommandWorld w;
    // The lambda asks the view anew at each call, so the same command can be checked before and
    // after a change.
    const auto enabled = [&w](int i) { return w.view.IsCommandEnabled(i); };
    // Nothing selected.
    EXPECT_TRUE(enabled(VCMD_SELECT_ALL));
    // Unlocking is off here for a different reason than the others: it needs a locked item and not
    // a selected one.
    for (int i : {VCMD_DESELECT_ALL, VCMD_DELETE, VCMD_CUT, VCMD_COPY, VCMD_LOCK, VCMD_NUDGE_UP, VCMD_FLIP,
                  VCMD_DEFAULT_SIZE, VCMD_UNLOCK_ALL, VCMD_DISCONNECT_FROM_ROPE, VCMD_WRAP})
        EXPECT_FALSE(enabled(i)) << i;
    EXPECT_TRUE(enabled(VCMD_FLOAT_ALL));

    w.Select({w.pPulley});
    for (int i : {VCMD_DESELECT_ALL, VCMD_DELETE, VCMD_CUT, VCMD_COPY, VCMD_LOCK, VCMD_NUDGE_LEFT, VCMD_FLIP,
                  VCMD_DISCONNECT_FROM_ROPE, VCMD_REVERSE_ROUTING, VCMD_PROPERTIES_DIALOG})
        EXPECT_TRUE(enabled(i)) << i;
    // The pulley has its default size and no rotation yet, so there is nothing to reset. The
    // rotation by 30 below is enough to enable the command.
    EXPECT_FALSE(enabled(VCMD_DEFAULT_SIZE));
    EXPECT_FALSE(enabled(VCMD_DISCONNECT_FROM_GEAR));
    w.pPulley->SetRotation(30);
    EXPECT_TRUE(enabled(VCMD_DEFAULT_SIZE));

    // Flip shows checked only for one flipped item.
    w.pPulley->SetFlipped(true);
    bool bChecked = false;
    EXPECT_TRUE(w.view.IsCommandEnabled(VCMD_FLIP, &bChecked));
    EXPECT_TRUE(bChecked);
    // bChecked is still true from the call above, so the false expected below shows that the view
    // writes the value for an unchecked command too.
    w.Select({w.pPulley, w.pAnchor});
    EXPECT_TRUE(w.view.IsCommandEnabled(VCMD_FLIP, &bChecked));
    EXPECT_FALSE(bChecked);

    // While an item is dragged, nothing runs.
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_GEAR;
    EXPECT_FALSE(enabled(VCMD_DELETE));
    // Running the command must refuse as well, without relying on the caller to have asked whether
    // it is enabled. The count of 6 is the whole rigging: anchor, carabiner, pulley, two tails and
    // the rope.
    EXPECT_FALSE(w.view.OnCommand(VCMD_DELETE));
    EXPECT_EQ(w.doc.GetToolCount(), 6);
    // The drag state was set by hand and no release will end it, so it has to be put back before
    // the next check.
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_NONE;

    // Paste follows the clipboard.
    GetGearClipboard().SetGearData({});
    // The cast is valid only while the clipboard in use is the one held in memory, as it is in
    // these tests.
    static_cast<CMemoryGearClipboard&>(GetGearClipboard()).Empty();
    EXPECT_FALSE(enabled(VCMD_PASTE));
}

TEST(ViewEditCommands, UndoIsOffWithoutHistoryWhileOptionIsOffAndWhileBending)
{
    CommandWorld w;
    w.Select({w.pPulley});
    // The flip creates a step, so Undo is on at first. Each refusal below then comes from the
    // option, the drag state or the new history, and not from a lack of steps.
    w.view.OnCommand(VCMD_FLIP);
    EXPECT_TRUE(w.view.IsCommandEnabled(VCMD_UNDO));
    // Both 0 and 2 turn the two commands off although the step is still there. With the option
    // back at 1 the step counts again.
    for (int iOption : {0, 2})
    {
        w.frame.m_iUndoOption = iOption;
        EXPECT_FALSE(w.view.IsCommandEnabled(VCMD_UNDO));
        EXPECT_FALSE(w.view.IsCommandEnabled(VCMD_REDO));
    }
    w.frame.m_iUndoOption = 1;
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_BENDER;
    EXPECT_FALSE(w.view.IsCommandEnabled(VCMD_UNDO));
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_NONE;
    w.doc.StartUndoHistory();
    EXPECT_FALSE(w.view.IsCommandEnabled(VCMD_UNDO));
}

TEST(ViewEditCommands, RedoAfterUndoGivesTheCommandsResultAgain)
{
    CommandWorld w;
    w.Select({w.pPulley});
    w.view.OnCommand(VCMD_DELETE);
    // The result is noted between the command and Undo, as it is what Redo has to reproduce.
    // Snapshots are compared by value, so it does not matter whether the items are the same
    // objects.
    const auto after = w.Snapshot();
    w.view.OnCommand(VCMD_UNDO);
    w.view.OnCommand(VCMD_REDO);
    EXPECT_EQ(w.Snapshot(), after);
}

TEST(ViewEditCommands, DeletingGearOnARopeKeepsTheRopeWholeAndSelectsTheNextItem)
{
    CommandWorld w;
    w.Select({w.pPulley});
    // The index is taken before the delete, because it names the place in the list which the
    // following item moves into.
    const int iPulley = w.Index(w.pPulley);
    const int lRope = w.pRope->m_lID;
    w.view.OnEditDelete();
    ASSERT_EQ(w.doc.GetToolCount(), 5);
    // The rope stays, now from tail to tail.
    const CTool* pRope = w.doc.GetToolFromID(lRope);
    ASSERT_NE(pRope, nullptr);
    // The rope had 3 places, tail, pulley and tail. Taking out the pulley has to leave 2 and keep
    // the rope, so the document goes from 6 items to 5.
    EXPECT_EQ(static_cast<const CRope*>(pRope)->m_iToolsOnRope, 2);
    // The item that took the deleted one's place is selected.
    EXPECT_TRUE(w.doc.GetTools()[iPulley]->m_bSelected);
    EXPECT_EQ(w.doc.m_pToolRecentlySelected, w.doc.GetTools()[iPulley]);
    EXPECT_EQ(w.doc.GetSelectedCount(false, false), 1);
    EXPECT_EQ(w.requests.Count("ShowCountedTip 101 undo_redo.php"), 1);
    EXPECT_EQ(w.requests.nUnheldHelpPages, 0);
}

TEST(ViewEditCommands, DeletingTheLastItemSelectsTheFirstUnlockedOneAndTheOnlyItemNothing)
{
    CommandWorld w;
    // Locking the first item tests that the search passes over it. The item added next goes to the
    // end of the list, so after its deletion no item moves into its place and the search has to
    // start from the front.
    w.doc.GetTools().front()->SetLocked(true);
    CTool* pLast = w.Add<CTool>();
    w.Select({pLast});
    w.view.OnEditDelete();
    EXPECT_FALSE(w.doc.GetTools()[0]->m_bSelected);
    // Index 0 is locked, so index 1 is the first that may be selected.
    EXPECT_TRUE(w.doc.GetTools()[1]->m_bSelected);

    kvtest::MouseWorld one;
    CTool* p = one.Gear("QPX-Pulley.kqd", 300, 300);
    p->SetSelected(true);
    one.view.OnEditDelete();
    EXPECT_TRUE(one.doc.IsEmpty());
    // With no item left, this pointer has to be cleared, or it would still lead to the deleted
    // pulley.
    EXPECT_EQ(one.doc.m_pToolRecentlySelected, nullptr);
}

TEST(ViewEditCommands, DeletingASelectedRopeTakesItsTailsAndLeavesItsGear)
{
    CommandWorld w;
    w.Select({w.pRope});
    w.view.OnEditDelete();
    // The rope and its two tails go, which leaves 6 - 3 = 3 items: anchor, carabiner and pulley.
    EXPECT_EQ(w.doc.GetToolCount(), 3);
    EXPECT_GE(w.Index(w.pPulley), 0);
    // The pulley must also forget the rope. A remaining entry would name an item that no longer
    // exists.
    EXPECT_EQ(w.pPulley->GetRopeCount(false), 0);
}

TEST(ViewEditCommands, DeleteRefusedForEndOnlyGearDeletesNothingAtAll)
{
    CommandWorld w;
    // The refusal is set up by two things together: the pulley may only be at a rope's end though
    // it sits in the middle, and the document is filled up to MAX_TOOL.
    w.pPulley->m_uiRopeAttribs |= RCA_END_OF_ROPE_ONLY;
    while (w.doc.GetToolCount() < MAX_TOOL)
        w.Add<CTool>();
    // An item before the pulley in the list would have gone first.
    w.Select({w.pAnchor, w.pPulley});
    // The selection is saved first, so that the count of steps and the snapshot describe the state
    // right before the refused delete.
    w.doc.SaveUndoInfo(false, false);
    const int nUndo = w.doc.m_UndoStore.GetUndoCount();
    const auto before = w.Snapshot();
    w.view.OnEditDelete();
    EXPECT_TRUE(w.Shown("Unable to delete the " + w.pPulley->GetName(true)));
    EXPECT_EQ(w.Snapshot(), before);
    // A refused delete must not leave an empty step that Undo would offer. The sounds option,
    // arranging and the wait cursor are checked below because this early way out has to leave them
    // as they were too.
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nUndo);
    EXPECT_EQ(w.frame.m_bEnableSounds, 1);
    EXPECT_TRUE(w.doc.m_bAutoArrange);
    EXPECT_EQ(GetWaitCursorCount(), 0);
}

TEST(ViewEditCommands, DeletingManyLinkedItemsPlaysLinkSoundsForTheFirstTwoOnly)
{
    kvtest::MouseWorld w;
    std::vector<CTool*> items;
    // The pairs stand 150 apart and each carabiner is 57 below its anchor, so relinking joins
    // every carabiner to its own anchor: five links among ten items.
    for (int i = 0; i < 5; ++i)
    {
        items.push_back(w.Gear("QPX-Anchor.kqd", 200 + 150 * i, 200));
        items.push_back(w.Gear("QPX-Carabiner.kqd", 200 + 150 * i, 257));
    }
    for (CTool* p : items)
        p->SetSelected(true);
    w.view.RelinkSelectedTools("", nullptr);
    // Without this step the Undo below would not come back to the linked state from which both
    // deletions have to start.
    w.doc.SaveUndoInfo(false, false);
    // What deleting the first two items alone plays.
    w.doc.SelectAllTools(false, false);
    w.doc.GetTools()[0]->SetSelected(true);
    w.doc.GetTools()[1]->SetSelected(true);
    w.view.sounds.clear();
    w.view.OnEditDelete();
    // The expected sounds are measured and not written down, so the test does not depend on which
    // sounds a delete plays. An empty list would make the comparison worthless, hence the
    // assertion.
    const std::vector<int> firstTwo = w.view.sounds;
    ASSERT_FALSE(firstTwo.empty());
    // After this the test reaches the items through the document only, and no longer through the
    // pointers in items, which may be out of date.
    w.view.OnEditUndo();

    w.doc.SelectAllTools(true, false);
    w.view.sounds.clear();
    w.view.OnEditDelete();
    EXPECT_TRUE(w.doc.IsEmpty());
    // Deleting all ten items plays exactly what deleting the first two played, so the other eight
    // add nothing.
    EXPECT_EQ(w.view.sounds, firstTwo);
    EXPECT_EQ(w.frame.m_bEnableSounds, 1);
}

TEST(ViewEditCommands, FlipMirrorsSeveralItemsAboutTheFramesCentre)
{
    kvtest::MouseWorld w;
    CTool* a = w.Gear("QPX-Pulley.kqd", 200, 300);
    CTool* b = w.Gear("QPX-Anchor.kqd", 500, 300);
    a->SetRotation(30);
    for (CTool* p : {a, b})
        p->SetSelected(true);
    // Flipping works with the item selected last, and as the selection is made directly here, this
    // pointer has to be set by hand too.
    w.doc.m_pToolRecentlySelected = a;
    // The frame the paint drew round the selection.
    CBox boxA, boxB;
    // The box is asked for after the rotation, since a pulley turned by 30 can take up a different
    // width than an upright one.
    a->GetRotatedBox(&boxA, {.bClient = true, .bBoundingRect = true});
    b->GetRotatedBox(&boxB, {.bClient = true, .bBoundingRect = true});
    const CRect ra = boxA.GetBoundingRect(), rb = boxB.GetBoundingRect();
    const CRect frame(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
                      std::max(ra.bottom, rb.bottom));
    // Nothing is painted in the test, so the frame that a paint would have stored is put there by
    // hand. The flip takes its centre from it.
    w.view.m_oMouseActivity.m_oMultiSelStartBox = CBox(frame);
    // A mirrored point goes from x to 2 * cx - x. With a frame from 150 to 550, for example, cx is
    // 350 and a centre at 200 moves to 500. The 2 pixels allowed below cover the rounding.
    const int cx = (frame.left + frame.right) / 2;
    const CPoint ca = w.Centre(a), cb = w.Centre(b);
    const bool bFlippedB = b->m_bFlipped;
    w.view.OnEditFlip();
    // Mirroring turns a rotation of 30 into 360 - 30 = 330. The height stays the same, because the
    // flip goes from left to right only.
    EXPECT_EQ(a->m_iRotation, 330);
    EXPECT_NEAR(w.Centre(a).x, 2 * cx - ca.x, 2);
    EXPECT_NEAR(w.Centre(b).x, 2 * cx - cb.x, 2);
    EXPECT_EQ(w.Centre(a).y, ca.y);
    EXPECT_NE(b->m_bFlipped, bFlippedB);

    // One item flips in place.
    w.doc.SelectAllTools(false, false);
    b->SetSelected(true);
    w.doc.m_pToolRecentlySelected = b;
    const CPoint c = w.Centre(b);
    w.view.OnEditFlip();
    // This is the second flip of the same item, so the flag is back at its first value, and its
    // centre must not have moved.
    EXPECT_EQ(b->m_bFlipped, bFlippedB);
    EXPECT_EQ(w.Centre(b), c);
}

TEST(ViewEditCommands, NudgeMovesByOneOrWithShiftByFive)
{
    CommandWorld w;
    w.Select({w.pAnchor});
    // Both values are read before any nudge. The one to the right changes only x, so the one down
    // can still be compared with the first y.
    const double x = w.pAnchor->m_ptPosition.m_dX, y = w.pAnchor->m_ptPosition.m_dY;
    w.view.OnCommand(VCMD_NUDGE_RIGHT);
    EXPECT_DOUBLE_EQ(w.pAnchor->m_ptPosition.m_dX, x + 1);
    w.Keys({KvKey::Shift});
    w.view.OnCommand(VCMD_NUDGE_DOWN);
    // Shift is still held from the line above, so this step is 5 and not 1. Down means a larger y.
    EXPECT_DOUBLE_EQ(w.pAnchor->m_ptPosition.m_dY, y + 5);
}

TEST(ViewEditCommands, CopyAndPasteAddACopyAtTheCopiedPlace)
{
    CommandWorld w;
    w.Select({w.pPulley});
    w.view.OnCommand(VCMD_COPY);
    ASSERT_TRUE(w.view.IsCommandEnabled(VCMD_PASTE));
    const int n = w.doc.GetToolCount();
    w.view.OnCommand(VCMD_PASTE);
    EXPECT_EQ(w.doc.GetToolCount(), n + 1);
    // The copy alone is selected after pasting, so that the next command acts on it and not on the
    // original.
    EXPECT_EQ(w.doc.GetSelectedCount(false, false), 1);
    EXPECT_FALSE(w.pPulley->m_bSelected);
    w.view.OnCommand(VCMD_UNDO);
    // One Undo takes the copy away, so the paste and the change of selection are a single step.
    EXPECT_EQ(w.doc.GetToolCount(), n);
}

// A paste that lands off the visible part of the workspace brings the view to it; one in view
// leaves the view where it is.
TEST(ViewEditCommands, APasteOffTheVisiblePartCentresTheViewOnIt)
{
    CommandWorld w;
    // The recorder counts from here on through both pastes. The 1 at the end therefore belongs to
    // the second paste alone, as the count was still 0 after the first.
    kvtest::CDocOpsRecorder ops;
    w.Select({w.pPulley});
    w.view.OnCommand(VCMD_COPY);
    w.view.OnCommand(VCMD_PASTE);
    EXPECT_EQ(ops.Count("CenterOnRect"), 0);
    // A scroll of 2000 both ways moves the copied place far off to the left and above the window,
    // while the clipboard stays the same.
    w.view.m_oScaling.m_iScrolledOffset_X = 2000;
    w.view.m_oScaling.m_iScrolledOffset_Y = 2000;
    w.view.OnCommand(VCMD_PASTE);
    EXPECT_EQ(ops.Count("CenterOnRect"), 1);
}

TEST(ViewEditCommands, DisconnectFromGearMovesASingleItemAside)
{
    CommandWorld w;
    // The link has to exist beforehand, or a count of 0 after the command would say nothing.
    ASSERT_GT(w.pBiner->m_oLinkspots.GetLinkCount(), 0);
    w.Select({w.pBiner});
    const double x = w.pBiner->m_ptPosition.m_dX;
    w.view.OnEditDisconnectFromGear();
    EXPECT_EQ(w.pBiner->m_oLinkspots.GetLinkCount(), 0);
    // Only x is compared: the item ends 37.5 further right than where it was linked.
    EXPECT_DOUBLE_EQ(w.pBiner->m_ptPosition.m_dX, x + 37.5);

    // Several selected items stay where they are.
    CommandWorld w2;
    // The first world has already lost its link, so this part needs a new one. Now both partners
    // are selected, and the link goes without a shift.
    w2.Select({w2.pBiner, w2.pAnchor});
    const double x2 = w2.pBiner->m_ptPosition.m_dX;
    w2.view.OnEditDisconnectFromGear();
    EXPECT_EQ(w2.pBiner->m_oLinkspots.GetLinkCount(), 0);
    EXPECT_DOUBLE_EQ(w2.pBiner->m_ptPosition.m_dX, x2);
}

TEST(ViewEditCommands, FloatingStopsOnceNothingMovesFarAndWithinItsTimeLimit)
{
    CommandWorld w;
    // Anchored ends: the pulley floats onto the line between them.
    w.pTail1->m_bIsAnchor = true;
    w.pTail2->m_bIsAnchor = true;
    // The anchored ends are saved as the starting point, so the step counted below is the float's
    // own.
    w.doc.SaveUndoInfo(false, false);
    const int nUndo = w.doc.m_UndoStore.GetUndoCount();
    w.view.FloatGearOnAllRopes(false);
    // However many passes the float needs, it adds exactly one step, so a single Undo takes back
    // the whole movement.
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nUndo + 1);
    EXPECT_EQ(GetWaitCursorCount(), 0);
    // A second float finds nothing more than 5 units away.
    const auto settled = w.Snapshot();
    // Floating again from the settled state may still shift things slightly. The comparison goes
    // entry by entry, which relies on the float neither adding nor reordering items.
    w.view.FloatGearOnAllRopes(false);
    for (std::size_t i = 0; i < settled.size(); ++i)
        EXPECT_NEAR(std::get<2>(w.Snapshot()[i]), std::get<2>(settled[i]), 5);

    // No time left: no pass runs, so nothing moved and Undo gets no step.
    w.view.m_llFloatTimeLimitMs = 0;
    // Count and state are taken anew, since the floats above have changed both.
    const int n = w.doc.m_UndoStore.GetUndoCount();
    const auto before = w.Snapshot();
    w.view.FloatGearOnAllRopes(false);
    EXPECT_EQ(w.Snapshot(), before);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), n);
}

// With horizontal forces resolved, the calculation first lets the gear settle on its ropes, and
// that floating takes no undo snapshot of its own; without them, or with nothing weighted, nothing
// floats.
TEST(ViewEditCommands, AHorizontalCalculationFloatsTheGearFirst)
{
    struct Case
    {
        bool bHorizontal;
        double dWeight;
        bool bFloats;
    };
    // Horizontal forces and a weight are both needed. The first row has only the weight, the
    // second only the forces, and the third has both and is the one that floats.
    for (const Case c : {Case{false, 50, false}, Case{true, 0, false}, Case{true, 50, true}})
    {
        CommandWorld w;
        w.pTail1->m_bIsAnchor = true;
        w.pTail2->m_bIsAnchor = true;
        w.pPulley->m_dWeight = c.dWeight;
        w.frame.m_bCalcHorizontalForces = c.bHorizontal ? 1 : 0;
        const int iUndoOption = w.frame.m_iUndoOption;
        // The texts are cleared so that "Floating gear" can come only from the calculation. That
        // text is the sign by which the test knows that a float ran.
        w.requests.texts.clear();
        CCalcForces calc(&w.doc, false);
        calc.CalculateForces();
        EXPECT_EQ(w.requests.Showed("Floating gear"), c.bFloats) << c.bHorizontal << " " << c.dWeight;
        // The undo option is compared with its value before the calculation, so a change made for
        // the time of the float must not outlast it.
        EXPECT_EQ(w.frame.m_iUndoOption, iUndoOption);
    }
}

TEST(ViewEditCommands, TypingDuringAFloatAsksToCancelButSpaceDoesNot)
{
    CommandWorld w;
    // The answer is there for the question that the letter brings up. The float with the space
    // runs first and must not show the question, which is checked before the second key is queued.
    w.messages.answers = {IDYES};
    KvQueueKeyMessage({true, L' ', 0});
    w.view.FloatGearOnAllRopes(false);
    EXPECT_FALSE(w.Shown("Cancel floating gear on rope?"));
    KvQueueKeyMessage({true, L'x', 0});
    w.view.FloatGearOnAllRopes(false);
    EXPECT_TRUE(w.Shown("Cancel floating gear on rope?"));
    // The key queue does not belong to the world, so keys still held are taken out here and cannot
    // reach a later test.
    KvTakeHeldKeyMessages();
}

TEST(ViewEditCommands, RopesJoinedInALoopOfBendsAreNotFloated)
{
    CommandWorld w;
    // A rope that ends on gear (or on tails) floats.
    EXPECT_TRUE(w.view.CanRopeFloatTools(false, w.pRope));
    // The rope is asked about with both values of the first argument, and it may float with
    // either.
    EXPECT_TRUE(w.view.CanRopeFloatTools(true, w.pRope));

    // Two ropes joined at both ends by bends close a loop.
    CTool* k1 = w.Add<CKnot8Bend>();
    CTool* k2 = w.Add<CKnot8Bend>();
    CRope* r1 = w.Add<CRope>();
    CRope* r2 = w.Add<CRope>();
    // A place on a rope holds the item's id and its pointer, and both have to name the same item.
    // The rope is joined directly, without a drop, so this is only the rope's half of the
    // connection.
    const auto place = [](CRope* r, CTool* a, CTool* b) {
        r->m_iToolsOnRope = 2;
        r->m_aRopeConnection[0].m_lToolID = a->m_lID;
        r->m_aRopeConnection[0].m_pTool = a;
        r->m_aRopeConnection[1].m_lToolID = b->m_lID;
        r->m_aRopeConnection[1].m_pTool = b;
    };
    place(r1, k1, k2);
    // The second rope runs back from k2 to k1. Following r1 leads over k2 to r2 and over k1 to r1
    // again, so no free end is ever reached.
    place(r2, k2, k1);
    for (CTool* k : {k1, k2})
    {
        // This is the gear's half of the connection: each bend names both ropes. The assertion
        // below makes sure that the bends really count two before the answer for the loop is
        // tested.
        k->m_alRopedTo[0] = r1->m_lID;
        k->m_alRopedTo[1] = r2->m_lID;
    }
    ASSERT_EQ(k1->GetRopeCount(true), 2);
    EXPECT_FALSE(w.view.CanRopeFloatTools(false, r1));
    // The answer has to be the same from either rope, as neither is the beginning of the loop.
    EXPECT_FALSE(w.view.CanRopeFloatTools(false, r2));
}

}
