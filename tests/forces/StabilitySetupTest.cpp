// Whether a system gets the puller's stability stages: no puller, one on a rope, several, one
// that is not on a rope, and the friction figure the tweaks use.
#include "forces/GearMovementTestWorld.h"

#include "foundation/TextFile.h"
#include "support/SolverWindowsRecorder.h"

#include <gtest/gtest.h>

using kvtest::RealRopeWorld;

namespace {

// A 2:1 hauled by a puller at the rope's end; the rope is tied at the anchor.
struct HaulWorld : RealRopeWorld
{
    HaulWorld()
    {
        pA = Gear("anchor", 250, 100, 0, true);
        pA->m_dFriction = 1.0;
        pP = Gear("pulley", 300, 400, 1000);
        pH = Gear("haul", 350, 100, 0, true);
        pH->m_bIsPuller = true;
        pRope = Rope({pA, pP, pH});
    }
    // The solver with a debug text whose window of iterations is empty, as a calculation starts.
    CCalcForces& Init(bool bWarn)
    {
        CCalcForces& c = Solver();
        c.m_pDebugFile = std::make_unique<CCalcDebugFile>();
        c.m_bDebugText = true;
        c.InitStabilityTesting(bWarn);
        return c;
    }
    wxString Debug() const { return calc->m_pDebugFile->GetText(); }
    CTool* pA;
    CTool* pP;
    CTool* pH;
    CRope* pRope;
};

TEST(StabilitySetup, OnePullerOnOneRopeIsTested)
{
    HaulWorld w;
    CCalcForces& c = w.Init(true);
    EXPECT_TRUE(c.m_bStabilityTesting);
    EXPECT_EQ(c.m_pPullingTool, w.pH);
    EXPECT_TRUE(w.pH->m_bPullerSegmentFound);
    EXPECT_EQ(w.pH->m_iPullerLoadedSegmentNumber, 1);
    EXPECT_TRUE(w.pH->m_bPullerSegmentPulling) << "the haul pulls its segment";
    // No friction anywhere: the shift factor 1 / (1 - s) - 1 is then 1.
    EXPECT_EQ(c.m_dStabilityFriction, 0.5);
    // The set-up notes are written whatever the window of iterations.
    EXPECT_TRUE(w.Debug().Contains("Stability testing will be performed."));
    EXPECT_TRUE(w.messages.shown.empty());
}

TEST(StabilitySetup, FrictionOfTheTweaksIsTheLargestBelowOne)
{
    struct
    {
        bool bFriction;
        double dPulley;
        bool bPulleyDescends;
        double dExpected;
    } cases[] = {
        {true, 0.9, false, 0.9},    // with friction on, every item counts
        {false, 0.9, false, 0.5},   // with it off, only descending devices
        {false, 0.3, true, 0.3},
        {true, 1.0, false, 0.5},    // a full grip (the tied anchor too) is not friction
    };
    for (const auto& k : cases)
    {
        HaulWorld w;
        w.frame.m_bEnableFriction = k.bFriction;
        w.pP->m_dFriction = k.dPulley;
        w.pP->m_bIsDescendingDevice = k.bPulleyDescends;
        CCalcForces& c = w.Init(true);
        EXPECT_TRUE(c.m_bStabilityTesting);
        EXPECT_EQ(c.m_dStabilityFriction, k.dExpected) << k.dPulley;
    }
}

TEST(StabilitySetup, SystemsWithoutStagesSayWhy)
{
    struct
    {
        const char* sName;
        void (*change)(HaulWorld&);
        const char* sNote;
        bool bPullerTaken;
    } cases[] = {
        {"no puller", [](HaulWorld& w) { w.pH->m_bIsPuller = false; }, "No Pullers. No stability testing.", false},
        {"holding puller", [](HaulWorld& w) { w.pH->m_iPullerMovement = PULLER_HOLDING; },
         "No Pullers. No stability testing.", false},
        {"puller on two ropes",
         [](HaulWorld& w) {
             CTool* pOther = w.Gear("other anchor", 450, 100, 0, true);
             w.Rope({w.pH, pOther});
         },
         "Stability testing ignored (not roped)", true},
        {"puller on no rope, linked to gear",
         [](HaulWorld& w) {
             CTool* pOwn = w.Gear("own puller", 600, 100, 0, true);
             CTool* pBeside = w.Gear("beside", 600, 130);
             RealRopeWorld::Join(pOwn, pBeside);
             pOwn->m_bIsPuller = true;
             w.pH->m_bIsPuller = false;
         },
         "Stability testing ignored (not roped)", true},
        {"nothing holds the rope", [](HaulWorld& w) { w.pA->m_dFriction = NO_FRICTION; },
         "Stability: Unable to GetSegmentInfo()", true},
    };
    for (const auto& k : cases)
    {
        HaulWorld w;
        k.change(w);
        CCalcForces& c = w.Init(true);
        EXPECT_FALSE(c.m_bStabilityTesting) << k.sName;
        EXPECT_TRUE(w.Debug().Contains(k.sNote)) << k.sName << ": " << w.Debug();
        EXPECT_EQ(c.m_pPullingTool != nullptr, k.bPullerTaken) << k.sName;
        EXPECT_TRUE(w.messages.shown.empty()) << k.sName;
    }
}

TEST(StabilitySetup, SeveralPullersAreShownAndTreatedAsAnchors)
{
    for (bool bWarn : {true, false})
    {
        HaulWorld w;
        CTool* pSecond = w.Gear("second haul", 450, 100, 0, true);
        pSecond->m_bIsPuller = true;
        w.Rope({w.pP, pSecond});
        w.pA->SetSelected(true);
        // The warning shows over the pullers drawn selected.
        kvtest::SolverWindowsRecorder windows;
        std::vector<bool> drawnBeforeTheWarning;
        windows.fnRepaint = [&] { drawnBeforeTheWarning.push_back(w.messages.shown.empty() && pSecond->m_bSelected); };
        CCalcForces& c = w.Init(bWarn);
        EXPECT_EQ(drawnBeforeTheWarning, bWarn ? std::vector<bool>{true} : std::vector<bool>{}) << bWarn;
        EXPECT_FALSE(c.m_bStabilityTesting);
        EXPECT_EQ(c.m_pPullingTool, nullptr);
        EXPECT_TRUE(w.Debug().Contains("Stability testing ignored (wrong Puller count)"));
        if (!bWarn)
        {
            EXPECT_TRUE(w.messages.shown.empty());
            EXPECT_TRUE(w.pA->m_bSelected);
            continue;
        }
        ASSERT_EQ(w.messages.shown.size(), 1u);
        EXPECT_EQ(w.messages.shown[0].caption, "Calculation Warning");
        EXPECT_EQ(w.messages.shown[0].text, "Only one item can pull or release rope (this system has 2). These items "
                                            "will be treated as anchors.\n\nClick the Help button for details.");
        EXPECT_TRUE(w.pH->m_bSelected);
        EXPECT_TRUE(pSecond->m_bSelected);
        EXPECT_FALSE(w.pA->m_bSelected);
        EXPECT_TRUE(w.doc.IsModified());
    }
}

TEST(StabilitySetup, SwitchedOffChangesNothing)
{
    HaulWorld w;
    w.settings.Store().SetInt("Settings", "Forces Debug Check Stability", 0);
    CCalcForces& c = w.Init(true);
    EXPECT_TRUE(c.m_bStabilityTesting) << "left as constructed; the stages skip themselves";
    EXPECT_EQ(c.m_pPullingTool, nullptr);
    // That note belongs to the window of iterations, which is empty.
    EXPECT_TRUE(w.Debug().IsEmpty());
    EXPECT_FALSE(c.CheckStabilityWithMinMax());
    EXPECT_TRUE(c.CheckStabilityWithTweaks());
    EXPECT_EQ(c.m_iTestCount, 0);
}

}
