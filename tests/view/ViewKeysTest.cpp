// The workspace's own keys: Escape by drag state, Enter, Tab through the unlocked items, letters
// opening the Gear Finder, Space tracked from key events, wide characters. The digits zoom through
// the frame and are tested with it (tests/app/ZoomTest.cpp).
#include "CommandTestWorld.h"

#include "view/ViewCommandIds.h"

using kvtest::CommandWorld;

namespace {

TEST(ViewKeys, TabWalksTheUnlockedItemsBothWaysAndNamesTheNewOne)
{
    CommandWorld w;
    w.doc.GetTools()[1]->SetLocked(true);
    w.view.OnChar(9);
    EXPECT_TRUE(w.doc.GetTools()[0]->m_bSelected);
    EXPECT_TRUE(w.requests.Showed(w.doc.GetTools()[0]->GetName(true)));
    // Forward skips the locked item; backward from the first wraps round to the last.
    w.view.OnChar(9);
    EXPECT_TRUE(w.doc.GetTools()[2]->m_bSelected);
    EXPECT_EQ(w.doc.GetSelectedCount(false, false), 1);
    w.Keys({KvKey::Shift});
    w.view.OnChar(9);
    w.view.OnChar(9);
    EXPECT_TRUE(w.doc.GetTools().back()->m_bSelected);

    // Every item locked: nothing changes.
    for (CTool* p : w.doc.GetTools())
        p->SetLocked(true);
    const auto before = w.Snapshot();
    w.view.OnChar(9);
    EXPECT_EQ(w.Snapshot(), before);
}

TEST(ViewKeys, LettersOpenTheGearFinderAfterEndingTheDrag)
{
    CommandWorld w;
    w.Press(w.Centre(w.pAnchor));
    w.Move(w.Centre(w.pAnchor) + CPoint(30, 0));
    ASSERT_EQ(w.State(), DRAGGING_GEAR);
    w.view.OnChar('b');
    EXPECT_EQ(w.State(), DRAGGING_NONE);
    w.view.OnChar('Q');
    w.view.OnChar(0xE9);   // accented: no letter
    w.view.OnChar(0x263);  // wide character: ignored
    EXPECT_EQ(w.viewFrame.gearSearches, (std::vector<int>{'b', 'Q'}));
}

TEST(ViewKeys, EscapeDuringAMoveGoesBackWithUndoOnAndStaysWithoutIt)
{
    for (int iUndo : {1, 0})
    {
        CommandWorld w;
        w.frame.m_iUndoOption = iUndo;
        const double x = w.pPulley->m_ptPosition.m_dX;
        // Undo reloads the document: the item is found again by its ID.
        const int lPulley = w.pPulley->m_lID;
        w.Press(w.Centre(w.pPulley));
        w.Move(w.Centre(w.pPulley) + CPoint(40, 0));
        w.Move(w.Centre(w.pPulley) + CPoint(40, 0));
        ASSERT_EQ(w.State(), DRAGGING_GEAR);
        w.view.OnChar(27);
        EXPECT_EQ(w.State(), DRAGGING_NONE);
        CTool* p = w.doc.GetToolFromID(lPulley);
        ASSERT_NE(p, nullptr);
        if (iUndo == 1)
            EXPECT_DOUBLE_EQ(p->m_ptPosition.m_dX, x);
        else
            EXPECT_GT(p->m_ptPosition.m_dX, x + 20);
    }
}

// A select box over nothing changes nothing and takes no step: Escape on it must not take
// back the change before it.
TEST(ViewKeys, EscapeOnASelectBoxThatChangedNothingKeepsTheChangeBeforeIt)
{
    CommandWorld w;
    const int lBiner = w.pBiner->m_lID;
    w.Select({w.pBiner});
    ASSERT_TRUE(w.view.OnCommand(VCMD_LOCK));
    ASSERT_EQ(w.doc.GetSelectedCount(false, false), 0);
    w.Press(CPoint(50, 550));
    w.Move(CPoint(90, 590));
    ASSERT_EQ(w.State(), DRAGGING_SELECT_BOX);
    w.view.OnChar(27);
    EXPECT_EQ(w.State(), DRAGGING_NONE);
    const CTool* p = w.doc.GetToolFromID(lBiner);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->m_bLocked);
}

TEST(ViewKeys, EscapeWithoutADragAndEnterWithCompleteLinksChangeNothing)
{
    CommandWorld w;
    w.Select({w.pAnchor, w.pBiner});
    const int nUndo = w.doc.m_UndoStore.GetUndoCount();
    const auto before = w.Snapshot();
    w.view.OnChar(27);
    w.view.OnChar(13);
    EXPECT_EQ(w.Snapshot(), before);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nUndo);

    // A link to be made: Enter makes it and takes a snapshot.
    w.pBiner->Unlink(0, UnlinkOptions{}, nullptr);
    w.view.OnChar(13);
    EXPECT_GT(w.pBiner->m_oLinkspots.GetLinkCount(), 0);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nUndo + 1);
}

TEST(ViewKeys, SpaceFromKeyEventsPansAndItsReleaseCancelsAnArmedZoomBox)
{
    CommandWorld w;
    w.view.OnKeyDown(CToskerView::VK_SPACE_KEY);
    w.Press(CPoint(50, 550));
    EXPECT_EQ(w.State(), DRAGGING_WORKSPACE);
    w.Release(CPoint(60, 550));
    w.view.OnKeyUp(CToskerView::VK_SPACE_KEY);
    EXPECT_FALSE(w.view.m_bSpaceDown);

    w.view.ArmZoomBox();
    EXPECT_EQ(w.State(), DRAGGING_ZOOM_BOX_ARMED);
    w.view.OnKeyUp(CToskerView::VK_SPACE_KEY);
    EXPECT_EQ(w.State(), DRAGGING_NONE);
}

}
