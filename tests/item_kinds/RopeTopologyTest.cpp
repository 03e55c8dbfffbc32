/*
 * Checks how items come off a rope and how a rope is repaired when its places name missing or
 * unresolved items. A TopologyWorld supplies the rope, its two tails and two gears, and most tests
 * attach a known order, detach or repair, then compare the ids left in the places and the slots
 * left on the items. A middle item just leaves a gap that closes, while end-only gear or a missing
 * item at an end is replaced by a new tail. The repair tests damage places by hand, because
 * attaching does not produce such states.
 */
#include "item_kinds/RopeTopologyWorld.h"

#include "items/RecordingSoundPlayer.h"

#include <gtest/gtest.h>

using kvtest::SlotsNaming;
using kvtest::PlaceIDs;
using kvtest::TopologyWorld;
using kvtest::RecordingSoundPlayer;

namespace {

TEST(RopeTopology, DetachingTakesEveryPlaceAndTheDoublesItLeaves)
{
    TopologyWorld w;
    // G leaves places 2 and 4, giving T1 A A T2, and the two neighbouring A's then merge into T1 A
    // T2. The result is 1 because it counts the item, not its two places.
    w.Attach(w.pRope, {w.pT1, w.pA, w.pG, w.pA, w.pG, w.pT2});
    EXPECT_EQ(w.pRope->DetachToolFromRope(w.pG->m_lID, false, true), 1);
    // The two places of A met once G was gone; one of them and one of A's slots went too.
    EXPECT_EQ(PlaceIDs(*w.pRope), (std::vector<int>{w.pT1->m_lID, w.pA->m_lID, w.pT2->m_lID}));
    EXPECT_EQ(SlotsNaming(*w.pG, w.pRope->m_lID), 0);
    EXPECT_EQ(SlotsNaming(*w.pA, w.pRope->m_lID), 1);
    EXPECT_EQ(w.pRope->m_aRopeConnection[3].m_lToolID, 0);
    // Detaching an item that is no longer on the rope changes nothing and gives 0.
    EXPECT_EQ(w.pRope->DetachToolFromRope(w.pG->m_lID, false, true), 0);

    // A tail at an end goes, and the gear next to it becomes the end.
    EXPECT_EQ(w.pRope->DetachToolFromRope(w.pT2->m_lID, false, true), 1);
    EXPECT_EQ(PlaceIDs(*w.pRope), (std::vector<int>{w.pT1->m_lID, w.pA->m_lID}));
}

TEST(RopeTopology, DetachingSoundsAsAttachingDoesAndATailIsSilent)
{
    TopologyWorld w;
    RecordingSoundPlayer player;
    w.pRope->m_enumConnectionSound = SOUND_ROPE;
    w.pA->m_enumConnectionSound = SOUND_CLICK;
    w.pG->m_enumConnectionSound = SOUND_IRON;
    CTool* pEnd = w.EndGear();
    pEnd->m_enumConnectionSound = SOUND_CHAIN;
    w.pT1->m_enumConnectionSound = SOUND_HOSE;
    // The calls build the order T1, A, G, end gear. The sound depends on the pair of rope and
    // item: the chain and click gears are heard as themselves, but iron on this rope gives the
    // rope sound.
    ASSERT_TRUE(w.pRope->AddToolToRope(pEnd, -1, false, false));
    ASSERT_TRUE(w.pRope->AddToolToRope(w.pA, 0, false, false));
    ASSERT_TRUE(w.pRope->AddToolToRope(w.pG, 1, false, false));
    ASSERT_TRUE(w.pRope->AddToolToRope(w.pT1, 0, false, false));
    const std::vector<int> attached = player.played;
    EXPECT_EQ(attached, (std::vector<int>{IDW_CHAIN, IDW_CLICK, IDW_ROPE}));

    // The middle gear, then the end gear that leaves a new tail behind, then the tail at the
    // other end: each gear sounds its pair as it did coming on, the tail makes none.
    player.played.clear();
    EXPECT_EQ(w.pRope->DetachToolFromRope(w.pA->m_lID, false, true), 1);
    EXPECT_EQ(w.pRope->DetachToolFromRope(w.pG->m_lID, false, true), 1);
    EXPECT_EQ(w.pRope->DetachToolFromRope(pEnd->m_lID, false, true), 1);
    EXPECT_EQ(w.pRope->DetachToolFromRope(w.pT1->m_lID, false, true), 1);
    EXPECT_EQ(player.played, (std::vector<int>{IDW_CLICK, IDW_ROPE, IDW_CHAIN}));

    // With only the selected items counting, an item that is not selected comes off silently.
    ASSERT_TRUE(w.pRope->AddToolToRope(w.pA, 0, false, false));
    player.played.clear();
    // The second argument restricts the call to selected items. A is not selected, so it still
    // comes off and counts as 1, but makes no sound.
    EXPECT_EQ(w.pRope->DetachToolFromRope(w.pA->m_lID, true, false), 1);
    EXPECT_TRUE(player.played.empty());
}

TEST(RopeTopology, EndGearLeavesANewTailWhereItStood)
{
    TopologyWorld w;
    CTool* pEnd = w.EndGear();
    pEnd->m_ptPosition.Set(400, 500);
    pEnd->m_bSelected = true;
    // This link to G must survive the detaching: only the rope is given up, not the item's other
    // ties.
    pEnd->m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
    pEnd->m_oLinkspots.m_aLinkspot[0].m_iLinkCount = 1;
    pEnd->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_iToolID = w.pG->m_lID;
    w.Attach(w.pRope, {pEnd, w.pA, w.pT2});
    const int n = w.doc.GetToolCount();
    // Taken before the detaching, so that the new tail's id can be checked as the next one after
    // the largest in use.
    int iLargest = 0;
    for (const CTool* p : w.doc.GetTools())
        iLargest = std::max(iLargest, p->m_lID);

    EXPECT_EQ(pEnd->DetachAllRopes(), 1);

    ASSERT_EQ(w.doc.GetToolCount(), n + 1);
    auto* pNew = dynamic_cast<CRopeDot*>(w.doc.GetTools().back());
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->m_lID, iLargest + 1);
    EXPECT_EQ(pNew->m_ptPosition.GetPoint(), CPoint(400, 500));
    EXPECT_EQ(PlaceIDs(*w.pRope), (std::vector<int>{pNew->m_lID, w.pA->m_lID, w.pT2->m_lID}));
    // The id, the pointer and the new tail's own slot must all be set, or the rope and the tail
    // would disagree about being joined.
    EXPECT_EQ(w.pRope->m_aRopeConnection[0].m_pTool, pNew);
    EXPECT_EQ(SlotsNaming(*pNew, w.pRope->m_lID), 1);
    EXPECT_EQ(SlotsNaming(*pEnd, w.pRope->m_lID), 0);
    EXPECT_EQ(pEnd->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_iToolID, w.pG->m_lID);
    EXPECT_TRUE(pNew->IsOnEndOfRope());
}

TEST(RopeTopology, MissingItemsLeaveTheirPlacesOrAreReplacedByATail)
{
    TopologyWorld w;
    w.view.m_oScaling.m_dZoomScaling = 2.0;
    w.view.m_oScaling.m_iScrolledOffset_X = 300;
    w.view.m_oScaling.m_iScrolledOffset_Y = 0;
    w.Attach(w.pRope, {w.pT1, w.pA, w.pT2});
    // No item has these ids. The first place is in the middle and can simply close up, while the
    // second is an end and needs a tail.
    w.pRope->m_aRopeConnection[1].m_lToolID = 8000;   // middle
    w.pRope->m_aRopeConnection[2].m_lToolID = 8001;   // end
    w.pRope->m_aRopeConnection[2].m_pTool = nullptr;

    EXPECT_EQ(w.pRope->DetachToolFromRope(8000, false, true), 1);
    EXPECT_EQ(w.pRope->m_iToolsOnRope, 2);
    EXPECT_TRUE(w.Logged("Unable to locate lToolID 8000, so iToolIndex is -1. Continuing with detachment."));

    const int n = w.doc.GetToolCount();
    EXPECT_EQ(w.pRope->DetachToolFromRope(8001, false, true), 1);
    ASSERT_EQ(w.doc.GetToolCount(), n + 1);
    CTool* pNew = w.doc.GetTools().back();
    EXPECT_TRUE(pNew->IsRopeDot());
    EXPECT_TRUE(pNew->m_bSelected);
    // With no item left to give a position, the tail goes 50 right of and 50 below the scrolled
    // offset (300, 0).
    EXPECT_EQ(pNew->m_ptPosition.GetPoint(), CPoint(350, 50));
    // The end moved from place 2 to place 1 when the missing middle one was removed.
    EXPECT_EQ(w.pRope->m_aRopeConnection[1].m_lToolID, pNew->m_lID);
    EXPECT_TRUE(w.Logged("Replaced missing end-of-rope gear with a rope dot."));
}

TEST(RopeTopology, RepairResolvesPlacesAndDetachesTheInvalidOnes)
{
    struct Case
    {
        const char* sWhat;
        bool bSelectedOnly;
        bool bNullPointer;   // the middle place's pointer is not resolved
        bool bSelected;      // the middle item is selected
        int iDetached;
    };
    const Case cases[] = {
        {"all resolved", false, false, false, 0},
        {"an unresolved pointer", false, true, false, 1},
        {"selected only, selected", true, true, true, 0},
        {"selected only, unselected", true, false, false, 1},
    };
    for (const Case& c : cases)
    {
        TopologyWorld w;
        // The tails are selected in every row, so in the selected-only rows just the middle item
        // can fail the test.
        for (CTool* p : {static_cast<CTool*>(w.pT1), static_cast<CTool*>(w.pT2)})
            p->m_bSelected = true;
        w.Attach(w.pRope, {w.pT1, w.pA, w.pT2});
        w.pA->m_bSelected = c.bSelected;
        // The id still names A, but the pointer is either null or the wrong gear, G. A place that
        // is kept must end up pointing to A again.
        w.pRope->m_aRopeConnection[1].m_pTool = c.bNullPointer ? nullptr : w.pG;   // stale or missing
        // A null pointer counts as invalid in the full repair. In the selected-only repair the
        // place is looked up by its id and kept if that item is selected.
        EXPECT_EQ(w.pRope->DeleteInvalidToolIDs(nullptr, c.bSelectedOnly, true), c.iDetached) << c.sWhat;
        EXPECT_EQ(w.pRope->m_iToolsOnRope, 3 - c.iDetached) << c.sWhat;
        if (c.iDetached == 0)
            EXPECT_EQ(w.pRope->m_aRopeConnection[1].m_pTool, w.pA) << c.sWhat;
        else
            EXPECT_TRUE(w.Logged("Rope connection 1 of 3 is invalid. Calling DetachToolFromRope().")) << c.sWhat;
        EXPECT_EQ(w.frame.m_bEnableSounds, 1);
    }
}

TEST(RopeTopology, ARepairThatCannotChangeAPlaceStillEnds)
{
    TopologyWorld w;
    w.Attach(w.pRope, {w.pT1, w.pA, w.pT2});
    // Both ends missing on a full workspace: each place is counted once, the user told once.
    w.pRope->m_aRopeConnection[0].m_lToolID = 9000;
    w.pRope->m_aRopeConnection[2].m_lToolID = 9001;
    // A full workspace leaves no room for replacement tails, so neither missing end can be put
    // right.
    while (!w.doc.IsFull())
        w.Add();
    // Both bad ends are counted although all three places remain. A loop that went on until no bad
    // place was left would never finish here.
    EXPECT_EQ(w.pRope->DeleteInvalidToolIDs(nullptr, false, false), 2);
    EXPECT_EQ(w.pRope->m_iToolsOnRope, 3);
    ASSERT_EQ(w.messages.shown.size(), 1u) << w.messages.LastText();
    EXPECT_EQ(w.messages.shown[0].text, "The workspace is full. Unable to attempt a fix.");
}

}
