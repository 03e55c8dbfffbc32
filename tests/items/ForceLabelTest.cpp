// Force labels and force texts: which items show a force and in which units, the safety factor,
// the properties pane's texts, and the look and place of a label.
#include "items/DrawingTestWorld.h"
#include "items/ReportLog.h"

#include <gtest/gtest.h>

using kvtest::CTestRope;
using kvtest::DrawingTestWorld;
using kvtest::TestRopes;

namespace {

// Two linked gear items; the first shows the force.
struct LabelWorld : DrawingTestWorld
{
    // Both items get linkspot 0 in the middle of the left edge, at picture point (0, 20), each
    // naming the other's ID. Link appends at m_iLinkCount, so calling it again for the same spot
    // adds a second link instead of replacing the first. The gear is therefore connected, which
    // the label and safety factor tests below depend on.
    LabelWorld()
    {
        pGear = AddGear(100, 100);
        pOther = AddGear(300, 100);
        Link(pGear, pOther);
    }
    CTool* pGear = nullptr;
    CTool* pOther = nullptr;
};

TEST(ForceTexts, InTheDisplayUnits)
{
    struct Case
    {
        int units;
        double newtons;
        bool showUnits;
        const char* text;
    };
    // The expected texts carry three significant digits at most, with trailing zeros dropped: 1000
    // N is 101.97 kg and reads 102, 50 N is 11.24 lb and reads 11.2. A force of zero is still a
    // text, while NO_FORCE_VALUE gives a bare question mark without a unit.
    const Case cases[] = {
        {UNITS_KG, 1000, true, "102 kg"},    {UNITS_KN, 1000, true, "1 kN"},    {UNITS_LB, 1000, true, "225 lb"},
        {UNITS_KG, 50, true, "5.1 kg"},      {UNITS_KN, 50, true, "0.05 kN"},   {UNITS_LB, 50, true, "11.2 lb"},
        {UNITS_LB, 1000, false, "225"},      {UNITS_KN, 0, true, "0 kN"},
        {UNITS_N, 1000, true, "225 lb"},     // newtons are never shown: the option's default instead
        {UNITS_LB, CTool::NO_FORCE_VALUE, true, "?"},
    };
    for (const Case& c : cases)
    {
        LabelWorld world;
        world.frame.m_iForceDisplayUnits = c.units;
        // Needed although the force is also passed as an argument: without a calculated document
        // the text would be empty, as the next test shows.
        world.SetLabelForce(world.pGear, c.newtons);
        EXPECT_EQ(world.pGear->FormatForceText(c.newtons, c.showUnits), c.text) << c.units << " " << c.newtons;
    }
}

// Each change takes away one condition for carrying a force, starting from a world where the text
// is known to appear.
TEST(ForceTexts, OnlyItemsThatCarryAForceAfterACalculation)
{
    struct Case
    {
        const char* what;
        void (*change)(LabelWorld&);
    };
    const Case cases[] = {
        {"forces not calculated", [](LabelWorld& w) { w.doc.m_bForcesCalculated = false; }},
        {"locked", [](LabelWorld& w) { w.pGear->m_bLocked = true; }},
        {"no linkspot", [](LabelWorld& w) { w.pGear->m_oLinkspots = CLinkspots(); }},
        {"fire hose only",
         [](LabelWorld& w) { w.pGear->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_FIRE_HOSE; }},
    };
    for (const Case& c : cases)
    {
        LabelWorld world;
        world.SetLabelForce(world.pGear, 1000);
        // Proves that the item showed its force before the change, so that the empty text
        // afterwards can be put down to that change alone. ASSERT leaves the test at once, since
        // the later checks would mean nothing without it.
        ASSERT_EQ(world.pGear->FormatForceText(1000, true), "225 lb");
        c.change(world);
        EXPECT_EQ(world.pGear->FormatForceText(1000, true), "") << c.what;
        wxString sSafety;
        // The safety factor follows the same conditions as the force text, but answers with 0 and
        // "NA" instead of an empty string.
        EXPECT_EQ(world.pGear->GetSafetyFactorString(&sSafety), 0) << c.what;
        EXPECT_EQ(sSafety, "NA") << c.what;
    }
    // Taking ropes is enough without linkspots.
    LabelWorld world;
    world.SetLabelForce(world.pGear, 1000);
    world.pGear->m_oLinkspots = CLinkspots();
    // The linkspots are gone, so the rope kind the item accepts is the one thing left that lets it
    // carry a force. No rope needs to be attached for this.
    world.pGear->m_iRopesTo = ROPESTYLE_ROUND;
    EXPECT_EQ(world.pGear->FormatForceText(1000, true), "225 lb");
}

TEST(ForceTexts, SafetyFactors)
{
    struct Case
    {
        double strength;
        double force;
        const char* text;
        double value;
    };
    // The factor is strength over force, with one decimal below 10 and none from 10 up: 1000/101
    // is 9.90 and gives 9.9, 1000/99 is 10.1 and gives 10. Above 100 the text stops at "100+"
    // while the returned value goes on, here to 101; exactly 100 is still written out. Zero force
    // would divide by zero and yields "NA" with 0, as does an item without a strength.
    const Case cases[] = {
        {1000, 101, "9.9", 9.9},    {1000, 99, "10", 10},       {1000, 9.9, "100+", 101}, {1000, 1000, "1.0", 1},
        {1000, 10, "100", 100},     {1000, 0, "NA", 0},          {NO_STRENGTH, 100, "NA", 0},
    };
    for (const Case& c : cases)
    {
        LabelWorld world;
        world.pGear->m_dStrength = c.strength;
        world.SetLabelForce(world.pGear, c.force);
        wxString sText;
        EXPECT_DOUBLE_EQ(world.pGear->GetSafetyFactorString(&sText), c.value) << c.strength << "/" << c.force;
        EXPECT_EQ(sText, c.text) << c.strength << "/" << c.force;
        // The text pointer is optional; the value must not depend on it.
        EXPECT_DOUBLE_EQ(world.pGear->GetSafetyFactorString(nullptr), c.value);
    }
    // An unconnected item has none, whatever its force.
    DrawingTestWorld world;
    CTool* pLone = world.AddGear(10, 10);
    // Accepting ropes makes the item able to carry a force, so the 0 below comes from its having
    // neither a link nor a rope.
    pLone->m_iRopesTo = ROPESTYLE_ROUND;
    world.SetLabelForce(pLone, 100);
    EXPECT_EQ(pLone->GetSafetyFactorString(nullptr), 0);
}

TEST(ForceTexts, LabelForceOnlyWhileCalculatedAndSet)
{
    LabelWorld world;
    // Set directly and not through SetLabelForce, which would raise both flags at once. Here the
    // document's flag and the item's own are raised one after the other, and the force must stay 0
    // until both are set.
    world.pGear->m_oDisplayForces.m_dMidlineForce = 500;
    EXPECT_EQ(world.pGear->GetLabelForce(), 0);
    world.doc.m_bForcesCalculated = true;
    EXPECT_EQ(world.pGear->GetLabelForce(), 0);
    world.pGear->m_oDisplayForces.m_bValid = 1;
    EXPECT_EQ(world.pGear->GetLabelForce(), 500);
    // A rope must answer with its own: asking the item's version is recorded.
    CTestRope* pRope = world.Add<CTestRope>();
    // Takes whatever was recorded so far, so that the count of 1 below belongs to the next call.
    world.TakeAssertions();
    // The qualified name bypasses the virtual call; a plain call would reach the override in
    // CTestRope and record nothing.
    pRope->CTool::GetLabelForce();
    EXPECT_EQ(world.TakeAssertions(), 1);
}

// Which items write a label text, by the option "Force Label What" and the label's own setting.
TEST(ForceLabels, WhoShowsALabel)
{
    // Apart from ROPE, every kind is the linked gear with one property changed, so a difference in
    // the outcome comes from that property.
    enum Kind
    {
        PLAIN,
        ANCHOR,
        HEAVY,   // 6 kg
        LIGHT,   // 5 kg: not above the line
        CUSTOM,
        ROPE
    };
    struct Case
    {
        int what;   // 0 all gear, 1 main gear, 2 none
        int display;
        Kind kind;
        bool shown;
    };
    // The label's own setting wins over the option in both directions: ALWAYS shows a plain item
    // even under "none", NEVER hides even an anchor. The option decides just for AUTOMATIC, where
    // main gear means an anchor, an item above 5 kg, a customised label or a rope.
    const Case cases[] = {
        // what display                   kind    shown
        {0, DISPLAY_FORCES_AUTOMATIC, PLAIN, true},   {0, DISPLAY_FORCES_ALWAYS, PLAIN, true},
        {0, DISPLAY_FORCES_NEVER, PLAIN, false},      {0, DISPLAY_FORCES_NEVER, ANCHOR, false},
        {1, DISPLAY_FORCES_AUTOMATIC, PLAIN, false},  {1, DISPLAY_FORCES_AUTOMATIC, ANCHOR, true},
        {1, DISPLAY_FORCES_AUTOMATIC, HEAVY, true},   {1, DISPLAY_FORCES_AUTOMATIC, LIGHT, false},
        {1, DISPLAY_FORCES_AUTOMATIC, CUSTOM, true},  {1, DISPLAY_FORCES_AUTOMATIC, ROPE, true},
        {1, DISPLAY_FORCES_ALWAYS, PLAIN, true},      {1, DISPLAY_FORCES_NEVER, ANCHOR, false},
        {2, DISPLAY_FORCES_AUTOMATIC, ANCHOR, false}, {2, DISPLAY_FORCES_ALWAYS, PLAIN, true},
        {2, DISPLAY_FORCES_NEVER, PLAIN, false},
    };
    for (const Case& c : cases)
    {
        LabelWorld world;
        // Declared after the world, so it is destroyed first and puts the previous rope tables
        // back while the world still exists.
        TestRopes ropes;
        world.frame.m_iForceLabelWhat = c.what;
        CTool* pTool = c.kind == ROPE ? world.Add<CTestRope>() : world.pGear;
        world.SetLabelForce(pTool, 1000);
        pTool->m_oForceLabelSettings.m_enumDisplayForces = c.display;
        pTool->m_bIsAnchor = c.kind == ANCHOR;
        if (c.kind == HEAVY)
            pTool->m_dWeight = 6 * CToskerMath::NEWTONS_PER_KG;
        if (c.kind == LIGHT)
            pTool->m_dWeight = 5 * CToskerMath::NEWTONS_PER_KG;
        pTool->m_oForceLabelSettings.m_bDefaultLabel = c.kind != CUSTOM;
        // The force is passed in, so the rope's own label force, which stays 0 here, plays no part
        // in the text. The angle and the length are 0, which leaves the force as the whole text.
        const wxString sText = pTool->GetForceLabelLook(1000, &pTool->m_oForceLabelSettings, 0, 0).m_sText;
        EXPECT_EQ(sText, c.shown ? "225 lb" : "") << c.what << " " << c.display << " " << c.kind;
    }
}

TEST(ForceLabels, NoTextWithoutSetForcesOrForAnUnconnectedItem)
{
    LabelWorld world;
    world.frame.m_iForceLabelWhat = 0;
    world.SetLabelForce(world.pGear, 1000);
    // Undoes one part of SetLabelForce: the document still counts as calculated, but this item has
    // no valid forces. Null settings are accepted and must not bring the text back.
    world.pGear->m_oDisplayForces.m_bValid = 0;
    EXPECT_EQ(world.pGear->GetForceLabelLook(1000, nullptr, 0, 0).m_sText, "");
    CTool* pLone = world.AddGear(10, 400);
    // Able to carry a force, yet connected to nothing. The valid force set below is not enough for
    // a label.
    pLone->m_iRopesTo = ROPESTYLE_ROUND;
    world.SetLabelForce(pLone, 1000);
    EXPECT_EQ(pLone->GetForceLabelLook(1000, nullptr, 0, 0).m_sText, "");
}

TEST(ForceLabels, SizeColourAngleAndFlags)
{
    struct Case
    {
        bool custom;
        int textSize;
        bool resize;
        bool rotate;
        bool showUnits;
        int sizingW, sizingH;
        int rotation;
        double angleGiven;
        const char* text;
        double size;
        double angle;
        int flags;
    };
    const int kTiny = DTV_UPRIGHT | DTV_TINY | DTV_MIDDLE;
    const int kScaled = DTV_UPRIGHT | DTV_MIDDLE;
    // A resizing label grows by the mean of the two percentages: 150 and 250 average 200, so size
    // 10 becomes 20. Angles close to a right angle snap to it: 87 becomes 90, 357 becomes 360 and
    // the given 184 becomes 180, while 84, six degrees off, stays. In the last row the label does
    // not turn with the gear, so the rotation of 40 is ignored and the given angle counts.
    const Case cases[] = {
        // custom size resize rotate units  w    h  turn given  text      size angle flags
        // The default look takes none of the custom settings, but the flags follow the item's
        // own resize setting all the same.
        {false, 16, true, true, false, 150, 250, 87, 0, "225 lb", 10, 0, kScaled},
        {false, 16, false, true, false, 150, 250, 87, 0, "225 lb", 10, 0, kTiny},
        {true, 10, true, false, true, 150, 250, 0, 0, "225 lb", 20, 0, kScaled},
        {true, 12, false, false, false, 150, 250, 0, 0, "225", 12, 0, kTiny},
        {true, 10, false, true, true, 100, 100, 87, 0, "225 lb", 10, 90, kTiny},
        {true, 10, false, true, true, 100, 100, 84, 0, "225 lb", 10, 84, kTiny},
        {true, 10, false, true, true, 100, 100, 357, 0, "225 lb", 10, 360, kTiny},
        {true, 10, false, false, true, 100, 100, 40, 184, "225 lb", 10, 180, kTiny},
    };
    for (const Case& c : cases)
    {
        LabelWorld world;
        world.frame.m_iForceLabelWhat = 0;
        CTool* p = world.pGear;
        world.SetLabelForce(p, 1000);
        CForceLabel& s = p->m_oForceLabelSettings;
        s.m_bDefaultLabel = !c.custom;
        s.m_iTextSize = c.textSize;
        s.m_bResizeWithGear = c.resize;
        s.m_bRotateWithGear = c.rotate;
        s.m_bShowUnits = c.showUnits;
        s.m_crTextColor = RGB(255, 255, 255);
        s.m_enumTextAlignment = ALIGNMENT_RIGHT;
        // Lets width and height take different percentages; with the ratio kept, the 150 and 250
        // could not stand side by side.
        p->m_bKeepAspectRatio = false;
        p->SetUserSizingPercentages(c.sizingW, c.sizingH);
        p->SetRotation(c.rotation);
        const CTool::CForceLabelLook look = p->GetForceLabelLook(1000, &s, c.angleGiven, 0);
        EXPECT_EQ(look.m_sText, c.text) << c.textSize;
        EXPECT_DOUBLE_EQ(look.m_dSize, c.size) << c.textSize;
        EXPECT_DOUBLE_EQ(look.m_dAngle, c.angle) << c.rotation;
        EXPECT_EQ(look.m_iFlags, c.flags) << c.textSize;
        // The white text colour belongs to the custom settings, so a default label stays black.
        // The alignment below is different: it is taken from the settings for both.
        EXPECT_EQ(look.m_crColor, c.custom ? RGB(255, 255, 255) : RGB(0, 0, 0));
        EXPECT_EQ(look.m_iAlignment, ALIGNMENT_RIGHT);
    }
}

TEST(ForceLabels, RopesTurnTheirLabelAndAddTheirLength)
{
    DrawingTestWorld world;
    world.frame.m_iForceLabelWhat = 1;
    CTestRope* pRope = world.Add<CTestRope>();
    world.SetLabelForce(pRope, 1000);
    // A rope label is turned by a quarter from the angle given: 30 - 90 = -60. It is not brought
    // into the range 0 to 360.
    EXPECT_DOUBLE_EQ(pRope->GetForceLabelLook(1000, nullptr, 30, 312).m_dAngle, -60);
    EXPECT_EQ(pRope->GetForceLabelLook(1000, nullptr, 30, 312).m_sText, "225 lb");
    world.frame.m_bShowRopeLengths = 1;
    // The length is added in brackets after the force once the option is on. A length of 0 adds
    // nothing, not even empty brackets.
    EXPECT_EQ(pRope->GetForceLabelLook(1000, nullptr, 30, 312).m_sText, "225 lb (2' 1\")");
    EXPECT_EQ(pRope->GetForceLabelLook(1000, nullptr, 30, 0).m_sText, "225 lb");
    pRope->m_oForceLabelSettings.m_enumDisplayForces = DISPLAY_FORCES_NEVER;
    // NEVER removes the force but not the length, which then stands without a leading space.
    EXPECT_EQ(pRope->GetForceLabelLook(1000, nullptr, 30, 312).m_sText, "(2' 1\")");
}

TEST(ForceLabels, AnchorFollowsRotationAndSizing)
{
    struct Case
    {
        bool custom;
        int rotation;
        int sizing;
        bool flipped;
        CPoint anchor;
    };
    // The 60 x 40 picture at (100, 100); a custom label sits on the picture's point (60, 20),
    // the middle of its right edge.
    const Case cases[] = {
        {false, 0, 100, false, {160, 120}},  {false, 90, 100, false, {140, 130}},
        {false, 180, 100, false, {160, 120}}, {false, 0, 200, false, {220, 140}},
        {true, 0, 100, false, {160, 120}},   {true, 180, 100, false, {100, 120}},
        {true, 90, 100, false, {120, 160}},  {true, 0, 200, false, {220, 140}},
        {true, 0, 100, true, {100, 120}},
    };
    for (const Case& c : cases)
    {
        LabelWorld world;
        CTool* p = world.pGear;
        p->m_oForceLabelSettings.m_bDefaultLabel = !c.custom;
        p->m_oForceLabelSettings.m_ptLabelPosition = CPoint(60, 20);
        p->SetUserSizingPercentages(c.sizing, c.sizing);
        p->SetRotation(c.rotation);
        p->m_bFlipped = c.flipped;
        // Set again after sizing and turning, so that the expected points can be counted from
        // (100, 100) whatever those calls did to the position.
        p->m_ptPosition.Set(100, 100);
        const CPoint a = p->GetForceLabelAnchor();
        EXPECT_EQ(a.x, c.anchor.x) << c.custom << " " << c.rotation << " " << c.sizing;
        EXPECT_EQ(a.y, c.anchor.y) << c.custom << " " << c.rotation << " " << c.sizing;
    }
}

TEST(ForceStrings, LinkAndRopeForcesOfGear)
{
    LabelWorld world;
    TestRopes ropes;
    world.frame.m_iForceDisplayUnits = UNITS_KN;
    world.SetLabelForce(world.pGear, 800);
    // The link from the gear to the other item, filled by Link. Vertical forces are negative
    // upwards, horizontal ones positive to the right.
    CLink& link = world.pGear->m_oLinkspots.m_aLinkspot[0].m_aLink[0];
    link.m_dForceV = -300;   // pulls up
    link.m_dForceH = 200;    // pulls right

    // A rope running straight up from the gear with 1 kN in it.
    CTestRope* pRope = world.Add<CTestRope>();
    CTool* pTop = world.AddGear(100, 10);
    // The gear is place 0, so it meets segment 0 at its start, where the angle is 0, straight up.
    // Two places make one segment, hence one angle and one tension.
    ropes.Data(pRope).places = {world.pGear, pTop};
    ropes.Data(pRope).angles = {0};
    ropes.Data(pRope).tensions = {1000};
    world.pGear->m_iMaxRopesAllowed = 1;
    world.pGear->m_iRopesTo = ROPESTYLE_ROUND;
    world.pGear->m_alRopedTo[0] = pRope->m_lID;

    wxString up, down, left, right, net;
    world.pGear->GetForceStrings(&up, &down, &left, &right, &net);
    // The link's 300 N and the rope's 1000 N add up to 1.3 kN. The net force is not the sum of
    // these pulls but the label force of 800 N set above.
    EXPECT_EQ(up, "1.3 kN");
    EXPECT_EQ(down, "0 kN");
    EXPECT_EQ(left, "N/A");
    EXPECT_EQ(right, "N/A");
    EXPECT_EQ(net, "0.8 kN");

    // Until this option is on, the sideways texts are "N/A" and not zero. The 0.2 kN to the right
    // comes from the link, as the rope runs straight up.
    world.frame.m_bCalcHorizontalForces = 1;
    world.pGear->GetForceStrings(&up, &down, &left, &right, &net);
    EXPECT_EQ(left, "0 kN");
    EXPECT_EQ(right, "0.2 kN");

    world.pGear->m_bLocked = true;
    world.pGear->GetForceStrings(&up, &down, &left, &right, &net);
    for (const wxString& s : {up, down, left, right, net})
        EXPECT_EQ(s, "N/A");
}

TEST(ForceStrings, TheSelectedSegmentOfARope)
{
    struct Case
    {
        bool horizontal;
        int segment;
        double angle;
        double tension;
        const char* vertical;
        const char* sideways;
        const char* net;
    };
    // With horizontal forces off the whole tension counts as vertical, whatever the angle. With
    // them on it is split: 1000 N at 30 degrees gives cos 30 = 0.866 kN upright and sin 30 = 0.5
    // kN sideways. The net text keeps the tension itself, even when negative.
    const Case cases[] = {
        {false, 0, 30, 1000, "1 kN", "N/A", "1 kN"},
        {true, 0, 30, 1000, "0.866 kN", "0.5 kN", "1 kN"},
        {false, 0, 150, 1000, "1 kN", "N/A", "1 kN"},
        {false, 0, 30, -5, "0 kN", "N/A", "-0.005 kN"},   // a slack segment pulls nowhere
        {false, -1, 30, 1000, "N/A", "N/A", "N/A"},       // no segment chosen
        {false, 3, 30, 1000, "N/A", "N/A", "N/A"},        // a segment the rope does not have
    };
    for (const Case& c : cases)
    {
        DrawingTestWorld world;
        TestRopes ropes;
        world.frame.m_iForceDisplayUnits = UNITS_KN;
        world.frame.m_bCalcHorizontalForces = c.horizontal;
        CTestRope* pRope = world.Add<CTestRope>();
        world.SetLabelForce(pRope, 1000);
        ropes.Data(pRope).places = {world.AddGear(0, 0), world.AddGear(0, 200)};
        ropes.Data(pRope).angles = {c.angle};
        ropes.Data(pRope).tensions = {c.tension};
        // The rope has just segment 0. The double reads angles and tensions with at(), which
        // throws for -1 or 3, so the index has to be checked before the rope is asked for either.
        ropes.Data(pRope).iSelectedSegment = c.segment;
        wxString up, down, left, right, net;
        pRope->GetForceStrings(&up, &down, &left, &right, &net);
        EXPECT_EQ(up, c.vertical) << c.angle;
        EXPECT_EQ(down, c.vertical) << c.angle;
        EXPECT_EQ(left, c.sideways) << c.angle;
        EXPECT_EQ(right, c.sideways) << c.angle;
        EXPECT_EQ(net, c.net) << c.angle;
    }
}

TEST(ForceStrings, NullTextsAreReportedAndNothingIsFilled)
{
    LabelWorld world;
    world.SetLabelForce(world.pGear, 800);
    // Filled beforehand so that any write shows. The one null pointer is the last argument, and
    // the four good strings must still be left alone.
    wxString up = "x", down = "x", left = "x", right = "x";
    world.pGear->GetForceStrings(&up, &down, &left, &right, nullptr);
    EXPECT_TRUE(world.Shown("psNetForce is null."));
    for (const wxString& s : {up, down, left, right})
        EXPECT_EQ(s, "x");
}

TEST(RopeForce, SegmentsMeetingTheItemByDirection)
{
    DrawingTestWorld world;
    TestRopes ropes;
    // The gear hangs in the middle of a rope: up to the left anchor, down to a load.
    CTool* pGear = world.AddGear(100, 100);
    CTool* pAnchor = world.AddGear(100, 0);
    CTool* pLoad = world.AddGear(100, 300);
    CTestRope* pRope = world.Add<CTestRope>();
    ropes.Data(pRope).places = {pAnchor, pGear, pLoad};
    // Angles are given at a segment's start and the double turns them round for the end. The gear
    // is the end of segment 0, which therefore pulls it up with 700, and the start of segment 1,
    // which pulls it down with 400.
    ropes.Data(pRope).angles = {180, 180};   // the rope runs down the screen
    ropes.Data(pRope).tensions = {700, 400};
    pGear->m_iMaxRopesAllowed = 2;
    pGear->m_iRopesTo = ROPESTYLE_ROUND;
    pGear->m_alRopedTo[0] = pRope->m_lID;
    pGear->m_agRopeEntryPoint[0] = GPoint(130, 100);   // above the midline
    pGear->m_agRopeExitPoint[0] = GPoint(130, 140);    // below it
    // Direction 0 collects the upward pulls as a negative number and direction 1 the downward ones
    // as a positive number.
    EXPECT_DOUBLE_EQ(pGear->GetRopeForce(0, nullptr, nullptr, nullptr), -700);
    EXPECT_DOUBLE_EQ(pGear->GetRopeForce(1, nullptr, nullptr, nullptr), 400);
    EXPECT_DOUBLE_EQ(pGear->GetRopeForce(2, nullptr, nullptr, nullptr), 0);
    // Start at 1 so that the 0 expected in h must have been written by the call.
    double v = 1;
    double h = 1;
    // Directions 4 and 5 return 0 and hand their result out through the pointers: 4 the pull at
    // the rope point below the gear's midline, which is at y = 120, and 5 the one above it.
    EXPECT_DOUBLE_EQ(pGear->GetRopeForce(4, nullptr, &v, &h), 0);
    EXPECT_DOUBLE_EQ(v, 400);
    EXPECT_DOUBLE_EQ(h, 0);
    EXPECT_DOUBLE_EQ(pGear->GetRopeForce(5, nullptr, &v, &h), 0);
    EXPECT_DOUBLE_EQ(v, -700);

    wxString sDump;
    pGear->GetRopeForce(0, &sDump, nullptr, nullptr);
    EXPECT_TRUE(sDump.StartsWith("Dumping rope forces for "));
    EXPECT_TRUE(sDump.Contains("  Rope 1 of 1\r\n"));
    EXPECT_TRUE(sDump.Contains(" rope force dump.\r\n"));

    // Created just before the unknown direction is asked for, to catch the report that comes with
    // the return value of -1.
    kvtest::ReportLog reports;
    EXPECT_DOUBLE_EQ(pGear->GetRopeForce(9, nullptr, nullptr, nullptr), -1.0);
    EXPECT_NE(reports.Text().find("Unhandled case (iDirection)"), std::string::npos);
}

TEST(LinkQueries, LinkspotPointsAndLinkedItems)
{
    LabelWorld world;
    EXPECT_EQ(world.pGear->GetLinkspotClientPoint(0), CPoint(100, 120));
    world.pGear->SetRotation(180);
    // Set again after the turn, so that the point can be counted from (100, 100): the spot (0, 20)
    // is now at (60, 20).
    world.pGear->m_ptPosition.Set(100, 100);
    EXPECT_EQ(world.pGear->GetLinkspotClientPoint(0), CPoint(160, 120));
    EXPECT_EQ(world.pGear->GetLinkedTool(0, 0), world.pOther);
    // Link made one link per spot, so index 1 holds none and gives null.
    EXPECT_EQ(world.pGear->GetLinkedTool(0, 1), nullptr);
    EXPECT_EQ(world.pGear->GetLinkspotClientPoint(12), CPoint(-1, -1));
    EXPECT_TRUE(world.Shown("iLinkspot is out of range (0-MAX_LINKSPOTS_PER_TOOL - 1)."));
}

}
