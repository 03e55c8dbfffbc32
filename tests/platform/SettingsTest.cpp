/*
 * Checks how settings are stored, matched by section and name, and written to disk, and what
 * becomes of a settings file that is damaged, read-only or unreadable. The parameterised fixture
 * runs one body on a memory store and on a file store, which it reopens between writing and
 * reading. Most other tests put raw bytes into a settings.ini in a temporary folder, open a store
 * on it, change a value and let the end of the scope flush it. They then compare the bytes on disk
 * or open a second store. Assertion handler, application object and change hook are process-wide,
 * so a test that swaps one puts it back.
 */
#include "platform/Settings.h"

#include "platform/MessageFacade.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every case runs on the in-memory store and on the file store (reopened before reading back).
class SettingsStores : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { Open(); }
    void Open()
    {
        // The old store has to go first, because its destruction flushes waiting changes.
        // Assignment alone would build the new store, and read the file, while the old one still
        // held them.
        m_store.reset();
        m_store = GetParam() ? MakeFileSettings(wxString::FromUTF8(m_dir.File("settings.ini"))) : MakeMemorySettings();
    }
    void Reopen()
    {
        // A new memory store would start empty and lose what the test wrote, so that one is kept
        // and the later reads go to the same object.
        if (GetParam())
            Open();
    }
    CSettingsStore& S() { return *m_store; }

    // Declared before the store, so destroyed after it: the store's last flush still finds its
    // folder.
    kvtest::TempDir m_dir;
    std::unique_ptr<CSettingsStore> m_store;
};

TEST_P(SettingsStores, ValuesKeepTheirTypes)
{
    // Each text is one a line-based file could spoil: outer blanks, a line break, the marks of an
    // ini file, and beginnings such as "bin:", which the file uses for binary values. The literal
    // with the euro sign is split before the "e" because a hex escape would otherwise take that
    // letter in as another digit.
    const wxString texts[] = {"", "plain", "  leading and trailing  ", "two\nlines", "bin:not binary", "txt:x",
                              wxString::FromUTF8("Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC"), "a=b;c#d"};
    const int ints[] = {0, -5, INT_MIN, INT_MAX};
    // An empty block, one with zero bytes inside and at its end, and one of 300 bytes, long enough
    // to show a length limit or a line wrap.
    const Bytes blobs[] = {{}, {0, 255, 1, 0}, Bytes(300, 0xAB)};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        S().SetString("Settings", wxString::Format("Text %zu", i), texts[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i)
        S().SetInt("Settings", wxString::Format("Int %zu", i), ints[i]);
    for (std::size_t i = 0; i < std::size(blobs); ++i)
        S().SetBinary("Settings", wxString::Format("Blob %zu", i), blobs[i]);
    ASSERT_TRUE(S().Flush());
    Reopen();

    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(S().GetString("Settings", wxString::Format("Text %zu", i), "default"), texts[i]) << i;
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(S().GetInt("Settings", wxString::Format("Int %zu", i), 77), ints[i]) << i;
    for (std::size_t i = 0; i < std::size(blobs); ++i)
    {
        // Starts with one byte, so that reading the empty blob has to clear it and cannot pass by
        // leaving the vector untouched.
        Bytes out{9};
        EXPECT_TRUE(S().GetBinary("Settings", wxString::Format("Blob %zu", i), out)) << i;
        EXPECT_EQ(out, blobs[i]) << i;
    }

    // Missing values and values of another type give the default.
    Bytes out{9};
    EXPECT_EQ(S().GetInt("Settings", "Missing", 3), 3);
    // "Text 1" holds "plain", which is no number.
    EXPECT_EQ(S().GetInt("Settings", "Text 1", 3), 3);
    EXPECT_EQ(S().GetString("Settings", "Blob 1", "dflt"), "dflt");
    // "Text 4" is the string "bin:not binary". It must not be taken for a blob because of how it
    // begins, and the failed read must empty the vector, which held one byte.
    EXPECT_FALSE(S().GetBinary("Settings", "Text 4", out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(S().HasValue("Settings", "Missing"));
    // An empty blob is still a value; existing and having content are different things.
    EXPECT_TRUE(S().HasValue("Settings", "Blob 0"));
}

TEST_P(SettingsStores, SectionsAndNamesAsTheRegistryHasThem)
{
    // Written under the full root and read back below as plain "Settings": both spellings mean the
    // same section.
    S().SetInt("Software\\Quoril\\Kelvane\\Settings", "Send error/usage info", 1);
    S().SetInt("Settings", "Status Message Count #102", 4);
    // A percent sign is an ordinary character in a name. The table also asks for "100%25 sure" and
    // must not find it, which shows that names are not decoded on lookup.
    S().SetInt("Settings", "100% sure", 5);
    // Stored as a string but read with GetInt below, giving 3: a string of digits converts, where
    // "plain" in the test above gives the default.
    S().SetString("BCGWorkspace\\WindowPlacement", "ShowCmd", "3");
    // The root's text is a leading part of this section's name, so comparing characters is not
    // enough; the match has to end at a separator.
    S().SetInt("Software\\Quoril\\KelvaneX", "Other", 6);   // not under the program's root
    ASSERT_TRUE(S().Flush());
    Reopen();

    struct Case { const char* section; const char* name; int value; };
    // The rows vary letter case, slash direction, a closing separator and the root prefix. The
    // default passed is -1, so -1 in a row means that the value must not be found.
    const Case cases[] = {
        {"Settings", "Send error/usage info", 1},
        {"settings\\", "SEND ERROR/USAGE INFO", 1},
        {"Software/Quoril/Kelvane/Settings", "Status Message Count #102", 4},
        {"Settings", "100% sure", 5},
        {"Settings", "100%25 sure", -1},
        {"BCGWorkspace/WindowPlacement", "ShowCmd", 3},
        {"Software\\Quoril\\Kelvane\\bcgworkspace\\windowplacement", "showcmd", 3},
        {"Software\\Quoril\\KelvaneX", "Other", 6},
        {"Settings", "Other", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S().GetInt(c.section, c.name, -1), c.value) << c.section << " / " << c.name;

    // Writing under another spelling changes the one value.
    S().SetInt("SETTINGS", "send error/usage INFO", 0);
    EXPECT_EQ(S().GetInt("Settings", "Send error/usage info", -1), 0);

    EXPECT_TRUE(S().DeleteValue("Settings", "100% sure"));
    EXPECT_FALSE(S().HasValue("Settings", "100% sure"));
    // Only the parent is named, with the root and in another spelling than the write used; the
    // WindowPlacement section below it has to go too.
    EXPECT_TRUE(S().DeleteSection("Software\\Quoril\\Kelvane\\BCGWorkspace"));
    ASSERT_TRUE(S().Flush());
    // Reopening shows that the deletions reached the file and were not just hidden in memory.
    Reopen();
    EXPECT_FALSE(S().HasValue("BCGWorkspace\\WindowPlacement", "ShowCmd"));
    EXPECT_EQ(S().GetInt("Settings", "Status Message Count #102", -1), 4);
}

INSTANTIATE_TEST_SUITE_P(Stores, SettingsStores, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(SettingsFile, DamagedFileIsReportedAndKept)
{
    kvtest::TempDir dir;
    // One kind of damage per line: control bytes before any group, a line without an equals sign,
    // a header that is not closed, a blob that is not base64, a broken UTF-8 sequence and a NUL.
    // The NUL is appended as a string of its own, since building a std::string from a literal
    // stops at the first one.
    const std::string damaged = std::string("\x01\x02garbage\n[Settings]\nGrid Spacing=12\nno equals sign\n[open\n"
                                            "Blob=bin:!!not base64!!\nShow Grid=\xC3(\n") + std::string(1, '\0') + "\n";
    kvtest::WriteFileBytes(dir.File("settings.ini"), damaged);
    wxString problem;
    {
        auto s = MakeFileSettings(wxString::FromUTF8(dir.File("settings.ini")), &problem);
        EXPECT_FALSE(problem.empty());
        EXPECT_EQ(s->GetInt("Settings", "Grid Spacing", 5), 12);
        Bytes out;
        EXPECT_FALSE(s->GetBinary("Settings", "Blob", out));
        // The value is no number, so the default comes back; the bad byte does not stop the lines
        // around it from being read.
        EXPECT_EQ(s->GetInt("Settings", "Show Grid", 0), 0);
        // This change makes the store write when it goes at the closing brace, so the bytes read
        // next are the rewritten file.
        s->SetInt("Settings", "Snap to Grid", 1);
    }
    const std::string after = kvtest::ReadFileBytes(dir.File("settings.ini"));
    // The rewrite has to carry over the lines it could not understand as well as the good one.
    for (const char* kept : {"garbage", "no equals sign", "[open", "Grid Spacing=12"})
        EXPECT_NE(after.find(kept), std::string::npos) << kept;
    auto s = MakeFileSettings(wxString::FromUTF8(dir.File("settings.ini")));
    EXPECT_EQ(s->GetInt("Settings", "Snap to Grid", 0), 1);
}

// Programs that run without an application object read and write settings too, and no value,
// not even an empty one, trips an assertion of the library.
TEST(SettingsFile, RaisesNoLibraryAssertionEvenWithoutAnApplicationObject)
{
    // Static because the handler is a plain function pointer, so its lambda can capture nothing.
    // Cleared first, as a repeated run in the same process would find the old entries.
    static std::vector<std::string> s_asserts;
    s_asserts.clear();
    const wxAssertHandler_t previousHandler =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString& msg) {
            s_asserts.push_back(msg.utf8_string());
        });
    wxAppConsole* pApp = wxAppConsole::GetInstance();
    // From here to the restore below, the library has no application object to ask. There is no
    // check in between, so no failing one can leave the test with the globals still swapped.
    wxAppConsole::SetInstance(nullptr);
    kvtest::TempDir dir;
    {
        auto store = MakeFileSettings(wxString::FromUTF8(dir.File("settings.ini")));
        store->SetInt("Settings", "Grid Spacing", 12);
        store->SetBinary("Settings", "Nothing", {});
    }
    // The store is a temporary that ends with this statement, so its destruction also happens
    // without an application object.
    const int iRead =
        MakeFileSettings(wxString::FromUTF8(dir.File("settings.ini")))->GetInt("Settings", "Grid Spacing", 0);
    wxAppConsole::SetInstance(pApp);
    wxSetAssertHandler(previousHandler);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(s_asserts.empty()) << s_asserts.front();
    EXPECT_EQ(iRead, 12);
}

TEST(SettingsFile, UnreadableFileIsLeftAlone)
{
    // Root reads a file whatever its mode, so the case cannot be set up there.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    kvtest::TempDir dir;
    kvtest::WriteFileBytes(dir.File("settings.ini"), "[Settings]\nA=1\n");
    chmod(dir.File("settings.ini").c_str(), 0);
    wxString problem;
    {
        auto s = MakeFileSettings(wxString::FromUTF8(dir.File("settings.ini")), &problem);
        // The store never saw the old content. Writing this change at the closing brace would
        // replace A=1 with a file built from nothing.
        s->SetInt("Settings", "A", 2);
    }
    // Permissions come back before the comparison, because the test has to read the file itself.
    chmod(dir.File("settings.ini").c_str(), 0600);
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(kvtest::ReadFileBytes(dir.File("settings.ini")), "[Settings]\nA=1\n");
}

TEST(SettingsFile, UserStoreIsPrivateInTheConfigFolderAndTestsReplaceIt)
{
    {
        // While this object lives, GetSettings() hands out its memory store; afterwards the user's
        // store is back, without the value set here.
        CScopedMemorySettings scoped;
        GetSettings().SetInt("Settings", "Only In Memory", 1);
        EXPECT_EQ(scoped.Store().GetInt("Settings", "Only In Memory", 0), 1);
    }
    EXPECT_FALSE(GetSettings().HasValue("Settings", "Only In Memory"));

    // The test main points XDG_CONFIG_HOME at a private folder.
    const std::string path = std::string(std::getenv("XDG_CONFIG_HOME")) + "/Quoril/Kelvane/settings.ini";
    // Collects the messages the program would show, so the check after the flush can tell that the
    // write went without complaint.
    CScopedMessageRecorder rec;
    GetSettings().SetInt("Settings", "AutoUpdate", 0);
    ASSERT_TRUE(GetSettings().Flush());
    EXPECT_TRUE(rec.shown.empty());
    EXPECT_NE(kvtest::ReadFileBytes(path).find("AutoUpdate=0"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner and
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}


// Changes wait in memory until the store is flushed: a burst of them reaches the disk once, as
// a whole new file (a new inode each time), also through a link, and a change to what a value
// already is writes nothing. The program is told once per burst that a flush is due.
TEST(SettingsFile, ABurstOfChangesReachesTheDiskOnceAtTheFlush)
{
    // Static so that the hook can count without capturing anything.
    static int s_iTold = 0;
    s_iTold = 0;
    SetSettingsChangedHook([] { ++s_iTold; });
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "real");
    const std::filesystem::path real = dir.Path() / "real" / "settings.ini";
    kvtest::WriteFileBytes(real, "[Settings]\nGrid Spacing=12\n");
    std::filesystem::create_symlink("real/settings.ini", dir.Path() / "settings.ini");
    // A file written in place keeps its inode and a new file renamed over it brings another, so
    // comparing the numbers tells whether a write took place. Zero stands for a file that could
    // not be examined.
    auto inode = [&] {
        struct stat st {};
        return stat(real.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    const ino_t before = inode();
    {
        auto s = MakeFileSettings(wxString::FromUTF8(dir.File("settings.ini")));
        // 200 changes to 20 names, the last one for each name winning: "Item 19 Size" ends at 199
        // and "Item 3 Size" at 183.
        for (int i = 0; i < 200; ++i)
            s->SetInt("Settings", wxString::Format("Item %d Size", i % 20), i);
        // The file already says 12, so this is no change.
        s->SetInt("Settings", "Grid Spacing", 12);
        EXPECT_EQ(inode(), before);
        EXPECT_EQ(s_iTold, 1);
        ASSERT_TRUE(s->Flush());
        const ino_t once = inode();
        EXPECT_NE(once, before);
        const std::string text = kvtest::ReadFileBytes(real);
        // The library writes a blank in a name as backslash and blank. "Grid Spacing" was read
        // from the file and not changed, so its line keeps the plain blank.
        EXPECT_NE(text.find("Item\\ 19\\ Size=199"), std::string::npos) << text;
        EXPECT_NE(text.find("Grid Spacing=12"), std::string::npos) << text;

        // Nothing changed: nothing is written, nobody is told.
        s->SetInt("Settings", "Grid Spacing", 12);
        // 183 is what the loop left in "Item 3 Size", and case does not matter in names, so this
        // changes nothing either.
        s->SetInt("Settings", "item 3 size", 183);
        // Deleting what is not there returns false and does not count as a change.
        EXPECT_FALSE(s->DeleteValue("Settings", "Missing"));
        EXPECT_FALSE(s->DeleteSection("No Such Group"));
        ASSERT_TRUE(s->Flush());
        EXPECT_EQ(inode(), once);
        EXPECT_EQ(s_iTold, 1);

        // The next burst is told again, and a store that goes flushes what waits.
        s->DeleteValue("Settings", "Grid Spacing");
        // The flush ended the first burst, so this deletion starts a second and raises the count
        // from 1 to 2, while the inode below shows that the disk is still untouched.
        EXPECT_EQ(s_iTold, 2);
        EXPECT_EQ(inode(), once);
    }
    // There was no Flush() after the deletion; the store wrote it when it went at the closing
    // brace.
    EXPECT_EQ(kvtest::ReadFileBytes(real).find("Grid Spacing"), std::string::npos);
    // The new file has to replace the link's target. Renaming over the link itself would leave a
    // plain file here and the old content in the real folder.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "settings.ini"));
    SetSettingsChangedHook(nullptr);
}

// A damaged file is kept aside byte for byte before anything is written over it; the store
// starts from what could be read, and writes each group and each name once.
TEST(SettingsFile, ADamagedFileIsKeptAsideAndEachGroupAndNameIsWrittenOnce)
{
    using namespace std::string_literals;
    struct Case
    {
        const char* name;
        // A std::string with the s suffix on the literals that hold a NUL, because a plain
        // character pointer would end there.
        std::string file;
        const char* gridSpacing;   // what "Grid Spacing" reads as
        const char* label;         // what "Label" reads as
    };
    const Case cases[] = {
        {"a Latin-1 byte", "[Settings]\nLabel=caf\xE9\nGrid Spacing=12\n", "12", "caf\xC3\xA9"},
        {"a Latin-1 byte after a byte-order mark", "\xEF\xBB\xBF[Settings]\nLabel=caf\xE9\nGrid Spacing=12\n", "12",
         "caf\xC3\xA9"},
        {"a NUL byte inside a value", "[Settings]\nLabel=ab\0cd\nGrid Spacing=12\n"s, "12", "abcd"},
        {"a NUL byte after a group header", "[Settings]\0\nGrid Spacing=12\nLabel=x\n"s, "12", "x"},
        {"a group written twice", "[Settings]\nGrid Spacing=12\nLabel=x\n[Other]\nA=1\n[settings]\nGrid Spacing=14\n",
         "14", "x"},
        {"a name given twice", "[Settings]\nGrid\\ Spacing=12\nLabel=x\nGrid Spacing=16\n", "16", "x"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kvtest::TempDir dir;
        const std::filesystem::path path = dir.Path() / "settings.ini";
        kvtest::WriteFileBytes(path, c.file);
        wxString problem;
        {
            auto s = MakeFileSettings(wxString::FromUTF8(path.string()), &problem);
            EXPECT_EQ(s->GetString("Settings", "Grid Spacing", "none"), c.gridSpacing);
            EXPECT_EQ(s->GetString("Settings", "Label", "none"), wxString::FromUTF8(c.label));
            // Without a change the store would have nothing to write, and the second half of the
            // test needs a rewritten file.
            s->SetInt("Settings", "Snap to Grid", 1);
        }
        std::vector<std::filesystem::path> kept;
        // Searching backwards from position 0 can match only at the start, so this picks names
        // that begin with the prefix.
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            if (e.path().filename().string().rfind("settings-unreadable-", 0) == 0)
                kept.push_back(e.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].extension(), ".ini");
        EXPECT_EQ(kvtest::ReadFileBytes(kept[0]), c.file);
        // The message has to give the full path of the copy, so that the user can find it.
        EXPECT_TRUE(problem.Contains(wxString::FromUTF8(kept[0].string()))) << problem;

        // Written again: each group once, each name once, read back without a complaint.
        const std::string after = kvtest::ReadFileBytes(path);
        // The pieces avoid blanks, since a name may be written with its blank escaped: "Spacing="
        // matches both spellings of "Grid Spacing".
        for (const char* once : {"[Settings]", "Spacing=", "Label=", "Snap"})
        {
            // If the text is missing, first is npos and first + 1 wraps to 0; the second search
            // then finds nothing either, and just the first check fails.
            const std::size_t first = after.find(once);
            EXPECT_NE(first, std::string::npos) << once << " in " << after;
            EXPECT_EQ(after.find(once, first + 1), std::string::npos) << once << " in " << after;
        }
        EXPECT_EQ(after.find('\0'), std::string::npos);
        wxString again;
        // A second start on the rewritten file: the values are the same and the problem text stays
        // empty, so the repair does not have to be repeated.
        auto s = MakeFileSettings(wxString::FromUTF8(path.string()), &again);
        EXPECT_TRUE(again.empty()) << again;
        EXPECT_EQ(s->GetString("Settings", "Grid Spacing", "none"), c.gridSpacing);
        EXPECT_EQ(s->GetString("Settings", "Label", "none"), wxString::FromUTF8(c.label));
        EXPECT_EQ(s->GetInt("Settings", "Snap to Grid", 0), 1);
    }
}

// Lines the library cannot read stay in the file, so the file is met damaged at every start: it
// is kept aside once, not once per start.
TEST(SettingsFile, AFileThatStaysDamagedIsKeptAsideOnce)
{
    kvtest::TempDir dir;
    kvtest::WriteFileBytes(dir.File("settings.ini"), "[Settings]\n=value\nGrid Spacing=12\n");
    // No value is changed in any round, so the damaged line is met three times. Each start must
    // still name the kept copy in its message, though there is just one.
    for (int iStart = 0; iStart < 3; ++iStart)
    {
        wxString problem;
        auto s = MakeFileSettings(wxString::FromUTF8(dir.File("settings.ini")), &problem);
        EXPECT_TRUE(problem.Contains("settings-unreadable-")) << problem;
        EXPECT_EQ(s->GetInt("Settings", "Grid Spacing", 0), 12);
    }
    int nKept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        nKept += e.path().filename().string().rfind("settings-unreadable-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(nKept, 1);
}

// A line with a value and no name makes the library assert while it reads; no assertion gets
// through (its box would end the program), the line is reported, and kept with its neighbours'
// carriage returns as they were.
TEST(SettingsFile, DamagedLinesRaiseNoLibraryAssertionAndKeepTheirBytes)
{
    // Static for the same reason as above: the handler is a captureless function.
    static int s_iAsserts = 0;
    s_iAsserts = 0;
    const wxAssertHandler_t previousHandler =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++s_iAsserts; });
    struct Case
    {
        const char* name;
        std::string file;
        std::vector<std::string> kept;   // byte runs that must survive a write
        bool damaged;
    };
    // CR LF endings alone are no damage and must raise no message. In the last row a carriage
    // return inside a line and one at its end both have to survive, next to lines that end in a
    // bare line feed.
    const Case cases[] = {
        {"value without a name", "[Settings]\n=value\nGrid Spacing=12\n", {"=value\n", "Grid Spacing=12\n"}, true},
        {"lines ending in CR LF", "[Settings]\r\nGrid Spacing=12\r\n", {"[Settings]\r\n", "Grid Spacing=12\r\n"}, false},
        {"a carriage return inside a line", "[Settings]\nGrid Spacing=12\nod\rd line\n=x\r\n",
         {"od\rd line\n", "=x\r\n", "Grid Spacing=12\n"}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kvtest::TempDir dir;
        kvtest::WriteFileBytes(dir.File("settings.ini"), c.file);
        wxString problem;
        {
            auto s = MakeFileSettings(wxString::FromUTF8(dir.File("settings.ini")), &problem);
            EXPECT_EQ(s->GetInt("Settings", "Grid Spacing", 5), 12);
            s->SetInt("Settings", "Snap to Grid", 1);
        }
        // Both directions at once: a damaged file must be reported and a sound one must not.
        EXPECT_EQ(problem.empty(), !c.damaged) << problem;
        const std::string after = kvtest::ReadFileBytes(dir.File("settings.ini"));
        for (const std::string& kept : c.kept)
            EXPECT_NE(after.find(kept), std::string::npos) << kept << " in " << after;
        EXPECT_EQ(MakeFileSettings(wxString::FromUTF8(dir.File("settings.ini")))->GetInt("Settings", "Snap to Grid", 0), 1);
    }
    wxSetAssertHandler(previousHandler);
    // Checked after the loop, so the count covers opening, writing and reopening in each row.
    EXPECT_EQ(s_iAsserts, 0);
}

// As in the save test there is no skip for root, so the store has to go by the file's mode and not
// by whether a write would succeed.
TEST(SettingsFile, AReadOnlyFileIsReadNeverReplacedAndSaidOnce)
{
    kvtest::TempDir dir;
    const std::string before = "[Settings]\nGrid Spacing=12\n";
    kvtest::WriteFileBytes(dir.File("settings.ini"), before);
    chmod(dir.File("settings.ini").c_str(), 0444);
    CScopedMessageRecorder rec;
    wxString problem;
    {
        auto s = MakeFileSettings(wxString::FromUTF8(dir.File("settings.ini")), &problem);
        EXPECT_EQ(s->GetInt("Settings", "Grid Spacing", 5), 12);
        s->SetInt("Settings", "Grid Spacing", 20);
        s->SetInt("Settings", "Snap to Grid", 1);
        EXPECT_EQ(s->GetInt("Settings", "Grid Spacing", 5), 20);   // kept for the run
    }
    EXPECT_TRUE(problem.Contains("read-only")) << problem;
    // Renaming a new file over this one needs write permission on the folder only, so the mode
    // would not prevent it. The store itself has to refrain when it goes with two changes waiting.
    EXPECT_EQ(kvtest::ReadFileBytes(dir.File("settings.ini")), before);
    struct stat st {};
    ASSERT_EQ(stat(dir.File("settings.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}
}
