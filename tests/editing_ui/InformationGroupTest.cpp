// The Information group: forces and the safety verdict after a calculation, "N/A" before, the
// net force's direction folded to 0..90 degrees, what an item connects to, and a rope's items.
#include "editing_ui/PaneTestWorld.h"

#include <gtest/gtest.h>

using kvtest::PaneWorld;

namespace {

// A pulley on a rope whose calculated label force is dForce.
struct CalculatedWorld : PaneWorld
{
    // Fills in the results by hand instead of running a calculation, so a test chooses the exact
    // strength and force. The gear must exist before the rope that runs through it, and the
    // document's flag is needed as well as the gear's m_bValid.
    CalculatedWorld(double dStrength, double dForce)
    {
        pGear = Gear();
        pRope = RopeThrough({pGear});
        pGear->m_dStrength = dStrength;
        pGear->m_oDisplayForces.m_bValid = 1;
        pGear->m_oDisplayForces.m_dMidlineForce = dForce;
        doc.m_bForcesCalculated = true;
    }
    CTool* pGear;
    CRope* pRope;
};

TEST(InformationGroup, ForcesAreNotApplicableBeforeACalculation)
{
    CalculatedWorld w(10000, 1000);
    // Only the document's flag is cleared. The gear keeps its valid force of 1000, so the "N/A"
    // shows that old results are not displayed.
    w.doc.m_bForcesCalculated = false;
    const CPropertiesView& v = w.Show({w.pGear});
    EXPECT_TRUE(v[GROUP_INFORMATION].m_bShown);
    EXPECT_TRUE(v[GROUP_FORCE_INFO].m_bShown);
    for (PropId id : {PROP_FORCE_UP, PROP_FORCE_DOWN, PROP_FORCE_LEFT, PROP_FORCE_RIGHT, PROP_FORCE_NET,
                      PROP_SAFETY_FACTOR})
        EXPECT_EQ(v[id].m_sValue, "N/A") << GetPropertyDef(id).m_sLabel;
}

TEST(InformationGroup, SafetyVerdictFromTheStrengthOverTheForce)
{
    // The verdict follows strength divided by force: 4000 / 1000 = 4 is above 1 but below the
    // wanted 5 and gives a warning, while 5000 / 1000 = 5 is okay. The rows sit on both limits,
    // where changing a comparison between strict and non-strict would show.
    const struct
    {
        double dStrength;
        double dForce;
        const char* sVerdict;
    } rows[] = {
        {1000, 1000, " (gear failure)"},   // a ratio of exactly 1.0 fails
        {500, 1000, " (gear failure)"},
        {4000, 1000, " (safety warning)"},
        {5000, 1000, " (okay)"},   // exactly the wanted factor is enough
        {9000, 1000, " (okay)"},
    };
    for (const auto& r : rows)
    {
        CalculatedWorld w(r.dStrength, r.dForce);
        const wxString s = w.Show({w.pGear})[PROP_SAFETY_FACTOR].m_sValue;
        // Only the ending is compared, so the way the ratio itself is written may change without
        // breaking the test.
        EXPECT_TRUE(s.EndsWith(r.sVerdict)) << r.dStrength << ": " << s;
        EXPECT_FALSE(s.StartsWith("N/A"));
    }
}

TEST(InformationGroup, NetForceDirectionIsFoldedFromTheVertical)
{
    // The angle is measured from the vertical, whichever way the force points: 135 folds to 180 -
    // 135 = 45, and the opposite direction, 315, to 360 - 315 = 45. Straight up and straight down
    // both give 0.
    const struct
    {
        double dH;
        double dV;
        const char* sDirection;
    } rows[] = {
        {0, 1000, " @ 0\u00b0"},
        {0, -1000, " @ 0\u00b0"},
        {1000, 0, " @ 90\u00b0"},
        {-1000, 0, " @ 90\u00b0"},
        {100, -100, " @ 45\u00b0"},   // 135 degrees clockwise from up
        {-100, 100, " @ 45\u00b0"},
    };
    for (const auto& r : rows)
    {
        CalculatedWorld w(10000, 1000);
        // The rows need the horizontal forces switched on. The last check of this test leaves the
        // option alone and expects no direction at all.
        w.frame.m_bCalcHorizontalForces = 1;
        w.pGear->m_oDisplayForces.m_dRopeRightForce = r.dH;
        w.pGear->m_oDisplayForces.m_dRopeDownForce = r.dV;
        const wxString s = w.Show({w.pGear})[PROP_FORCE_NET].m_sValue;
        EXPECT_TRUE(s.EndsWith(wxString::FromUTF8(r.sDirection))) << r.dH << "," << r.dV << ": " << s;
    }
    CalculatedWorld w(10000, 1000);
    EXPECT_FALSE(w.Show({w.pGear})[PROP_FORCE_NET].m_sValue.Contains("@"));
}

TEST(InformationGroup, ConnectionsOfTheItem)
{
    PaneWorld w;
    CTool* pGear = w.Gear();
    // Replaces the kinds set by Gear(). The pane lists them in alphabetical order, not in the
    // order given here.
    pGear->m_iRopesTo = ROPESTYLE_ROUND | ROPESTYLE_WEBBING | ROPESTYLE_CHAIN;
    w.RopeThrough({pGear});
    const CPropertiesView& v = w.Show({pGear});
    EXPECT_TRUE(v[GROUP_CONNECTION_INFO].m_bShown);
    EXPECT_EQ(v[PROP_ROPE_CONNECTIONS].m_sValue, "Chain, Rope, Webbing");
    // The 2 is the m_iMaxRopesAllowed that Gear() sets, and the 1 is the rope just put through.
    EXPECT_EQ(v[PROP_ROPE_COUNT].m_sValue, "1 of 2 max");
    EXPECT_EQ(v[PROP_GEAR_CONNECTIONS].m_sValue, "Anything");
    EXPECT_EQ(v[PROP_GEAR_COUNT].m_sValue, "0");

    // A bare item has no linkspot and no rope limit from Gear(), so both counts read "N/A"
    // although it accepts a kind of rope.
    CTool* pPlain = w.Add();
    pPlain->m_iRopesTo = ROPESTYLE_ROUND;
    // Show returns a reference to the model's view and not a copy, so the checks on v have to be
    // finished before this call.
    const CPropertiesView& plain = w.Show({pPlain});
    EXPECT_EQ(plain[PROP_GEAR_CONNECTIONS].m_sValue, "Not Supported");
    EXPECT_EQ(plain[PROP_GEAR_COUNT].m_sValue, "N/A");
    EXPECT_EQ(plain[PROP_ROPE_COUNT].m_sValue, "N/A");

    // Nothing to connect: no Connection Info.
    EXPECT_FALSE(w.Show({w.Add<CShapeRectangle>()})[GROUP_CONNECTION_INFO].m_bShown);
}

TEST(InformationGroup, RopeInfoCountsTheItemsBetweenItsTails)
{
    PaneWorld w;
    CRope* pRope = w.RopeThrough({w.Gear(), w.Gear(), w.Gear()});
    // Makes sure the rope starts with no segment chosen; without that, the checks below on "N/A"
    // and on the first segment would prove nothing.
    ASSERT_EQ(pRope->m_iSelectedSegment, -1);
    const CPropertiesView& v = w.Show({pRope});
    EXPECT_TRUE(v[GROUP_ROPE_INFO].m_bShown);
    // The rope tails at both ends are not counted, so the three pieces of gear give 3.
    EXPECT_EQ(v[PROP_ROPE_ITEMS].m_sValue, "3 items on " + pRope->GetShortName(false));
    // A rope with no segment chosen shows no forces and gets its first segment.
    EXPECT_EQ(v[PROP_FORCE_NET].m_sValue, "N/A");
    // Showing a rope is not read-only: it changes the rope's own selected segment from -1 to 0.
    EXPECT_EQ(pRope->m_iSelectedSegment, 0);

    CRope* pShort = w.RopeThrough({w.Gear()});
    EXPECT_EQ(w.Show({pShort})[PROP_ROPE_ITEMS].m_sValue, "1 item on " + pShort->GetShortName(false));
}

TEST(InformationGroup, HosesAndSeveralItemsShowLess)
{
    PaneWorld w;
    // Built through gear just like a rope, yet it gets neither the rope's item count nor the
    // forces.
    CHose* pHose = w.RopeThrough<CHose>({w.Gear()});
    const CPropertiesView& hose = w.Show({pHose});
    EXPECT_FALSE(hose[GROUP_ROPE_INFO].m_bShown);
    EXPECT_FALSE(hose[GROUP_FORCE_INFO].m_bShown);
    EXPECT_FALSE(w.Show({w.Gear(), w.Gear()})[GROUP_INFORMATION].m_bShown);
}

}
