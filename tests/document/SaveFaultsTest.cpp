// Saves of documents, gear files and snippets onto a read-only file, through a symbolic link and
// onto a full disk, each through the program's own save.
#include "item_kinds/GearFileTestWorld.h"

#include "platform/File.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>

using namespace kvtest;

namespace {

// A fresh fixture is built for each test, with one gear item that the three ways of saving share.
// The document save writes it as part of the document, the gear file save writes the item itself,
// and the snippet save writes it because it is selected.
struct SaveFaultsTest : ::testing::Test, DocTestWorld
{
    SaveFaultsTest()
    {
        auto gear = MakeGear("Figure-Eight Loop");
        // Taken while the local pointer still holds the item; AddTool hands the item over to the
        // document, which then keeps it alive for as long as the fixture lives.
        pGear = gear.get();
        doc.AddTool(gear, false);
        // A snippet is made from the selection, so without this the snippet saver would have
        // nothing to write.
        pGear->SetSelected(true);
    }
    // The write fault is set through a static call and so outlasts a fixture. Clearing it here
    // keeps a test that ends early from making the saves of later tests fail.
    ~SaveFaultsTest() override { CSafeSaveFile::FailWriteForTesting(0, 0); }
    // Reading also empties the list, so each call returns only the messages shown since the last
    // one, joined by line ends.
    wxString TakeShown()
    {
        wxString s;
        for (const auto& m : messages.shown)
            s += m.text + "\n";
        messages.shown.clear();
        return s;
    }

    struct Saver
    {
        const char* name;
        std::string file;   // in the gear folder, where gear files must go
        // True means saved. The fixture is passed in because Savers() is static and its lambdas
        // capture nothing.
        std::function<bool(SaveFaultsTest&, const wxString& sPath)> save;
    };
    static std::vector<Saver> Savers()
    {
        // The gear file saver ignores the path and passes a bare name, which is why every test
        // places its file in the gear folder. The snippet saver turns a returned path into true
        // and an empty one into false.
        return {
            {"document", "system.tqf", [](SaveFaultsTest& t, const wxString& p) { return t.doc.OnSaveDocument(p); }},
            {"gear file", "Figure-Eight Loop.kqd",
             [](SaveFaultsTest& t, const wxString&) { return t.pGear->WriteFile("Figure-Eight Loop.kqd"); }},
            {"snippet", "rig.kqn", [](SaveFaultsTest& t, const wxString& p) { return !t.doc.SaveSnippetFile(p).empty(); }},
        };
    }
    static std::string InGearFolder(const std::string& name) { return (GetGearFolder() + "/").utf8_string() + name; }

    CAddin* pGear = nullptr;
};

// The folder holds only the file itself (and what the test put there): no new file left behind.
void ExpectNoTemporaryFiles(const std::filesystem::path& folder)
{
    // A leftover is known by its leading dot alone. The iterator leaves out "." and ".." and does
    // not enter subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST_F(SaveFaultsTest, AReadOnlyFileIsRefusedByNameAndLeftAsItWas)
{
    for (const Saver& s : Savers())
    {
        SCOPED_TRACE(s.name);
        const std::string path = InGearFolder(s.file);
        WriteFileBytes(path, "the previous file");
        chmod(path.c_str(), 0444);
        doc.SetModifiedFlag(true);
        EXPECT_FALSE(s.save(*this, wxString::FromUTF8(path)));
        const wxString shown = TakeShown();
        EXPECT_TRUE(shown.Contains("The file is read-only.")) << shown;
        EXPECT_TRUE(shown.Contains(wxString::FromUTF8(std::filesystem::path(s.file).filename().string()))) << shown;
        EXPECT_EQ(ReadFileBytes(path), "the previous file");
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // st_mode also holds the file type, so the mask keeps just the permission bits. A save
        // that swapped in a new file with default permissions would show here.
        EXPECT_EQ(st.st_mode & 07777, 0444u);
        ExpectNoTemporaryFiles(GetGearFolder().utf8_string());
        // Each saver starts from its own file, so this one is made writable again and removed.
        chmod(path.c_str(), 0644);
        std::filesystem::remove(path);
    }
}

TEST_F(SaveFaultsTest, ASaveThroughALinkWritesTheFileItPointsToAndKeepsTheLink)
{
    for (const Saver& s : Savers())
    {
        SCOPED_TRACE(s.name);
        // The link's file lies in another folder, named relatively, as links often are.
        std::filesystem::create_directories(dir.Path() / "real");
        const std::filesystem::path target = dir.Path() / "real" / s.file;
        WriteFileBytes(target, "the previous file");
        const std::filesystem::path link = InGearFolder(s.file);
        std::filesystem::remove(link);
        // A relative link is resolved from the folder that holds it, not from the working
        // directory, so the target is expressed relative to link.parent_path().
        std::filesystem::create_symlink(std::filesystem::relative(target, link.parent_path()), link);
        EXPECT_TRUE(s.save(*this, wxString::FromUTF8(link.string()))) << TakeShown();
        // Renaming a finished file over the link's own path would replace the link with a plain
        // file and leave the target old; this check and the read of the target catch both halves.
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        const std::string written = ReadFileBytes(target);
        EXPECT_NE(written, "the previous file");
        EXPECT_FALSE(written.empty());
        std::filesystem::remove(link);
        std::filesystem::remove(target);
    }
}

TEST_F(SaveFaultsTest, AFullDiskNamesTheFileAndTheReasonAndKeepsTheOldFileByteForByte)
{
    for (const Saver& s : Savers())
    {
        // The fault strikes the first, the seventh or the fortieth write, so each saver is stopped
        // at different depths of its output.
        for (const int nthWrite : {1, 7, 40})
        {
            SCOPED_TRACE(std::string(s.name) + ", write " + std::to_string(nthWrite));
            const std::string path = InGearFolder(s.file);
            // This good save makes the file that must survive; its bytes are kept in before, and
            // its messages are then dropped so that only those of the failing save are examined.
            ASSERT_TRUE(s.save(*this, wxString::FromUTF8(path))) << TakeShown();
            const std::string before = ReadFileBytes(path);
            TakeShown();
            CSafeSaveFile::FailWriteForTesting(nthWrite, ENOSPC);
            // The new name makes the content differ from what is on disk, so even a partly
            // overwritten file would fail the byte comparison.
            pGear->SetNameAndKeywords("Figure-Eight Loop, renamed", "");
            EXPECT_FALSE(s.save(*this, wxString::FromUTF8(path)));
            // Switched off at once, since the next round begins with a save that has to succeed.
            CSafeSaveFile::FailWriteForTesting(0, 0);
            pGear->SetNameAndKeywords("Figure-Eight Loop", "");
            const wxString shown = TakeShown();
            EXPECT_TRUE(shown.Contains("No space left on device")) << shown;
            EXPECT_TRUE(shown.Contains(wxString::FromUTF8(s.file))) << shown;
            EXPECT_FALSE(shown.Contains("In the file named")) << shown;   // not a gear's name
            EXPECT_EQ(ReadFileBytes(path), before);
            ExpectNoTemporaryFiles(GetGearFolder().utf8_string());
            std::filesystem::remove(path);
        }
    }
}

}
