/*
 * Checks the counting, truncation, error, path and date helpers against tables of inputs and
 * expected results, and runs the file helpers on real files in scratch folders. Message boxes are
 * captured by a recorder and reports are counted, so the tests can check what a user would have
 * been told as well as what a call returned. These recordings build up, so a test clears them
 * before a step whose count or last text matters. Opening links and files goes through
 * RecordLaunch, which takes the desktop's place and keeps its state in globals, so the test that
 * uses it sets that state first and removes the launcher at the end.
 */
#include "ReportingFixture.h"

#include "foundation/Helpers.h"
#include "platform/Paths.h"

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

using kvtest::ReadFileBytes;
using kvtest::TempDir;
using kvtest::WriteFileBytes;

namespace fs = std::filesystem;

TEST(Helpers, CountWords)
{
    struct Case
    {
        int count;
        const char* plural;
        const char* s;
        const char* isAre;
    };
    // Only exactly 1 takes the singular form. Zero and negative counts take the plural, so a
    // helper that tested for "count > 1" would fail on the second and third rows.
    const Case cases[] = {{1, "item", "", "is"}, {0, "items", "s", "are"}, {-1, "items", "s", "are"}, {2, "items", "s", "are"}};
    for (const Case& c : cases)
    {
        // The plural word is passed before the singular one; swapping them would still compile,
        // since both are plain strings.
        EXPECT_EQ(CHelpers::GetSingularOrPlural(c.count, "items", "item"), c.plural) << c.count;
        EXPECT_EQ(CHelpers::GetPluralS(c.count), c.s) << c.count;
        EXPECT_EQ(CHelpers::GetIsOrAre(c.count), c.isAre) << c.count;
    }
}

TEST(Helpers, TruncatedStrings)
{
    CScopedMessageRecorder messages;
    struct Case
    {
        const char* text;
        int max;
        const char* expect;
        bool reported;
    };
    // The limit includes the three dots: a limit of 5 leaves 2 characters, giving "01...". With 8,
    // the first 5 characters are "ab" and three spaces, and the spaces are dropped before the
    // dots. Text that just fits is left alone. A limit of 4 is reported and gives a plain cut
    // without dots, and a negative limit is reported and leaves nothing.
    const Case cases[] = {
        {"0123456789", 5, "01...", false},
        {"ab   cdefgh", 8, "ab...", false},
        {"0123456789", 10, "0123456789", false},
        {"0123456789", 4, "0123", true},
        {"0123456789", -3, "", true},
    };
    for (const Case& c : cases)
    {
        // Without this, a message from an earlier row would still be the last one and a quiet row
        // would fail.
        messages.shown.clear();
        EXPECT_EQ(CHelpers::GetTruncatedString(c.text, c.max), c.expect) << c.text << " " << c.max;
        EXPECT_EQ(messages.LastText(), c.reported ? "BETA NOTIFICATION: iMaxChars is too limiting" : "");
    }
}

TEST(Helpers, ErrorTexts)
{
    EXPECT_EQ(CHelpers::GetExceptionMessage(std::runtime_error("boom")), "boom");
    EXPECT_EQ(CHelpers::GetExceptionMessage(std::runtime_error("")), "Unknown error");
    // The message is cut at 255 characters, so 300 go in and 255 come out.
    EXPECT_EQ(CHelpers::GetExceptionMessage(std::runtime_error(std::string(300, 'x'))).length(), 255u);

    errno = ENOENT;
    EXPECT_EQ(CHelpers::GetLastErrorText(true), "No such file or directory (error #2).");
    // errno is set again because the call and the check above may have changed it. The flag
    // decides whether the number is added before the full stop.
    errno = ENOENT;
    EXPECT_EQ(CHelpers::GetLastErrorText(false), "No such file or directory.");
}

TEST(Helpers, TempNamesAreNumberedAndReservedInThePrivateFolder)
{
    CScopedMessageRecorder messages;
    const wxString sFolder = GetPrivateTempFolder();
    ASSERT_FALSE(sFolder.empty());
    struct stat st{};
    ASSERT_EQ(::stat(sFolder.utf8_str(), &st), 0);
    // The mask strips the file type bits that stat puts in the same field, leaving the
    // permissions. 0700 means that only the owner may list, enter or write to the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A link planted under the first name is skipped, never followed or handed out.
    TempDir dir;
    const fs::path planted = fs::path(sFolder.utf8_string()) / "~Zt-Numbered-00.png";
    // The link's target does not exist. Opening the link for writing in a way that follows it
    // would create "victim", which is what the check after the loop looks for.
    fs::create_symlink(dir.File("victim"), planted);

    std::vector<wxString> made;
    // Number 00 is taken by the link, so the names handed out run from 01 to 99.
    for (int i = 1; i <= 99; ++i)
    {
        const wxString sName = CHelpers::BuildTempFilename("~Zt-Numbered-*.png");
        ASSERT_EQ(sName, sFolder + wxString::Format("/~Zt-Numbered-%02d.png", i));
        // The file must already exist when the name is returned. That is what reserves the name
        // and makes the next call move on to the following number.
        EXPECT_TRUE(CHelpers::FileExists(sName));
        made.push_back(sName);
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(fs::exists(dir.File("victim")));

    // With 00 to 99 all in use there is no two-digit number left, so the call gives up with an
    // empty name and a notification instead of reusing one.
    EXPECT_EQ(CHelpers::BuildTempFilename("~Zt-Numbered-*.png"), "");
    EXPECT_EQ(messages.LastText(), "BETA NOTIFICATION: Unable to find a temporary filename (~Zt-Numbered-*.png)");

    // Freeing 01 shows that the search takes up released numbers again. The same name is reserved
    // once more by the next call, so the loop below still has 99 files to delete.
    CHelpers::DeleteFile(made[0], false);
    EXPECT_EQ(CHelpers::BuildTempFilename("~Zt-Numbered-*.png"), made[0]);
    for (const wxString& s : made)
        CHelpers::DeleteFile(s, false);
    // Removes the link itself; fs::remove does not follow symbolic links.
    fs::remove(planted);
}

TEST(Helpers, TempTemplatesAreMendedOrRefused)
{
    CScopedMessageRecorder messages;
    const wxString sFolder = GetPrivateTempFolder();

    // This template lacks both the prefix and the wildcard. It is mended to "~Zt-" in front and a
    // number at the end, so "plain.png" becomes "~Zt-plain.png-00", with one message for each
    // mend, the prefix first.
    const wxString sMended = CHelpers::BuildTempFilename("plain.png");
    EXPECT_EQ(sMended, sFolder + "/~Zt-plain.png-00");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].text.StartsWith("Invalid temporary name prefix (missing ~Zt)\n\n"));
    EXPECT_TRUE(messages.shown[1].text.StartsWith("Missing temporary name wildcard (~Zt)\n\n"));
    CHelpers::DeleteFile(sMended, false);

    messages.shown.clear();
    // A template that would climb out of the private folder is refused outright: it has the prefix
    // and the wildcard, so the single message is about the path and no name comes back.
    EXPECT_EQ(CHelpers::BuildTempFilename("~Zt-../../escape-*.png"), "");
    EXPECT_EQ(messages.shown.size(), 1u);

    const wxString sRandom = CHelpers::BuildTempFilename("");
    EXPECT_TRUE(sRandom.StartsWith(sFolder + "/~Zt"));
    EXPECT_TRUE(CHelpers::FileExists(sRandom));
    CHelpers::DeleteFile(sRandom, false);
}

TEST(Helpers, DeleteMoveAndExists)
{
    CScopedMessageRecorder messages;
    TempDir dir;
    const wxString a = dir.File("a.txt"), b = dir.File("b.txt"), missing = dir.File("missing.txt");
    WriteFileBytes(a.utf8_string(), "A");
    WriteFileBytes(b.utf8_string(), "B");
    // The link exists but its target does not, so FileExists has to follow links to answer false
    // for it. A folder, on the other hand, does count as existing.
    fs::create_symlink(missing.utf8_string(), dir.File("dangling"));

    EXPECT_TRUE(CHelpers::FileExists(a));
    EXPECT_TRUE(CHelpers::FileExists(dir.Path().string()));
    EXPECT_FALSE(CHelpers::FileExists(missing));
    EXPECT_FALSE(CHelpers::FileExists(""));
    EXPECT_FALSE(CHelpers::FileExists(dir.File("dangling")));

    wxString sError;
    // The caller's error text and the message box differ: the first gives the system's reason and
    // the path, the second only says which file could not be deleted.
    EXPECT_FALSE(CHelpers::DeleteFile(missing, true, &sError));
    EXPECT_EQ(sError, "No such file or directory (error #2). Deleting \"" + missing + "\".");
    EXPECT_EQ(messages.LastText(), "An error occurred deleting the file named \"" + missing + "\".");

    // An existing target is never replaced.
    sError.clear();
    // A plain POSIX rename would silently replace b. The move has to fail instead, and b must keep
    // its old content.
    EXPECT_FALSE(CHelpers::MoveFile(a, b, &sError));
    EXPECT_EQ(sError, "File exists.");
    EXPECT_EQ(ReadFileBytes(b.utf8_string()), "B");
    sError.clear();
    EXPECT_FALSE(CHelpers::MoveFile(missing, dir.File("c.txt"), &sError));
    EXPECT_FALSE(sError.empty());

    // The target has to be gone before the same move can succeed.
    EXPECT_TRUE(CHelpers::DeleteFile(b, false));
    EXPECT_TRUE(CHelpers::MoveFile(a, b));
    EXPECT_EQ(ReadFileBytes(b.utf8_string()), "A");
    EXPECT_FALSE(CHelpers::FileExists(a));
}

TEST(Helpers, PathParts)
{
    struct Case
    {
        const char* path;
        const char* folder;
        const char* name;
        const char* nameExt;
        const char* extDot;
    };
    // The extension is lowercased but the name keeps its case, so "Photo.JPG" becomes "Photo.jpg".
    // Only the last dot of the last path part counts: "archive.tar.GZ" has the extension ".gz",
    // and the dot in "/a/b.c/file" belongs to the folder. A leading dot starts an extension too,
    // so ".bashrc" has no name part.
    const Case cases[] = {
        {"/a/b/Photo.JPG", "/a/b/", "Photo", "Photo.jpg", ".jpg"},
        {"noext", "", "noext", "noext", ""},
        {"/a/b.c/file", "/a/b.c/", "file", "file", ""},
        {"/x/archive.tar.GZ", "/x/", "archive.tar", "archive.tar.gz", ".gz"},
        {"/x/.bashrc", "/x/", "", ".bashrc", ".bashrc"},
        {"/x/folder/", "/x/folder/", "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CHelpers::GetFolderFromPath(c.path), c.folder);
        EXPECT_EQ(CHelpers::GetFilenameFromPath(c.path, false), c.name);
        EXPECT_EQ(CHelpers::GetFilenameFromPath(c.path, true), c.nameExt);
        EXPECT_EQ(CHelpers::GetFileExtension(c.path, true), c.extDot);
        // The form without the dot is derived from the expected form with it by skipping one
        // character, unless there is no extension to skip into.
        EXPECT_EQ(CHelpers::GetFileExtension(c.path, false), wxString(c.extDot).Mid(c.extDot[0] ? 1 : 0));
    }
}

using HelpersReports = kvtest::ReportingTest;

TEST_F(HelpersReports, ExtensionChoices)
{
    EXPECT_TRUE(CHelpers::IsFileExtensionOneOf("/a/b.PNG", "bmp", "png"));
    // "tif" has to match the last choice whatever its case, and must not need "tiff" to do so.
    EXPECT_TRUE(CHelpers::IsFileExtensionOneOf("/a/b.tif", "bmp", "jpg", "png", "gif", "tiff", "jpeg", "TIF"));
    EXPECT_FALSE(CHelpers::IsFileExtensionOneOf("/a/b.png", "bmp"));
    EXPECT_FALSE(CHelpers::IsFileExtensionOneOf("/a/noext", "bmp"));
    EXPECT_EQ(GetAssertionCount(), 0);
    // Choices are written without a dot. One that has it never matches and is reported as a
    // mistake in the calling code, which the count going from 0 to 1 shows.
    EXPECT_FALSE(CHelpers::IsFileExtensionOneOf("/a/b.png", ".png"));
    EXPECT_EQ(GetAssertionCount(), 1);
}

TEST_F(HelpersReports, BuildDates)
{
    struct Case
    {
        const char* macro;
        const char* display;
        const char* digits;
        const char* hyphens;
    };
    // The input has the layout of the __DATE__ macro, which pads a day below 10 with a space. "Sep
    // 3 2024" is therefore shown as "Sep 3, 2024", while the sortable forms need a zero: 20240903.
    const Case cases[] = {
        {"Sep 30 2024", "Sep 30, 2024", "20240930", "2024-09-30"},
        {"Sep  3 2024", "Sep 3, 2024", "20240903", "2024-09-03"},
        {"Jan  1 2000", "Jan 1, 2000", "20000101", "2000-01-01"},
        {"Dec 31 1999", "Dec 31, 1999", "19991231", "1999-12-31"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.macro);
        EXPECT_EQ(CHelpers::GetDisplayDateFromMacroDate(c.macro), c.display);
        EXPECT_EQ(CHelpers::GetYYYYMMDDDFromMacroDate(c.macro, false), c.digits);
        EXPECT_EQ(CHelpers::GetYYYYMMDDDFromMacroDate(c.macro, true), c.hyphens);
    }
    EXPECT_EQ(GetAssertionCount(), 0);
    EXPECT_TRUE(m_messages.shown.empty());

    // An unknown month is reported but kept as it stands between year and day, so the result is
    // still readable.
    EXPECT_EQ(CHelpers::GetYYYYMMDDDFromMacroDate("Foo 12 2024", false), "2024Foo12");
    EXPECT_EQ(m_messages.LastText(), "BETA NOTIFICATION: Invalid month");
    for (const char* bad : {"", "Sep", "2024-09-30 and more"})
    {
        CHelpers::GetYYYYMMDDDFromMacroDate(bad, true);   // reported, and no crash
        CHelpers::GetDisplayDateFromMacroDate(bad);
    }
}

namespace {
struct Launched
{
    wxString target;
    CHelpers::EOpenTarget kind;
};
std::vector<Launched> g_launched;
bool g_bLaunchSucceeds = true;
// Records the request before returning the chosen result, so a launch that is told to fail is
// counted as well. The state is at namespace scope because a plain function cannot capture any.
bool RecordLaunch(const wxString& sTarget, CHelpers::EOpenTarget eKind)
{
    g_launched.push_back({sTarget, eKind});
    return g_bLaunchSucceeds;
}
}

TEST(Helpers, OnlyWebAddressesAndExistingFilesAreOpened)
{
    TempDir dir;
    WriteFileBytes(dir.File("doc.txt"), "x");
    using T = CHelpers::EOpenTarget;
    struct Case
    {
        std::string path;
        T expect;
    };
    const Case cases[] = {
        {"https://example.com/help/topic", T::WebAddress},
        {"HTTP://example.com", T::WebAddress},
        {"http://", T::Refused},
        {"https:///etc/passwd", T::Refused},
        {"https://example.com/a b", T::Refused},
        {"https://example.com/\n", T::Refused},
        {"file:///etc/passwd", T::Refused},
        {"ftp://example.com/x", T::Refused},
        {"javascript:alert(1)", T::Refused},
        {"mailto:someone@example.com", T::Refused},
        {"", T::Refused},
        {"--help", T::Refused},
        {dir.File("doc.txt"), T::LocalPath},
        {dir.Path().string(), T::LocalPath},
        {dir.File("missing.txt"), T::Refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHelpers::ClassifyOpenTarget(wxString::FromUTF8(c.path)), c.expect) << c.path;
}

using OpenFileReports = kvtest::ReportingTest;

TEST_F(OpenFileReports, RefusalsAndFailuresAreReportedAndNothingIsLaunched)
{
    CHelpers::SetLauncher(RecordLaunch);
    g_launched.clear();
    g_bLaunchSucceeds = true;
    WriteFileBytes(m_dir.File("doc.txt"), "x");

    EXPECT_TRUE(CHelpers::OpenFile("https://example.com/help", {.bMaximized = true, .bPostReport = true, .bShowBox = true},
                                   CHere("x.cpp", 1, "CFoo::Bar")));
    // The working folder is changed so that the bare name "doc.txt" can be found, and put back at
    // once because it belongs to the whole process. The launcher must receive the full path, as
    // the check on the second target shows.
    const fs::path here = fs::current_path();
    fs::current_path(m_dir.Path());
    EXPECT_TRUE(CHelpers::OpenFile("doc.txt", {.bPostReport = true, .bShowBox = true}, CHere("x.cpp", 1, "CFoo::Bar")));
    fs::current_path(here);
    ASSERT_EQ(g_launched.size(), 2u);
    EXPECT_EQ(g_launched[0].target, "https://example.com/help");
    EXPECT_EQ(g_launched[0].kind, CHelpers::EOpenTarget::WebAddress);
    EXPECT_EQ(g_launched[1].target, wxString::FromUTF8(m_dir.File("doc.txt")));
    EXPECT_TRUE(m_messages.shown.empty());

    struct Case
    {
        const char* path;
        bool launchSucceeds;
        const char* expect;
    };
    // The number in the message tells the causes apart: 2 for a path that is not there, 5 for a
    // refused address, 31 when the launcher itself reports failure.
    const Case cases[] = {
        {"/no/such/file.txt", true, "Error 2 opening \"/no/such/file.txt\"."},
        {"ftp://example.com/x", true, "Error 5 opening \"ftp://example.com/x\"."},
        {"https://example.com/", false, "Error 31 opening \"https://example.com/\"."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        g_bLaunchSucceeds = c.launchSucceeds;
        // Count and log start afresh for each row, so the single record expected below comes from
        // this call.
        ResetAssertionCount();
        GetDebugLog().ResetFile();
        EXPECT_FALSE(
            CHelpers::OpenFile(c.path, {.bPostReport = true, .bShowBox = true}, CHere("/src/Caller.cpp", 12, "CFoo::Bar")));
        EXPECT_EQ(m_messages.LastText(), c.expect);
        EXPECT_EQ(m_messages.shown.back().style, MB_OK | MB_ICONERROR);
        ASSERT_EQ(PostedRecords().size(), 1u);
        // The record names the caller's place, with "/src/Caller.cpp" cut down to the file name
        // and the function put before the message.
        EXPECT_EQ(PostedRecords()[0], BuildAssertionRecord("Caller.cpp", 12, wxString("CFoo::Bar: ") + c.expect).utf8_string());
    }
    // Two launches came from the successes above and one from the last row; the other two rows
    // were refused before the launcher was called.
    EXPECT_EQ(g_launched.size(), 3u);   // only the accepted address reached the desktop

    m_messages.shown.clear();
    ResetAssertionCount();
    // With no options set, a failure shows only in the return value.
    EXPECT_FALSE(CHelpers::OpenFile("/no/such", {}, CHere("x.cpp", 1, "CFoo::Bar")));
    EXPECT_TRUE(m_messages.shown.empty());
    EXPECT_EQ(GetAssertionCount(), 0);
    // The launcher outlives this test, so it is taken out again to keep later tests from using the
    // recorder.
    CHelpers::SetLauncher(nullptr);
}
