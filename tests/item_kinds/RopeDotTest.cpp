/*
 * Checks the two small markers that sit on a rope, the tail at its ends and the slack point: their
 * settings, names, turning, locking, drawing and stored records. TailWorld strings a rope from
 * tail to pulley to tail; the tests then change flags on the rope, the view or the document and
 * ask the markers again. The link runs both ways: an item names its rope in m_alRopedTo, and the
 * rope lists the item in m_aRopeConnection. Tests that set up one side by hand must set the other
 * as well, unless the mismatch is what they check.
 */
#include "document/DocTestWorld.h"
#include "item_kinds/AnnotationTestWorld.h"

#include "document/ToolFactory.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/Slack.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <gtest/gtest.h>

using kvtest::DocTestWorld;

namespace {

// A round rope from one tail through a pulley to another tail.
struct TailWorld : DocTestWorld
{
    TailWorld()
    {
        pFirst = Add<CRopeDot>();
        pGear = Add();
        pGear->m_sName = "Pulley";
        pLast = Add<CRopeDot>();
        pRope = Add<CRope>();
        // The order makes the places on the rope: tail 0, pulley 1, tail 2.
        Attach(pRope, {pFirst, pGear, pLast});
    }
    CRopeDot* pFirst;
    CTool* pGear;
    CRopeDot* pLast;
    CRope* pRope;
};

// One setting of a rope tail and of a slack point, as numbers.
struct Row
{
    // Takes flags, integers and doubles alike and turns them into double, so that one table can
    // hold settings of different types.
    template <class T, class S>
    Row(const char* s, T t, S l) : sWhat(s), dTail(static_cast<double>(t)), dSlack(static_cast<double>(l))
    {
    }
    const char* sWhat;
    double dTail;
    double dSlack;
};

// Reads each setting from both markers and compares it with the pair at the same index in the
// table of expected values. A new row therefore needs a new pair in the same position.
TEST(RopeDot, TailsAndSlackPointsTakeTheirSettings)
{
    DocTestWorld w;
    const CRopeDot& t = *w.Add<CRopeDot>();
    const CSlack& s = *w.Add<CSlack>();
    const Row rows[] = {
        {"main image", t.m_iBuiltInMainImageResourceID, s.m_iBuiltInMainImageResourceID},
        {"type id", t.m_iBuiltInIconImageResourceID, s.m_iBuiltInIconImageResourceID},
        {"insert command", t.m_iInsertIDCmd, s.m_iInsertIDCmd},
        {"help tip", t.m_bHasHelpURL, s.m_bHasHelpURL},
        {"bitmap percent", t.m_iBitmapReducedPercentage, s.m_iBitmapReducedPercentage},
        {"flipping", t.m_bAllowFlipping, s.m_bAllowFlipping},
        {"opacity", t.m_bAllowOpacity, s.m_bAllowOpacity},
        {"sizing", t.m_bAllowSizing, s.m_bAllowSizing},
        {"rotation", t.m_bAllowRotation, s.m_bAllowRotation},
        {"friction", t.m_dFriction, s.m_dFriction},
        {"lowest friction", t.m_dMinimumFriction, s.m_dMinimumFriction},
        {"highest friction", t.m_dMaximumFriction, s.m_dMaximumFriction},
        {"gear report", t.m_bListInGearReport, s.m_bListInGearReport},
        {"pane sections", t.m_uiGearCategories, s.m_uiGearCategories},
        {"rope attributes", t.m_uiRopeAttribs, s.m_uiRopeAttribs},
        {"rope kinds", t.m_iRopesTo, s.m_iRopesTo},
        {"webbing vertical", t.m_bWebbingVertical, s.m_bWebbingVertical},
        {"ropes allowed", t.m_iMaxRopesAllowed, s.m_iMaxRopesAllowed},
        {"hidden on bender drags", t.m_bHideWhileDraggingBender, s.m_bHideWhileDraggingBender},
        {"anchor", t.m_bIsAnchor, s.m_bIsAnchor},
    };
    // Tail first, slack point second. The friction rows pin the tail at 1, lowest and highest
    // alike, while the slack point starts at 0 and may go up to 1.
    const double expected[][2] = {
        {542, 542}, {151, 345}, {-1, 34134}, {0, 1}, {25, 25}, {0, 0}, {0, 0}, {0, 0}, {1, 1}, {1, 0},
        {1, 0},     {1, 1},     {0, 0},      {0, 8}, {0x8028, 0x26}, {0x3c, 0x3c}, {0, 0}, {1, 1}, {1, 1}, {0, 1},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        EXPECT_EQ(rows[i].dTail, expected[i][0]) << rows[i].sWhat;
        EXPECT_EQ(rows[i].dSlack, expected[i][1]) << rows[i].sWhat;
    }
    EXPECT_EQ(t.m_sName, "Rope Tail");
    EXPECT_EQ(s.m_sName, "Slack Point");
    EXPECT_EQ(t.m_sHelpURL, "rope.php");
    EXPECT_EQ(s.m_sHelpURL, "slack_points.php");
    EXPECT_TRUE(t.IsRopeDot());
    EXPECT_FALSE(s.IsRopeDot());
    // One check for both, so a failure does not tell which marker is at fault.
    EXPECT_FALSE(t.CanHaveWeight() || s.CanHaveWeight());
    EXPECT_FALSE(t.m_bInsertIntoRopeOnDrop);
    EXPECT_TRUE(s.m_bInsertIntoRopeOnDrop) << "a slack point dropped on a rope segment goes into the rope";
    EXPECT_EQ(w.TakeAssertions(), 0);
}

// A tail has no texts of its own here: name, connectors and status tip come from the rope it is
// on. The name's argument chooses the capital letter, and the end of a hose carries the hose's
// name without the word tail.
TEST(RopeDot, ATailIsNamedAfterItsRope)
{
    TailWorld w;
    EXPECT_EQ(w.pFirst->GetName(true), "Rope (green) tail");
    EXPECT_EQ(w.pFirst->GetName(false), "rope (green) tail");
    EXPECT_EQ(w.pFirst->GetTypicalConnectors(), w.pRope->GetTypicalConnectors());
    EXPECT_EQ(w.pFirst->GetStatusBarTip(), w.pRope->GetStatusBarTip());
    // A rope that merely answers as a hose, enough to reach the hose's naming.
    struct TestHose : CRope
    {
        bool IsHose() const override { return true; }
        bool IsRoundRope() const override { return false; }
    };
    CRopeDot* pHoseEnd = w.Add<CRopeDot>();
    TestHose* pHose = w.Add<TestHose>();
    pHose->m_iRopeStyle = ROPESTYLE_HOSE;
    pHose->m_sName = "Hose";
    w.Attach(pHose, {pHoseEnd});
    EXPECT_EQ(pHoseEnd->GetName(true), "Hose (green)");
    // With no rope to ask, the texts are empty.
    CRopeDot* pLoose = w.Add<CRopeDot>();
    EXPECT_EQ(pLoose->GetName(true), "");
    EXPECT_EQ(pLoose->GetTypicalConnectors(), "");
    EXPECT_TRUE(pLoose->IsDefaultSizeAndRotation());
}

// Being an end depends on the place in the rope's list, not on the item being a tail.
TEST(RopeDot, OnlyTheFirstAndLastPlacesAreEnds)
{
    TailWorld w;
    EXPECT_TRUE(w.pFirst->IsOnEndOfRope());
    EXPECT_TRUE(w.pLast->IsOnEndOfRope());
    // A tail pulled out in the middle.
    CRopeDot* pMiddle = w.Add<CRopeDot>();
    // Takes place 2 from the last tail, which is then attached again behind it, so the new tail
    // has neighbours on both sides.
    w.pRope->m_aRopeConnection[2].AddTool(pMiddle);
    w.Attach(w.pRope, {w.pLast});
    // The link back to the rope is set by hand, or the tail would count as loose and fail for
    // another reason.
    pMiddle->m_alRopedTo[0] = w.pRope->m_lID;
    EXPECT_FALSE(pMiddle->IsOnEndOfRope());
    EXPECT_EQ(w.TakeAssertions(), 0);

    CRopeDot* pLoose = w.Add<CRopeDot>();
    EXPECT_FALSE(pLoose->IsOnEndOfRope());
    EXPECT_TRUE(w.Shown("pRope is null."));
    // Empties the count, so that the one expected at the end comes from the mismatched link alone.
    w.TakeAssertions();
    pLoose->m_alRopedTo[0] = w.pRope->m_lID;   // lists the rope the rope does not list
    EXPECT_FALSE(pLoose->IsOnEndOfRope());
    EXPECT_EQ(w.TakeAssertions(), 1);
}

// Webbing lets an unlocked marker turn. Two selected items let it turn on any style here, even
// while locked; a single selected item does not.
TEST(RopeDot, MarkersTurnOnWebbingOrWithASelection)
{
    struct Case
    {
        int iStyle;
        bool bLocked;
        int iSelected;
        bool bCanRotate;
    };
    const Case cases[] = {
        {ROPESTYLE_ROUND, false, 0, false}, {ROPESTYLE_WEBBING, false, 0, true}, {ROPESTYLE_WEBBING, true, 0, false},
        {ROPESTYLE_ROUND, false, 2, true},  {ROPESTYLE_ROUND, true, 2, true},    {ROPESTYLE_ROUND, false, 1, false},
    };
    for (const Case& c : cases)
    {
        TailWorld w;
        CSlack* pSlack = w.Add<CSlack>();
        w.pRope->m_iRopeStyle = c.iStyle;
        // The slack point takes the pulley's place in the middle of the rope.
        w.pRope->m_aRopeConnection[1].AddTool(pSlack);
        pSlack->m_alRopedTo[0] = w.pRope->m_lID;
        // Starts at index 1, so index 0 stays unselected.
        for (int i = 0; i < c.iSelected; ++i)
            w.doc.GetTool(i + 1)->m_bSelected = true;
        // Sets the flags directly, because SetLocked would pass the lock on to the rope and its
        // other tail.
        w.pFirst->m_bLocked = c.bLocked;
        pSlack->m_bLocked = c.bLocked;
        EXPECT_EQ(w.pFirst->CanRotate(), c.bCanRotate);
        EXPECT_EQ(pSlack->CanRotate(), c.bCanRotate);
    }
}

// A tail hands its lock to the rope, which passes it to both tails but not to the gear between
// them. It does not matter which tail is asked: the last one locks here and the first one unlocks.
TEST(RopeDot, LockingATailLocksTheRopeAndItsTails)
{
    TailWorld w;
    // Selected first, to show that locking also clears the selection.
    w.pRope->m_bSelected = true;
    w.pFirst->m_bSelected = true;
    EXPECT_TRUE(w.pLast->SetLocked(true));
    EXPECT_TRUE(w.pRope->m_bLocked && w.pFirst->m_bLocked && w.pLast->m_bLocked);
    EXPECT_FALSE(w.pGear->m_bLocked);
    EXPECT_FALSE(w.pRope->m_bSelected || w.pFirst->m_bSelected);
    EXPECT_TRUE(w.pFirst->SetLocked(false));
    EXPECT_FALSE(w.pRope->m_bLocked || w.pFirst->m_bLocked || w.pLast->m_bLocked);

    // Unlocking a selected rope whose tails are not selected changes no lock and selects its last tail.
    w.pRope->m_bSelected = true;
    // False tells that no lock was changed.
    EXPECT_FALSE(w.pRope->SetLocked(false));
    EXPECT_TRUE(w.pLast->m_bSelected);
    EXPECT_FALSE(w.pFirst->m_bSelected);

    EXPECT_FALSE(w.Add<CRopeDot>()->SetLocked(true));   // no rope
}

// Selecting any item is enough, here the pulley, but a tail stays out of pictures rendered to a
// file even then.
TEST(RopeDot, TailsShowOnlyWhileSomethingIsSelectedOrTheyAreLocked)
{
    TailWorld w;
    EXPECT_FALSE(w.pFirst->ShouldDraw());
    w.pGear->m_bSelected = true;
    EXPECT_TRUE(w.pFirst->ShouldDraw());
    w.view.m_bRenderingWorkspaceToFile = true;
    EXPECT_FALSE(w.pFirst->ShouldDraw());
    w.view.m_bRenderingWorkspaceToFile = false;
    w.pGear->m_bSelected = false;
    // Locks through the rope, so that its tails follow and the two states agree.
    w.pRope->SetLocked(true);
    EXPECT_TRUE(w.pFirst->ShouldDraw());
    EXPECT_TRUE(w.messages.shown.empty());

    w.pFirst->m_bLocked = false;   // out of step with its rope
    EXPECT_FALSE(w.pFirst->ShouldDraw());
    EXPECT_TRUE(w.Shown("Invalid rope dot lock status"));
    // A tail without a rope is not drawn, and the missing rope is reported.
    EXPECT_FALSE(w.Add<CRopeDot>()->ShouldDraw());
    EXPECT_TRUE(w.Shown("GetRopeCount(false) is less than 1."));
}

// Draws for real and counts the ink, so that Draw has to follow the same rule as ShouldDraw.
TEST(RopeDot, DrawingInksAMarkerOnlyWhileItShows)
{
    TailWorld w;
    CSlack* pSlack = w.Add<CSlack>();
    // Without this link the slack point would be loose, and it would draw with nothing selected.
    pSlack->m_alRopedTo[0] = w.pRope->m_lID;
    for (CTool* p : {static_cast<CTool*>(w.pFirst), static_cast<CTool*>(pSlack)})
    {
        p->m_ptPosition.Set(20, 20);
        p->RefreshGeometry(true);
    }
    for (bool bSelection : {false, true})
    {
        w.pGear->m_bSelected = bSelection;
        for (CTool* p : {static_cast<CTool*>(w.pFirst), static_cast<CTool*>(pSlack)})
        {
            // A fresh canvas for each marker, so that ink left by one cannot count for the other.
            // It is ended before the ink is counted.
            kvtest::ViewCanvas canvas(w.view, 60, 60);
            p->Draw();
            canvas.End();
            EXPECT_EQ(canvas.CountInked(0, 0, 60, 60) > 0, bSelection) << p->m_sName;
        }
    }
}

// Any one reason is enough to draw the slack point: a selection, its own lock, forces set to show
// at all times, or a force for the label. The force settings count only while the document's
// forces are calculated. Being loose helps on the screen but not in a file.
TEST(RopeDot, SlackPointsShowWhenLooseSelectedLockedOrCarryingAForce)
{
    struct Case
    {
        bool bOnRope;
        bool bToFile;
        bool bSelection;
        bool bLocked;
        bool bForces;
        int iDisplayForces;
        // 0 puts force labels on all gear; with 1 the same force of 12.5 does not bring the marker
        // up.
        int iForceLabelWhat;
        double dForce;
        bool bDrawn;
    };
    const Case cases[] = {
        {true, false, false, false, false, 0, 1, 0, false},
        {false, false, false, false, false, 0, 1, 0, true},   // loose on the screen
        {false, true, false, false, false, 0, 1, 0, false},   // loose, into a file
        {false, true, true, false, false, 0, 1, 0, true},
        {true, false, true, false, false, 0, 1, 0, true},
        {true, false, false, true, false, 0, 1, 0, true},
        {true, false, false, false, true, DISPLAY_FORCES_ALWAYS, 1, 0, true},
        {true, false, false, false, false, DISPLAY_FORCES_ALWAYS, 1, 0, false},
        {true, false, false, false, true, 0, 0, 12.5, true},   // labels on all gear and a force to show
        {true, false, false, false, true, 0, 1, 12.5, false},
        {true, false, false, false, false, 0, 0, 12.5, false},   // no forces shown: no label force
    };
    for (const Case& c : cases)
    {
        TailWorld w;
        CSlack* p = w.Add<CSlack>();
        // Only the item's side of the link is set, which is enough for it to count as being on a
        // rope.
        if (c.bOnRope)
            p->m_alRopedTo[0] = w.pRope->m_lID;
        w.view.m_bRenderingWorkspaceToFile = c.bToFile;
        w.pGear->m_bSelected = c.bSelection;
        p->m_bLocked = c.bLocked;
        w.doc.m_bForcesCalculated = c.bForces;
        p->m_oForceLabelSettings.m_enumDisplayForces = c.iDisplayForces;
        w.frame.m_iForceLabelWhat = c.iForceLabelWhat;
        // Valid in every case, so the flags and the force from the table decide the result.
        p->m_oDisplayForces.m_bValid = 1;
        p->m_oDisplayForces.m_dMidlineForce = c.dForce;
        // Prints the row's index, found from its address in the table.
        EXPECT_EQ(p->ShouldDraw(), c.bDrawn) << (&c - cases);
    }
}

// Two parts: a marker written and read back in the current version keeps its place, and one from a
// version before 10.1 is shifted by 3.3 in both directions.
TEST(RopeDot, MarkersKeepTheirPlaceThroughTheirRecordAndOldFilesMoveThem)
{
    for (int iTypeID : {ROPE_DOT_TYPE_ID, SLACK_TYPE_ID})
    {
        DocTestWorld w;
        bool bOld = false;
        auto p = w.doc.CreateToolFromBitmapID(iTypeID, &bOld);
        p->m_ptPosition.Set(200, 300);
        // Holds the written record. The inner block ends the storing archive before the bytes are
        // taken out for reading.
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ASSERT_TRUE(p->Serialize(ar));
            ar.Close();
        }
        CMemFile in(file.GetBytes());
        CArchive ar(&in, CArchive::load);
        // Set before Serialize, since the version decides how a record is read and whether the
        // marker is moved.
        ar.SetVersionBeingRead(CURRENT_FILE_VERSION);
        auto pRead = w.doc.CreateToolFromBitmapID(iTypeID, &bOld);
        ASSERT_TRUE(pRead->Serialize(ar));
        // Nothing may be left over: reading has to take exactly what writing put in.
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
        EXPECT_EQ(pRead->m_ptPosition.GetPoint(), CPoint(200, 300));
    }
    struct Case
    {
        double v;
        double dX;
    };
    // 10.09 and 10.1 stand on either side of the limit: 10.09 still moves the marker, 10.1 no
    // longer does.
    const Case cases[] = {{1.11, 203.3}, {10.0, 203.3}, {10.09, 203.3}, {10.1, 200}, {CURRENT_FILE_VERSION, 200}};
    for (const Case& c : cases)
    {
        DocTestWorld w;
        CRopeDot* p = w.Add<CRopeDot>();
        p->m_ptPosition.Set(200, 100);
        CRopeDot::MoveMarkerReadFromVersion(*p, c.v);
        EXPECT_DOUBLE_EQ(p->m_ptPosition.m_dX, c.dX) << c.v;
        // The marker starts at (200, 100) and shifts equally both ways, so y stays 100 below x:
        // 203.3 goes with 103.3.
        EXPECT_DOUBLE_EQ(p->m_ptPosition.m_dY, c.dX - 100) << c.v;
    }
}

}
