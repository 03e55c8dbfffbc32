// The rope-layering list, the connects-to list and the help pages of shipped gear.
#include "GearBuilderTestWorld.h"

using namespace kvtest;

namespace {

// The bases are built before b and destroyed after it, so the builder always has the world's frame
// and recorder around it. F() and T() look through b at each call and so follow a test that puts
// another builder there. A reference kept from before the change would dangle.
struct GearBuilderHelpersTest : ::testing::Test, GearBuilderWorld
{
    std::unique_ptr<CGearBuilder> b = Open(MakeGear());
    CGearBuilderForm& F() { return b->GetForm(); }
    CAddin& T() { return *b->GetTool(); }
};

// The first half goes from the item's flags to the selected entry, the second from a chosen entry
// back to the flags.
TEST_F(GearBuilderHelpersTest, RopeLayeringEntriesAndTheirFlags)
{
    const struct
    {
        bool endOnly;
        bool first, second;
        const char* selected;
        int entries;
    } cases[] = {
        {false, true, true, "Both ropes in front", 3},
        {false, false, false, "Both ropes behind", 3},
        {false, true, false, "One rope in front", 3},
        {true, true, true, "Rope in front", 2},
        {true, false, false, "Rope behind", 2},
        // The end-only list has no third entry.
        {true, true, false, "Rope in front", 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.selected);
        T().m_bFirstRopeInFront = c.first;
        T().m_bSecondRopeInFront = c.second;
        b->FillRopeLayeringCombo(c.endOnly);
        // The list must be filled first, since this step selects one of its entries from the two
        // flags.
        b->SetRopeFillLayerList();
        EXPECT_EQ(F().GetSelectedText(IDC_GB_LAYERING), c.selected);
        EXPECT_EQ(static_cast<int>(F().Control(IDC_GB_LAYERING).m_vEntries.size()), c.entries);
    }
    // 0 is false, which brings back the full list. The choices below need its third entry, number
    // 2.
    b->FillRopeLayeringCombo(0);
    const struct
    {
        int entry;
        bool first, second;
    } choices[] = {{0, true, true}, {1, false, false}, {2, true, false}};
    for (const auto& c : choices)
    {
        // Reset for each choice, so a change noted in an earlier pass can't stand in for this one.
        b->m_bModified = false;
        F().SetSelection(IDC_GB_LAYERING, c.entry);
        b->OnRopeLayeringChange();
        EXPECT_EQ(T().m_bFirstRopeInFront, c.first);
        EXPECT_EQ(T().m_bSecondRopeInFront, c.second);
        EXPECT_TRUE(b->m_bModified);
    }
}

TEST_F(GearBuilderHelpersTest, ConnectsToListAndConnectionControls)
{
    T().m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_INDUSTRIAL_GEAR;
    // A window across zero: from 359 to 1 is 2 degrees wide with its middle at 0, hence "0
    // degrees". A plain average would give 180.
    T().m_oLinkspots.m_aLinkspot[0].m_iAlignmentMin = 359;
    T().m_oLinkspots.m_aLinkspot[0].m_iAlignmentMax = 1;
    T().m_oLinkspots.m_aLinkspot[0].m_iMaxLinks = 3;
    b->FillConnectsToCombo();
    EXPECT_EQ(F().GetSelectedText(IDC_GB_CONNECTS_TO), "Industrial gear");
    // The connection controls show the selected connection, so the index has to be set before they
    // are updated.
    b->m_iGearLinkspotSelected = 0;
    b->UpdateGearConnectionControls();
    EXPECT_EQ(F().GetSelectedText(IDC_GB_ALIGNMENT), "0 degrees");
    EXPECT_EQ(F().GetSelectedText(IDC_GB_MAX_LINKS), "3");
    EXPECT_TRUE(F().IsChecked(IDC_GB_CONNECTION_OPENS));
    // A window the list has no entry for shows the middle one and stays as it was.
    T().m_oLinkspots.m_aLinkspot[0].m_iAlignmentMax = 20;
    b->UpdateGearConnectionControls();
    EXPECT_EQ(F().GetSelectedText(IDC_GB_ALIGNMENT), "30 degrees");
    EXPECT_EQ(T().m_oLinkspots.m_aLinkspot[0].m_iAlignmentMax, 20);
    // MakeGear defines only the first connection, and updating the controls must not add to it.
    EXPECT_EQ(b->GetGearConnectionCount(), 1);
}

TEST_F(GearBuilderHelpersTest, DefaultHelpPagesOfShippedGear)
{
    // Only the prefix and the extension are dropped; the space and the brackets of "Carabiner
    // (oval)" stay.
    EXPECT_EQ(b->GetDefaultHelpURL("QPX-Carabiner (oval).kqd"), "links/Carabiner (oval).php");
    EXPECT_EQ(b->GetDefaultHelpURL("_QPX-Rope Bag.kqd"), "links/Rope Bag.php");
    // Checked before the next call, which does show a message.
    EXPECT_TRUE(answers.shown.empty());
    EXPECT_EQ(b->GetDefaultHelpURL("MyGear.kqd"), "");
    EXPECT_EQ(answers.LastText(), "The help URL can only be created for QPX files.");
}

TEST_F(GearBuilderHelpersTest, ValidateHelpURLOffersTheDefault)
{
    T().m_sFileName = "QPX-Pulley (double).kqd";
    T().m_sHelpURL = "links/Pulley.php";
    // No rule matches yet, so the recorder gives its safest answer. The result 0 and the old URL
    // show that this declines the change.
    EXPECT_EQ(b->ValidateHelpURL(&T()), 0);
    EXPECT_EQ(answers.Count("Would you like to change it to \"links/Pulley (double).php\"?"), 1);
    EXPECT_EQ(T().m_sHelpURL, "links/Pulley.php");
    answers.Answer("Would you like to change it", IDYES);
    // 1 tells the caller that the URL was replaced.
    EXPECT_EQ(b->ValidateHelpURL(&T()), 1);
    EXPECT_EQ(T().m_sHelpURL, "links/Pulley (double).php");
    // Only the shown boxes are dropped. The Yes rule stays, so the silence that follows comes from
    // the URL now being the default one.
    answers.shown.clear();
    EXPECT_EQ(b->ValidateHelpURL(&T()), 0);
    EXPECT_TRUE(answers.shown.empty());

    T().m_sFileName = "Mine.kqd";
    EXPECT_EQ(b->ValidateHelpURL(&T()), 0);
    EXPECT_EQ(answers.LastText(),
              "The file named \"Mine.kqd\" specifies a help URL, but it doesn't start with QPX or _QPX.");
    // Without a URL there is nothing to complain of, even though the file name still lacks the
    // prefix.
    T().m_sHelpURL.clear();
    answers.shown.clear();
    EXPECT_EQ(b->ValidateHelpURL(&T()), 0);
    EXPECT_TRUE(answers.shown.empty());
}

TEST_F(GearBuilderHelpersTest, TheSaveRefillsAHelpURLTheAdministratorAccepted)
{
    frame.m_bEnableIndustryAdmin = 1;
    auto pTool = MakeGear();
    pTool->m_sFileName = "QPX-Pulley.kqd";
    pTool->m_sHelpURL = "links/Old.php";
    // The fixture's first builder is replaced, and F() and T() reach this one from here on.
    b = Open(std::move(pTool), "QPX-Pulley.kqd");
    answers.Answer("Would you like to change it", IDYES);
    // False means the controls were read without an error. Accepting the new page during the save
    // is not a failure.
    EXPECT_FALSE(b->MoveDataFromControls(true));
    // The box has to take the accepted page as well as the item, or the two would disagree after
    // the save.
    EXPECT_EQ(F().GetText(IDC_GB_HELP_URL), "links/Pulley.php");
    EXPECT_TRUE(T().m_bHasHelpURL);
}

}
