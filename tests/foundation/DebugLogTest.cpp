/*
 * Exercises the debug log from naming its file to writing lines, and the helpers that fill one
 * value into a format. A log writes nothing until SetFile names its file; SetFile also empties
 * that file and turns the location suffix back on, so SetShowLocation has to follow it. Plain
 * tests use a log of their own in a temporary folder, while most fixture tests use the shared
 * GetDebugLog(), where assertion records land among ordinary lines.
 */
#include "ReportingFixture.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

using kvtest::ReadFileBytes;
using kvtest::TempDir;
using kvtest::WriteFileBytes;

TEST(DebugLog, NothingIsWrittenBeforeAFileIsSet)
{
    TempDir dir;
    CDebugLog log;
    log.WriteLine(__FILE__, "F", 1, "text");
    log.WriteLineS("%s", "text", CHere(__FILE__, 1, "F"));
    // Resetting without a file must neither fail nor create one.
    log.ResetFile();
    EXPECT_FALSE(log.IsEnabled());
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(DebugLog, LinesArePaddedToSixtyAndNameTheirPlace)
{
    struct Case
    {
        std::string text;
        bool showLocation;
        std::string expect;
    };
    const std::string loc = " (In CFoo::Bar at line #77.)";
    // Each newline becomes a space first, then the text is filled up to 60 characters: "abc" gets
    // 57 spaces, "a b " gets 56. Longer text is kept whole, so 75 characters push the location
    // right. With the location off there is no padding.
    const Case cases[] = {
        {"abc", true, "abc" + std::string(57, ' ') + loc},
        {"a\nb\n", true, "a b " + std::string(56, ' ') + loc},
        {std::string(59, 'x'), true, std::string(59, 'x') + " " + loc},
        {std::string(60, 'x'), true, std::string(60, 'x') + loc},
        {std::string(75, 'x'), true, std::string(75, 'x') + loc},
        {"", true, std::string(60, ' ') + loc},
        {"a\nb", false, "a b"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        TempDir dir;
        CDebugLog log;
        log.SetFile(dir.File("debug.log"));
        log.SetShowLocation(c.showLocation);
        log.WriteLine("ignored.cpp", "CFoo::Bar", 77, wxString::FromUTF8(c.text));
        EXPECT_EQ(ReadFileBytes(dir.File("debug.log")), c.expect + "\r\n");
    }
}

TEST(DebugLog, SetFileEmptiesTheLogAndLinesAppend)
{
    TempDir dir;
    WriteFileBytes(dir.File("debug.log"), "old contents\r\n");
    CDebugLog log;
    log.SetFile(dir.File("debug.log"));
    EXPECT_EQ(ReadFileBytes(dir.File("debug.log")), "");
    log.SetShowLocation(false);
    log.WriteLine("", "F", 1, "one");
    log.WriteLineS("two %s!", wxString::FromUTF8("\xC2\xB0"), CHere("", 2, "F"));
    log.WriteLineD("three %d%%", -4, CHere("", 3, "F"));
    EXPECT_EQ(ReadFileBytes(dir.File("debug.log")), "one\r\ntwo \xC2\xB0!\r\nthree -4%\r\n");
    log.SetFile(dir.File("debug.log"));
    // The second SetFile undid the SetShowLocation(false) above as well as emptying the file.
    EXPECT_TRUE(log.GetShowLocation());
    EXPECT_EQ(ReadFileBytes(dir.File("debug.log")), "");
}

TEST(DebugLog, FormatsFillOnlyTheirOwnPlace)
{
    EXPECT_EQ(FillFormatS("a %s b %s", "X"), "a X b %s");
    EXPECT_EQ(FillFormatS("%d %n %x %s", "X"), "%d %n %x X");
    EXPECT_EQ(FillFormatD("%s=%d", 12), "%s=12");
    // A doubled percent sign shrinks to one; other specifiers, and a second %s, stay as they are.
    EXPECT_EQ(FillFormatD("100%% %d", 5), "100% 5");
    EXPECT_EQ(FillFormatS("trailing %", "X"), "trailing %");
}

using DebugLogReports = kvtest::ReportingTest;

TEST_F(DebugLogReports, FormatWithoutItsPlaceRecordsAnAssertionAndStillWrites)
{
    GetDebugLog().SetShowLocation(false);
    GetDebugLog().WriteLineS("no place", "lost", CHere("", 1, "F"));
    GetDebugLog().WriteLineD("no number", 5, CHere("", 1, "F"));
    const std::vector<std::string> lines = LogLines();
    // Each call leaves two lines: the assertion record first, then the text without its value.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("\"ASSERT() failed.\""), std::string::npos);
    EXPECT_EQ(lines[1], "no place");
    EXPECT_NE(lines[2].find("\"ASSERT() failed.\""), std::string::npos);
    EXPECT_EQ(lines[3], "no number");
    EXPECT_EQ(GetAssertionCount(), 2);
}

TEST_F(DebugLogReports, EmptyPathRecordsAnAssertion)
{
    CDebugLog log;
    log.SetFile("");
    EXPECT_TRUE(log.IsEnabled());
    EXPECT_EQ(GetAssertionCount(), 1);
}

TEST(DebugLog, PlantedLinksAndFifosAreNotWrittenThrough)
{
    TempDir dir;
    // SetFile empties an ordinary file, so following the link would wipe these bytes even before a
    // line is written.
    WriteFileBytes(dir.File("victim"), "keep me");
    std::filesystem::create_symlink(dir.File("victim"), dir.File("debug.log"));
    ASSERT_EQ(::mkfifo(dir.File("fifo.log").c_str(), 0600), 0);

    for (const char* name : {"debug.log", "fifo.log"})
    {
        SCOPED_TRACE(name);
        CDebugLog log;
        log.SetFile(dir.File(name));   // a fifo with no reader would block an ordinary open
        log.WriteLine("", "F", 1, "text");
    }
    EXPECT_EQ(ReadFileBytes(dir.File("victim")), "keep me");
}

TEST_F(DebugLogReports, FailedWriteGivesOneBoxNotAChain)
{
    // Writes past the file-size limit fail with "File too large" instead of stopping the program.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Lowering just the soft limit lets the old value be restored afterwards. The 300-character
    // line cannot fit in 100 bytes.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    GetDebugLog().WriteLine("", "F", 1, std::string(300, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);

    // Reporting the failure adds a record to the same log, which is still over the limit; that
    // second failure must not open another box or raise the count.
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_TRUE(m_messages.shown[0].text.StartsWith("Error #1401 (\"File too large.\") occurred.\n\nPlease send "))
        << m_messages.LastText();
    EXPECT_EQ(GetAssertionCount(), 1);
    EXPECT_TRUE(GetDebugLog().IsEnabled());
}
