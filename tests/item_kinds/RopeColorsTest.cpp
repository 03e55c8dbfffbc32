/*
 * Checks how a rope's colour and diameter are turned into text and back, applied and remembered.
 * Setting a colour passes it on to the knots on the rope, stores it in the settings and asks the
 * selection pane to update; a typed diameter sets both size percentages and the unit used for the
 * next text. Errors are read back from the world's message list, and refused diameters from a
 * recording sound player. Tests that look at what was remembered depend on a settings store that
 * starts empty.
 */
#include "document/DocTestWorld.h"

#include "item_kinds/Rope.h"
#include "items/ItemChanges.h"
#include "items/RecordingSoundPlayer.h"

#include <gtest/gtest.h>

using kvtest::DocTestWorld;
using kvtest::RecordingSoundPlayer;

namespace {

// A knot that notes the colours it is given.
struct NotingKnot : CTool
{
    NotingKnot() { m_bIsKnot = true; }
    // Notes the colour and then keeps it. Without keeping it, a knot that stands twice on a rope
    // would be given the same colour a second time.
    bool SetKnotColor(int eColor, bool bForce) override
    {
        m_aiGiven.push_back(eColor);
        // The rope asks the panes once for all its knots.
        EXPECT_TRUE(CQuietItemChanges::IsOpen());
        EXPECT_FALSE(bForce);
        m_enumKnotColor = eColor;
        return true;
    }
    // In the order of the calls, with repeats.
    std::vector<int> m_aiGiven;
};

TEST(RopeColors, EveryColourHasItsTextBothWays)
{
    // In the order of the enum, since the loop uses the colour's value as the index; there must be
    // ROPECOLOR_COUNT entries.
    const char* const texts[] = {"Black", "Dark Blue", "Light Blue", "Brown", "Cyan", "Dark Gray",
                                 "Light Gray", "Green", "Olive", "Dark Orange", "Orange", "Purple",
                                 "Red", "Salmon", "Tan", "White", "Yellow"};
    DocTestWorld w;
    for (int e = 0; e < ROPECOLOR_COUNT; ++e)
    {
        EXPECT_EQ(CRope::GetRopeColor(e), texts[e]);
        // The same function name converts both ways, and the wxString selects the direction from
        // text to colour.
        EXPECT_EQ(CRope::GetRopeColor(wxString(texts[e])), e);
    }
    EXPECT_TRUE(w.messages.shown.empty());
}

TEST(RopeColors, UnknownColoursAndTextsAreReported)
{
    struct Case
    {
        int eColor;
        const char* sText;
    };
    DocTestWorld w;
    // One below the first colour, the first value past the last one (Yellow is 16), and one far
    // outside.
    for (int e : {-1, 17, 1000})
    {
        EXPECT_EQ(CRope::GetRopeColor(e), "Unknown");
        EXPECT_TRUE(w.Shown("An \"invalid case\" error occurred."));
        // Cleared in each pass, so that every value has to raise its own message.
        w.messages.shown.clear();
    }
    // The text must match exactly: case, extra letters and a leading space each make it unknown,
    // and green is returned along with the message.
    for (const char* s : {"red", "RED", "Reddish", "", " Red"})
    {
        EXPECT_EQ(CRope::GetRopeColor(wxString(s)), ROPECOLOR_GREEN);
        EXPECT_TRUE(w.Shown("Invalid enumRopeColor")) << s;
        w.messages.shown.clear();
    }
}

TEST(RopeColors, SettingTheColourRecoloursKnotsAndIsRemembered)
{
    DocTestWorld w;
    auto* pKnot = w.Add<NotingKnot>();
    CTool* pGear = w.Add();
    CRope* pRope = w.Add<CRope>();
    // Puts the same knot in places 0 and 2 with plain gear between them, raising the count by
    // hand. The casts give the list one element type.
    for (CTool* p : {static_cast<CTool*>(pKnot), pGear, static_cast<CTool*>(pKnot)})
        pRope->m_aRopeConnection[pRope->m_iToolsOnRope++].AddTool(p);

    pRope->SetRopeColor(ROPECOLOR_GREEN);   // unchanged: nothing at all
    EXPECT_TRUE(pKnot->m_aiGiven.empty());
    EXPECT_FALSE(w.settings.Store().HasValue("Settings", "Last Rope Color Enum"));

    // Declared after the world and so destroyed before it, which is why the frame's pointer is
    // reset below.
    kvtest::CountingSelectionPane pane;
    w.frame.m_pSelectionPane = &pane;
    pRope->SetRopeColor(ROPECOLOR_RED);
    EXPECT_EQ(pRope->m_enumRopeColor, ROPECOLOR_RED);
    EXPECT_EQ(pKnot->m_aiGiven, std::vector<int>{ROPECOLOR_RED});   // its second place is already red
    EXPECT_EQ(w.settings.Store().GetInt("Settings", "Last Rope Color Enum", -1), ROPECOLOR_RED);
    EXPECT_EQ(pane.m_iUpdates, 1);
    // Changes in one batch ask the pane once, as the batch ends.
    {
        // Holds the pane's update back until the block closes: two colour changes raise the count
        // from 1 to 2, not to 3.
        CItemChangeBatch batch;
        pRope->SetRopeColor(ROPECOLOR_CYAN);
        pRope->SetRopeColor(ROPECOLOR_TAN);
        EXPECT_EQ(pane.m_iUpdates, 1);
    }
    EXPECT_EQ(pane.m_iUpdates, 2);
    w.frame.m_pSelectionPane = nullptr;

    // A value that is no colour is dropped and the last valid one stays.
    pRope->SetRopeColor(99);
    EXPECT_EQ(pRope->m_enumRopeColor, ROPECOLOR_TAN);

    // An empty place in the middle of the rope must be reported and not followed.
    pRope->m_aRopeConnection[1].m_pTool = nullptr;
    pRope->ChangeKnotColors();
    EXPECT_TRUE(w.Shown("pTool is null"));
}

// 100 % stands for 11 mm, and the text is rounded for its unit. 146 % is 16.06 mm, shown as 16 mm;
// 300 % is 33 mm, or 1.299 inches, shown as 1.3.
TEST(RopeColors, DiameterTextsInEachUnit)
{
    struct Case
    {
        int iPercent;
        int eUnits;
        const char* sText;
    };
    const Case cases[] = {
        {100, DIAMETER_UNITS_MM, "11 mm"},      {100, DIAMETER_UNITS_CM, "1.1 cm"},
        {100, DIAMETER_UNITS_INCH, "0.4\""},    {100, DIAMETER_UNITS_PERCENT, "100%"},
        {146, DIAMETER_UNITS_MM, "16 mm"},      {300, DIAMETER_UNITS_CM, "3.3 cm"},
        {300, DIAMETER_UNITS_INCH, "1.3\""},    {20, DIAMETER_UNITS_MM, "2 mm"},
    };
    DocTestWorld w;
    CRope* p = w.Add<CRope>();
    for (const Case& c : cases)
    {
        p->SetUserSizingPercentages(c.iPercent, c.iPercent);
        p->m_enumLastDiameterUnits = c.eUnits;
        EXPECT_EQ(p->GetDiameterStringFromSizePercent(), c.sText);
    }
    // An unknown unit gives an empty text and a message, and the rope is set back to inches.
    p->m_enumLastDiameterUnits = 9;
    EXPECT_EQ(p->GetDiameterStringFromSizePercent(), "");
    EXPECT_EQ(p->m_enumLastDiameterUnits, DIAMETER_UNITS_INCH);
    EXPECT_TRUE(w.Shown("An \"invalid case\" error occurred."));
}

TEST(RopeColors, TypedDiametersSizeTheRope)
{
    struct Case
    {
        const char* sText;
        // Decides the meaning of a number typed without a unit: 150 is read as percent, 5 as
        // millimetres.
        int eUnitsBefore;
        // Whether the size changed, which is not the same as whether the text was understood.
        bool bResult;
        int iPercent;   // afterwards
        int eUnits;     // afterwards
    };
    // Fractions of a percent round up: 16 / 11 is 145.45 %, giving 146, and 5 / 11 is 45.45 %,
    // giving 46. The result is kept between 20 and 300, so 1mm, about 9 %, ends at 20. Units are
    // case-sensitive, which is why 12MM is refused.
    const Case cases[] = {
        {"16mm", DIAMETER_UNITS_PERCENT, true, 146, DIAMETER_UNITS_MM},
        {" 16 mm ", DIAMETER_UNITS_PERCENT, true, 146, DIAMETER_UNITS_MM},
        {"2.2cm", DIAMETER_UNITS_MM, true, 201, DIAMETER_UNITS_CM},
        {"0.6\"", DIAMETER_UNITS_MM, true, 139, DIAMETER_UNITS_INCH},
        {"0.6 inches", DIAMETER_UNITS_MM, true, 139, DIAMETER_UNITS_INCH},
        {"0.6 thin", DIAMETER_UNITS_MM, true, 139, DIAMETER_UNITS_INCH},   // "in" anywhere
        {"150%", DIAMETER_UNITS_MM, true, 150, DIAMETER_UNITS_PERCENT},
        {"150 percent", DIAMETER_UNITS_MM, true, 150, DIAMETER_UNITS_PERCENT},
        {"150", DIAMETER_UNITS_PERCENT, true, 150, DIAMETER_UNITS_PERCENT},   // bare: current unit
        {"5", DIAMETER_UNITS_MM, true, 46, DIAMETER_UNITS_MM},
        {"1e1mm", DIAMETER_UNITS_PERCENT, true, 91, DIAMETER_UNITS_MM},
        {"1mm", DIAMETER_UNITS_PERCENT, true, 20, DIAMETER_UNITS_MM},        // limited
        {"1000mm", DIAMETER_UNITS_PERCENT, true, 300, DIAMETER_UNITS_MM},
        {"11mm", DIAMETER_UNITS_PERCENT, false, 100, DIAMETER_UNITS_MM},     // unchanged size
        {"12MM", DIAMETER_UNITS_PERCENT, false, 100, DIAMETER_UNITS_PERCENT},
        {"12 xyz", DIAMETER_UNITS_PERCENT, false, 100, DIAMETER_UNITS_PERCENT},
        {"0", DIAMETER_UNITS_PERCENT, false, 100, DIAMETER_UNITS_PERCENT},
        {"-5mm", DIAMETER_UNITS_PERCENT, false, 100, DIAMETER_UNITS_PERCENT},
        {"mm", DIAMETER_UNITS_PERCENT, false, 100, DIAMETER_UNITS_PERCENT},
        {"", DIAMETER_UNITS_PERCENT, false, 100, DIAMETER_UNITS_PERCENT},
        {"1e999mm", DIAMETER_UNITS_PERCENT, false, 100, DIAMETER_UNITS_PERCENT},
    };
    for (const Case& c : cases)
    {
        // A new world for each text, as the check on the settings asks whether a unit was stored
        // at all.
        DocTestWorld w;
        RecordingSoundPlayer player;
        CRope* p = w.Add<CRope>();
        p->m_enumLastDiameterUnits = c.eUnitsBefore;
        EXPECT_EQ(p->SetSizePercentFromDiameter(c.sText), c.bResult) << c.sText;
        EXPECT_EQ(p->m_iUserSizingPercentageWidth, c.iPercent) << c.sText;
        EXPECT_EQ(p->m_iUserSizingPercentageHeight, c.iPercent) << c.sText;
        EXPECT_EQ(p->m_enumLastDiameterUnits, c.eUnits) << c.sText;
        // A false result alone is not a refusal: 11mm leaves the size at 100 but switches the unit
        // from percent to millimetres, and that unit is remembered.
        const bool bRefused = !c.bResult && c.iPercent == 100 && c.eUnits == c.eUnitsBefore;
        // A refused text plays the error sound and remembers nothing.
        EXPECT_EQ(w.settings.Store().HasValue("Settings", "Rope Last Diameter Units"), !bRefused) << c.sText;
        // Exactly one error sound for a refused text and no sound at all for an accepted one.
        EXPECT_EQ(player.played, bRefused ? std::vector<int>{IDW_ERROR} : std::vector<int>{}) << c.sText;
        EXPECT_TRUE(w.messages.beeps.empty()) << c.sText;
    }
}

// Tries both kinds of refusal, a size of zero and an unknown unit. With sounds off the text is
// still refused, and no plain beep takes the place of the error sound.
TEST(RopeColors, ARefusedDiameterIsSilentWhileSoundsAreOff)
{
    DocTestWorld w;
    RecordingSoundPlayer player;
    w.frame.m_bEnableSounds = 0;
    CRope* p = w.Add<CRope>();
    EXPECT_FALSE(p->SetSizePercentFromDiameter("0"));
    EXPECT_FALSE(p->SetSizePercentFromDiameter("12 xyz"));
    EXPECT_TRUE(player.played.empty());
    EXPECT_TRUE(w.messages.beeps.empty());
}

}

namespace {

TEST(RopeColors, ShadesRunFromTheDarkToTheLightValue)
{
    struct Case
    {
        int eColor;
        // 0 gives the colour's darkest value and 1 its lightest.
        double dShade;
        int r, g, b;
    };
    const Case cases[] = {
        {ROPECOLOR_GREEN, 0.0, 10, 53, 10},   {ROPECOLOR_GREEN, 1.0, 100, 255, 100},
        {ROPECOLOR_RED, 0.5, 191, 20, 20},    {ROPECOLOR_DARK_BLUE, 0.7, 73, 73, 194},
        {ROPECOLOR_WHITE, 1.0, 255, 255, 255}, {ROPECOLOR_WHITE, 0.99, 255, 255, 255},
        {ROPECOLOR_BLACK, 0.33, 33, 33, 33},
    };
    DocTestWorld w;
    for (const Case& c : cases)
    {
        // Starts outside the range of a colour part, so an output that is not written shows up.
        int r = -1, g = -1, b = -1;
        EXPECT_EQ(CRope::ExtractRopeColors(c.eColor, c.dShade, &r, &g, &b), RGB(c.r, c.g, c.b)) << c.eColor;
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
    // The three outputs may be null. The count is the first value past the colours and gives black
    // along with a message.
    EXPECT_EQ(CRope::ExtractRopeColors(ROPECOLOR_COUNT, 1.0, nullptr, nullptr, nullptr), RGB(0, 0, 0));
    EXPECT_TRUE(w.Shown("An \"invalid case\" error occurred."));
}

}
