// The table of built-in kinds: each kind's row holds what its items start with, and a new item of
// every kind carries its row.
#include "document/DocTestWorld.h"

#include "item_kinds/ItemKinds.h"

#include <gtest/gtest.h>

#include <string>

using kvtest::DocTestWorld;

namespace {

// One expected row. The table below fills these fields by position, so the columns there must keep
// this order.
struct KindCase
{
    int typeId;
    const char* name;
    const char* keywords;
    // -1 for a kind without a main picture; in the table these are also the kinds whose size is
    // 100 %.
    int mainImage;
    // -1 for a kind without an insert command, as with the rope tail and the hose connector, so
    // this value may repeat.
    int insertCmd;
    const char* help;
    // Separate from the page name: the rope row names rope.php and still expects this flag to be
    // off.
    bool helpShown;
    // Category bits, compared as one number; the rope tail and the hose connector have none set.
    unsigned categories;
    int sound;
    int bitmapPercent;
};

// Rows are looked up by type ID, so their order is free. A kind added to the built-in table needs
// a row here, or the size check in the first test fails.
const KindCase kKinds[] = {
//   type  name                       keywords            picture insert help page           shown sections              sound        size %
    {179, "Rope",                    "cable cord",        544,   34132, "rope.php",          false, GEARCAT_KNOTS_AND_ROPES, SOUND_ROPE,  50},
    {181, "Webbing",                 "tape",              547,   34140, "webbing.php",       false, GEARCAT_KNOTS_AND_ROPES, SOUND_ROPE,  60},
    {182, "Chain (flexible)",        "",                  533,   34121, "chain.php",         true,  GEARCAT_KNOTS_AND_ROPES, SOUND_CHAIN, 60},
    {186, "Hose",                    "fire",              536,   34124, "fire_hose.php",     true,  GEARCAT_FIREFIGHTING,    SOUND_ROPE,  60},
    {151, "Rope Tail",               "",                  542,   -1,    "rope.php",          false, 0,                       SOUND_NONE,  25},
    {149, "Hose Connector",          "",                  535,   -1,    "fire_hose.php",     true,  0,                       SOUND_HOSE,  24},
    {373, "Chain (end)",             "",                  531,   34122, "chain.php",         true,  GEARCAT_KNOTS_AND_ROPES, SOUND_CLICK, 30},
    {345, "Slack Point",             "",                  542,   34134, "slack_points.php",  true,  GEARCAT_KNOTS_AND_ROPES, SOUND_NONE,  25},
    {248, "Knot (F8 bend)",          "figure 8 eight",    537,   34125, "gear_knots.php",    false, GEARCAT_KNOTS_AND_ROPES, SOUND_ROPE,  35},
    {267, "Knot (Fisherman's bend)", "bend",              540,   34126, "gear_knots.php",    false, GEARCAT_KNOTS_AND_ROPES, SOUND_ROPE,  45},
    {253, "Knot (water)",            "bend ring",         541,   34127, "gear_knots.php",    false, GEARCAT_KNOTS_AND_ROPES, SOUND_ROPE,  25},
    {369, "Rope Joiner",             "bend",              543,   34133, "rope_joiners.php",  true,  GEARCAT_KNOTS_AND_ROPES, SOUND_ROPE,  45},
    {211, "Shape (ellipse)",         "circle",            -1,    34123, "gear_shapes.php",   true,  GEARCAT_OTHER,           SOUND_NONE,  100},
    {153, "Shape (box)",             "rectangle square",  -1,    34131, "gear_shapes.php",   true,  GEARCAT_OTHER,           SOUND_NONE,  100},
    {152, "Shape (line)",            "arrow",             -1,    34130, "gear_shapes.php",   true,  GEARCAT_OTHER,           SOUND_NONE,  100},
    {157, "Water Spray",             "fire",              -1,    34137, "fire_spray.php",    true,  GEARCAT_FIREFIGHTING,    SOUND_NONE,  100},
    {148, "Arrow (customizable)",    "",                  -1,    34120, "gear_arrows.php",   true,  GEARCAT_OTHER,           SOUND_NONE,  100},
    {277, "Text",                    "",                  -1,    34136, "text.php",          true,  GEARCAT_OTHER,           SOUND_NONE,  100},
};

// Holds each row against two things: the kind found by its type ID, and a fresh item made for that
// ID. A value that is right in the kind but does not reach its items therefore fails too.
TEST(ItemKindTable, EveryBuiltInKindStartsWithItsRow)
{
    DocTestWorld w;
    // The loop below can only find rows that the built-in table lacks. The count catches the
    // opposite, a built-in kind without a row here.
    ASSERT_EQ(GetItemKinds().size(), std::size(kKinds));
    for (const KindCase& c : kKinds)
    {
        // Adds the kind's name to each failure in this pass, as the checks below do not print it.
        SCOPED_TRACE(c.name);
        const CItemKind* pKind = FindItemKind(c.typeId);
        // Ends the test for an ID that is not found, since the next lines read through the
        // pointer.
        ASSERT_NE(pKind, nullptr);
        EXPECT_EQ(pKind->iTypeID, c.typeId);
        EXPECT_STREQ(pKind->pszName, c.name);
        EXPECT_EQ(pKind->iInsertCommand, c.insertCmd);

        bool bOld = false;
        // The new item belongs to this pointer and goes at the end of the pass. bOld is there for
        // the call and is not checked.
        const std::unique_ptr<CTool> p = w.doc.CreateToolFromBitmapID(c.typeId, &bOld);
        ASSERT_NE(p, nullptr);
        // The type ID is also the resource ID of the item's icon, so one number serves both
        // checks.
        EXPECT_EQ(p->m_iBuiltInIconImageResourceID, c.typeId);
        EXPECT_EQ(p->m_sName, c.name);
        EXPECT_EQ(p->m_sKeywords, c.keywords);
        EXPECT_EQ(p->m_iBuiltInMainImageResourceID, c.mainImage);
        EXPECT_EQ(p->m_iInsertIDCmd, c.insertCmd);
        EXPECT_EQ(p->m_sHelpURL, c.help);
        EXPECT_EQ(p->m_bHasHelpURL, c.helpShown);
        EXPECT_EQ(p->m_uiGearCategories, c.categories);
        EXPECT_EQ(p->m_enumConnectionSound, c.sound);
        EXPECT_EQ(p->m_iBitmapReducedPercentage, c.bitmapPercent);
    }
}

// Compares by address to keep a kind from being held against itself, which works only while
// GetItemKinds gives the same objects on each call. A pair is met in both orders, so a clash is
// reported twice.
TEST(ItemKindTable, TypeIDsAndInsertCommandsAreEachUsedOnce)
{
    for (const CItemKind& a : GetItemKinds())
        for (const CItemKind& b : GetItemKinds())
            if (&a != &b)
            {
                EXPECT_NE(a.iTypeID, b.iTypeID) << a.pszName << " / " << b.pszName;
                // Negative commands are let through: two kinds share -1 without clashing.
                EXPECT_TRUE(a.iInsertCommand < 0 || a.iInsertCommand != b.iInsertCommand)
                    << a.pszName << " / " << b.pszName;
            }
    EXPECT_EQ(FindItemKind(ADDIN_TYPE_ID), nullptr);   // gear items take theirs from their files
}

}
