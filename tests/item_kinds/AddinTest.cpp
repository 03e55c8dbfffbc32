/*
 * Checks how a gear item starts out, how shipped gear files are told by name, how a packed date
 * becomes text, and how rope points and knot images follow the item's fields. gtest builds a new
 * fixture, and with it a new DocTestWorld, for each test, so no test relies on items left by
 * another. The scaling test assigns fields directly and must call UpdateMidlineAndRopePoints
 * before it reads the derived points.
 */
#include "item_kinds/GearFileTestWorld.h"

#include "document/ToolFactory.h"

#include <gtest/gtest.h>

using namespace kvtest;

namespace {

struct AddinTest : ::testing::Test, DocTestWorld
{
};

TEST_F(AddinTest, NewItemDefaults)
{
    CAddin gear;
    EXPECT_EQ(gear.m_iBuiltInIconImageResourceID, 335);
    EXPECT_EQ(gear.m_iInsertIDCmd, 34117);
    EXPECT_EQ(gear.m_uiGearCategories, GEARCAT_OTHER);
    EXPECT_TRUE(gear.m_bAllowFlipping);
    EXPECT_EQ(gear.m_iBitmapReducedPercentage, 100);
    EXPECT_TRUE(gear.m_bFirstRopeInFront && gear.m_bSecondRopeInFront);
    EXPECT_EQ(gear.m_ptMidlineStart, CPoint(-1, -1));
    EXPECT_EQ(gear.m_ptPreviewRopeEnd, CPoint(-1, -1));
    EXPECT_EQ(gear.m_ptRopePoint1, CPoint(0, 0));
    EXPECT_DOUBLE_EQ(gear.m_dGearFileVersion, -1.0);
    EXPECT_GE(gear.m_lID, 1001);
    EXPECT_TRUE(gear.IsAddin());

    const ToolKind* pKind = FindToolKind(ADDIN_TYPE_ID);
    ASSERT_NE(pKind, nullptr);
    EXPECT_STREQ(pKind->sClassName, "CAddin");
}

TEST_F(AddinTest, ShippedNames)
{
    // The column shipped is the answer with false as second argument, pending the answer with
    // true, which also demands a leading underscore. Letter case and the folder do not matter, but
    // the prefix must open the file name, so "My QPX-Pulley.kqd" fails.
    const struct
    {
        const char* name;
        bool shipped;
        bool pending;
    } cases[] = {
        {"QPX-Pulley.kqd", true, false},      {"qpx-pulley.kqd", true, false},
        {"_QPX-Pulley.kqd", true, true},      {"/gear/_qpx-Pulley.kqd", true, true},
        {"My QPX-Pulley.kqd", false, false},  {"/QPX-folder/Pulley.kqd", false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(IsShippedGearFileName(c.name, false), c.shipped) << c.name;
        EXPECT_EQ(IsShippedGearFileName(c.name, true), c.pending) << c.name;
    }
}

TEST_F(AddinTest, DatesAndToday)
{
    CAddin gear;
    EXPECT_EQ(gear.GetFileDateString(), "0/0/0");
    // The number packs the date as 2026 * 10000 + 3 * 100 + 5; the text drops the leading zeros.
    gear.m_dFileDate = 20260305;
    EXPECT_EQ(gear.GetFileDateString(), "3/5/2026");
    const double today = GetTodayDateNumber();
    EXPECT_GT(today, 20000101.0);
    EXPECT_LT(today, 30000101.0);
}

TEST_F(AddinTest, RopePointsAreScaledWithHalvesAwayFromZero)
{
    CAddin gear;
    gear.m_iRopesTo = ROPESTYLE_ROUND;
    gear.m_uiRopeAttribs = RCA_SINGLE_POINT;
    // Half of (3, 5) is (1.5, 2.5). Truncation would give (1, 2) and rounding halves to even (2,
    // 2), so (2, 3) settles the rule.
    gear.m_ptRopePoint1 = CPoint(3, 5);
    gear.SetBitmapReducedPercentage(50);
    gear.UpdateMidlineAndRopePoints();
    EXPECT_EQ(gear.m_ptSingleRopePoint, CPoint(2, 3));

    gear.SetBitmapReducedPercentage(100);
    gear.m_iUserSizingPercentageWidth = 200;
    gear.m_uiRopeAttribs = RCA_POINTS_HORIZONTAL;
    gear.m_ptRopePoint2 = CPoint(101, 40);
    gear.UpdateMidlineAndRopePoints();
    EXPECT_EQ(gear.m_ptHorizontalRopePoint2, CPoint(202, 40));

    // An item that takes no ropes moves only its midline.
    CAddin none;
    none.m_ptMidlineEnd = CPoint(40, 10);
    none.m_ptRopePoint1 = CPoint(9, 9);
    const CPoint before = none.m_ptSingleRopePoint;
    none.UpdateMidlineAndRopePoints();
    EXPECT_EQ(none.m_ptMidlineRight, CPoint(40, 10));
    EXPECT_EQ(none.m_ptSingleRopePoint, before);
}

TEST_F(AddinTest, KnotColoursChangeOnlyTheShownImage)
{
    auto gear = MakeGear();
    gear->m_bIsKnot = true;
    gear->m_enumKnotImageColor = ROPECOLOR_GREEN;
    gear->m_enumKnotColor = ROPECOLOR_GREEN;
    const auto stored = gear->GetMainImageData();
    // The knot already has this colour, so the call is refused unless its second argument is true.
    EXPECT_FALSE(gear->SetKnotColor(ROPECOLOR_GREEN, false));
    EXPECT_TRUE(gear->SetKnotColor(ROPECOLOR_GREEN, true));
    EXPECT_EQ(gear->GetMainImageData(), stored);
    EXPECT_NE(gear->m_pD2dMainImage, nullptr);
}

}
