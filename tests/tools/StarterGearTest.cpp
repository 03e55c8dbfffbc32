// The shipped starter gear read back from resources/gear.
#include "document/DocTestWorld.h"

#include "item_kinds/Addin.h"

#include <gtest/gtest.h>

using namespace kvtest;

namespace {

// Reads each starter gear file into a fresh item and compares its fields with a row of expected
// values. One test walks the whole table: the exact fields come first, then conditions that hold
// for every file, such as a minimum strength, the icon width and a main image. Last it checks that
// the points where ropes and links attach lie within the picture. The row's rope styles and
// linkspot count also decide which of those points are looked at.
struct StarterCase
{
    const char* file;
    const char* name;
    unsigned categories;
    // A mask of rope styles, so gear may take several, as the carabiner does. Zero means it takes
    // no rope, and its rope points are then not checked.
    int ropesTo;
    unsigned attribs;
    int linkspots;
    bool anchor, descending, puller;
    int ratchet;
    // In newtons: the load's 981 is 100 kg * 9.81 and the person's 784.8 is 80 kg * 9.81. Zero
    // stands for gear without a weight of its own.
    double weightN;
};

struct StarterGearTest : ::testing::Test, DocTestWorld
{
};

TEST_F(StarterGearTest, EveryShippedFileReadsBackWithItsFields)
{
    const StarterCase cases[] = {
        {"QPX-Anchor.kqd", "Anchor Bolt Hanger", GEARCAT_ANCHORS, 0, RCA_NO_ROPES_ALLOWED, 1, true, false, false, 0, 0},
        {"QPX-Carabiner.kqd", "Steel Carabiner", GEARCAT_CONNECTORS, ROPESTYLE_ROUND | ROPESTYLE_WEBBING, 0x4006, 2,
         false, false, false, 0, 0},
        {"QPX-Pulley.kqd", "Single Pulley", GEARCAT_PULLEYS, ROPESTYLE_ROUND, 0x106, 1, false, false, false, 0, 0},
        {"QPX-Load.kqd", "Load", GEARCAT_LOADS, 0, RCA_NO_ROPES_ALLOWED, 1, false, false, false, 0, 981},
        {"QPX-Person.kqd", "Person", GEARCAT_PEOPLE, 0, RCA_NO_ROPES_ALLOWED, 1, false, false, false, 0, 784.8},
        {"QPX-Descender.kqd", "Descender", GEARCAT_DESCENDING_DEVICES, ROPESTYLE_ROUND, 0x86, 1, false, true, false, 0,
         0},
        {"QPX-Rope-Grab.kqd", "Rope Grab", GEARCAT_RATCHETS, ROPESTYLE_ROUND, 0x86, 1, false, false, false,
         RATCHET_NORMAL, 0},
        // A puller is an anchor too.
        {"QPX-Hand-Winch.kqd", "Hand Winch", GEARCAT_OTHER, ROPESTYLE_ROUND, 0x8048, 0, true, false, true, 0, 0},
        {"QPX-Figure-Eight-Loop.kqd", "Figure-Eight Loop", GEARCAT_KNOTS_AND_ROPES, ROPESTYLE_ROUND, 0x8048, 1, false,
         false, false, 0, 0},
    };
    for (const StarterCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(IsShippedGearFileName(c.file, false));
        // Made anew for each row, so a field that a file fails to set cannot pass with the value
        // of the file before.
        CAddin gear;
        // An unreadable file ends the whole test, as the field checks would only repeat the
        // failure.
        ASSERT_TRUE(gear.ReadPath(wxString(KELVANE_SOURCE_DIR) + "/resources/gear/" + c.file));
        EXPECT_EQ(gear.GetName(true), c.name);
        EXPECT_EQ(gear.m_uiGearCategories, c.categories);
        EXPECT_EQ(gear.m_iRopesTo, c.ropesTo);
        EXPECT_EQ(gear.m_uiRopeAttribs, c.attribs);
        EXPECT_EQ(gear.m_oLinkspots.GetUsedCount(), c.linkspots);
        EXPECT_EQ(gear.m_bIsAnchor, c.anchor);
        EXPECT_EQ(gear.m_bIsDescendingDevice, c.descending);
        EXPECT_EQ(gear.m_bIsPuller, c.puller);
        EXPECT_EQ(gear.m_iRatchetKind, c.ratchet);
        EXPECT_NEAR(gear.m_dWeight, c.weightN, 1e-6);
        EXPECT_GT(gear.m_dStrength, 10000.0);
        EXPECT_EQ(gear.m_bmpIcon.GetWidth(), 32);
        ASSERT_NE(gear.m_pD2dMainImage, nullptr);
        // Rope points and linkspots lie on the picture.
        const auto onPicture = [&](CPoint pt) {
            // The bounds are inclusive, so a point exactly on the right or bottom edge still
            // counts as on the picture.
            return pt.x >= 0 && pt.y >= 0 && pt.x <= gear.m_iImageWidth && pt.y <= gear.m_iImageHeight;
        };
        if (c.ropesTo)
        {
            EXPECT_TRUE(onPicture(gear.m_ptRopePoint1) && onPicture(gear.m_ptRopePoint2));
        }
        // Relies on the used linkspots standing at the front of the array. The winch has none, so
        // the loop does not run for it.
        for (int i = 0; i < c.linkspots; ++i)
            EXPECT_TRUE(onPicture(gear.m_oLinkspots.m_aLinkspot[i].m_ptLocation)) << i;
    }
}

}
