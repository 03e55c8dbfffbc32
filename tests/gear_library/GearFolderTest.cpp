// The gear folder: made with its parents, proved writable without touching anybody's files.
#include "tests/gear_library/GearLibraryWorld.h"

#include "gear_library/GearFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kvtest;

namespace {

// Runs the gear folder's start-up check on real directories. The world points KELVANE_GEAR_DIR at
// a temporary folder and puts the old value back when it is destroyed, so a test may redirect the
// variable freely. Messages are recorded instead of shown, and the tests read both them and the
// disk.
struct GearFolderTest : ::testing::Test, GearLibraryWorld
{
    // The folder as start-up finds it: without the preferences file the world reads at its start.
    GearFolderTest() { std::filesystem::remove(gearDir / "Kelvane-Prefs.xml"); }
    std::vector<std::string> Listing(const std::filesystem::path& folder) const
    {
        std::vector<std::string> v;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            v.push_back(e.path().filename().string());
        // The order of a directory iterator is unspecified, so exact comparisons need the sort.
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(GearFolderTest, AMissingFolderIsMadeWithItsParentsAndLeftEmpty)
{
    const std::filesystem::path deep = dir.Path() / "a" / "b" / "Gear";
    setenv("KELVANE_GEAR_DIR", deep.c_str(), 1);
    ASSERT_TRUE(MakeSureGearFolderExists());
    ASSERT_TRUE(std::filesystem::is_directory(deep));
    // An empty folder also shows that the write test removed what it created.
    EXPECT_TRUE(Listing(deep).empty());
    // Nobody else is given the right to write there.
    struct stat st;
    ASSERT_EQ(::stat(deep.c_str(), &st), 0);
    // The mask is octal 022: mode 0755 gives 0, while 0775 would give 020 and fail.
    EXPECT_EQ(st.st_mode & (S_IWGRP | S_IWOTH), 0u);
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
}

TEST_F(GearFolderTest, TheWriteTestLeavesFilesOfTheSameNamesAlone)
{
    WriteFileBytes(gearDir / "TestFile.txt", "someone's notes");
    WriteFileBytes(gearDir / "RenamedFile.txt", "left by an earlier start");
    const auto before = std::filesystem::status(gearDir).permissions();
    ASSERT_TRUE(MakeSureGearFolderExists());
    EXPECT_EQ(Listing(gearDir), (std::vector<std::string>{"RenamedFile.txt", "TestFile.txt"}));
    EXPECT_EQ(ReadFileBytes(gearDir / "TestFile.txt"), "someone's notes");
    EXPECT_EQ(ReadFileBytes(gearDir / "RenamedFile.txt"), "left by an earlier start");
    EXPECT_EQ(std::filesystem::status(gearDir).permissions(), before);
}

TEST_F(GearFolderTest, AFolderThatCannotBeMadeIsReported)
{
    // A path below a regular file cannot be created even by the superuser, whom a permission bit
    // would not stop.
    WriteFileBytes(dir.Path() / "plain-file", "x");
    setenv("KELVANE_GEAR_DIR", (dir.Path() / "plain-file" / "Gear").c_str(), 1);
    EXPECT_FALSE(MakeSureGearFolderExists());
    EXPECT_TRUE(Shown("Error creating the folder named"));

    // Without this the first message would satisfy the next check.
    messages.shown.clear();
    // 260 characters exceed the 255 bytes that common Linux file systems allow for one name.
    setenv("KELVANE_GEAR_DIR", (dir.Path() / std::string(260, 'g')).c_str(), 1);
    EXPECT_FALSE(MakeSureGearFolderExists());
    EXPECT_TRUE(Shown("Error creating the folder named"));

    messages.shown.clear();
    EXPECT_FALSE(ChangeFolderPermissions(wxString::FromUTF8((dir.Path() / "nowhere").string())));
    EXPECT_TRUE(Shown("Error P1109 occurred."));
}

}
