// The gear-file reader opens no box: each way a read stops comes back as a reason, and the
// caller's ShowGearRead shows it in the words and the mode the program has for it.
#include "item_kinds/GearFileTestWorld.h"

#include "item_kinds/GearRead.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kvtest;

namespace {

struct GearReadTest : ::testing::Test, DocTestWorld
{
    // Writes the bytes as the gear file sName of the gear folder.
    void PlaceGearFile(const wxString& sName, const Bytes& bytes)
    {
        WriteFileBytes(CAddin::GetAddinFilePath(sName).utf8_string(), std::string(bytes.begin(), bytes.end()));
    }
};

TEST_F(GearReadTest, EachStopIsAReasonThatTheCallerShows)
{
    struct Case
    {
        const char* name;
        GearReadStop stop;
        const char* shown;   // in the message shown
        unsigned style;
        std::function<CGearReadReason(CAddin&)> read;
    };
    PlaceGearFile("Newer.kqd", GearRecordAt(12.14).bytes());
    GearFields noIcon;
    noIcon.icon.clear();
    PlaceGearFile("NoIcon.kqd", GearRecordAt(12.13, noIcon).bytes());
    const Case cases[] = {
        {"not a file name", GearReadStop::NotAFileName, "Unable to read the gear file named \"../Pulley.kqd\".",
         MB_ICONERROR, [](CAddin& g) { return g.ReadGearFile("../Pulley.kqd"); }},
        {"missing", GearReadStop::CannotOpen, "Unable to read the gear file named \"", MB_ICONERROR,
         [](CAddin& g) { return g.ReadGearFile("Missing.kqd"); }},
        {"newer", GearReadStop::NewerVersion,
         "The gear file named \"Newer.kqd\" was created with a newer version of Kelvane (v12.14).",
         MB_OK | MB_ICONINFORMATION, [](CAddin& g) { return g.ReadGearFile("Newer.kqd"); }},
        {"damaged", GearReadStop::Damaged,
         "Error #1404 occurred:\n\nThe gear icon is invalid (R). In the file named \"NoIcon.kqd\" (the gear \"Test "
         "Pulley\").",
         MB_ICONERROR,
         [](CAddin& g) { return g.ReadGearFile("NoIcon.kqd"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CAddin gear;
        const CGearReadReason reason = c.read(gear);
        EXPECT_EQ(reason.eStop, c.stop);
        EXPECT_TRUE(messages.shown.empty());

        EXPECT_FALSE(ShowGearRead(reason));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.Contains(c.shown)) << messages.shown[0].text;
        EXPECT_EQ(messages.shown[0].style & (MB_TYPEMASK | MB_ICONMASK), c.style);
        messages.shown.clear();
    }
}

TEST_F(GearReadTest, AWholeReadHasNoReasonAndShowsNothing)
{
    auto written = MakeGear();
    ASSERT_TRUE(written->WriteFile("Whole.kqd"));
    CAddin gear;
    const CGearReadReason reason = gear.ReadGearFile("Whole.kqd");
    EXPECT_FALSE(reason.Stops());
    EXPECT_TRUE(ShowGearRead(reason));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(gear.GetName(true), "Test Pulley");
    EXPECT_FALSE(gear.m_bSerializationError);
}

// The catalogue's items keep their ID when they read and give it up when they do not.
TEST_F(GearReadTest, ACatalogueItemThatDoesNotReadIsMarkedForDeletion)
{
    auto written = MakeGear();
    ASSERT_TRUE(written->WriteFile("Whole.kqd"));
    CAddin whole;
    const int lID = whole.m_lID;
    EXPECT_FALSE(whole.ReadFromGearFolder("Whole.kqd").Stops());
    EXPECT_EQ(whole.m_lID, lID);
    EXPECT_EQ(whole.m_sFileName, "Whole.kqd");

    CAddin missing;
    EXPECT_EQ(missing.ReadFromGearFolder("Missing.kqd").eStop, GearReadStop::CannotOpen);
    EXPECT_EQ(missing.m_lID, 0);
    EXPECT_TRUE(missing.m_sFileName.empty());
    EXPECT_TRUE(missing.m_bSerializationError);
    EXPECT_TRUE(messages.shown.empty());
}

}
