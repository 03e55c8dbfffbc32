// The gear report: counting by name, simplified by short name, sorting, and the CSV file.
#include "tests/gear_library/GearLibraryWorld.h"

#include "gear_library/GearReport.h"

#include <gtest/gtest.h>

using namespace kvtest;

namespace {

// Checks the gear report from counting items to the saved CSV file. AddNamed puts items into doc,
// a report is pointed at doc through m_pDoc, and FillList builds the rows that sorting and the CSV
// then work on. Rows turns them into plain string pairs, so that a whole list is compared at once.
// FillList has to run after the items are added, and again when m_bSimplify changes.
struct GearReportTest : ::testing::Test, GearLibraryWorld
{
    // An item with bListed false stays in the document but out of the report, which is how a test
    // gets an empty report from a document that has an item.
    void AddNamed(const wxString& sName, bool bListed = true)
    {
        CTool* p = Add();
        p->SetNameAndKeywords(sName, "");
        p->m_bListInGearReport = bListed;
    }
    // Counts are compared as text, the form in which a row holds them.
    std::vector<std::pair<std::string, std::string>> Rows(const CGearReport& r) const
    {
        std::vector<std::pair<std::string, std::string>> v;
        for (const auto& row : r.m_vRows)
            v.emplace_back(row.m_sCount.utf8_string(), row.m_sName.utf8_string());
        return v;
    }
    using Rows_t = std::vector<std::pair<std::string, std::string>>;
};

TEST_F(GearReportTest, ItemsAreCountedByNameOrByShortName)
{
    AddNamed("Carabiner (Steel)");
    AddNamed("Carabiner (Aluminum)");
    AddNamed("Carabiner (Steel)");
    AddNamed("Knot (F8 bend)");
    AddNamed("Knot (water)");
    // Starts with its bracket, so nothing would be left if the name were cut there; the simplified
    // list keeps it whole and apart from "pulley".
    AddNamed("(Spare) Pulley");
    AddNamed("pulley");
    AddNamed("A label", false);
    CGearReport report;
    report.m_pDoc = &doc;
    report.FillList();
    EXPECT_EQ(Rows(report), (Rows_t{{"1", "(Spare) Pulley"},
                                    {"1", "Carabiner (Aluminum)"},
                                    {"2", "Carabiner (Steel)"},
                                    {"1", "Knot (F8 bend)"},
                                    {"1", "Knot (water)"},
                                    {"1", "pulley"}}));
    // Two steel carabiners and one of aluminum become 3 under "Carabiner", and the two knots
    // become 2.
    report.m_bSimplify = true;
    report.FillList();
    EXPECT_EQ(Rows(report), (Rows_t{{"1", "(Spare) Pulley"}, {"3", "Carabiner"}, {"2", "Knot"}, {"1", "pulley"}}));
    // By count, smallest first; equal counts keep their order.
    report.SortTextItems(0);
    EXPECT_EQ(Rows(report), (Rows_t{{"1", "(Spare) Pulley"}, {"1", "pulley"}, {"2", "Knot"}, {"3", "Carabiner"}}));
}

TEST_F(GearReportTest, TheCsvQuotesNamesAndDisarmsFormulas)
{
    AddNamed("Rope \"static\" 11 mm");
    // A leading = or - gets an apostrophe so that a spreadsheet reads the cell as text, and inner
    // quotes are doubled.
    AddNamed("=HYPERLINK(\"x\")");
    AddNamed("-Tag");
    AddNamed(wxString::FromUTF8("Sling \xC2\xB0 grüne"));
    CGearReport report;
    report.m_pDoc = &doc;
    report.FillList();
    EXPECT_EQ(report.BuildCsv(), wxString::FromUTF8("Count,\"Name\"\r\n"
                                                    "1,\"'-Tag\"\r\n"
                                                    "1,\"'=HYPERLINK(\"\"x\"\")\"\r\n"
                                                    "1,\"Rope \"\"static\"\" 11 mm\"\r\n"
                                                    "1,\"Sling \xC2\xB0 grüne\"\r\n"));
    const std::string sPath = dir.File("report.csv");
    // An existing file must be replaced whole; the comparison below would catch any old bytes left
    // behind.
    WriteFileBytes(sPath, "old report");
    // Answers the offer to open the file. Declining it does not turn the save into a failure.
    messages.answers = {IDNO};
    ASSERT_TRUE(report.SaveToFile(wxString::FromUTF8(sPath), true));
    EXPECT_EQ(ReadFileBytes(sPath), std::string(report.BuildCsv().utf8_str().data()));
    EXPECT_EQ(messages.LastText(), "Open \"report.csv\"?");
}

TEST_F(GearReportTest, AnEmptyReportWritesTheHeaderAndAsksNothing)
{
    AddNamed("A label", false);
    CGearReport report;
    report.m_pDoc = &doc;
    report.FillList();
    EXPECT_TRUE(report.m_vRows.empty());
    const std::string sPath = dir.File("empty.csv");
    // The same call as in the test above, but with no rows the offer to open the file is not made.
    ASSERT_TRUE(report.SaveToFile(wxString::FromUTF8(sPath), true));
    EXPECT_EQ(ReadFileBytes(sPath), "Count,\"Name\"\r\n");
    EXPECT_TRUE(messages.shown.empty());

    // A file that cannot be made asks to retry; Cancel writes nothing.
    messages.answers = {IDRETRY, IDCANCEL};
    // The folders do not exist, so the retry fails as well: two messages, one for each attempt,
    // and Cancel then ends it with false.
    EXPECT_FALSE(report.SaveToFile(wxString::FromUTF8(dir.File("no/such/folder.csv")), true));
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(Shown("Unable to create a file named"));
}

TEST_F(GearReportTest, TheOfferedFileName)
{
    EXPECT_EQ(CGearReport::GetDefaultCsvPath("/home/r/haul.tqf"), "/home/r/haul.csv");
    EXPECT_EQ(CGearReport::GetDefaultCsvPath("/home/r/old.tqf/haul.tqf"), "/home/r/old.tqf/haul.tqf");
    // A path without the .tqf ending comes back unchanged, and an empty one stays empty.
    EXPECT_EQ(CGearReport::GetDefaultCsvPath("/home/r/haul.txt"), "/home/r/haul.txt");
    EXPECT_EQ(CGearReport::GetDefaultCsvPath(""), "");
}

}
