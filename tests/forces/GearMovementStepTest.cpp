// One step of gear movement at a time: how the step grows, turns and holds, what keeps a group
// from moving, and what moves with it.
#include "forces/GearMovementTestWorld.h"

#include "foundation/TextFile.h"
#include "item_kinds/Hose.h"

#include <gtest/gtest.h>

#include <wx/arrstr.h>

#include <vector>

using kvtest::RealRopeWorld;

namespace {

// An item between two anchors on one rope; the test sets the two tensions, so the item's net
// horizontal force is (right - left).
struct StepWorld : RealRopeWorld
{
    StepWorld()
    {
        pLeft = Gear("left", 200, 300, 0, true);
        pItem = Gear("item", 300, 300);
        pRight = Gear("right", 400, 300, 0, true);
        pRope = Rope({pLeft, pItem, pRight});
        CCalcForces& c = Solver();
        c.m_pDebugFile = std::make_unique<CCalcDebugFile>();
        c.m_bDebugText = true;
        c.m_iDebugStartIteration = 0;
        c.m_iDebugStopIteration = 1000000;
    }
    // Pulls the item left (negative) or right (positive) with this much.
    void Pull(double dNHF)
    {
        pRope->m_aRopeConnection[0].m_dTension = dNHF < 0 ? -dNHF : 0;
        pRope->m_aRopeConnection[1].m_dTension = dNHF > 0 ? dNHF : 0;
    }
    bool Step(int iIteration, double dNHF)
    {
        Pull(dNHF);
        calc->m_iIteration = iIteration;
        return calc->MoveGear(pItem);
    }
    wxString Debug() const { return calc->m_pDebugFile->GetText(); }
    CTool* pLeft;
    CTool* pItem;
    CTool* pRight;
    CRope* pRope;
};

TEST(GearMovementSteps, StepGrowsTurnsAndHoldsOnce)
{
    struct
    {
        const char* sName;
        std::vector<double> forces;
        std::vector<double> steps;
    } cases[] = {
        // From the starting step of 0.001 to the right, a force to the left turns it first.
        {"always left", {-10, -10, -10, -10}, {-0.0005, -0.0005, -0.00095, -0.001805}},
        {"always right", {10, 10, 10}, {0.0019, 0.00361, 0.006859}},
        {"alternating", {10, -10, 10, -10}, {0.0019, -0.00095, 0.000475, -0.0002375}},
        {"turn, hold, grow, turn", {-10, -10, -10, 10, 10}, {-0.0005, -0.0005, -0.00095, 0.000475, 0.000475}},
    };
    for (const auto& c : cases)
    {
        StepWorld w;
        double x = w.pItem->m_ptPosition.m_dX;
        for (std::size_t i = 0; i < c.forces.size(); ++i)
        {
            w.Step(static_cast<int>(i), c.forces[i]);
            EXPECT_NEAR(w.pItem->m_dMoveStep, c.steps[i], 1e-12) << c.sName << " step " << i;
            x += c.steps[i];
            EXPECT_NEAR(w.pItem->m_ptPosition.m_dX, x, 1e-9) << c.sName << " step " << i;
            EXPECT_EQ(w.pItem->m_dMoveMark, static_cast<double>(i)) << c.sName;
        }
        EXPECT_TRUE(w.calc->m_bPositionsChanged) << c.sName;
    }
}

TEST(GearMovementSteps, RedrawOnlyWhenTheWholeUnitChanges)
{
    StepWorld w;
    // Small early steps stay inside the whole unit: nothing to redraw, but positions changed.
    EXPECT_FALSE(w.Step(0, 10));
    EXPECT_TRUE(w.calc->m_bPositionsChanged);
    EXPECT_TRUE(w.Debug().Contains("    Screen will NOT be updated"));
    w.pItem->m_dMoveStep = 3;
    w.pItem->m_bMoveFlag = true;   // holds the step once
    EXPECT_TRUE(w.Step(1, 10));
    EXPECT_NEAR(w.pItem->m_ptPosition.m_dX, 290.0019 + 3, 1e-9);
    EXPECT_TRUE(w.Debug().Contains("    Screen WILL be updated"));
    EXPECT_TRUE(w.Debug().Contains("    Gear item was moved 3.0000000000 pixels"));
}

TEST(GearMovementSteps, NothingMovesWithoutAReasonOrLeave)
{
    // No net horizontal force: nothing changes, the closing line is written.
    {
        StepWorld w;
        const GPoint before = w.pItem->m_ptPosition;
        EXPECT_FALSE(w.Step(0, 0));
        EXPECT_EQ(w.pItem->m_ptPosition.m_dX, before.m_dX);
        EXPECT_EQ(w.pItem->m_dMoveStep, 0.001);
        EXPECT_EQ(w.pItem->m_dMoveMark, -1.0);
        EXPECT_FALSE(w.calc->m_bPositionsChanged);
        EXPECT_TRUE(w.Debug().EndsWith("  " + wxString('-', 47) + "\r\n")) << w.Debug();
    }
    // Any force moves, even one below the precision (1 N without weights): the ropes meet the
    // gear where it stands, so it closes in on its balance by fractions of a unit.
    for (double dNHF : {0.5, -0.5})
    {
        StepWorld w;
        const double x = w.pItem->m_ptPosition.m_dX;
        EXPECT_FALSE(w.Step(0, dNHF));
        const double dStep = dNHF > 0 ? 0.0019 : -0.0005;
        EXPECT_NEAR(w.pItem->m_dMoveStep, dStep, 1e-12);
        EXPECT_NEAR(w.pItem->m_ptPosition.m_dX, x + dStep, 1e-9);
    }
    // Horizontal forces off, or movement switched off: not even the group's force is looked at.
    for (int iCase = 0; iCase < 2; ++iCase)
    {
        StepWorld w;
        if (iCase == 0)
            w.frame.m_bCalcHorizontalForces = 0;
        else
            w.calc->m_bEnableGearMovement = false;
        EXPECT_FALSE(w.Step(0, -10));
        EXPECT_EQ(w.pItem->m_ptPosition.m_dX, 290);
        EXPECT_FALSE(w.Debug().Contains("H net force")) << iCase;
        EXPECT_TRUE(w.Debug().Contains(iCase == 0 ? "    Horizontal forces are disabled."
                                                  : "    Gear moving is disabled in Calc Options dialog."));
    }
    // An anchor in the group holds it, linked through another item.
    {
        StepWorld w;
        CTool* pHolder = w.Gear("holder", 300, 340, 0, true);
        CTool* pMiddle = w.Gear("middle", 300, 320);
        RealRopeWorld::Join(w.pItem, pMiddle);
        RealRopeWorld::Join(pMiddle, pHolder);
        w.calc->ClearAllForces(true);
        EXPECT_FALSE(w.Step(0, -10));
        EXPECT_EQ(w.pItem->m_ptPosition.m_dX, 290);
        EXPECT_TRUE(w.Debug().Contains("    Will not move anchored gear"));
    }
    // A null item is reported.
    {
        StepWorld w;
        EXPECT_FALSE(w.calc->MoveGear(nullptr));
        EXPECT_TRUE(w.Shown("pTool is null."));
    }
    // A starting step of 0 goes through the whole move and moves nothing.
    {
        StepWorld w;
        w.calc->m_dStartingPixelMovement = 0;
        w.calc->ClearAllForces(true);
        EXPECT_FALSE(w.Step(0, -10));
        EXPECT_FALSE(w.Step(1, 10));
        EXPECT_EQ(w.pItem->m_ptPosition.m_dX, 290);
        EXPECT_EQ(w.pItem->m_dMoveMark, 1.0);
        EXPECT_TRUE(w.calc->m_bPositionsChanged);
    }
}

TEST(GearMovementSteps, GroupMovesOncePerIterationAndTogether)
{
    StepWorld w;
    CTool* pLoad = w.Gear("load", 300, 330, 100);
    RealRopeWorld::Join(w.pItem, pLoad);
    CTool* pBelow = w.Gear("below", 300, 380);
    w.Rope({pLoad, pBelow});
    w.calc->ClearAllForces(true);

    EXPECT_FALSE(w.Step(0, -10));
    EXPECT_NEAR(w.pItem->m_ptPosition.m_dX, 290 - 0.0005, 1e-12);
    EXPECT_NEAR(pLoad->m_ptPosition.m_dX, 290 - 0.0005, 1e-12);
    EXPECT_EQ(pLoad->m_dMoveMark, 0.0);
    EXPECT_EQ(pLoad->m_dMoveStep, -0.0005);
    // Only the item the step was worked out for remembers the turn.
    EXPECT_TRUE(w.pItem->m_bMoveFlag);
    EXPECT_FALSE(pLoad->m_bMoveFlag);
    // The other member, reached on the same iteration, is skipped.
    EXPECT_FALSE(w.calc->MoveGear(pLoad));
    EXPECT_NEAR(pLoad->m_ptPosition.m_dX, 290 - 0.0005, 1e-12);
    EXPECT_TRUE(w.Debug().Contains("    load has already moved on iteration 0. Skipping."));
    // An ordinary item on a rope of a member stays; only rope tails follow.
    EXPECT_EQ(pBelow->m_ptPosition.m_dX, 290);
}

TEST(GearMovementSteps, RopeTailsBesideAMemberFollowIt)
{
    StepWorld w;
    struct Tail : CTool
    {
        bool IsRopeDot() const override { return true; }
    };
    Tail* pDot = w.Add<Tail>();
    pDot->m_iRopesTo = ROPESTYLE_ROUND;
    pDot->m_iMaxRopesAllowed = 1;
    pDot->m_uiRopeAttribs = RCA_CENTERED;
    pDot->m_ptPosition.Set(350, 350);
    CRope* pTailRope = w.Add<CRope>();
    ASSERT_TRUE(pTailRope->AddToolToRope(w.pItem, -1, false, true));
    ASSERT_TRUE(pTailRope->AddToolToRope(pDot, -1, false, true));
    w.calc->ClearAllForces(true);
    w.Step(0, 10);
    EXPECT_NEAR(pDot->m_ptPosition.m_dX, 350.0019, 1e-12);
}

TEST(GearMovementSteps, LockedGearMovesOnlyWithLeaveAndIsLeftUnlocked)
{
    for (bool bAllowed : {false, true})
    {
        StepWorld w;
        CTool* pLoad = w.Gear("load", 300, 330, 100);
        RealRopeWorld::Join(w.pItem, pLoad);
        pLoad->m_bLocked = true;
        w.pItem->m_bLocked = true;
        w.calc->ClearAllForces(true);
        w.calc->m_bUnlockAllowed = bAllowed;
        w.Step(0, 10);
        EXPECT_EQ(w.pItem->m_ptPosition.m_dX != 290, bAllowed);
        EXPECT_EQ(pLoad->m_ptPosition.m_dX != 290, bAllowed);
        EXPECT_EQ(w.pItem->m_bLocked, !bAllowed);
        EXPECT_EQ(pLoad->m_bLocked, !bAllowed);
        EXPECT_TRUE(w.Debug().Contains("    Gear is locked."));
        EXPECT_EQ(w.Debug().Contains("      This gear will be unlocked."), bAllowed);
        // Without leave the move stops before the group's force is even looked at.
        EXPECT_EQ(w.Debug().Contains("H net force"), bAllowed);
        // The heading's two rules, and the closing one only when the move went on.
        int iRules = 0;
        for (const wxString& sLine : wxSplit(w.Debug(), '\n'))
            iRules += sLine == "  " + wxString('-', 47) + "\r";
        EXPECT_EQ(iRules, bAllowed ? 3 : 2);
    }
}

TEST(GearMovementSteps, AMemberAtTheEdgeOfItsBoundsStaysWhileTheOthersMove)
{
    StepWorld w;
    CTool* pLoad = w.Gear("load", 300, 330, 100);
    RealRopeWorld::Join(w.pItem, pLoad);
    w.calc->ClearAllForces(true);
    w.pItem->m_dMoveStep = 5;
    w.pItem->m_bMoveFlag = true;
    pLoad->m_ptPosition.SetBounds(0, 0, 292, 1000);
    w.Step(0, 10);
    EXPECT_EQ(w.pItem->m_ptPosition.m_dX, 295);
    EXPECT_EQ(pLoad->m_ptPosition.m_dX, 292);
}

// Records which ropes are asked to take their contact points, and passes the work on.
struct RecordingOperations : CRopeOperations
{
    explicit RecordingOperations(CRopeOperations* pReal) : pNext(pReal) { SetRopeOperations(this); }
    ~RecordingOperations() override { SetRopeOperations(pNext); }
    int HitTestSegment(CRope* p, CPoint pt) override { return pNext->HitTestSegment(p, pt); }
    bool AddToolToRope(CRope* p, CTool* t, int i, bool a, bool b) override { return pNext->AddToolToRope(p, t, i, a, b); }
    bool IsRopeSegmentDeadTail(CRope* p, int i, bool b) override { return pNext->IsRopeSegmentDeadTail(p, i, b); }
    void StraightenSegment(CRope* p, int i) override { pNext->StraightenSegment(p, i); }
    void CalculateConnectionPoints(CRope* p) override
    {
        ropes.push_back(p);
        pNext->CalculateConnectionPoints(p);
    }
    bool GetConnectionContacts(CRopeConnection* c, GSegment** a, GSegment** b, GPoint** m) override
    {
        return pNext->GetConnectionContacts(c, a, b, m);
    }
    void MatchBenderRotationToHoseEnd(CTool* p) override { pNext->MatchBenderRotationToHoseEnd(p); }
    CRopeOperations* pNext;
    std::vector<CRope*> ropes;
};

TEST(GearMovementSteps, RopesButNotHosesTakeTheirNewContactPoints)
{
    StepWorld w;
    w.Add<CHose>();
    CRope* pSecond = w.Rope({w.pItem, w.pRight});
    RecordingOperations ops(GetRopeOperations());
    w.frame.m_bCalcHorizontalForces = 0;
    w.calc->MoveRopes();
    EXPECT_TRUE(ops.ropes.empty());
    EXPECT_TRUE(w.Debug().IsEmpty());

    w.frame.m_bCalcHorizontalForces = 1;
    w.Step(0, 10);
    w.pItem->m_ptPosition.Offset(50, 0);
    w.calc->MoveRopes();
    EXPECT_EQ(ops.ropes, (std::vector<CRope*>{w.pRope, pSecond}));
    // The rope now leaves the moved item at its new centre.
    EXPECT_NEAR(w.pRope->m_aRopeConnection[1].m_gsIn.m_gStart.m_dX, 350, 0.5);
    EXPECT_TRUE(w.Debug().Contains("Moving rope #1 (tool #"));
}

}
