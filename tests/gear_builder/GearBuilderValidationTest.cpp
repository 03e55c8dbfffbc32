// The checks, hints and questions of a save, and what they store in the gear item.
#include "GearBuilderTestWorld.h"

#include <functional>

using namespace kvtest;

namespace {

// Drives a gear builder the way its dialog would and checks what a save says and stores. A test
// changes controls through Type(), Tick() or TypeForce(), or alters the item behind T() directly,
// then calls Save(), which runs MoveDataFromControls(true) and hands back the warning text.
// Messages pass through the shared answers object, where a test queues replies by a piece of the
// question's text and later counts what was shown. Changes made directly to the item reach the
// boxes through MoveDataToControls(), so a test that skips that call leaves the two differing on
// purpose. The builder stays open between saves, so a bad value left in a box affects the next
// save too.
struct GearBuilderValidationTest : ::testing::Test, GearBuilderWorld
{
    std::unique_ptr<CGearBuilder> b = Open(MakeGear());
    CGearBuilderForm& F() { return b->GetForm(); }
    CAddin& T() { return *b->GetTool(); }

    // What the user does: each change goes through the builder as the dialog hands it on.
    void Type(int iId, const wxString& s) { b->OnUserEditText(iId, s); }
    // Setting the box changes the form alone; OnControlChanged() then lets the builder react, for
    // instance by enabling or disabling other controls.
    void Tick(int iId, bool bTicked)
    {
        F().SetCheck(iId, bTicked);
        b->OnControlChanged();
    }
    // The unit is set before the text arrives, so the number is taken in that unit from the start.
    void TypeForce(int iId, int iUnits, const wxString& s)
    {
        F().Control(iId).m_iUnits = iUnits;
        Type(iId, s);
    }
    // Runs the checks; the error text shown, or empty when the save may go on.
    wxString Save()
    {
        // Texts from an earlier save would otherwise be taken for this one's.
        answers.shown.clear();
        const bool bError = b->MoveDataFromControls(true);
        wxString sError;
        // Hints and questions carry other icons and are passed over. If there were several
        // warnings, the last one would be returned.
        for (const auto& m : answers.shown)
            if ((m.style & MB_ICONMASK) == MB_ICONWARNING)
                sError = m.text;
        // Ties the two signs of failure together: a save that stops must show a warning, and a
        // save that goes on must not. Each test that calls Save() gets this check as well.
        EXPECT_EQ(bError, !sError.empty()) << sError;
        return sError;
    }
};

// The baseline for the other tests: an item from MakeGear() passes with no message at all, so
// whatever they see comes from their own change.
TEST_F(GearBuilderValidationTest, TheGearAsOpenedSavesWithoutAWord)
{
    EXPECT_EQ(Save(), "");
    EXPECT_TRUE(answers.UserTexts().empty());
}

TEST_F(GearBuilderValidationTest, TextLengths)
{
    // A long name is cut without a message: 60 characters go in and the first 50 are stored.
    // Search terms and notes are refused instead.
    Type(IDC_GB_NAME, wxString('n', 60));
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(T().GetName(true), wxString('n', 50));

    Type(IDC_GB_SEARCH_TERMS, wxString('s', 200));
    EXPECT_EQ(Save(), "");
    // 201 is one over the limit and 202 two over, which covers both the singular and the plural
    // wording.
    Type(IDC_GB_SEARCH_TERMS, wxString('s', 201));
    EXPECT_EQ(Save(), "The maximum length of the additional search terms is 200 characters. It is 1 character too long.");
    Type(IDC_GB_SEARCH_TERMS, wxString('s', 202));
    EXPECT_EQ(Save(), "The maximum length of the additional search terms is 200 characters. It is 2 characters too long.");
    EXPECT_EQ(F().m_iCurrentTab, GBTAB_GENERAL);
    EXPECT_EQ(F().m_iFocusControl, IDC_GB_SEARCH_TERMS);
    EXPECT_TRUE(F().m_bSelectAllOnFocus);
    // Emptied again, since the overlong terms would stop the saves that follow.
    Type(IDC_GB_SEARCH_TERMS, "");

    Type(IDC_GB_NOTES, wxString('d', 602));
    EXPECT_EQ(Save(), "The maximum length of the developer notes is 600 characters. They are 2 characters too long.");
    Type(IDC_GB_NOTES, "");

    // The name is stored before a later step fails.
    Type(IDC_GB_NAME, "Renamed");
    // 96 is one above the largest reduction, so the save fails on the Graphics page, after the
    // name has been stored. A failed save is therefore not undone as a whole.
    Type(IDC_GB_REDUCE, "96");
    EXPECT_NE(Save(), "");
    EXPECT_EQ(T().GetName(true), "Renamed");

    // The reduction still holds the bad 96, so this also shows that the name is checked before it.
    Type(IDC_GB_NAME, "");
    EXPECT_EQ(Save(), "You must specify the name of this piece of gear.");
    EXPECT_EQ(F().m_iFocusControl, IDC_GB_NAME);
}

TEST_F(GearBuilderValidationTest, ImageSizeReduction)
{
    const struct
    {
        const char* text;
        const char* error;
        // The percentage kept of the image, 100 minus the reduction: 95 gives 5 and -100 gives
        // 200. Text without a number counts as 0 and gives 100, while " 25 percent" is read as 25
        // and gives 75. A 0 here marks a refused text.
        int percent;
    } cases[] = {
        {"96", "The maximum image size reduction is 95%.", 0},
        {"-101", "The minimum image size reduction is -100%.", 0},
        {"95", "", 5},
        {"-100", "", 200},
        {"many", "", 100},
        {" 25 percent", "", 75},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        Type(IDC_GB_REDUCE, c.text);
        EXPECT_EQ(Save(), c.error);
        // For a refused text there is no stored value to compare, so the test looks at the page
        // the builder turned to.
        if (c.percent)
            EXPECT_EQ(T().m_iBitmapReducedPercentage, c.percent);
        else
            EXPECT_EQ(F().m_iCurrentTab, GBTAB_GRAPHICS);
    }
}

TEST_F(GearBuilderValidationTest, MaximumRopes)
{
    // Zero and an empty box are raised to one rope without a message, because gear that takes a
    // rope kind must allow at least one.
    for (const char* s : {"0", ""})
    {
        Type(IDC_GB_MAX_ROPES, s);
        EXPECT_EQ(Save(), "");
        EXPECT_EQ(T().m_iMaxRopesAllowed, 1);
    }
    // 6 is the largest number accepted and 7 the first one refused.
    Type(IDC_GB_MAX_ROPES, "6");
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(T().m_iMaxRopesAllowed, 6);
    Type(IDC_GB_MAX_ROPES, "7");
    EXPECT_EQ(Save(), "The maximum number of ropes allowed is 6.");
    EXPECT_EQ(F().m_iCurrentTab, GBTAB_ROPES);
    EXPECT_EQ(F().m_iFocusControl, IDC_GB_MAX_ROPES);
    // Without a rope kind the text is not read.
    Tick(IDC_GB_TO_ROPE, false);
    // The box still holds the 7 that was just refused, yet the save passes and stores 0 ropes.
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(T().m_iMaxRopesAllowed, 0);
    EXPECT_EQ(T().m_uiRopeAttribs, static_cast<unsigned>(RCA_NO_ROPES_ALLOWED));
}

TEST_F(GearBuilderValidationTest, ForcesJustOutsideTheirBoundsSnapOntoThem)
{
    const struct
    {
        int box;
        int units;
        const char* text;
        const char* error;
        // The force in newtons, whatever unit was typed. With 1 lb at about 4.448 N, -0.4 kg is
        // about -3.9 N, less than 1 lb under the bound, and becomes 0, while -0.5 kg is about -4.9
        // N and is refused. At the top the margin is 2 lb: 22482 lb is about 100004.9 N and
        // becomes 100000, while 22484 lb is about 100013.8 N and is refused.
        double stored;
    } cases[] = {
        {IDC_GB_WEIGHT, UNITS_KG, "-0.4", "", 0.0},
        {IDC_GB_WEIGHT, UNITS_KG, "-0.5", "The weight cannot be less than 0 kg.", 0},
        {IDC_GB_WEIGHT, UNITS_LB, "22482", "", 100000.0},
        {IDC_GB_WEIGHT, UNITS_LB, "22484", "The weight cannot be more than 22481 lb.", 0},
        {IDC_GB_WEIGHT, UNITS_KN, "101", "The weight cannot be more than 100 kN.", 0},
        {IDC_GB_STRENGTH, UNITS_LB, "9.5", "", 44.482216152605},
        {IDC_GB_STRENGTH, UNITS_LB, "8.5", "The gear's strength cannot be less than 10 lb.", 0},
        {IDC_GB_STRENGTH, UNITS_KG, "4", "The gear's strength cannot be less than 4.53 kg.", 0},
        {IDC_GB_PULLING, UNITS_LB, "10001", "", 44482.216152605},
        {IDC_GB_PULLING, UNITS_LB, "10003", "The default pulling force cannot be more than 10000 lb.", 0},
        {IDC_GB_PULLING, UNITS_LB, "99.5", "", 444.82216152604997},
        {IDC_GB_PULLING, UNITS_LB, "98", "The default pulling force cannot be less than 100 lb.", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A fresh item for each case, so that a force refused in one case cannot stop the save of
        // the next.
        b = Open(MakeGear());
        CGearBuilderForm& form = b->GetForm();
        form.Control(c.box).m_iUnits = c.units;
        b->OnUserEditText(c.box, c.text);
        answers.shown.clear();
        const bool bError = b->MoveDataFromControls(true);
        // An empty expected text means that the save has to pass.
        EXPECT_EQ(bError, c.error[0] != 0);
        if (bError)
        {
            EXPECT_EQ(answers.LastText(), c.error);
            EXPECT_EQ(form.m_iCurrentTab, GBTAB_FORCES);
            EXPECT_EQ(form.m_iFocusControl, c.box);
            // The stored value of a refused case is a filler and is not compared.
            continue;
        }
        const CAddin& tool = *b->GetTool();
        // Picks the field that belongs to the box under test. The boxes in the table are weight,
        // strength and pulling force, so the last branch stands for pulling.
        const double dStored = c.box == IDC_GB_WEIGHT     ? tool.m_dWeight
                               : c.box == IDC_GB_STRENGTH ? tool.m_dStrength
                                                          : tool.m_dPullersMaxForce;
        EXPECT_DOUBLE_EQ(dStored, c.stored);
    }
}

// The result is -1 below the range, 0 inside it or moved onto a bound, and 1 above it. The margins
// differ and are both exclusive: less than 1 lbf below or less than 2 lbf above is corrected. With
// a top of 100, 1.99 lbf over is about 108.85 and becomes 100, while exactly 2 lbf over, about
// 108.90, stays as it is and gives 1.
TEST(GearBuilderForceBounds, ConstrainForceIfClose)
{
    const double lbf = 4.4482216152605;
    const struct
    {
        double in;
        int result;
        double out;
    } cases[] = {
        {10.0, 0, 10.0},
        {-0.99 * lbf, 0, 0.0},
        {-lbf, -1, -lbf},   // exactly 1 lbf below stays below
        {100.0 + 1.99 * lbf, 0, 100.0},
        {100.0 + 2 * lbf, 1, 100.0 + 2 * lbf},
    };
    for (const auto& c : cases)
    {
        // A copy, because the function writes the corrected force back through the pointer.
        double d = c.in;
        EXPECT_EQ(CGearBuilder::ConstrainForceIfClose(&d, 0.0, 100.0), c.result) << c.in;
        EXPECT_DOUBLE_EQ(d, c.out) << c.in;
    }
    CScopedMessageRecorder quiet;
    // A null pointer gives the same -1 as a force that is too low, so the result alone does not
    // tell the two apart.
    EXPECT_EQ(CGearBuilder::ConstrainForceIfClose(nullptr, 0.0, 100.0), -1);
}

// Each bad field shows its message on its page, with the focus in its box; the first check that
// fails is the one shown.
TEST_F(GearBuilderValidationTest, EachBadFieldShowsItsMessageOnItsPage)
{
    const struct
    {
        const char* field;
        // Makes the one change that should fail on an item just opened. It receives the whole
        // fixture, so it can also replace the builder.
        std::function<void(GearBuilderValidationTest&)> spoil;
        const char* error;
        int tab;
        int focus;
    } cases[] = {
        {"notes", [](auto& w) { w.Type(IDC_GB_NOTES, wxString('d', 601)); },
         "The maximum length of the developer notes is 600 characters. They are 1 character too long.", GBTAB_GENERAL,
         IDC_GB_NOTES},
        {"main image", [](auto& w) { w.T().ReleaseMainImage(); },
         "You need to select an image of the gear on the Graphics page.", GBTAB_GRAPHICS, IDC_GB_LOAD_MAIN_IMAGE},
        {"reduction", [](auto& w) { w.Type(IDC_GB_REDUCE, "-101"); }, "The minimum image size reduction is -100%.",
         GBTAB_GRAPHICS, IDC_GB_REDUCE},
        {"name before notes",
         [](auto& w) {
             // Notes and name are both bad here, and the name must be the one reported. The next
             // case does the same with a missing icon and a strength of 1 lb.
             w.Type(IDC_GB_NOTES, wxString('d', 601));
             w.Type(IDC_GB_NAME, "");
         },
         "You must specify the name of this piece of gear.", GBTAB_GENERAL, IDC_GB_NAME},
        {"images before forces",
         [](auto& w) {
             w.TypeForce(IDC_GB_STRENGTH, UNITS_LB, "1");
             w.T().SetIconData({});
         },
         "You need to select an icon image on the Graphics page.", GBTAB_GRAPHICS, IDC_GB_LOAD_ICON},
        {"industry",
         [](auto& w) {
             // The option is read as the builder opens, so the builder has to be opened again
             // after it is set.
             w.frame.m_bEnableIndustryAdmin = 1;
             w.b = w.Open(w.MakeGear());
             w.T().m_uiIndustries = 0;
             w.b->MoveDataToControls();
         },
         "Administrator, you must choose an industry for this gear.", GBTAB_ADMIN, IDC_GB_IND_GENERAL},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        // Put back before the item is opened, since the industry case leaves the option on.
        frame.m_bEnableIndustryAdmin = 0;
        b = Open(MakeGear());
        c.spoil(*this);
        EXPECT_EQ(Save(), c.error);
        EXPECT_EQ(F().m_iCurrentTab, c.tab);
        EXPECT_EQ(F().m_iFocusControl, c.focus);
    }
}

// An item that comes to the checks sized is a fault of the builder: it is told, the checks end
// there, and the save stops, since the pages after the Graphics page were never read.
TEST_F(GearBuilderValidationTest, ASizedItemIsToldAsAFaultAndStopsTheSave)
{
    T().m_iUserSizingPercentageWidth = T().m_iUserSizingPercentageHeight = 150;
    Type(IDC_GB_DEFAULT_ROTATION, "90");
    answers.shown.clear();
    // Calls the checks directly, not through Save(), which accepts a stopped save only together
    // with a warning icon. The message is looked up by its text instead.
    EXPECT_TRUE(b->MoveDataFromControls(true));
    EXPECT_EQ(answers.Count("Unknown data validation error."), 1);
    // The rotation typed above is the witness: it was not stored, so the save ended before
    // reaching it.
    EXPECT_NE(T().m_iDefaultRotation, 90);
}

TEST_F(GearBuilderValidationTest, AnAnchorLosesItsWeightWithAWord)
{
    // The weight goes in before the anchor is ticked, because ticking it disables the weight box.
    TypeForce(IDC_GB_WEIGHT, UNITS_KG, "12");
    Tick(IDC_GB_ANCHOR, true);
    // With the category ticked as well, the save has no reason to ask about adding it.
    // QuestionsThatAddCategories covers the anchor without its category.
    Tick(IDC_GB_CAT_ANCHORS, true);
    ASSERT_TRUE(F().IsEnabled(IDC_GB_ANCHOR));
    // The correction is a notice and not an error: the save goes on, and both the box and the item
    // end at 0.
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(answers.Count("Anchored items cannot have a weight, so the weight was changed to 0."), 1);
    EXPECT_EQ(F().GetText(IDC_GB_WEIGHT), "0");
    EXPECT_EQ(T().m_dWeight, 0.0);
    EXPECT_TRUE(T().m_bIsAnchor);
}

TEST_F(GearBuilderValidationTest, KnotsAndTheirRopeKinds)
{
    Tick(IDC_GB_KNOT, true);
    Tick(IDC_GB_CAT_KNOTS, true);
    EXPECT_EQ(Save(), "");
    EXPECT_TRUE(T().m_bIsKnot);
    // The colour follows the rope kind: green for a knot in rope, dark blue below for one in
    // webbing.
    EXPECT_EQ(T().m_enumKnotColor, ROPECOLOR_GREEN);
    EXPECT_EQ(T().m_dFriction, 1.0);
    EXPECT_EQ(T().m_dMinimumFriction, 1.0);

    // Rope is still ticked, so the knot now has two kinds and the save has to stop.
    Tick(IDC_GB_TO_WEBBING, true);
    EXPECT_EQ(Save(), "Knots can connect to rope or webbing, but not both.\n\nPlease unselect \"Connects to rope\" or "
                      "\"Connects to webbing\" on the Ropes page, or unselect \"Is a knot\" on the Forces page.");
    EXPECT_EQ(F().m_iCurrentTab, GBTAB_ROPES);
    EXPECT_EQ(F().m_iFocusControl, IDC_GB_TO_ROPE);

    // Leaves webbing as the single kind, which settles the conflict.
    Tick(IDC_GB_TO_ROPE, false);
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(T().m_enumKnotColor, ROPECOLOR_DARK_BLUE);
    EXPECT_EQ(T().m_enumKnotImageColor, ROPECOLOR_DARK_BLUE);

    Tick(IDC_GB_TO_CHAIN, true);
    EXPECT_TRUE(Save().StartsWith("Chains cannot connect to knots."));
    EXPECT_EQ(F().m_iFocusControl, IDC_GB_TO_CHAIN);

    // With no rope kind at all a knot is no error: the box is cleared and the item is no knot.
    Tick(IDC_GB_TO_CHAIN, false);
    Tick(IDC_GB_TO_WEBBING, false);
    // Set on the form without Tick(), so OnControlChanged() does not run before the save. The
    // clearing checked below is then the save's own work.
    F().SetCheck(IDC_GB_KNOT, true);
    EXPECT_EQ(Save(), "");
    EXPECT_FALSE(F().IsChecked(IDC_GB_KNOT));
    EXPECT_FALSE(T().m_bIsKnot);
    EXPECT_EQ(T().m_dFriction, NO_FRICTION);
}

TEST_F(GearBuilderValidationTest, EndOnlyGearKeepsItsRatchetAndRouting)
{
    // Put into the item without MoveDataToControls(). The boxes are unticked below, so values read
    // from them would turn the ratchet and the routing off.
    T().m_iRatchetKind = RATCHET_REVERSED;
    T().m_bReverseRopeRouting = true;
    T().m_bFirstRopeInFront = false;
    Tick(IDC_GB_END_ONLY, true);
    Tick(IDC_GB_ROPES_RATCHET, false);
    Tick(IDC_GB_REVERSE_ROUTING, false);
    Type(IDC_GB_MAX_ROPES, "2");
    Type(IDC_GB_FRICTION, "30");
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(T().m_uiRopeAttribs, 0x8048u);
    EXPECT_EQ(T().m_iRatchetKind, RATCHET_REVERSED);
    EXPECT_TRUE(T().m_bReverseRopeRouting);
    // The 30 typed as friction is ignored: gear at the end of a rope holds it fully, so all three
    // friction values become 1.
    EXPECT_EQ(T().m_dFriction, 1.0);
    EXPECT_EQ(T().m_dMinimumFriction, 1.0);
    EXPECT_EQ(T().m_dMaximumFriction, 1.0);
    // The layering list chose for both ropes at once.
    EXPECT_EQ(T().m_bSecondRopeInFront, T().m_bFirstRopeInFront);
}

TEST_F(GearBuilderValidationTest, RopeAttributesOfGearRopesRunThrough)
{
    F().SetSelection(IDC_GB_SHIFT, 5);
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(T().m_uiRopeAttribs, static_cast<unsigned>(RCA_SHIFT_INWARD | RCA_FROM_REQUIRED | RCA_TO_REQUIRED |
                                                       RCA_POINTS_VERTICAL));
    // Moving the second rope point is enough to turn the vertical flag into the horizontal one.
    // The flag is worked out from the points at each save, not kept from the last one.
    T().m_ptRopePoint2 = CPoint(55, 8);
    F().SetSelection(IDC_GB_SHIFT, 0);
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(T().m_uiRopeAttribs, static_cast<unsigned>(RCA_FROM_REQUIRED | RCA_TO_REQUIRED | RCA_POINTS_HORIZONTAL));
    Tick(IDC_GB_AUTO_SWITCH, true);
    Tick(IDC_GB_REVERSE_ROUTING, true);
    EXPECT_EQ(Save(), "");
    // Auto-switching takes the place of the horizontal or vertical flag, so neither is set.
    EXPECT_EQ(T().m_uiRopeAttribs, static_cast<unsigned>(RCA_FROM_REQUIRED | RCA_TO_REQUIRED | RCA_AUTO_SWITCH_POINTS));
    EXPECT_TRUE(T().m_bReverseRopeRouting);
}

TEST_F(GearBuilderValidationTest, FrictionTexts)
{
    const struct
    {
        const char* text;
        bool descending;
        double friction;
        double minimum;
    } cases[] = {
        {"0.35", false, 0.35, 0.0}, {"35", false, 0.35, 0.0},   {"N/A", false, 0.0, 0.0},
        {"150", false, 1.0, 0.0},   {"0", true, 0.05, 0.05},    {"0.005", false, 0.01, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Set in both directions on each pass, since the builder is shared and the "0" case would
        // leave the device descending for the one after it.
        Tick(IDC_GB_DESCENDING, c.descending);
        Tick(IDC_GB_CAT_DESCENDING, c.descending);
        F().SetText(IDC_GB_FRICTION, c.text);
        EXPECT_EQ(Save(), "");
        EXPECT_DOUBLE_EQ(T().m_dFriction, c.friction);
        EXPECT_DOUBLE_EQ(T().m_dMinimumFriction, c.minimum);
        EXPECT_EQ(T().m_dMaximumFriction, 1.0);
    }
    // Pullers hold the rope fully.
    Tick(IDC_GB_DESCENDING, false);
    Tick(IDC_GB_PULLER, true);
    Tick(IDC_GB_ANCHOR, true);
    Tick(IDC_GB_CAT_ANCHORS, true);
    F().SetText(IDC_GB_FRICTION, "20");
    EXPECT_EQ(Save(), "");
    // The 20 in the box does not count for a puller.
    EXPECT_EQ(T().m_dFriction, 1.0);
    EXPECT_TRUE(T().m_bIsPuller);
}

TEST_F(GearBuilderValidationTest, IndustriesOnlyForAdministrators)
{
    T().m_uiIndustries = INDUSTRY_THEATRICAL;
    b->MoveDataToControls();
    // Without the administrator option this tick is ignored, and the item keeps the industry it
    // had.
    Tick(IDC_GB_IND_GENERAL, true);
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(T().m_uiIndustries, static_cast<unsigned>(INDUSTRY_THEATRICAL));

    // The Admin tab is there when the option is on as the builder opens.
    frame.m_bEnableIndustryAdmin = 1;
    auto pTool = MakeGear();
    pTool->m_uiIndustries = INDUSTRY_THEATRICAL;
    b = Open(std::move(pTool));
    Tick(IDC_GB_IND_GENERAL, true);
    EXPECT_EQ(Save(), "Administrator, more than one industry is selected. This is no longer permitted.");
    EXPECT_EQ(F().m_iCurrentTab, GBTAB_ADMIN);
    EXPECT_EQ(F().m_iFocusControl, IDC_GB_IND_GENERAL);
    Tick(IDC_GB_IND_THEATRICAL, false);
    // A reserved industry beside the general one is accepted, so it does not count as a second
    // industry.
    Tick(IDC_GB_IND_RESERVED4, true);
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(T().m_uiIndustries, static_cast<unsigned>(INDUSTRY_GENERAL | INDUSTRY_RESERVED_4));
    // With both boxes cleared no industry is left, which is refused as well.
    Tick(IDC_GB_IND_GENERAL, false);
    Tick(IDC_GB_IND_RESERVED4, false);
    EXPECT_EQ(Save(), "Administrator, you must choose an industry for this gear.");

    // Choosing firefighting makes the save offer the matching gear category. The yes queued below
    // ticks its box and stores it.
    Tick(IDC_GB_IND_FIREFIGHTING, true);
    answers.Answer("\"Firefighting\" industry", IDYES);
    EXPECT_EQ(Save(), "");
    EXPECT_TRUE(F().IsChecked(IDC_GB_CAT_FIREFIGHTING));
    EXPECT_TRUE(T().m_uiGearCategories & GEARCAT_FIREFIGHTING);
}

TEST_F(GearBuilderValidationTest, SoundOfConnectionsThatDoNotOpen)
{
    T().m_oLinkspots.m_aLinkspot[0].m_bOpens = false;
    F().SetSelection(IDC_GB_SOUND, GetEntryOfSound(SOUND_CHAIN));
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(answers.Count("The gear connection(s) on this item do not open."), 1);
    // No reply was queued, and the sound stays. The save passes too, although the builder has
    // turned to the Connections page.
    EXPECT_EQ(T().m_enumConnectionSound, SOUND_CHAIN);
    EXPECT_EQ(F().m_iCurrentTab, GBTAB_CONNECTIONS);

    answers.Answer("do not open", IDYES);
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(T().m_enumConnectionSound, SOUND_NONE);
    EXPECT_EQ(F().GetSelectedText(IDC_GB_SOUND), "None");

    // An opening connection to industrial gear is offered the sound of iron.
    T().m_oLinkspots.m_aLinkspot[0].m_bOpens = true;
    T().m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_INDUSTRIAL_GEAR;
    // The connection was changed in the item itself, so the controls have to be brought up to date
    // by hand.
    b->ShowHideControls();
    answers.Answer("sound of iron", IDYES);
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(T().m_enumConnectionSound, SOUND_IRON);
    // One question about the sound is enough: after the offer of iron, the general one about a
    // missing sound must not follow.
    EXPECT_EQ(answers.Count("did not select a sound"), 0);
}

TEST_F(GearBuilderValidationTest, QuestionsThatAddCategories)
{
    answers.Answer("as a ratchet", IDYES);
    // A no leaves the category out but keeps the item an anchor, as checked below.
    answers.Answer("as an anchor", IDNO);
    answers.Answer("Always display the Opacity property", IDYES);
    Tick(IDC_GB_ROPES_RATCHET, true);
    Tick(IDC_GB_ANCHOR, true);
    Type(IDC_GB_DEFAULT_OPACITY, "50");
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(T().m_iRatchetKind, RATCHET_NORMAL);
    EXPECT_TRUE(T().m_uiGearCategories & GEARCAT_RATCHETS);
    EXPECT_TRUE(F().IsChecked(IDC_GB_CAT_RATCHETS));
    EXPECT_FALSE(T().m_uiGearCategories & GEARCAT_ANCHORS);
    EXPECT_TRUE(T().m_bIsAnchor);
    // Opacity is typed in percent and stored as a fraction, so 50 becomes 0.5.
    EXPECT_EQ(T().m_dDefaultOpacity, 0.5);
    EXPECT_TRUE(T().m_bAlwaysDisplayOpacityProperty);
    EXPECT_EQ(answers.Count("You specified a default opacity of 50%."), 1);
}

// The reverse of the questions above: a category is ticked but the item lacks the matching
// property. The save gives a hint and goes on.
TEST_F(GearBuilderValidationTest, CategoryHints)
{
    Tick(IDC_GB_CAT_ANCHORS, true);
    Tick(IDC_GB_CAT_RATCHETS, true);
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(answers.Count("You may want to change this to an anchor on the Forces page"), 1);
    EXPECT_EQ(answers.Count("You may want to change this to a ratchet device on the Ropes page"), 1);

    Tick(IDC_GB_CAT_ANCHORS, false);
    Tick(IDC_GB_CAT_RATCHETS, false);
    // These three cover the categories the item opened with, so none is left and the save must
    // stop.
    Tick(IDC_GB_CAT_CONNECTORS, false);
    EXPECT_EQ(Save(), "You need to select at least one gear pane category on the General page.");
    EXPECT_EQ(F().m_iFocusControl, IDC_GB_CAT_ANCHORS);
}

TEST_F(GearBuilderValidationTest, ImagesAreNeeded)
{
    T().SetIconData({});
    EXPECT_EQ(Save(), "You need to select an icon image on the Graphics page.");
    EXPECT_EQ(F().m_iFocusControl, IDC_GB_LOAD_ICON);
    // Now both images are missing, and the main image is the one reported, so it is checked before
    // the icon.
    T().ReleaseMainImage();
    EXPECT_EQ(Save(), "You need to select an image of the gear on the Graphics page.");
}

}

namespace {

TEST_F(GearBuilderValidationTest, FireHoseConnectionsAskForTheirSoundAndSection)
{
    T().m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_FIRE_HOSE;
    b->MoveDataToControls();
    ASSERT_EQ(F().GetSelectedText(IDC_GB_CONNECTS_TO), "Fire hose");
    answers.Answer("sound of a fire hose", IDYES);
    answers.Answer("\"Firefighting\" section", IDYES);
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(T().m_enumConnectionSound, SOUND_HOSE);
    EXPECT_EQ(F().GetSelectedText(IDC_GB_SOUND), "Hose");
    EXPECT_TRUE(T().m_uiGearCategories & GEARCAT_FIREFIGHTING);
    // The last question was about a category, which belongs to the General page, and the builder
    // is left there.
    EXPECT_EQ(F().m_iCurrentTab, GBTAB_GENERAL);

    // A hose sound on gear that takes other gear is only pointed out.
    T().m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_RIGGING_GEAR;
    b->MoveDataToControls();
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(answers.Count("yet the sound when this gear connects is set to \"Hose\""), 1);
    EXPECT_EQ(T().m_enumConnectionSound, SOUND_HOSE);
}

}
