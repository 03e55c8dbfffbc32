// The shipped gear set built into the program: every file reads with its pictures, its points
// lie on its picture, and the set has the gear riggers reach for.
#include "tests/gear_library/GearLibraryWorld.h"

#include "app/UpgradeDlg.h"
#include "gear_library/GearFolder.h"
#include "item_kinds/Addin.h"

#include <gtest/gtest.h>

#include <map>

using namespace kvtest;

namespace {

struct ShippedGearTest : ::testing::Test, GearLibraryWorld
{
    std::map<wxString, std::unique_ptr<CAddin>> ReadAll()
    {
        std::map<wxString, std::unique_ptr<CAddin>> gear;
        for (const CShippedGearFile& f : GetShippedGearFiles())
        {
            auto p = std::make_unique<CAddin>();
            p->m_sFileName = f.m_sFileName;
            CMemFile file(f.m_pData, f.m_nSize);
            CArchive ar(&file, CArchive::load);
            EXPECT_TRUE(p->Serialize(ar)) << f.m_sFileName;
            gear[f.m_sFileName] = std::move(p);
        }
        return gear;
    }
};

TEST_F(ShippedGearTest, EveryFileReadsWithItsPicturesAndPointsOnThem)
{
    const auto gear = ReadAll();
    ASSERT_GE(gear.size(), 20u);
    for (const auto& [sName, p] : gear)
    {
        SCOPED_TRACE(sName.utf8_string());
        EXPECT_TRUE(IsShippedGearFileName(sName, false));
        EXPECT_DOUBLE_EQ(p->m_dGearFileVersion, GEAR_RECORD_VERSION);
        EXPECT_EQ(p->m_enumMainImageFileFormat, GEAR_IMAGE_PNG);
        EXPECT_NE(p->m_pD2dMainImage, nullptr);
        EXPECT_EQ(p->m_bmpIcon.GetWidth(), 32);
        EXPECT_FALSE(p->m_sKeywords.empty());
        // Strengths of real rescue gear: a hand's grip to a large pulley. Gear that only couples
        // fire hose carries no force and keeps none.
        if (p->CanHaveStrength())
        {
            EXPECT_GE(p->m_dStrength, 1000.0);
            EXPECT_LE(p->m_dStrength, 60000.0);
        }
        const auto onPicture = [&](CPoint pt) {
            return pt.x >= 0 && pt.y >= 0 && pt.x <= p->m_iImageWidth && pt.y <= p->m_iImageHeight;
        };
        if (p->m_iRopesTo)
        {
            EXPECT_TRUE(onPicture(p->m_ptRopePoint1));
            if (!(p->m_uiRopeAttribs & RCA_SINGLE_POINT))
            {
                EXPECT_TRUE(onPicture(p->m_ptRopePoint2));
            }
        }
        for (int i = 0; i < p->m_oLinkspots.GetUsedCount(); ++i)
            EXPECT_TRUE(onPicture(p->m_oLinkspots.m_aLinkspot[i].m_ptLocation)) << i;
        // Friction inside its own limits, where the kind has one.
        if (p->m_dFriction != NO_FRICTION)
        {
            EXPECT_GE(p->m_dFriction, p->m_dMinimumFriction);
            EXPECT_LE(p->m_dFriction, p->m_dMaximumFriction);
        }
    }
}

TEST_F(ShippedGearTest, AHandPullsPartWayAlongTheRopeAndALogTakesTheRopeItself)
{
    const auto gear = ReadAll();
    ASSERT_TRUE(gear.count("QPX-Hand.kqd"));
    const CAddin& hand = *gear.at("QPX-Hand.kqd");
    EXPECT_TRUE(hand.m_bIsPuller);
    EXPECT_EQ(hand.m_iRopesTo, ROPESTYLE_ROUND);
    EXPECT_EQ(hand.m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY, 0u);
    EXPECT_NE(hand.m_uiRopeAttribs & (RCA_FROM_REQUIRED | RCA_TO_REQUIRED), 0u);

    ASSERT_TRUE(gear.count("QPX-Log.kqd"));
    const CAddin& log = *gear.at("QPX-Log.kqd");
    EXPECT_NE(log.m_uiGearCategories & GEARCAT_LOADS, 0u);
    EXPECT_EQ(log.m_iRopesTo, ROPESTYLE_ROUND);
    EXPECT_NE(log.m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY, 0u);
    EXPECT_NEAR(log.m_dWeight, 200 * 9.81, 1e-6);
    EXPECT_TRUE(log.CanHaveWeight());

    // A hose links to gear by the coupling at its end: the nozzle's inlet is an opening linkspot
    // for fire hose, and no rope runs through it. The hose roller carries the haul line.
    const CAddin& nozzle = *gear.at("QPX-Fire-Hose-Nozzle.kqd");
    EXPECT_EQ(nozzle.m_iRopesTo, 0);
    EXPECT_EQ(nozzle.m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo, LINKSPOT_CONNECTS_TO_FIRE_HOSE);
    EXPECT_TRUE(nozzle.m_oLinkspots.m_aLinkspot[0].m_bOpens);
    EXPECT_EQ(nozzle.m_enumConnectionSound, SOUND_HOSE);
    EXPECT_EQ(gear.at("QPX-Hose-Roller.kqd")->m_iRopesTo, ROPESTYLE_ROUND);
    // Gear pane sections say what the gear is: the rigging plate hangs from an anchor.
    EXPECT_EQ(gear.at("QPX-Rigging-Plate.kqd")->m_uiGearCategories & GEARCAT_ANCHORS, 0u);
}

}

TEST_F(ShippedGearTest, ShippedGearCarriesItsDateUnlessTheFolderHoldsANewerOne)
{
    const struct
    {
        const char* before;   // nullptr: no "Version.txt" in the folder
        const char* after;
    } cases[] = {
        {nullptr, "Dec 19 2026\r\n"},
        {"Jan 05 2020\n", "Dec 19 2026\r\n"},
        {"damaged", "Dec 19 2026\r\n"},
        {"Mar 02 2027\n", "Mar 02 2027\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.before ? c.before : "none");
        std::filesystem::remove(gearDir / "Version.txt");
        if (c.before)
            WriteFileBytes(gearDir / "Version.txt", c.before);
        PlaceShippedGear();
        EXPECT_EQ(ReadFileBytes(gearDir / "Version.txt"), c.after);
    }
    std::filesystem::remove(gearDir / "Version.txt");
    PlaceShippedGear();
    EXPECT_EQ(CUpgradeDlg::GetGearVersionDate(true), "Dec 19, 2026");
}
