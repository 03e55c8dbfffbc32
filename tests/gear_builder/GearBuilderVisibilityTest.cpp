// Which controls the builder shows and enables, tab by tab, as the item and the other controls
// stand.
#include "GearBuilderTestWorld.h"

using namespace kvtest;

namespace {

// Checks which controls the builder shows and enables as the item, the open file and the other
// controls change. A test acts through Tick(), SelectTab() or the builder's own handlers, and the
// builder then works out the state of the controls again, which the test reads from the form.
// After a direct change to the item or to a builder field, ShowHideControls() or
// MoveDataToControls() has to be called before the form reflects it. Enabled() and Expect() write
// the same kind of text, one for the real state and one for the wanted state, so a single
// comparison covers a whole row of controls.
struct GearBuilderVisibilityTest : ::testing::Test, GearBuilderWorld
{
    std::unique_ptr<CGearBuilder> b = Open(MakeGear());
    CGearBuilderForm& F() { return b->GetForm(); }
    CAddin& T() { return *b->GetTool(); }

    void Tick(int iId, bool bTicked)
    {
        // The form only records the tick; the rules that enable and disable other controls run
        // from OnControlChanged().
        F().SetCheck(iId, bTicked);
        b->OnControlChanged();
    }
    // The enabled state of each control, as "id:0/1" texts for readable failures.
    std::string Enabled(std::initializer_list<int> ids)
    {
        std::string s;
        for (int id : ids)
            s += std::to_string(id) + ":" + (F().IsEnabled(id) ? "1 " : "0 ");
        return s;
    }
    // Must give exactly the format of Enabled(), down to the blank after each entry: ids 7 and 8
    // enabled give "7:1 8:1 ". Thanks to that blank, texts for different states can be joined with
    // +, as long as the ids come in the same order on both sides.
    static std::string Expect(std::initializer_list<int> ids, bool bEnabled)
    {
        std::string s;
        for (int id : ids)
            s += std::to_string(id) + ":" + (bEnabled ? "1 " : "0 ");
        return s;
    }
};

TEST_F(GearBuilderVisibilityTest, EachTabShowsItsOwnControlsOnly)
{
    // Relies on the tab numbers running without a gap from General to Forces. The Admin tab is
    // left out, as it needs the administrator option.
    for (int iTab = GBTAB_GENERAL; iTab <= GBTAB_FORCES; ++iTab)
    {
        b->SelectTab(iTab);
        for (const CFormControl& c : F().Controls())
        {
            // Controls outside the tabs do not follow the tab selection.
            if (c.m_iTab == GBTAB_NONE)
                continue;
            // These two stay hidden even on their own tab.
            const bool bNeverShown = c.m_iId == IDC_GB_MIRROR_ANGLES || c.m_iId == IDC_GB_CONNECTION_LOCATION;
            EXPECT_EQ(c.m_bShown, c.m_iTab == iTab && !bNeverShown) << "control " << c.m_iId << " on tab " << iTab;
        }
    }
    // Without the administrator option there are five tabs and no Admin tab to select.
    EXPECT_EQ(F().m_iTabCount, 5);
    EXPECT_EQ(GetTabHelpPage(GBTAB_FORCES), "gb_forces.php");
}

TEST_F(GearBuilderVisibilityTest, NothingCanBeEditedBeforeAFileIsOpen)
{
    // A builder made without Open() has no file. MoveDataToControls() still has to work on it and
    // leave the data controls disabled.
    b = std::make_unique<CGearBuilder>();
    b->MoveDataToControls();
    for (const CFormControl& c : F().Controls())
    {
        // Skips the controls outside the tabs and those of the Admin tab, which is looked at
        // separately below.
        if (c.m_iTab < GBTAB_GENERAL || c.m_iTab > GBTAB_FORCES)
            continue;
        // The kinds of control that hold a value of the item. Buttons and labels are not covered
        // by this rule.
        const bool bData = c.m_eKind == FormControlKind::Edit || c.m_eKind == FormControlKind::WeightEdit ||
                           c.m_eKind == FormControlKind::Check || c.m_eKind == FormControlKind::Radio ||
                           c.m_eKind == FormControlKind::List;
        if (bData)
        {
            EXPECT_FALSE(c.m_bEnabled) << "control " << c.m_iId;
        }
    }
    // The administrator's controls do not depend on the file.
    EXPECT_EQ(Enabled({IDC_GB_IND_GENERAL, IDC_GB_IND_THEATRICAL, IDC_GB_FILE_DATE, IDC_GB_HELP_URL}),
              Expect({IDC_GB_IND_GENERAL, IDC_GB_IND_THEATRICAL, IDC_GB_FILE_DATE, IDC_GB_HELP_URL}, true));
    // Some reserved industries stay disabled even here.
    EXPECT_EQ(Enabled({IDC_GB_IND_RESERVED4, IDC_GB_IND_RESERVED12}),
              Expect({IDC_GB_IND_RESERVED4, IDC_GB_IND_RESERVED12}, false));
}

TEST_F(GearBuilderVisibilityTest, FileButtonsFollowTheListSelectionAlone)
{
    const std::initializer_list<int> buttons = {IDC_GB_DELETE, IDC_GB_RENAME, IDC_GB_SAVE, IDC_GB_SAVE_AS};
    EXPECT_EQ(Enabled(buttons), Expect(buttons, true));
    // -1 stands for no selection in the file list. It turns the four file buttons off but does not
    // close the file.
    b->OnSelchangeFileList(-1);
    EXPECT_EQ(Enabled(buttons), Expect(buttons, false));
    // Still editable: the file stays open.
    EXPECT_TRUE(F().IsEnabled(IDC_GB_NAME));
}

TEST_F(GearBuilderVisibilityTest, GraphicsRows)
{
    const std::initializer_list<int> height = {IDC_GB_GEAR_HEIGHT_LABEL, IDC_GB_GEAR_HEIGHT, IDC_GB_INCHES,
                                               IDC_GB_CENTIMETERS, IDC_GB_CALCULATE_REDUCTION};
    EXPECT_EQ(Enabled(height), Expect(height, false));
    // The height fields measure against the grid, so they come on with it.
    Tick(IDC_GB_GRID, true);
    EXPECT_EQ(Enabled(height), Expect(height, true));
    // At actual size there is no grid to measure with.
    b->m_iZoomMenuValue = -2;
    b->ShowHideControls();
    EXPECT_FALSE(F().IsEnabled(IDC_GB_GRID));
    EXPECT_EQ(Enabled(height), Expect(height, false));

    EXPECT_TRUE(F().IsEnabled(IDC_GB_ROTATION_ANCHOR));
    Tick(IDC_GB_CAN_ROTATE, false);
    EXPECT_FALSE(F().IsEnabled(IDC_GB_ROTATION_ANCHOR));
    Tick(IDC_GB_CAN_RESIZE, false);
    EXPECT_EQ(Enabled({IDC_GB_SIZING_ANCHOR, IDC_GB_KEEP_ASPECT}), Expect({IDC_GB_SIZING_ANCHOR, IDC_GB_KEEP_ASPECT}, false));
    // Opacity depends neither on rotating nor on resizing, both of which are off by now.
    EXPECT_TRUE(F().IsEnabled(IDC_GB_DEFAULT_OPACITY));
}

TEST_F(GearBuilderVisibilityTest, ConnectionRows)
{
    b->SelectTab(GBTAB_CONNECTIONS);
    // The first connection is selected from the start. The index counts from 0, while the group
    // title below counts from 1.
    EXPECT_EQ(b->m_iGearLinkspotSelected, 0);
    EXPECT_EQ(Enabled({IDC_GB_CONNECTS_TO, IDC_GB_ADD_CONNECTION, IDC_GB_DELETE_CONNECTION, IDC_GB_CONNECTION_OPENS,
                       IDC_GB_SOUND, IDC_GB_NEXT_CONNECTION}),
              Expect({IDC_GB_CONNECTS_TO, IDC_GB_ADD_CONNECTION, IDC_GB_DELETE_CONNECTION, IDC_GB_CONNECTION_OPENS,
                      IDC_GB_SOUND},
                     true) +
                  Expect({IDC_GB_NEXT_CONNECTION}, false));
    EXPECT_EQ(F().GetText(IDC_GB_CONNECTION_COUNT), "There is 1 gear connection.");
    EXPECT_EQ(F().GetText(IDC_GB_CONNECTION_GROUP), "Connection options (connection #1)");
    EXPECT_FALSE(F().IsShown(IDC_GB_MIRROR_ANGLES));

    // ">>" needs two connections, selected or not.
    T().m_oLinkspots.m_aLinkspot[1] = T().m_oLinkspots.m_aLinkspot[0];
    b->m_iGearLinkspotSelected = -1;
    b->ShowHideControls();
    EXPECT_TRUE(F().IsEnabled(IDC_GB_NEXT_CONNECTION));
    EXPECT_EQ(F().GetText(IDC_GB_CONNECTION_COUNT), "There are 2 gear connections.");

    // Interlocked gear has no front or back choice, so both options go off.
    Tick(IDC_GB_INTERLOCKED, true);
    EXPECT_EQ(Enabled({IDC_GB_IN_FRONT, IDC_GB_BEHIND}), Expect({IDC_GB_IN_FRONT, IDC_GB_BEHIND}, false));

    // Without a main image nothing about connections can be changed, not even adding one.
    T().ReleaseMainImage();
    b->ShowHideControls();
    EXPECT_EQ(Enabled({IDC_GB_CONNECTS_TO, IDC_GB_ADD_CONNECTION, IDC_GB_DELETE_CONNECTION, IDC_GB_SOUND,
                       IDC_GB_INTERLOCKED}),
              Expect({IDC_GB_CONNECTS_TO, IDC_GB_ADD_CONNECTION, IDC_GB_DELETE_CONNECTION, IDC_GB_SOUND,
                      IDC_GB_INTERLOCKED},
                     false));
}

TEST_F(GearBuilderVisibilityTest, ConnectionsWithoutAnyConnection)
{
    T().m_oLinkspots.m_aLinkspot[0].m_bDefined = false;
    // The file name is kept and put back around ResetEditState(), so that the reset renews the
    // selection while the builder still has its file.
    const wxString sFile = b->m_sFilename;
    b->ResetEditState();
    b->m_sFilename = sFile;
    b->MoveDataToControls();
    b->SelectTab(GBTAB_CONNECTIONS);
    // With no connection defined, the selection is -1 and the list shows "Nothing". Adding one is
    // the way out, so that button stays on.
    EXPECT_EQ(b->m_iGearLinkspotSelected, -1);
    EXPECT_EQ(F().GetSelectedText(IDC_GB_CONNECTS_TO), "Nothing");
    EXPECT_TRUE(F().IsEnabled(IDC_GB_ADD_CONNECTION));
    EXPECT_EQ(Enabled({IDC_GB_CONNECTS_TO, IDC_GB_DELETE_CONNECTION, IDC_GB_SOUND, IDC_GB_CONNECTION_OPENS}),
              Expect({IDC_GB_CONNECTS_TO, IDC_GB_DELETE_CONNECTION, IDC_GB_SOUND, IDC_GB_CONNECTION_OPENS}, false));
    EXPECT_EQ(F().GetText(IDC_GB_CONNECTION_GROUP), "Gear connection options");
    EXPECT_EQ(F().GetText(IDC_GB_CONNECTION_COUNT), "There are 0 gear connections.");
}

TEST_F(GearBuilderVisibilityTest, RopeRowsThatExcludeEachOther)
{
    // Options that make sense only where the rope runs on through the gear. They are all available
    // at first and must all go off at the end of a rope.
    const std::initializer_list<int> offEndOnly = {IDC_GB_WRAP3_PULL2, IDC_GB_AUTO_SWITCH, IDC_GB_ROPES_RATCHET,
                                                   IDC_GB_SAME_LOCATION, IDC_GB_FORCES_RATCHET, IDC_GB_DESCENDING,
                                                   IDC_GB_FRICTION};
    EXPECT_EQ(Enabled(offEndOnly), Expect(offEndOnly, true));
    // Ticked before end-only, to show that end-only clears this box as well as disabling it.
    Tick(IDC_GB_SAME_LOCATION, true);
    EXPECT_FALSE(F().IsEnabled(IDC_GB_WRAP3_PULL2));
    Tick(IDC_GB_END_ONLY, true);
    EXPECT_EQ(Enabled(offEndOnly), Expect(offEndOnly, false));
    EXPECT_FALSE(F().IsChecked(IDC_GB_SAME_LOCATION));
    EXPECT_FALSE(F().IsEnabled(IDC_GB_REVERSE_ROUTING));
    // Still possible at the end of a rope.
    EXPECT_EQ(Enabled({IDC_GB_IGNORE_DROPS, IDC_GB_MAX_ROPES, IDC_GB_KNOT}),
              Expect({IDC_GB_IGNORE_DROPS, IDC_GB_MAX_ROPES, IDC_GB_KNOT}, true));
    // Undone so that the next group starts without it, as auto-switching and end-only exclude each
    // other.
    Tick(IDC_GB_END_ONLY, false);

    Tick(IDC_GB_AUTO_SWITCH, true);
    EXPECT_EQ(Enabled({IDC_GB_REVERSE_ROUTING, IDC_GB_END_ONLY, IDC_GB_WRAP3_PULL2, IDC_GB_ROPES_RATCHET}),
              Expect({IDC_GB_REVERSE_ROUTING, IDC_GB_END_ONLY, IDC_GB_WRAP3_PULL2, IDC_GB_ROPES_RATCHET}, false));
    Tick(IDC_GB_AUTO_SWITCH, false);

    EXPECT_FALSE(F().IsEnabled(IDC_GB_REVERSE_RATCHET));
    // Stays ticked for the rest of the test; the webbing and segment rows below do not depend on
    // it.
    Tick(IDC_GB_ROPES_RATCHET, true);
    EXPECT_TRUE(F().IsEnabled(IDC_GB_REVERSE_RATCHET));
    EXPECT_EQ(Enabled({IDC_GB_DESCENDING, IDC_GB_KNOT, IDC_GB_PULLER, IDC_GB_END_ONLY}),
              Expect({IDC_GB_DESCENDING, IDC_GB_KNOT, IDC_GB_PULLER, IDC_GB_END_ONLY}, false));

    EXPECT_FALSE(F().IsEnabled(IDC_GB_WEBBING_ORIENTATION));
    Tick(IDC_GB_TO_WEBBING, true);
    EXPECT_TRUE(F().IsEnabled(IDC_GB_WEBBING_ORIENTATION));

    EXPECT_FALSE(F().IsEnabled(IDC_GB_SEGMENT3_IN_FRONT));
    Tick(IDC_GB_SEGMENT3, true);
    EXPECT_TRUE(F().IsEnabled(IDC_GB_SEGMENT3_IN_FRONT));
    // Each segment's in-front box follows its own segment: ticking segment 3 leaves the one for
    // segment 1 disabled.
    EXPECT_FALSE(F().IsEnabled(IDC_GB_SEGMENT1_IN_FRONT));
}

TEST_F(GearBuilderVisibilityTest, TheShiftListNeedsMoreThanOneRope)
{
    EXPECT_TRUE(F().IsEnabled(IDC_GB_SHIFT));
    // None of these counts as more than one rope. "x2" does not start with a number, so its 2 is
    // not found, while the leading blank in " 3" below is skipped.
    for (const char* s : {"1", "0", "", "x2"})
    {
        b->OnUserEditText(IDC_GB_MAX_ROPES, s);
        EXPECT_FALSE(F().IsEnabled(IDC_GB_SHIFT)) << s;
    }
    b->OnUserEditText(IDC_GB_MAX_ROPES, " 3");
    EXPECT_TRUE(F().IsEnabled(IDC_GB_SHIFT));
    // Without a rope kind no rope option applies.
    for (int id : {IDC_GB_TO_ROPE})
        Tick(id, false);
    // The rope kinds themselves stay enabled, otherwise there would be no way back from having
    // none.
    EXPECT_EQ(Enabled({IDC_GB_SHIFT, IDC_GB_LAYERING, IDC_GB_MAX_ROPES, IDC_GB_SEGMENT1, IDC_GB_TO_CHAIN}),
              Expect({IDC_GB_SHIFT, IDC_GB_LAYERING, IDC_GB_MAX_ROPES, IDC_GB_SEGMENT1}, false) +
                  Expect({IDC_GB_TO_CHAIN}, true));
}

TEST_F(GearBuilderVisibilityTest, ForceRows)
{
    EXPECT_EQ(Enabled({IDC_GB_WEIGHT, IDC_GB_PULLING, IDC_GB_LABEL_ALIGNMENT, IDC_GB_ANCHOR}),
              Expect({IDC_GB_WEIGHT}, true) + Expect({IDC_GB_PULLING, IDC_GB_LABEL_ALIGNMENT}, false) +
                  Expect({IDC_GB_ANCHOR}, true));
    // An anchor has no weight and no default midline, so both go off.
    Tick(IDC_GB_ANCHOR, true);
    EXPECT_EQ(Enabled({IDC_GB_WEIGHT, IDC_GB_DEFAULT_MIDLINE}), Expect({IDC_GB_WEIGHT, IDC_GB_DEFAULT_MIDLINE}, false));
    // The anchor box is still ticked at this point; being a puller disables it all the same.
    Tick(IDC_GB_PULLER, true);
    EXPECT_EQ(Enabled({IDC_GB_PULLING, IDC_GB_ANCHOR, IDC_GB_FRICTION, IDC_GB_KNOT, IDC_GB_DESCENDING}),
              Expect({IDC_GB_PULLING}, true) +
                  Expect({IDC_GB_ANCHOR, IDC_GB_FRICTION, IDC_GB_KNOT, IDC_GB_DESCENDING}, false));
    Tick(IDC_GB_PULLER, false);
    // The label layout controls belong to the custom label, so the default is switched off and the
    // custom one on.
    Tick(IDC_GB_DEFAULT_LABEL, false);
    Tick(IDC_GB_CUSTOM_LABEL, true);
    EXPECT_EQ(Enabled({IDC_GB_LABEL_ALIGNMENT, IDC_GB_LABEL_COLOR, IDC_GB_CENTER_LABEL_V}),
              Expect({IDC_GB_LABEL_ALIGNMENT, IDC_GB_LABEL_COLOR, IDC_GB_CENTER_LABEL_V}, true));
}

TEST_F(GearBuilderVisibilityTest, FireHoseGearWithoutRopesHasNoForces)
{
    // Without ropes the connection is the one remaining path for a force, and a fire hose does not
    // carry any.
    T().m_iRopesTo = 0;
    T().m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_FIRE_HOSE;
    b->MoveDataToControls();
    // Only the group boxes stay as they are.
    for (const CFormControl& c : F().Controls())
        if (c.m_iTab == GBTAB_FORCES && c.m_iId != IDC_GB_GENERAL_OPTIONS_GROUP &&
            c.m_iId != IDC_GB_ROPE_FORCE_OPTIONS_GROUP && c.m_iId != IDC_GB_VALUES_GROUP)
        {
            EXPECT_FALSE(c.m_bEnabled) << "control " << c.m_iId;
        }
    EXPECT_EQ(b->CanHaveForces(), 0);
    // Rigging gear without ropes still carries forces through its connection.
    T().m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_RIGGING_GEAR;
    b->MoveDataToControls();
    EXPECT_TRUE(F().IsEnabled(IDC_GB_STRENGTH));
    // Strength comes back through the rigging connection, but descending needs a rope and stays
    // off.
    EXPECT_FALSE(F().IsEnabled(IDC_GB_DESCENDING));
}

TEST_F(GearBuilderVisibilityTest, AnEnabledFrictionBoxNeverShowsNotApplicable)
{
    T().m_dFriction = NO_FRICTION;
    b->MoveDataToControls();
    EXPECT_EQ(F().GetText(IDC_GB_FRICTION), "0");
    // Showing "0" in place of the missing friction is part of loading the item and must not count
    // as an edit.
    EXPECT_FALSE(b->m_bModified);
    // Unticking the last rope kind disables it and leaves the text as it is.
    Tick(IDC_GB_TO_ROPE, false);
    EXPECT_FALSE(F().IsEnabled(IDC_GB_FRICTION));
    // Puts the text into the disabled box by hand, to see it replaced once the box is enabled
    // again.
    b->SetEditText(IDC_GB_FRICTION, "N/A");
    // Cleared so that the last check sees only what the next tick does.
    b->m_bModified = false;
    Tick(IDC_GB_TO_CHAIN, true);
    EXPECT_EQ(F().GetText(IDC_GB_FRICTION), "0");
    EXPECT_TRUE(b->m_bModified);
}

TEST_F(GearBuilderVisibilityTest, TheAdminTabForAdministrators)
{
    frame.m_bEnableIndustryAdmin = 1;
    // The option has to be set before this, since it is read as the builder opens and decides
    // whether there is a sixth tab.
    b = Open(MakeGear());
    EXPECT_EQ(F().m_iTabCount, 6);
    b->SelectTab(GBTAB_ADMIN);
    EXPECT_EQ(F().m_iCurrentTab, GBTAB_ADMIN);
    EXPECT_EQ(F().m_iFocusControl, IDC_GB_IND_GENERAL);
    for (int id : {IDC_GB_IND_GENERAL, IDC_GB_IND_RESERVED6, IDC_GB_HELP_URL, IDC_GB_PROCESS_FILES})
        EXPECT_TRUE(F().IsShown(id)) << id;
    EXPECT_FALSE(F().IsShown(IDC_GB_NAME));
    // A reserved industry is shown on the tab but cannot be chosen.
    EXPECT_FALSE(F().IsEnabled(IDC_GB_IND_RESERVED6));
    EXPECT_TRUE(F().IsEnabled(IDC_GB_IND_ROPE_ACCESS));
}

TEST_F(GearBuilderVisibilityTest, TabsMakeTheirHelpPageCurrentAndFocusTheirFirstControl)
{
    wxString sHelp = "index.php";
    {
        // The builder writes the current help page into the string it is given. That string must
        // outlive the builder, which still writes to it as it is destroyed.
        CGearBuilder builder(&sHelp);
        EXPECT_EQ(sHelp, "gb_general.php");
        builder.SelectTab(GBTAB_ROPES);
        EXPECT_EQ(sHelp, "gb_ropes.php");
        EXPECT_EQ(builder.GetForm().m_iFocusControl, IDC_GB_TO_ROPE);
        // Instructions belong to the tab they were given on, so changing tabs must clear them.
        builder.GetForm().SetText(IDC_GB_INSTRUCTIONS, "Drag the rope point.");
        builder.SelectTab(GBTAB_CONNECTIONS);
        EXPECT_EQ(sHelp, "gb_connections.php");
        EXPECT_EQ(builder.GetForm().GetText(IDC_GB_INSTRUCTIONS), "");
        // No Admin tab without the option: the tab stays as it was.
        builder.SelectTab(GBTAB_ADMIN);
        EXPECT_EQ(builder.GetForm().m_iCurrentTab, GBTAB_CONNECTIONS);
    }
    // The inner block has ended and the builder is gone, and it has left the help page empty and
    // not at the last tab's page.
    EXPECT_EQ(sHelp, "");
}

}
