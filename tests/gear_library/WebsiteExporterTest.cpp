// The website export: which items are rows, how their fields are written, and where.
#include "tests/gear_library/GearLibraryWorld.h"

#include "foundation/Helpers.h"
#include "gear_library/WebsiteExporter.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace kvtest;

namespace {

// Each test builds its own fixture, so the gear files one test writes are its own set-up, and
// every exporter reads the folder as that test left it.
struct WebsiteExporterTest : ::testing::Test, GearLibraryWorld
{
    // Compares the whole name, case included, and returns the first match. The pointer leads into
    // m_vEntries, so it holds only while the exporter lives and its rows stay put. A missing name
    // gives null, which the tests check before they read a field.
    const WebsiteGearEntry* Row(const CWebsiteExporter& e, const wxString& sName) const
    {
        for (const auto& r : e.m_vEntries)
            if (r.m_sName == sName)
                return &r;
        return nullptr;
    }
};

TEST_F(WebsiteExporterTest, ShippedGearAndBuiltInKindsBecomeRows)
{
    // Two files carry the QPX- prefix and must become rows. Mine.kqd lacks it and must stay out.
    WriteGear("QPX-Pulley.kqd", "Rescue Pulley");
    WriteGear("QPX-Pulley.v2.kqd", wxString::FromUTF8("Pulley \"Mk 2\" 90\xC2\xB0"));
    WriteGear("Mine.kqd", "My Own Pulley");
    // The working directory is noted here and compared at the end, because an export must leave
    // the process where it found it.
    char szBefore[4096];
    ASSERT_NE(getcwd(szBefore, sizeof szBefore), nullptr);
    const std::filesystem::path out = dir.Path() / "site";
    CWebsiteExporter exporter(wxString::FromUTF8(out.string()));
    ASSERT_TRUE(exporter.IsReady());
    // The 2 are the QPX- files written above. The 16 are rows the exporter adds without a file, so
    // a change to the built-in kinds changes this number.
    EXPECT_EQ(exporter.m_vEntries.size(), 16u + 2u);
    EXPECT_EQ(Row(exporter, "My Own Pulley"), nullptr);

    const WebsiteGearEntry* p = Row(exporter, "Rescue Pulley");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_sFilename, "QPX-Pulley.kqd");
    EXPECT_EQ(p->m_sImageName, "QPX-Pulley");
    p = Row(exporter, wxString::FromUTF8("Pulley \"Mk 2\" 90\xC2\xB0"));
    ASSERT_NE(p, nullptr);
    // The image name stops at the first dot, so QPX-Pulley.v2.kqd shares the picture of
    // QPX-Pulley.kqd.
    EXPECT_EQ(p->m_sImageName, "QPX-Pulley");
    // Only the degree sign changes here. The quotes stay single until the CSV text is built, where
    // they are doubled.
    EXPECT_EQ(CWebsiteExporter::EscapeDegrees(*p), "Pulley \"Mk 2\" 90&deg;");
    p = Row(exporter, "Knot (Fisherman's bend)");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_sFilename, "<built-in gear>");
    // A built-in kind has no file to name its picture, so the name comes from the gear name: lower
    // case, apostrophe dropped, each space written as %20.
    EXPECT_EQ(p->m_sImageName, "knot%20(fishermans%20bend)");
    // Ropes go by their short names.
    EXPECT_NE(Row(exporter, "Webbing"), nullptr);

    ASSERT_TRUE(exporter.WriteGearCsv());
    ASSERT_TRUE(exporter.WriteSearchableGearFile());
    const std::string csv = ReadFileBytes(out / "gear_all.csv");
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "\"Gear Name\",\"Filename\",\"General\",\"Fire\",\"Industrial\",\"Rope Access\",\"Rope Rescue\","
              "\"Theatrical\",\"Res 4\",\"Res 6\",\"Res 8\",\"Res 10\",\"Res 11\",\"Res 12\"");
    // The name and file name are followed by twelve cells, one for each remaining header; the X
    // falls under General.
    EXPECT_NE(csv.find("\r\n\"Pulley \"\"Mk 2\"\" 90&deg;\",\"QPX-Pulley.v2.kqd\",\"X\",\"\",\"\",\"\",\"\",\"\",\"\","
                       "\"\",\"\",\"\",\"\",\"\",\r\n"),
              std::string::npos)
        << csv;
    const std::string searchable = ReadFileBytes(out / "gear_all_searchable.xml");
    EXPECT_EQ(searchable.substr(0, searchable.find("\r\n")), "\"Name\",\"Keywords\",\"ImageFile\",\"RequiresKit\"");
    EXPECT_NE(searchable.find("\r\n\"Rescue Pulley\",\"wheel block\",\"QPX-Pulley.gif\",\"0\",\r\n"), std::string::npos)
        << searchable;
    // Every data row ends in a comma.
    for (const std::string* pText : {&csv, &searchable})
        for (size_t i = pText->find("\r\n") + 2; i < pText->size(); i = pText->find("\r\n", i) + 2)
            EXPECT_EQ((*pText)[pText->find("\r\n", i) - 1], ',');

    char szAfter[4096];
    ASSERT_NE(getcwd(szAfter, sizeof szAfter), nullptr);
    EXPECT_STREQ(szBefore, szAfter);
}

TEST_F(WebsiteExporterTest, KitGearIsCountedApartFromBasicGear)
{
    auto gear = MakeGear("Hose Clamp");
    // Firefighting as the item's industry is what this test sets to make the exporter flag the row
    // as needing a kit.
    gear->m_uiIndustries = INDUSTRY_FIREFIGHTING;
    ASSERT_TRUE(gear->WritePath(wxString::FromUTF8(GearFile("QPX-Hose-Clamp.kqd"))));
    WriteGear("QPX-Pulley.kqd", "Rescue Pulley");
    CWebsiteExporter exporter(wxString::FromUTF8((dir.Path() / "site").string()));
    const WebsiteGearEntry* p = Row(exporter, "Hose Clamp");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_bRequiresKit, 1);
    // The flag is added up as 0 or 1, so the sum is the number of kit rows, counted independently
    // of the exporter's own totals.
    int nKit = 0;
    for (const auto& r : exporter.m_vEntries)
        nKit += r.m_bRequiresKit;
    EXPECT_EQ(exporter.m_nKitGear, nKit);
    EXPECT_EQ(exporter.m_nBasicGear + exporter.m_nKitGear, static_cast<int>(exporter.m_vEntries.size()));
    EXPECT_NE(exporter.BuildSearchableGearText().Find("\"Hose Clamp\",\"wheel block\",\"QPX-Hose-Clamp.gif\",\"1\","),
              wxNOT_FOUND);

    // With no publishing folder set, the export only says where the files are, and shows them.
    static wxString s_sOpened;
    // The lambda captures nothing and reaches s_sOpened because that is static. It returns true as
    // if the folder had been opened, so no file manager starts.
    CHelpers::SetLauncher([](const wxString& sTarget, CHelpers::EOpenTarget) {
        s_sOpened = sTarget;
        return true;
    });
    exporter.ExportAll();
    CHelpers::SetLauncher(nullptr);
    EXPECT_EQ(s_sOpened, exporter.m_sFolder);
    EXPECT_TRUE(Shown("The files (gear_all_searchable.xml and gear_all.csv) were created and stored in"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "site" / "gear_all.csv"));
}

}
