/*
 * Checks the text an item derives from its own state: its name in sentences, its short name, its
 * keywords, the hint on what connects to it, its status bar tip and the list of ropes on it. The
 * tests write fields straight into the item, call one getter and compare the whole string. The
 * table-driven ones build a new world for each row, so that a selection, link or rope from one row
 * cannot reach the next.
 */
#include "items/TestRopes.h"

#include <gtest/gtest.h>

using kvtest::ItemTestWorld;
using kvtest::TestRope;
using kvtest::TestRopeServices;

namespace {

// The short name loses what stands from the first opening bracket to the last closing one, so
// "Plate (Large) Anchor (Steel)" becomes "Plate". A bracket at the very start or one that is not
// closed stays, and repeated or outer spaces are dropped from the short name but kept in the
// lowercase one.
TEST(ToolNames, NamesInSentencesAndShortNames)
{
    struct Case
    {
        const char* name;
        const char* lower;
        const char* shortTyped;
    };
    const Case cases[] = {
        {"Rescue Pulley (Double)", "rescue pulley (double)", "Rescue Pulley"},
        {"ATC", "ATC", "ATC"},
        {"(Old) Rack", "(old) rack", "(Old) Rack"},
        {"Plate (Large) Anchor (Steel)", "plate (large) anchor (steel)", "Plate"},
        {"Swivel (x) Hook", "swivel (x) hook", "Swivel Hook"},
        {"  Rigging  Plate ", "  rigging  plate ", "Rigging Plate"},
        {"Pulley (", "pulley (", "Pulley ("},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        ItemTestWorld world;
        CTool* t = world.Add();
        t->SetNameAndKeywords(c.name, "");
        EXPECT_EQ(t->GetName(false), c.lower) << c.name;
        EXPECT_EQ(t->GetShortName(true), c.shortTyped) << c.name;
    }
}

TEST(ToolNames, KeywordsKeepTheirFirstTwoHundredCharacters)
{
    ItemTestWorld world;
    CTool* t = world.Add();
    // wxString('k', 250) is 250 copies of the letter, so 50 of them have to be dropped.
    t->SetNameAndKeywords("Pulley", wxString('k', 250));
    EXPECT_EQ(t->m_sKeywords.length(), 200u);
    t->SetNameAndKeywords("Block", "");
    EXPECT_EQ(t->m_sKeywords.length(), 200u) << "empty keywords leave them as they were";
    // Unlike the empty keywords above, a non-empty string replaces the old one whole.
    t->SetKeywords("sheave");
    EXPECT_EQ(t->m_sKeywords, "sheave");
}

TEST(ToolNames, TypicalConnectorsFollowTheFirstLinkspot)
{
    // The index into this table is the value given to m_enumConnectsTo, 0 to 3.
    const char* expected[] = {"", " (e.g., a hose, nozzle, water spray, etc)", " (i.e., other items, like pipe or walls)",
                              " (e.g., a knot or carabiner)"};
    ItemTestWorld world;
    CTool* t = world.Add();
    for (int k = 0; k < 4; ++k)
    {
        t->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = k;
        EXPECT_EQ(t->GetTypicalConnectors(), expected[k]) << k;
    }
    // 9 lies outside the four values above: the hint is empty and the user sees an error.
    t->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = 9;
    EXPECT_EQ(t->GetTypicalConnectors(), "");
    EXPECT_TRUE(world.Shown("An \"invalid case\" error occurred."));
}

TEST(ToolNames, StatusBarTipsBySelectionLockAndLinks)
{
    struct Case
    {
        const char* what;
        bool bSelected, bOtherSelected, bLocked, bLinked, bDebug;
        const char* tip;
    };
    // The locked row expects a leading space: there is no click sentence, and the right-click
    // sentence brings its own separator.
    const Case cases[] = {
        {"unselected", false, false, false, false, false,
         "Click to select the Rescue Pulley. Right-click for the Rescue Pulley menu."},
        {"selected", true, false, false, false, false,
         "Click to drag the Rescue Pulley. Right-click for the Rescue Pulley menu."},
        {"selected and linked", true, false, false, true, false,
         "Click to drag the Rescue Pulley (press Ctrl to drag the linked gear). Right-click for the Rescue Pulley menu."},
        {"one of several selected", true, true, false, false, false,
         "Click to drag the selected items. Right-click for menu."},
        {"locked", false, false, true, false, false, " Right-click for the Rescue Pulley menu."},
        {"with the debug option", false, false, false, false, true,
         "Click to select the Rescue Pulley. Right-click for the Rescue Pulley menu. Tool #1"},
    };
    for (const Case& c : cases)
    {
        ItemTestWorld world;
        // Added before the item under test, which is therefore the second one; the debug row
        // expects "Tool #1" for it.
        CTool* other = world.Add();
        CTool* t = world.Add();
        t->m_sName = "Rescue Pulley (Double)";
        t->m_bSelected = c.bSelected;
        other->m_bSelected = c.bOtherSelected;
        t->m_bLocked = c.bLocked;
        if (c.bLinked)
        {
            // The link sits at linkspot 3, so the tip has to look further than the first linkspot.
            // The count goes with the link, as it says how many entries of m_aLink are in use.
            t->m_oLinkspots.m_aLinkspot[3].m_iLinkCount = 1;
            t->m_oLinkspots.m_aLinkspot[3].m_aLink[0].m_iToolID = other->m_lID;
        }
        world.frame.m_bShowDebugStatusbar = c.bDebug;
        EXPECT_EQ(t->GetStatusBarTip(), c.tip) << c.what;
    }
}

TEST(ToolNames, RopeConnectionStringCountsEachKindOnce)
{
    struct Case
    {
        std::vector<int> styles;
        const char* before;
        const char* text;
    };
    // The kinds come out in a fixed order whatever the order of attachment: round, hose, chain,
    // chain gives "Chains/Hose/Rope". Two of a kind make a plural, except for webbing, and text
    // already in the string stays in front.
    const Case cases[] = {
        {{}, "", ""},
        {{ROPESTYLE_ROUND}, "", "Rope"},
        {{ROPESTYLE_ROUND, ROPESTYLE_WEBBING, ROPESTYLE_ROUND}, "", "Ropes/Webbing"},
        {{ROPESTYLE_WEBBING, ROPESTYLE_WEBBING}, "", "Webbing"},
        {{ROPESTYLE_ROUND, ROPESTYLE_HOSE, ROPESTYLE_CHAIN, ROPESTYLE_CHAIN}, "", "Chains/Hose/Rope"},
        {{ROPESTYLE_HOSE}, "Gear", "Gear/Hose"},
    };
    for (const Case& c : cases)
    {
        ItemTestWorld world;
        TestRopeServices ropes(world.doc);
        CTool* t = world.Add();
        // Raised to the maximum so that the item's own limit does not decide how many of a row's
        // ropes, up to four, can be attached.
        t->m_iMaxRopesAllowed = MAX_ROPES_PER_TOOL;
        for (int iStyle : c.styles)
        {
            TestRope* r = world.Add<TestRope>();
            r->m_iRopeStyle = iStyle;
            ropes.Attach(r, t);
        }
        wxString s = c.before;
        EXPECT_EQ(t->GetRopeConnectionString(s), c.text);
    }
}

}
