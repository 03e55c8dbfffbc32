/*
 * Checks how CCalcDebugFile collects lines in memory and writes them out with Save, comparing the
 * resulting files byte for byte. Save's second argument asks for the file to be opened afterwards,
 * which the tests redirect to a recording function. Failures are read from the fixture's message
 * recorder.
 */
#include "ReportingFixture.h"

#include "foundation/Helpers.h"
#include "foundation/TextFile.h"

#include <filesystem>

using kvtest::ReadFileBytes;

using TextFile = kvtest::ReportingTest;

TEST_F(TextFile, NothingToSaveMakesNoFile)
{
    CCalcDebugFile file;
    EXPECT_FALSE(file.Save(m_dir.File("out.txt"), false));
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("out.txt")));
}

// Behind a byte-order mark, so that a spreadsheet reads the degree sign as one.
TEST_F(TextFile, WritesUtf8LinesAfterAByteOrderMarkAndCanSaveAgain)
{
    CCalcDebugFile file;
    file.AddLine("Force,Angle");
    file.AddLine(wxString::FromUTF8("12.5 kN,30\xC2\xB0"));
    file.AddLine(wxString::FromUTF8("\xC4\x80\xCE\xA9"));
    file.AddLine("");
    // The literal is split after the mark because the F of "Force" is a hex digit and would
    // otherwise be read as part of the \xBF escape.
    const std::string expect = "\xEF\xBB\xBF" "Force,Angle\r\n12.5 kN,30\xC2\xB0\r\n\xC4\x80\xCE\xA9\r\n\r\n";
    EXPECT_TRUE(file.Save(m_dir.File("out.csv"), false));
    EXPECT_EQ(ReadFileBytes(m_dir.File("out.csv")), expect);

    file.AddLine("more");
    EXPECT_TRUE(file.Save(m_dir.File("out.csv"), false));
    // A second save rewrites the whole text: the mark appears once and the earlier lines are not
    // repeated.
    EXPECT_EQ(ReadFileBytes(m_dir.File("out.csv")), expect + "more\r\n");
    EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(TextFile, FailedSaveNamesTheFile)
{
    struct Case
    {
        const char* name;
        const char* hint;
    };
    // The hint depends on the extension without regard to case, so ".CSV" still mentions Excel.
    const Case cases[] = {{"out.CSV", "Already open in Excel?"}, {"out.txt", "Already open?"}};
    for (const Case& c : cases)
    {
        // The parent folder does not exist, so opening the file for writing fails.
        const wxString sPath = wxString::FromUTF8(m_dir.File("missing")) + "/" + c.name;
        CCalcDebugFile file;
        file.AddLine("x");
        EXPECT_FALSE(file.Save(sPath, true));
        EXPECT_EQ(m_messages.LastText(),
                  "BETA NOTIFICATION: Error saving the file named \"" + sPath + "\". " + c.hint);
    }
}

namespace {
wxString g_opened;
// Stands in for the real launcher and reports success, so no program starts.
bool RecordOpen(const wxString& sTarget, CHelpers::EOpenTarget)
{
    g_opened = sTarget;
    return true;
}
}

TEST_F(TextFile, OpensTheSavedFileWhenAsked)
{
    CHelpers::SetLauncher(RecordOpen);
    g_opened.clear();
    CCalcDebugFile file;
    file.AddLine("x");
    EXPECT_TRUE(file.Save(m_dir.File("out.txt"), true));
    EXPECT_EQ(g_opened, wxString::FromUTF8(m_dir.File("out.txt")));
    CHelpers::SetLauncher(nullptr);
}

TEST_F(TextFile, ReplacesAPlantedLinkRatherThanWritingThroughIt)
{
    kvtest::WriteFileBytes(m_dir.File("victim"), "keep");
    // The save has to replace the link itself; writing through it would change "victim".
    std::filesystem::create_symlink(m_dir.File("victim"), m_dir.File("out.txt"));
    CCalcDebugFile file;
    file.AddLine("new");
    EXPECT_TRUE(file.Save(m_dir.File("out.txt"), false));
    EXPECT_EQ(ReadFileBytes(m_dir.File("out.txt")), "\xEF\xBB\xBF" "new\r\n");
    EXPECT_EQ(ReadFileBytes(m_dir.File("victim")), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(m_dir.File("out.txt")));
}
