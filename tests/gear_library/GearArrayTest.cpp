// Filling the gear catalogue from a gear folder: the built-in kinds, the preferences, pending and
// archived shipped files, upgraded custom files with their backup, the limits and the sort.
#include "tests/gear_library/GearLibraryWorld.h"
#include "support/ServiceRecorders.h"

#include "foundation/Prefs.h"
#include "item_kinds/Addin.h"
#include "item_kinds/Rope.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kvtest;

namespace {

// The fixture for filling a CGearArray directly, without the frame's loading step.
// GearLibraryWorld supplies the folder, the preferences and the helpers that write gear files.
struct GearArrayTest : ::testing::Test, GearLibraryWorld
{
    // Counts the items that come from gear files; the built-in kinds are not add-ins.
    size_t CountAddins(const CGearArray& gear) const
    {
        return std::count_if(gear.m_vAllGear.begin(), gear.m_vAllGear.end(),
                             [](const CTool* p) { return p->IsAddin(); });
    }
};

TEST_F(GearArrayTest, AnEmptyFolderGivesTheSixteenBuiltInKindsInNameOrder)
{
    CGearArray gear;
    gear.FillArray(prefs, nullptr);
    ASSERT_EQ(gear.m_vAllGear.size(), 16u);
    EXPECT_TRUE(std::is_sorted(gear.m_vAllGear.begin(), gear.m_vAllGear.end(), &CGearArray::CompareNames));
    EXPECT_EQ(gear.m_vAllGear.front()->GetName(true), "Arrow (customizable)");
    EXPECT_TRUE(gear.m_vAllGear.back()->GetName(true).StartsWith("Webbing"));
    EXPECT_EQ(gear.m_pView, &view);
    EXPECT_EQ(gear.m_nLastOld + gear.m_nLastCustom, 0);
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
    // The fill must give back what it changes while it runs: the cursor is free to change again
    // and no wait cursor is left counted.
    EXPECT_TRUE(g_bAllowSetCursor);
    EXPECT_EQ(GetWaitCursorCount(), 0);
    EXPECT_EQ(doc.m_iZoomPercent, 100);
}

TEST_F(GearArrayTest, PendingShippedFilesAreNeverRead)
{
    // Not even a gear file: a read would report it.
    WriteFileBytes(gearDir / "_QPX-Waiting.kqd", "not a gear file");
    // The lower-case name shows that the prefix is matched without regard to case.
    WriteFileBytes(gearDir / "_qpx-lower.kqd", "not a gear file");
    WriteGear("Mine.kqd", "My Pulley");
    CGearArray gear;
    gear.FillAllGear(nullptr);
    EXPECT_EQ(GearFiles(gear), std::vector<std::string>{"Mine.kqd"});
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
    EXPECT_TRUE(Exists("_QPX-Waiting.kqd"));
}

TEST_F(GearArrayTest, ShippedGearWithABmpPictureIsArchivedAndNotLoaded)
{
    // The original bytes are kept so that the archived file can be compared with them exactly.
    const std::string bytes = WriteOldBmpGear("QPX-Old.kqd");
    WriteOldBmpGear("qpx-older.kqd", "Older Pulley");
    WriteGear("QPX-New.kqd", "New Pulley");
    CGearArray gear;
    gear.FillArray(prefs, nullptr);
    EXPECT_EQ(GearFiles(gear), std::vector<std::string>{"QPX-New.kqd"});
    EXPECT_FALSE(Exists("QPX-Old.kqd"));
    EXPECT_EQ(ReadFileBytes(BackupDir() / "QPX-Old.kqd"), bytes);
    EXPECT_TRUE(std::filesystem::exists(BackupDir() / "qpx-older.kqd"));
    EXPECT_EQ(gear.m_nLastOld, 2);
    // One summary covers both files; there is no box per file.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, CGearArray::BuildFillSummaryText(0, 2, CGearArray::GetBackupFolderName()));
    // The style also carries the button bits, so the icon part is masked out before comparing.
    EXPECT_EQ(messages.shown[0].style & MB_ICONMASK, MB_ICONINFORMATION);
}

// The order matters: the original goes to the backup folder first and the file is rewritten after
// that, so the old content exists on disk throughout.
TEST_F(GearArrayTest, OldCustomGearIsBackedUpThenRewrittenInTheCurrentFormat)
{
    const std::string bytes = WriteOldBmpGear("Mine.kqd");
    CGearArray gear;
    gear.FillArray(prefs, nullptr);
    EXPECT_EQ(GearFiles(gear), std::vector<std::string>{"Mine.kqd"});
    EXPECT_EQ(gear.m_nLastCustom, 1);
    // Byte for byte the old file, which shows that the copy was taken before the rewrite.
    EXPECT_EQ(ReadFileBytes(BackupDir() / "Mine.kqd"), bytes);
    CAddin back;
    ASSERT_TRUE(back.ReadPath(wxString::FromUTF8(GearFile("Mine.kqd"))));
    EXPECT_DOUBLE_EQ(back.m_dGearFileVersion, GEAR_RECORD_VERSION);
    EXPECT_EQ(back.m_enumMainImageFileFormat, GEAR_IMAGE_PNG);
    EXPECT_EQ(back.GetName(true), "Old Pulley");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "1 custom gear file was updated. The original file was moved to a folder named \"" +
                  CGearArray::GetBackupFolderName() + "\".");
    // Nothing is left behind but the gear file and its backup.
    size_t nFiles = 0;
    // Goes through the top folder alone, so the backup folder's content is not counted. The .xml
    // files and debug.log are not gear and are passed over.
    for (const auto& e : std::filesystem::directory_iterator(gearDir))
        nFiles += e.is_regular_file() && e.path().extension() != ".xml" && e.path().filename() != "debug.log";
    EXPECT_EQ(nFiles, 1u);
}

TEST_F(GearArrayTest, AnOldCustomFileWhoseBackupFailsIsLeftAsItWas)
{
    const std::string bytes = WriteOldBmpGear("Mine.kqd");
    // A file where the backup folder would go: the folder cannot be made, so no copy either.
    WriteFileBytes(BackupDir(), "in the way");
    CGearArray gear;
    gear.FillArray(prefs, nullptr);
    // Without a backup the rewrite must not happen, or the user's original would be lost. The gear
    // still joins the catalogue.
    EXPECT_EQ(ReadFileBytes(gearDir / "Mine.kqd"), bytes);
    EXPECT_EQ(GearFiles(gear), std::vector<std::string>{"Mine.kqd"});   // loaded from what was read
    EXPECT_TRUE(Shown("Error copying the file named"));
}

TEST_F(GearArrayTest, TheLimitCountsTheBuiltInKinds)
{
    WriteGear("G000.kqd");
    for (int i = 1; i < 540; ++i)
        std::filesystem::copy_file(gearDir / "G000.kqd", gearDir / wxString::Format("G%03d.kqd", i).utf8_string());
    CGearArray gear;
    gear.FillArray(prefs, nullptr);
    EXPECT_EQ(gear.m_vAllGear.size(), 550u);
    // 550 places less the 16 built-in kinds leave 534 of the 540 files.
    EXPECT_EQ(CountAddins(gear), 534u);
    EXPECT_TRUE(gear.m_bLastLimitReached);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "Too Many Gear Items");
    EXPECT_EQ(messages.shown[0].text, CGearArray::BuildLimitText(false, 550));
    // Equal names come out in file-name order.
    const std::vector<std::string> files = GearFiles(gear);
    // The copies share one gear name, so the sort falls back on the file name. The files run from
    // G000, so the 534th and last one loaded is G533.
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
    EXPECT_EQ(files.back(), "G533.kqd");

    // All gear takes them all.
    messages.shown.clear();
    // The same array is filled again: the old items are replaced and the limit flag is reset, not
    // carried over.
    gear.FillAllGear(nullptr);
    EXPECT_EQ(CountAddins(gear), 540u);
    EXPECT_FALSE(gear.m_bLastLimitReached);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GearArrayTest, ThePreferencesChooseTheGearOfAnOrdinaryFill)
{
    WriteGear("Used.kqd", "Used Pulley");
    WriteGear("Unused.kqd", "Unused Pulley");
    // This local object hides the preferences the other tests pass, so the choices made here stay
    // in this test.
    CPrefs prefs;
    ASSERT_TRUE(prefs.Init());
    // Gear files are told apart by file name under one shared type id. A built-in kind has no
    // file, so below it is named by its icon's resource id and an empty file name.
    prefs.SetGearLoading(ADDIN_TYPE_ID, "Unused.kqd", GEAR_LOADING_UNUSED);
    CRope rope;
    prefs.SetGearLoading(rope.m_iBuiltInIconImageResourceID, "", GEAR_LOADING_UNUSED);
    CGearArray gear;
    gear.FillArray(prefs, nullptr);
    EXPECT_EQ(GearFiles(gear), std::vector<std::string>{"Used.kqd"});
    // 16 built-in kinds less the rope, plus Used.kqd, is 16 again.
    EXPECT_EQ(gear.m_vAllGear.size(), 16u);   // 15 built-in kinds and one gear file
    gear.FillAllGear(nullptr);
    // FillAllGear disregards the preferences: 16 built-in kinds and both files.
    EXPECT_EQ(gear.m_vAllGear.size(), 18u);
}

TEST_F(GearArrayTest, AWaitingSetupProgramLeavesTheCatalogueEmpty)
{
    // While this path is set the fill stops before it does anything, so even the built-in kinds
    // are missing.
    frame.m_sSetupProgramPath = "/somewhere/Kelvane_Setup_00000001.exe";
    const std::string bytes = WriteOldBmpGear("Mine.kqd");
    CGearArray gear;
    gear.FillAllGear(nullptr);
    EXPECT_TRUE(gear.m_vAllGear.empty());
    // An old custom file would normally be backed up and rewritten by a fill; here it must keep
    // its bytes.
    EXPECT_EQ(ReadFileBytes(gearDir / "Mine.kqd"), bytes);
}

TEST_F(GearArrayTest, PrototypesKeepOnlyTheirIcons)
{
    WriteGear("Mine.kqd", "My Pulley");
    CGearArray gear;
    gear.FillArray(prefs, nullptr);
    const auto it = std::find_if(gear.m_vAllGear.begin(), gear.m_vAllGear.end(),
                                 [](const CTool* p) { return p->IsAddin(); });
    // Asserted before the iterator is dereferenced on the next line.
    ASSERT_NE(it, gear.m_vAllGear.end());
    const auto* pAddin = static_cast<const CAddin*>(*it);
    // The full picture is dropped after the fill and the icon stays, which keeps a catalogue of
    // hundreds of items small in memory.
    EXPECT_TRUE(pAddin->GetMainImageData().empty());
    EXPECT_EQ(pAddin->m_pD2dMainImage, nullptr);
    EXPECT_FALSE(pAddin->m_bmpIcon.IsEmpty());
    for (const CTool* p : gear.m_vAllGear)
        EXPECT_EQ(p->m_pD2dMainImage, nullptr) << p->GetName(true);
}

TEST_F(GearArrayTest, SummaryTexts)
{
    const wxString b = "Backup (2026-03-07)";
    const wxString sOld = "After clicking OK, choose \"Check for Updates\" on the Gear toolbar to download the version "
                          "13.1 gear.";
    // Nothing updated and nothing archived gives an empty text, so there is nothing to show.
    EXPECT_EQ(CGearArray::BuildFillSummaryText(0, 0, b), "");
    EXPECT_EQ(CGearArray::BuildFillSummaryText(2, 0, b), "2 custom gear files were updated. The original files were "
                                                         "moved to a folder named \"Backup (2026-03-07)\".");
    EXPECT_EQ(CGearArray::BuildFillSummaryText(0, 1, b),
              "1 old gear file was moved to a folder named \"Backup (2026-03-07)\".\n\n" + sOld);
    // With both counts set, the second sentence refers back to the first with "also" and "the
    // folder named". One file takes the singular and three the plural.
    EXPECT_EQ(CGearArray::BuildFillSummaryText(1, 3, b),
              "1 custom gear file was updated. The original file was moved to a folder named \"Backup (2026-03-07)\"."
              "\n\n3 old gear files were also moved to the folder named \"Backup (2026-03-07)\".\n\n" + sOld);
    EXPECT_TRUE(CGearArray::GetBackupFolderName().Matches("Backup (\?\?\?\?-\?\?-\?\?)"));
}

TEST_F(GearArrayTest, CategoryTable)
{
    // The category numbers do not follow the bit order: Firefighting is the fourth pane but has
    // bit 0x200, so the mapping cannot be worked out by shifting.
    const struct
    {
        int category;
        const char* name;
        unsigned bit;
    } cases[] = {
        {1, "Anchors", 0x1},      {2, "Connectors", 0x2},       {3, "Descending Devices", 0x4},
        {4, "Firefighting", 0x200}, {5, "Knots and Ropes", 0x8}, {6, "Loads", 0x10},
        {7, "People", 0x40},      {8, "Pulleys", 0x100},        {9, "Ratchets", 0x80},
        {10, "Other", 0x20},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CGearArray::GetGearPanelCategoryName(c.category), c.name);
        // An extra bit outside the ten known ones must not disturb the match. The next check sets
        // all ten except the category's own: for Pulleys, 0x500 is in and 0x2FF is out.
        EXPECT_NE(CGearArray::GetInGearCategory(c.bit | 0x400, c.category), 0u);
        EXPECT_EQ(CGearArray::GetInGearCategory(0x3FF & ~c.bit, c.category), 0u);
    }
    // Category 0 takes in everything, even gear with no category bit set.
    EXPECT_NE(CGearArray::GetInGearCategory(0, 0), 0u);
    EXPECT_EQ(CGearArray::GetGearPanelCategoryName(0), "All Items");
    // An unknown number gives a name without any message, while GetInGearCategory below reports an
    // error for one.
    for (int iOutside : {int(GEARPANE_CATEGORY_COUNT), -1})
        EXPECT_EQ(CGearArray::GetGearPanelCategoryName(iOutside), "Unknown") << iOutside;
    EXPECT_TRUE(messages.shown.empty());
    for (int iInvalid : {11, -1})
    {
        // Cleared on each pass, so both numbers have to raise the error themselves.
        messages.shown.clear();
        EXPECT_EQ(CGearArray::GetInGearCategory(0xFFFFFFFF, iInvalid), 0u);
        EXPECT_TRUE(Shown("An \"invalid case\" error occurred.")) << iInvalid;
    }
}

}
