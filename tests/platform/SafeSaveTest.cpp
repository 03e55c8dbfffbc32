// Where a save goes and what it refuses, and a save onto a disk that is really full.
#include "platform/ArchiveSave.h"
#include "platform/File.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Each name in the table goes through ResolveSaveTarget alone; nothing is saved. An accepted name
// must give the exact path of the file behind the links, a refused one an error text.
TEST(SafeSave, LinksAreFollowedToTheFileTheyNameAndReadOnlyFilesRefused)
{
    kvtest::TempDir dir;
    fs::create_directories(dir.Path() / "sub");
    kvtest::WriteFileBytes(dir.Path() / "sub" / "real.tqf", "x");
    kvtest::WriteFileBytes(dir.Path() / "locked.tqf", "x");
    // There is no skip for root here, so the refusal is expected from the mode bits even where the
    // system itself would let the process write.
    chmod(dir.File("locked.tqf").c_str(), 0444);
    // A relative target counts from the folder that holds the link, not from the working
    // directory, so this one means sub/real.tqf inside the test folder.
    fs::create_symlink("sub/real.tqf", dir.Path() / "relative.tqf");
    // Two hops, an absolute link and then a relative one: stopping after the first would give
    // relative.tqf instead of the real file.
    fs::create_symlink(dir.Path() / "relative.tqf", dir.Path() / "chain.tqf");
    // The target does not exist yet. That is no reason to refuse, as the save would create it, so
    // the resolved path is sub/new.tqf.
    fs::create_symlink("sub/new.tqf", dir.Path() / "dangling.tqf");
    fs::create_symlink("locked.tqf", dir.Path() / "to-locked.tqf");
    // These two name each other, so following them never reaches a file; the resolver has to give
    // up with some error.
    fs::create_symlink("loop-b.tqf", dir.Path() / "loop-a.tqf");
    fs::create_symlink("loop-a.tqf", dir.Path() / "loop-b.tqf");
    const std::string real = dir.Path().string() + "/sub/real.tqf";
    struct Case
    {
        const char* name;
        // Tested against nullptr only: the empty string marks an accepted name, and the path it
        // resolves to stands in expect.
        const char* resolvesTo;   // nullptr: refused
        // The resolved path for an accepted name, the exact error text for a refused one. Empty on
        // a refused name means that any text will do, as long as there is one.
        std::string expect;
    };
    const Case cases[] = {
        {"plain.tqf", "", dir.File("plain.tqf")},
        {"relative.tqf", "", real},
        {"chain.tqf", "", real},
        {"dangling.tqf", "", dir.Path().string() + "/sub/new.tqf"},
        {"locked.tqf", nullptr, "The file is read-only."},
        {"to-locked.tqf", nullptr, "The file is read-only."},
        {"loop-a.tqf", nullptr, ""},
        {"sub", nullptr, "It is not a regular file."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString resolved, error;
        const bool ok = ResolveSaveTarget(wxString::FromUTF8(dir.File(c.name)), &resolved, &error);
        EXPECT_EQ(ok, c.resolvesTo != nullptr) << error;
        if (ok)
            EXPECT_EQ(resolved.utf8_string(), c.expect);
        else if (!c.expect.empty())
            EXPECT_EQ(error.utf8_string(), c.expect);
        else
            EXPECT_FALSE(error.empty());
    }
}

// A small file system of its own that the save fills; it needs the right to mount one.
TEST(SafeSave, ARealFullDiskFailsTheCommitWithTheSystemsReasonAndKeepsTheOldFile)
{
    kvtest::TempDir dir;
    const std::string mnt = dir.File("small");
    fs::create_directories(mnt);
    if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no right to mount a small file system here";
    const std::string path = mnt + "/system.tqf";
    // 20000 bytes fit into the 64k file system, so the old file is whole before the save starts.
    const std::string before(20000, 'p');
    kvtest::WriteFileBytes(path, before);

    CSafeSaveFile file;
    wxString error;
    ASSERT_TRUE(file.Create(wxString::FromUTF8(path), &error)) << error;
    const bool ok = StoreAndCommit(
        file,
        [](CArchive& ar) {
            const std::string block(4096, 'n');
            // 64 blocks of 4096 bytes are 262144, four times the 65536 the file system holds, so
            // the data cannot fit even if the old file were gone.
            for (int i = 0; i < 64; ++i)
                ar.Write(block.data(), block.size());
            // The callback reports success, so the failure has to be noticed from the writes or
            // the commit.
            return true;
        },
        &error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "No space left on device");
    EXPECT_EQ(kvtest::ReadFileBytes(path), before);
    // One entry is the old file itself; a temporary file left by the failed save would make it
    // two.
    EXPECT_EQ(std::distance(fs::directory_iterator(mnt), {}), 1);
    umount(mnt.c_str());
}

}
