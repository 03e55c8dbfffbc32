// The Gear Manager on a gear folder of its own: the category table, the filter and its status
// texts, Add, Remove and Defaults with the preferences, the limit warning, the first-run
// questions, the enable rules and the keys.
#include "tests/gear_library/GearLibraryWorld.h"

#include "foundation/Prefs.h"
#include "gear_library/GearManager.h"
#include "item_kinds/Addin.h"
#include "platform/Settings.h"
#include "rendering/Graphics.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <algorithm>

using namespace kvtest;

namespace {

// Drives the Gear Manager without a window: tests write gear files with chosen industries,
// categories and default use, open the manager, call its commands and read its two lists. A list
// holds indexes into GetRows(), so names are found through both. Choices go to the preferences,
// while the category and the reload request go to the settings. Files and preferences have to be
// in place before Open, which loads the gear.
struct GearManagerTest : ::testing::Test, GearLibraryWorld
{
    GearManagerTest()
    {
        // The first-run questions have been asked, unless a test asks them.
        GetSettings().SetInt("Settings", "Asked About Theatrical and Fire", 1);
    }

    void WriteGearFile(const std::string& sFile, const wxString& sName, unsigned uIndustries, unsigned uCategories,
                       bool bUsedByDefault = true)
    {
        auto gear = MakeGear(sName);
        gear->m_uiIndustries = uIndustries;
        gear->m_uiGearCategories = uCategories;
        // Decides the starting side: gear goes to the used list unless this is false or a stored
        // preference says otherwise.
        gear->m_bMightUseByDefault = bUsedByDefault;
        ASSERT_TRUE(gear->WritePath(wxString::FromUTF8(GearFile(sFile))));
    }

    // Opened and loaded as the dialog does it.
    std::unique_ptr<CGearManager> Open()
    {
        // The order matters: the dialog is initialised first, and then the gear is loaded with the
        // graphics its pictures need.
        auto p = std::make_unique<CGearManager>(&frame, prefs);
        p->OnInitDialog();
        p->OnLoadGear(&graphics);
        return p;
    }

    // The names a list shows, in order.
    static std::vector<wxString> Names(CGearManager& gm, int iSide)
    {
        std::vector<wxString> v;
        // Rows are shown in list order, which need not be the order of GetRows().
        for (int iRow : gm.GetList(iSide).m_vRows)
            v.push_back(gm.GetRows()[iRow].m_sName);
        return v;
    }
    static bool Lists(CGearManager& gm, int iSide, const wxString& sName)
    {
        const auto v = Names(gm, iSide);
        return std::find(v.begin(), v.end(), sName) != v.end();
    }
    static void Select(CGearManager& gm, int iSide, const wxString& sName)
    {
        GearManagerList& list = gm.GetList(iSide);
        // The selection flags run parallel to the list's rows, not to GetRows(). A name that is
        // not listed selects nothing, and a repeated name selects each of its rows.
        for (size_t i = 0; i < list.m_vRows.size(); ++i)
            if (gm.GetRows()[list.m_vRows[i]].m_sName == sName)
                list.m_vSelected[i] = true;
    }

    // Hides the world's member of the same name. Open passes this one to the manager, while the
    // frame's catalogue still points to the world's.
    CPrefs prefs;
    CGraphics graphics;

    // Loaded here and not in the constructor, because the fatal assertion works only in a function
    // returning void.
    void SetUp() override { ASSERT_TRUE(prefs.Init()); }
};

TEST_F(GearManagerTest, CategoryEntriesTestIndustriesCategoriesAndUserGear)
{
    struct Case
    {
        int iIndustries;
        int iCategories;
        int iIconID;
        const char* file;
        int iCombo;
        bool bPasses;
    };
    // Entry 4 accepts a matching industry or category alone. Entry 5 rejects loads of the general
    // industry, so there the category is not enough. Entry 13 takes the user's own gear: a shipped
    // name fails with or without the pending underscore, and so does a built-in kind.
    const Case cases[] = {
        {INDUSTRY_GENERAL, GEARCAT_PULLEYS, 335, "QPX-Pulley.kqd", 0, true},
        {0, GEARCAT_PULLEYS, 335, "Mine.kqd", 0, false},   // no industry: never listed in "and" mode
        {INDUSTRY_GENERAL, GEARCAT_PULLEYS, 335, "Mine.kqd", 9, true},
        {INDUSTRY_GENERAL, GEARCAT_PULLEYS, 335, "Mine.kqd", 1, false},
        {INDUSTRY_FIREFIGHTING, GEARCAT_OTHER, 335, "Mine.kqd", 4, true},   // "or": the industry alone
        {INDUSTRY_GENERAL, GEARCAT_FIREFIGHTING, 335, "Mine.kqd", 4, true},   // or the category alone
        {INDUSTRY_GENERAL, GEARCAT_OTHER, 335, "Mine.kqd", 4, false},
        {INDUSTRY_INDUSTRIAL, GEARCAT_LOADS, 335, "Mine.kqd", 5, true},
        {INDUSTRY_GENERAL, GEARCAT_LOADS, 335, "Mine.kqd", 5, false},
        {INDUSTRY_THEATRICAL, GEARCAT_PEOPLE, 335, "Mine.kqd", 11, true},
        {INDUSTRY_GENERAL, GEARCAT_OTHER, 335, "Mine.kqd", 13, true},
        {INDUSTRY_GENERAL, GEARCAT_OTHER, 335, "QPX-Pulley.kqd", 13, false},
        {INDUSTRY_GENERAL, GEARCAT_OTHER, 335, "_QPX-Pulley.kqd", 13, false},
        {INDUSTRY_GENERAL, GEARCAT_KNOTS_AND_ROPES, 120, "", 13, false},   // a built-in kind
        {INDUSTRY_GENERAL, GEARCAT_OTHER, 335, "Mine.kqd", 99, true},       // out of range: "All Gear"
    };
    for (const Case& c : cases)
    {
        // Names the case in a failure message, since all cases share the same check.
        SCOPED_TRACE(::testing::Message() << c.file << " in entry " << c.iCombo);
        GearListEntry row;
        row.m_iIndustries = c.iIndustries;
        row.m_iCategories = c.iCategories;
        row.m_iIconID = c.iIconID;
        row.m_sFileName = c.file;
        EXPECT_EQ(CGearManager::PassesCategory(row, c.iCombo), c.bPasses);
    }
    // Fourteen entries have the indexes 0 to 13, so the 99 above lies outside the table.
    EXPECT_EQ(CGearManager::GetCategories().size(), 14u);
}

TEST_F(GearManagerTest, TheFilterNeedsEveryWordAndTheStatusLinesSaySo)
{
    WriteGearFile("Bend.kqd", "Rope Bend Block", INDUSTRY_GENERAL, GEARCAT_KNOTS_AND_ROPES);
    WriteGearFile("Plain.kqd", "Plain Block", INDUSTRY_GENERAL, GEARCAT_KNOTS_AND_ROPES);
    WriteGearFile("Hidden.kqd", "Bend Rope Hidden", INDUSTRY_GENERAL, GEARCAT_KNOTS_AND_ROPES);
    // Overrides the file's own default, which would put this gear on the used side.
    prefs.SetGearLoading(ADDIN_TYPE_ID, "Hidden.kqd", GEAR_LOADING_UNUSED);
    auto gm = Open();
    // The three files written above and sixteen further rows; one is unused, which leaves the 18
    // counted below.
    ASSERT_EQ(gm->GetRows().size(), 19u);
    EXPECT_TRUE(Lists(*gm, GM_USED, "Rope Bend Block"));
    EXPECT_TRUE(Lists(*gm, GM_UNUSED, "Bend Rope Hidden"));
    EXPECT_EQ(gm->GetList(GM_UNUSED).m_sStatus, "Displaying 1 item");
    EXPECT_EQ(gm->GetList(GM_USED).m_sStatus, "Displaying 18 items");
    EXPECT_EQ(gm->GetList(GM_USED).m_sTitle, "All gear that you might use:");

    // Both words, in any order, in the name or the keywords (the rope joiner's speak of bends).
    gm->SetFilter("  rope   bend ");
    // Two of the 18 used rows match, so 16 are reported as filtered. The hidden gear has both
    // words in reverse order and still matches on its own side.
    EXPECT_EQ(Names(*gm, GM_USED), (std::vector<wxString>{"Rope Bend Block", "Rope Joiner"}));
    EXPECT_EQ(gm->GetList(GM_USED).m_sStatus, "Displaying 2 items (16 were filtered)");
    EXPECT_EQ(gm->GetList(GM_UNUSED).m_sStatus, "Displaying 1 item");
    gm->SetFilter("hidden");
    EXPECT_EQ(gm->GetList(GM_UNUSED).m_sStatus, "Displaying 1 item");
    EXPECT_EQ(gm->GetList(GM_USED).m_sStatus, "Displaying 0 items (18 were filtered)");
    gm->SetFilter("block plain");
    // The wording follows the number: one row "was" filtered, several "were".
    EXPECT_EQ(gm->GetList(GM_UNUSED).m_sStatus, "Displaying 0 items (1 was filtered)");
    gm->SetFilter("bend");
    EXPECT_EQ(gm->GetList(GM_UNUSED).m_sStatus, "Displaying 1 item");
    // The text for zero exists, yet the status line above leaves it out when the filter hides
    // nothing on that side.
    EXPECT_EQ(gm->GetFilteredText(0), " (none were filtered)");
    gm->SetFilter("");
    EXPECT_EQ(gm->GetList(GM_USED).m_sStatus, "Displaying 18 items");

    // The category changes the title of both lists, each with its own ending.
    gm->SetCategory(6);
    EXPECT_EQ(gm->GetList(GM_USED).m_sTitle, "Knots and ropes that you might use:");
    EXPECT_EQ(gm->GetList(GM_UNUSED).m_sTitle, "Knots and ropes that you don't use:");
}

TEST_F(GearManagerTest, AddRemoveAndDefaultsStoreTheChoiceAndAskForAReload)
{
    WriteGearFile("Mine.kqd", "My Block", INDUSTRY_GENERAL, GEARCAT_PULLEYS);
    // The last argument makes this gear unused by default, so it starts in the left list and
    // Defaults has to return it there.
    WriteGearFile("Rare.kqd", "Rare Block", INDUSTRY_GENERAL, GEARCAT_PULLEYS, false);
    {
        auto gm = Open();
        EXPECT_FALSE(gm->ReloadOnClose());
        EXPECT_TRUE(Lists(*gm, GM_UNUSED, "Rare Block"));
        // Add needs a selection on the unused side; the same check passes once a row is selected.
        EXPECT_FALSE(gm->IsEnabled(IDC_GM_ADD));
        Select(*gm, GM_UNUSED, "Rare Block");
        EXPECT_TRUE(gm->IsEnabled(IDC_GM_ADD));
        gm->Add();
        EXPECT_TRUE(gm->ReloadOnClose());
        EXPECT_TRUE(Lists(*gm, GM_USED, "Rare Block"));
        // The moved row stays selected on its new side.
        EXPECT_EQ(gm->GetList(GM_USED).SelectedRows().size(), 1u);
        EXPECT_EQ(gm->GetRows()[gm->GetList(GM_USED).SelectedRows()[0]].m_sName, "Rare Block");
        EXPECT_TRUE(gm->IsEnabled(IDC_GM_REMOVE));

        // Rare Block is still selected after its move; without this, Remove would take it back
        // together with My Block.
        gm->UnselectAll(GM_USED);
        Select(*gm, GM_USED, "My Block");
        gm->Remove();
        EXPECT_TRUE(Lists(*gm, GM_UNUSED, "My Block"));
        // The default passed is "used", so this answer can only come from the stored choice, which
        // is set before the manager closes.
        EXPECT_EQ(prefs.GetGearLoadingEnum(ADDIN_TYPE_ID, "Mine.kqd", true), GEAR_LOADING_UNUSED);

        // Answering No must leave the choice as it was; Yes then restores what each gear file
        // says, undoing both the Add and the Remove.
        messages.answers = {IDNO};
        gm->Defaults();
        EXPECT_TRUE(Lists(*gm, GM_UNUSED, "My Block"));
        messages.answers = {IDYES};
        gm->Defaults();
        EXPECT_TRUE(Lists(*gm, GM_USED, "My Block"));
        EXPECT_TRUE(Lists(*gm, GM_UNUSED, "Rare Block"));
        gm->OnClose();
    }
    // Written when the manager closed.
    CPrefs again;
    // A second object reads the preferences afresh, so the check covers what was written and not
    // what the first one holds in memory.
    ASSERT_TRUE(again.Init());
    EXPECT_FALSE(again.IsGearUsed(ADDIN_TYPE_ID, "Rare.kqd", false));
    EXPECT_EQ(GetSettings().GetInt("Settings", "Gear Manager-Industry Combo", -1), 0);
}

TEST_F(GearManagerTest, ClosingWithoutChangesAsksNoReloadUnlessAPaneRemovedGear)
{
    {
        auto gm = Open();
        gm->OnClose();
        EXPECT_FALSE(gm->ReloadOnClose());
    }
    // Stands for a pane that removed gear earlier. Opening takes the request over and resets it to
    // 0, so it causes one reload and not one at every later closing.
    GetSettings().SetInt("Settings", "Gear Manager-Reload on Close", 1);
    GetSettings().SetInt("Settings", "Gear Manager-Industry Combo", 99);
    auto gm = Open();
    EXPECT_TRUE(gm->ReloadOnClose());
    // The stored 99 is no valid entry, so the manager falls back to the first one.
    EXPECT_EQ(gm->GetCategory(), 0);
    EXPECT_EQ(GetSettings().GetInt("Settings", "Gear Manager-Reload on Close", -1), 0);
}

TEST_F(GearManagerTest, TheLimitWarningFollowsTheNumberOfUsedItems)
{
    struct Case
    {
        int n;
        const char* text;
        int icon;
    };
    // Both sides of each limit: 530 is silent, 531 to 549 approach the maximum, 550 reaches it
    // with a new text but the same icon, and 551 is the first to get the other icon.
    const Case cases[] = {
        {530, "", GM_ICON_NONE},
        {531, "The number of used items (531) is approaching the maximum (550).", GM_ICON_NEAR},
        {549, "The number of used items (549) is approaching the maximum (550).", GM_ICON_NEAR},
        {550, "The maximum number of items (550) has been selected for use.", GM_ICON_NEAR},
        {551, "The number of items used (551) has exceeded the maximum (550).", GM_ICON_EXCEEDED},
    };
    for (const Case& c : cases)
    {
        int iIcon = -1;
        EXPECT_EQ(CGearManager::GetUsedWarningText(c.n, &iIcon), c.text);
        EXPECT_EQ(iIcon, c.icon) << c.n;
    }
}

TEST_F(GearManagerTest, TheFirstRunQuestionsComeOnceAndMarkOnlyPureIndustries)
{
    // Undoes the constructor's setting, so that this test is asked.
    GetSettings().SetInt("Settings", "Asked About Theatrical and Fire", 0);
    WriteGearFile("Circus.kqd", "Circus Act", INDUSTRY_THEATRICAL, GEARCAT_PEOPLE);
    // Belongs to a second industry as well, so the Yes for theatrical gear must not put it aside.
    WriteGearFile("Both.kqd", "Stage Rig", INDUSTRY_THEATRICAL | INDUSTRY_RESERVED_4, GEARCAT_PEOPLE);
    WriteGearFile("Nozzle.kqd", "Nozzle", INDUSTRY_FIREFIGHTING, GEARCAT_FIREFIGHTING);
    // The theatrical question comes first: Yes sets pure theatrical gear to unused, and No leaves
    // the firefighting gear in use.
    messages.answers = {IDYES, IDNO};
    {
        auto gm = Open();
        // Gear put aside by the questions does not count as a change that needs a reload.
        EXPECT_FALSE(gm->ReloadOnClose());
        EXPECT_TRUE(Lists(*gm, GM_UNUSED, "Circus Act"));
        EXPECT_TRUE(Lists(*gm, GM_USED, "Stage Rig"));
        EXPECT_TRUE(Lists(*gm, GM_USED, "Nozzle"));
    }
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(GetSettings().GetInt("Settings", "Asked About Theatrical and Fire", 0), 1);
    auto gm = Open();
    // Still two messages, so the second opening asked nothing.
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(GearManagerTest, EnableRulesKeysAndDrops)
{
    WriteGearFile("Rare.kqd", "Rare Block", INDUSTRY_GENERAL, GEARCAT_PULLEYS, false);
    auto gm = Open();
    EXPECT_TRUE(gm->IsEnabled(IDC_GM_UNUSED_SELECT_ALL));
    EXPECT_FALSE(gm->IsEnabled(IDC_GM_UNUSED_UNSELECT_ALL));
    // Starts as true, so the false expected below must have been written by the call.
    bool bConsumed = true;
    // Delete in the left list does nothing.
    EXPECT_EQ(gm->OnKeyDown(WXK_DELETE, false, GM_UNUSED, &bConsumed), GMKEY_NONE);
    EXPECT_FALSE(bConsumed);
    // Ctrl+A selects and still reaches the list.
    EXPECT_EQ(gm->OnKeyDown('A', true, GM_UNUSED, &bConsumed), GMKEY_SELECT_ALL);
    EXPECT_FALSE(bConsumed);
    EXPECT_TRUE(gm->IsEnabled(IDC_GM_UNUSED_UNSELECT_ALL));
    EXPECT_EQ(gm->OnKeyDown('U', true, GM_UNUSED, &bConsumed), GMKEY_UNSELECT_ALL);
    EXPECT_FALSE(gm->IsEnabled(IDC_GM_ADD));
    // The side -1 means that neither list has the focus; the key works there too.
    EXPECT_EQ(gm->OnKeyDown(WXK_F3, false, -1, &bConsumed), GMKEY_FOCUS_FILTER);
    EXPECT_TRUE(bConsumed);
    EXPECT_EQ(gm->OnKeyDown('F', true, GM_USED, &bConsumed), GMKEY_FOCUS_FILTER);

    // A drop on the list the drag started in, or elsewhere, moves nothing.
    Select(*gm, GM_UNUSED, "Rare Block");
    // Neither drop may change the selection either, since the next valid drop moves the selected
    // rows.
    gm->Drop(GM_UNUSED, GM_UNUSED);
    gm->Drop(GM_UNUSED, -1);
    EXPECT_TRUE(Lists(*gm, GM_UNUSED, "Rare Block"));
    EXPECT_TRUE(gm->GetList(GM_UNUSED).HasSelection());
    // Dropping on the other list has the effect of Add, and the moved row stays selected, which
    // the Delete key below relies on.
    gm->Drop(GM_UNUSED, GM_USED);
    EXPECT_TRUE(Lists(*gm, GM_USED, "Rare Block"));
    // Delete in the right list removes its selection.
    EXPECT_EQ(gm->OnKeyDown(WXK_DELETE, false, GM_USED, &bConsumed), GMKEY_REMOVE);
    EXPECT_TRUE(bConsumed);
    EXPECT_TRUE(Lists(*gm, GM_UNUSED, "Rare Block"));
}

TEST_F(GearManagerTest, ThePreviewFitsTheImageAndNeverEnlargesIt)
{
    // The expected size is nine tenths of the image, 18 by 27, centred in 86 by 86: (86 - 18) / 2
    // is 34, and (86 - 27) / 2 is 29 rounded down.
    EXPECT_EQ(CGearManager::GetPreviewImageRect(86, 86, 20, 30), CRect(34, 29, 52, 56));
    const CRect rc = CGearManager::GetPreviewImageRect(86, 86, 200, 100);
    // The width limits here: 86 / 200 is 0.43, and nine tenths of that gives 0.387, so 200 by 100
    // becomes 77.4 by 38.7, cut to 77 by 38.
    EXPECT_EQ(rc.Width(), 77);
    EXPECT_EQ(rc.Height(), 38);
}

TEST_F(GearManagerTest, TheHelpPageIsTheManagersWhileItIsOpen)
{
    frame.m_sCurrentHelpURL = "somewhere.php";
    {
        auto gm = Open();
        EXPECT_EQ(frame.m_sCurrentHelpURL, "gear_manager.php");
    }
    // OnClose is not called here, so the destructor alone must bring the earlier page back.
    EXPECT_EQ(frame.m_sCurrentHelpURL, "somewhere.php");
}

}
