/*
 * Checks what a newly built item holds and how the operations that reset, name or limit its values
 * behave. One table of named predicates describes the defaults and is applied both to an item
 * built in a complete context and to items whose frame, view or document is missing. The tests
 * build an ItemTestWorld first, because the constructor looks for its context there. The world
 * also collects message boxes and assertions, so a test drops the earlier ones right before the
 * call it measures.
 */
#include "items/ItemTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using kvtest::ItemTestWorld;

namespace {

// One expectation about a new item: the name is printed when the predicate fails, since a failing
// lambda alone would not tell which values were wrong.
struct MemberDefault
{
    const char* name;
    std::function<bool(const CTool&)> holds;
};

// Everything a new item is before its kind changes it, whether or not it found its context.
const MemberDefault kDefaults[] = {
    {"not selected, locked or flipped", [](const CTool& t) { return !t.m_bSelected && !t.m_bLocked && !t.m_bFlipped; }},
    {"rotation 0, default rotation 0", [](const CTool& t) { return t.m_iRotation == 0 && t.m_iDefaultRotation == 0; }},
    {"sizing 100 x 100", [](const CTool& t) { return t.m_iUserSizingPercentageWidth == 100 && t.m_iUserSizingPercentageHeight == 100; }},
    {"bitmap 100 %", [](const CTool& t) { return t.m_iBitmapReducedPercentage == 100; }},
    {"opacity 1, default 1, minimum 0.2, allowed",
     [](const CTool& t) { return t.m_dOpacity == 1.0 && t.m_dDefaultOpacity == 1.0 && t.m_dMinimumOpacity == 0.2 && t.m_bAllowOpacity && !t.m_bAlwaysDisplayOpacityProperty; }},
    {"industries General only, no gear-pane section", [](const CTool& t) { return t.m_uiIndustries == INDUSTRY_GENERAL && t.m_uiGearCategories == 0; }},
    {"takes no rope", [](const CTool& t) { return t.m_uiRopeAttribs == RCA_NO_ROPES_ALLOWED && t.m_iRopesTo == 0 && t.m_iMaxRopesAllowed == 0; }},
    {"rope slots free", [](const CTool& t) { for (int id : t.m_alRopedTo) if (id != 0) return false; return true; }},
    {"rope points unset",
     [](const CTool& t) { return t.m_ptSingleRopePoint == CPoint(0x7FFF, 0x7FFF) && t.m_ptVerticalRopePoint2 == CPoint(0x7FFF, 0x7FFF) && t.m_ptHorizontalRopePoint1 == CPoint(0x7FFF, 0x7FFF); }},
    {"strength 100000 N, no friction, no weight",
     [](const CTool& t) { return t.m_dStrength == 100000.0 && t.m_dFriction == -1 && t.m_dMinimumFriction == -1 && t.m_dMaximumFriction == -1 && t.m_dWeight == 0; }},
    {"pulls at most 2000 lbf, automatic", [](const CTool& t) { return t.m_dPullersMaxForce == 8896.443230521 && t.m_iPullerMovement == PULLER_AUTOMATIC && !t.m_bIsPuller; }},
    {"solver values as after a reset",
     [](const CTool& t) { return t.m_iMoveDirection == 0 && t.m_dMoveStep == 1.0 && t.m_dMoveMark == -1.0 && t.m_iPullerLoadedSegmentNumber == -1 && t.m_dPullerSegmentAngle == -1.0 && t.m_ptPullerContact == CPoint(-1, -1); }},
    {"no image, ids -1", [](const CTool& t) { return !t.m_pD2dMainImage && t.m_iImageWidth == -1 && t.m_iImageHeight == -1 && t.m_iBuiltInMainImageResourceID == -1 && t.m_iBuiltInIconImageResourceID == -1 && t.m_iInsertIDCmd == -1; }},
    {"box at the origin, position (0, 0)", [](const CTool& t) { return t.m_box == CBox() && t.m_ptPosition.m_dX == 0 && t.m_ptPosition.m_dY == 0; }},
    {"permissions", [](const CTool& t) { return t.m_bAllowSizing && t.m_bKeepAspectRatio && t.m_bAllowRotation && t.m_bAllowFlipping && t.m_bAllowStickRotator; }},
    {"gear options", [](const CTool& t) { return t.m_bShowInterlocked && t.m_bDrawInFrontOfLinkedGear && t.m_bWebbingVertical && t.m_bListInGearReport && t.m_bMightUseByDefault && !t.m_bHidden && !t.m_bIsPicture; }},
    {"knot colours Green", [](const CTool& t) { return t.m_enumKnotColor == ROPECOLOR_GREEN && t.m_enumKnotImageColor == ROPECOLOR_GREEN && !t.m_bIsKnot; }},
    {"twelve undefined linkspots", [](const CTool& t) { return t.m_oLinkspots.GetUsedCount() == 0 && t.m_oLinkspots.m_aLinkspot[11].m_iAlignmentMax == 15 && t.m_oLinkspots.m_aLinkspot[11].m_ptLocation == CPoint(-1, -1); }},
    {"ten unused rope segments", [](const CTool& t) { return !t.m_aRopeSegs[9].m_bUsed && t.m_aRopeSegs[9].m_bInFront == 1 && t.m_aRopeSegs[0].m_ptEnd == CPoint(-1, -1); }},
    {"force label defaults",
     [](const CTool& t) { const CForceLabel& l = t.m_oForceLabelSettings; return l.m_bDefaultLabel && l.m_iTextSize == 10 && l.m_bShowUnits && l.m_crTextColor == 0 && l.m_enumDisplayForces == DISPLAY_FORCES_AUTOMATIC && l.GetTextAlignment() == 0; }},
    {"no display forces", [](const CTool& t) { return t.m_oDisplayForces.m_bValid == 0 && t.m_oDisplayForces.m_dMidlineForce == 0.0; }},
    {"sort class unset, name empty", [](const CTool& t) { return t.m_iSortClass == -1 && t.m_sName.empty() && t.m_sKeywords.empty() && !t.m_bSerializationError; }},
};

// Uses EXPECT so that one run names every group that fails, not only the first.
void ExpectDefaults(const CTool& tool)
{
    for (const MemberDefault& d : kDefaults)
        EXPECT_TRUE(d.holds(tool)) << d.name;
}

TEST(ToolConstruction, NewItemHasEveryDefault)
{
    ItemTestWorld world;
    CTool* pTool = world.Add();
    ExpectDefaults(*pTool);
    EXPECT_EQ(pTool->m_pDoc, &world.doc);
    EXPECT_EQ(pTool->m_pView, &world.view);
    EXPECT_EQ(pTool->m_pGraphics, &world.view.m_oGraphics);
    EXPECT_TRUE(world.messages.shown.empty());
}

// A constructor stopped early must still leave each default set, since members left unset would
// only show later, far from the cause.
TEST(ToolConstruction, ItemStoppedByAMissingContextIsStillWhole)
{
    struct Case
    {
        const char* missing;
        bool bFrame;
        bool bView;
        bool bDoc;
        const char* report;
    };
    const Case cases[] = {
        {"frame", false, true, true, "m_pView is null."},
        {"view", true, false, true, "m_pView is null."},
        {"document", true, true, false, "m_pDoc is null."},
    };
    // Without a frame the view cannot be reached either, so the first two cases give the same
    // report although the first has a view set.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.missing);
        ItemTestWorld world;
        world.frame.SetActiveView(c.bView ? &world.view : nullptr);
        world.frame.SetActiveDocument(c.bDoc ? &world.doc : nullptr);
        // Declared after the world so that it is destroyed first, while the world it overrides
        // still stands.
        std::unique_ptr<kvtest::CWorldFrameScope> noFrame;
        if (!c.bFrame)
            noFrame = std::make_unique<kvtest::CWorldFrameScope>(nullptr);
        std::unique_ptr<CTool> pTool(CTool::CreateObject());
        ASSERT_TRUE(pTool);
        EXPECT_TRUE(world.Shown(c.report));
        ExpectDefaults(*pTool);
        EXPECT_EQ(pTool->m_lID, 1001);
        // Document and graphics stay null in all three cases, even where only the frame or the
        // view is absent.
        EXPECT_EQ(pTool->m_pDoc, nullptr);
        EXPECT_EQ(pTool->m_pGraphics, nullptr);
    }
}

// The pointer passed to the constructor wins over the active view's graphics; without an argument
// the item falls back to the view's.
TEST(ToolConstruction, DrawingLayerIsTheArgumentElseTheViews)
{
    ItemTestWorld world;
    CGraphics other;
    std::unique_ptr<CTool> pOwn(new CTool(&other));
    std::unique_ptr<CTool> pViews(new CTool());
    EXPECT_EQ(pOwn->m_pGraphics, &other);
    EXPECT_EQ(pViews->m_pGraphics, &world.view.m_oGraphics);
}

TEST(ToolConstruction, IdIsOneAboveTheLargestAndAtLeast1001)
{
    struct Case
    {
        int iLargest;   // 0: empty document
        int iExpected;
    };
    for (const Case& c : {Case{0, 1001}, Case{999, 1001}, Case{1001, 1002}, Case{5000, 5001}})
    {
        ItemTestWorld world;
        if (c.iLargest)
        {
            // The larger number goes to the earlier item, so taking the last item's ID plus one
            // would fail: 5000 then 2500 must give 5001. With 999 the next would be 1000, which is
            // raised to the floor of 1001.
            world.Add()->m_lID = c.iLargest;
            world.Add()->m_lID = c.iLargest / 2;
        }
        EXPECT_EQ(world.Add()->m_lID, c.iExpected) << "largest " << c.iLargest;
    }
}

// A plain CTool is the base the kinds override, so one true here would make every item that does
// not override it pass for that kind.
TEST(ToolConstruction, PlainItemAnswersFalseToEveryKindTest)
{
    ItemTestWorld world;
    const CTool& t = *world.Add();
    using Test = bool (CTool::*)() const;
    for (Test test : {&CTool::IsChain, &CTool::IsHose, &CTool::IsHoseDot, &CTool::IsRope, &CTool::IsRoundRope,
                      &CTool::IsWebbing, &CTool::IsRopeDot, &CTool::IsShape, &CTool::IsBend, &CTool::IsRopeFamily,
                      &CTool::IsText, &CTool::IsAddin})
        EXPECT_FALSE((t.*test)());
}

struct TestRope : CTool
{
    bool IsRope() const override { return true; }
};
// Answers true to both tests, so the hose exemption has to win over the rope rule in
// ClearForceProperties.
struct TestHose : CTool
{
    bool IsRope() const override { return true; }
    bool IsHose() const override { return true; }
};

// Each item has its forces wiped; the assertion only records that the item was of a sort that can
// carry them. Locked gear, hoses and gear whose sole linkspot is for fire hose are cleared without
// one.
TEST(ToolConstruction, ClearingForcesOfAnItemThatCanHaveThemRecordsButClears)
{
    struct Case
    {
        const char* what;
        std::function<CTool*(ItemTestWorld&)> make;
        bool bAssertion;
    };
    const Case cases[] = {
        {"rope", [](ItemTestWorld& w) { return w.Add<TestRope>(); }, true},
        {"gear taking ropes", [](ItemTestWorld& w) { auto* p = w.Add(); p->m_iRopesTo = ROPESTYLE_ROUND; return p; }, true},
        {"gear with a linkspot", [](ItemTestWorld& w) { auto* p = w.Add(); p->m_oLinkspots.m_aLinkspot[0].m_bDefined = true; return p; }, true},
        {"fire-hose-only linkspot",
         [](ItemTestWorld& w) {
             auto* p = w.Add();
             p->m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
             p->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_FIRE_HOSE;
             return p;
         },
         false},
        {"hose", [](ItemTestWorld& w) { return w.Add<TestHose>(); }, false},
        {"locked gear taking ropes", [](ItemTestWorld& w) { auto* p = w.Add(); p->m_iRopesTo = 8; p->m_bLocked = true; return p; }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ItemTestWorld world;
        CTool* pTool = c.make(world);
        // Building the item may record assertions of its own; they are dropped so that the count
        // below belongs to ClearForceProperties alone.
        world.TakeAssertions();
        pTool->m_dStrength = 5000;
        pTool->m_dFriction = 0.5;
        pTool->m_bIsPuller = true;
        // The link force is set even in cases whose linkspot 0 is undefined, so the clearing must
        // reach undefined linkspots as well.
        pTool->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_dForceV = 12.0;
        pTool->m_oDisplayForces.m_bValid = 1;
        pTool->ClearForceProperties();
        EXPECT_EQ(world.TakeAssertions(), c.bAssertion ? 1 : 0);
        EXPECT_EQ(pTool->m_dStrength, 100000.0);
        EXPECT_EQ(pTool->m_dFriction, -1.0);
        EXPECT_FALSE(pTool->m_bIsPuller);
        EXPECT_EQ(pTool->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_dForceV, 0.0);
        EXPECT_EQ(pTool->m_oDisplayForces.m_bValid, 0);
    }
}

// With false the puller's segment number stays 3 while the move step returns to 1.0 and the
// midline force to 0; with true the segment number also goes back to its unset value, -1.
TEST(ToolConstruction, ResetForcesKeepsThePullersFindingsUnlessAll)
{
    ItemTestWorld world;
    CTool* pTool = world.Add();
    pTool->m_iPullerLoadedSegmentNumber = 3;
    pTool->m_dMoveStep = 0.25;
    pTool->m_oDisplayForces.m_dMidlineForce = 9.0;
    pTool->ResetForces(false);
    EXPECT_EQ(pTool->m_iPullerLoadedSegmentNumber, 3);
    EXPECT_EQ(pTool->m_dMoveStep, 1.0);
    EXPECT_EQ(pTool->m_oDisplayForces.m_dMidlineForce, 0.0);
    pTool->ResetForces(true);
    EXPECT_EQ(pTool->m_iPullerLoadedSegmentNumber, -1);
}

TEST(ToolConstruction, NameIsLowerCaseUnlessAllCapitals)
{
    ItemTestWorld world;
    CTool* pTool = world.Add();
    // Mixed case is lowered for false and kept for true, while a name wholly in capitals, such as
    // ATC, stays as written in both.
    for (auto [name, shown] : {std::pair{"Rescue Pulley (Double)", "rescue pulley (double)"}, std::pair{"ATC", "ATC"}})
    {
        pTool->m_sName = name;
        EXPECT_EQ(pTool->GetName(false), shown);
        EXPECT_EQ(pTool->GetName(true), name);
    }
}

TEST(ToolConstruction, BitmapPercentageIsLimitedWithAReport)
{
    ItemTestWorld world;
    CTool* pTool = world.Add();
    // 5 and 200 are the limits: 3 is raised and 250 lowered, each with a message, and 60 passes
    // silently.
    for (auto [asked, stored] : {std::pair{3, 5}, std::pair{250, 200}, std::pair{60, 60}})
    {
        // Messages pile up across the passes, so without this the silent 60 would inherit the
        // reports of the two before it.
        world.messages.shown.clear();
        pTool->SetBitmapReducedPercentage(asked);
        EXPECT_EQ(pTool->m_iBitmapReducedPercentage, stored);
        EXPECT_EQ(world.messages.shown.empty(), asked == stored) << asked;
    }
}

}
