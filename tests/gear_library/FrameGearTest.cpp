// The main frame's gear at start: a fresh gear folder gets the shipped gear set and the frame's
// catalogue holds it with the built-in kinds; the near-limit warning and the limit itself.
#include "tests/gear_library/GearLibraryWorld.h"

#include "gear_library/FrameGear.h"
#include "gear_library/GearFolder.h"
#include "item_kinds/Addin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace kvtest;

namespace {

// Joins the test framework's fixture with GearLibraryWorld, which brings the gear folder, the
// frame and the message recorder. A new one is built for each test, so files and messages do not
// carry over.
struct FrameGearTest : ::testing::Test, GearLibraryWorld
{
    // n gear files of one kind, named apart.
    void MakeGearFiles(int n)
    {
        // One real gear file is written and the rest are byte copies of it, which keeps hundreds
        // of files cheap. Three files are G0000, G0001 and G0002; they share one gear name and
        // differ in file name alone.
        WriteGear("G0000.kqd");
        for (int i = 1; i < n; ++i)
            std::filesystem::copy_file(gearDir / "G0000.kqd", gearDir / wxString::Format("G%04d.kqd", i).utf8_string());
    }
    int Shown(const char* pszCaption) const
    {
        int n = 0;
        for (const auto& m : messages.shown)
            n += m.caption == pszCaption;
        return n;
    }
    // A frame without a gear array counts as an empty catalogue.
    size_t Catalogued() const { return frame.GetGearArray() ? frame.GetGearArray()->m_vAllGear.size() : 0; }
};

TEST_F(FrameGearTest, AFreshGearFolderStartsWithTheBuiltInKindsAndTheShippedGear)
{
    // Removed so that the next call has to create the folder, as on a first start.
    std::filesystem::remove_all(gearDir);
    ASSERT_TRUE(MakeSureGearFolderExists());
    const std::vector<CShippedGearFile> shipped = GetShippedGearFiles();
    ASSERT_FALSE(shipped.empty());
    const CShippedGearPlacement placed = PlaceShippedGear();
    EXPECT_EQ(placed.m_nCopied, static_cast<int>(shipped.size()));
    EXPECT_EQ(placed.m_nPending + placed.m_nFailed, 0);

    LoadGear(frame);
    WarnIfNearMaxGearItems(frame);
    ASSERT_EQ(Catalogued(), BUILT_IN_GEAR_KINDS + shipped.size());
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
    // A set, because the catalogue is in name order and not in the order of the shipped list.
    std::set<std::string> files;
    for (const std::string& s : GearFiles(*frame.GetGearArray()))
        files.insert(s);
    for (const CShippedGearFile& f : shipped)
        EXPECT_TRUE(files.count(f.m_sFileName.utf8_string())) << f.m_sFileName;

    // Every section of the gear panes has shipped gear in it, two items at the least.
    for (int iSection = GEARPANE_ANCHORS; iSection < GEARPANE_CATEGORY_COUNT; ++iSection)
    {
        int n = 0;
        // The && turns the category bits into 0 or 1, so an item counts once whatever its bit is
        // worth. Built-in kinds are left out by IsAddin.
        for (const CTool* p : frame.GetGearArray()->m_vAllGear)
            n += p->IsAddin() && CGearArray::GetInGearCategory(p->m_uiGearCategories, iSection);
        EXPECT_GE(n, 2) << CGearArray::GetGearPanelCategoryName(iSection);
    }
}

TEST_F(FrameGearTest, ShippedGearIsPlacedAsASetupProgramWould)
{
    const std::vector<CShippedGearFile> shipped = GetShippedGearFiles();
    // The test uses the first two entries by index.
    ASSERT_GE(shipped.size(), 2u);
    const std::string sOlder = shipped[0].m_sFileName.utf8_string();
    const std::string sNewer = shipped[1].m_sFileName.utf8_string();
    // The folder holds an older copy of one and a newer copy of another.
    const auto writeDated = [&](const std::string& sName, double dDate) {
        // Both files get the content of the first shipped gear; just the name and date differ. A
        // failed assertion in here leaves the lambda, not the test.
        CAddin gear;
        CMemFile file(shipped[0].m_pData, shipped[0].m_nSize);
        {
            // The archive ends with this block, before the gear is changed and written out.
            CArchive ar(&file, CArchive::load);
            ASSERT_TRUE(gear.Serialize(ar));
        }
        gear.m_dFileDate = dDate;
        ASSERT_TRUE(gear.WritePath(wxString::FromUTF8(GearFile(sName))));
    };
    // One date far back and one far ahead, so the comparison with the shipped files' dates has a
    // clear outcome for both.
    writeDated(sOlder, 20000101);
    writeDated(sNewer, 29991231);
    const std::string sOlderBytes = ReadFileBytes(gearDir / sOlder);
    const std::string sNewerBytes = ReadFileBytes(gearDir / sNewer);

    const CShippedGearPlacement placed = PlaceShippedGear();
    // Two files are not copied: the older one stays and its replacement is set beside it under a
    // leading underscore, and the newer one is left alone. With 40 shipped files that makes 38
    // copied and 1 pending.
    EXPECT_EQ(placed.m_nCopied, static_cast<int>(shipped.size()) - 2);
    EXPECT_EQ(placed.m_nPending, 1);
    EXPECT_EQ(ReadFileBytes(gearDir / sOlder), sOlderBytes);
    EXPECT_EQ(ReadFileBytes(gearDir / ("_" + sOlder)),
              std::string(reinterpret_cast<const char*>(shipped[0].m_pData), shipped[0].m_nSize));
    EXPECT_EQ(ReadFileBytes(gearDir / sNewer), sNewerBytes);
    EXPECT_FALSE(Exists("_" + sNewer));

    // A second start finds nothing to do, and the pending file is not loaded.
    const CShippedGearPlacement again = PlaceShippedGear();
    EXPECT_EQ(again.m_nCopied + again.m_nPending + again.m_nFailed, 0);
    LoadGear(frame);
    // The older copy counts under its own name. If its waiting replacement were loaded as well,
    // the total would be one higher.
    EXPECT_EQ(Catalogued(), BUILT_IN_GEAR_KINDS + shipped.size());
}

TEST_F(FrameGearTest, LoadingHoldsTheMessageBarToItsOwnTextWhileTheStatusBarFollowsTheFill)
{
    MakeGearFiles(3);
    frame.m_oMessageBar.m_bShown = true;
    std::vector<wxString> vBar;
    std::vector<wxString> vStatus;
    // Takes both texts at each notification, so equal indexes in the two lists belong to the same
    // moment.
    frame.m_fnStatusTextsChanged = [&] {
        vBar.push_back(frame.m_oMessageBar.m_sText);
        vStatus.push_back(frame.m_sStatusPaneText);
    };
    LoadGear(frame);
    ASSERT_GE(vBar.size(), 3u);
    // The bar says "Loading gear..." until the load ends it, and nothing else comes between.
    EXPECT_EQ(vBar.front(), "Loading gear...");
    // Written as i + 1 < size to leave out the last entry, which is the text that ends the load;
    // size() - 1 would wrap round on an empty list.
    for (size_t i = 0; i + 1 < vBar.size(); ++i)
        EXPECT_EQ(vBar[i], "Loading gear...") << i;
    EXPECT_EQ(vBar.back(), " ");
    EXPECT_EQ(frame.m_bMessageBarLocked, 0);
    // The status pane still received its own texts while the message bar was held.
    EXPECT_NE(std::find(vStatus.begin(), vStatus.end(), "Sorting gear..."), vStatus.end());
}

TEST_F(FrameGearTest, FiveHundredAndFiftyGearFilesStopTheFillAtTheLimit)
{
    MakeGearFiles(550);
    LoadGear(frame);
    WarnIfNearMaxGearItems(frame);
    EXPECT_EQ(Catalogued(), 550u);
    // The built-in kinds take 16 of the 550 places, leaving 534 for gear files; the other 16 files
    // are not loaded.
    EXPECT_EQ(GearFiles(*frame.GetGearArray()).size(), 534u);
    EXPECT_EQ(Shown("Too Many Gear Items"), 1);
    // A full catalogue has already brought the limit message, so the near-limit warning stays
    // away.
    EXPECT_EQ(Shown("Warning"), 0);
}

TEST_F(FrameGearTest, FiveHundredAndTwentyGearFilesBringTheNearLimitWarning)
{
    MakeGearFiles(520);
    LoadGear(frame);
    WarnIfNearMaxGearItems(frame);
    // 520 files and 16 built-in kinds, which lies within the warning range of 531 to 549.
    EXPECT_EQ(Catalogued(), 536u);
    EXPECT_EQ(Shown("Too Many Gear Items"), 0);
    ASSERT_EQ(Shown("Warning"), 1);
    EXPECT_EQ(messages.LastText(), "The number of gear items (536) is approaching the maximum of 550. You may want to "
                                   "open the Gear Manager (on the Gear toolbar) and move some items to the \"don't "
                                   "use\" list.\n\nClick the Help button for details.");
}

TEST_F(FrameGearTest, FiveHundredGearFilesBringNeither)
{
    MakeGearFiles(500);
    LoadGear(frame);
    WarnIfNearMaxGearItems(frame);
    // 500 files and 16 built-in kinds, 15 short of the first count that warns.
    EXPECT_EQ(Catalogued(), 516u);
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
}

TEST_F(FrameGearTest, TheWarningCoversOnlyTheLastItemsBeforeTheLimit)
{
    LoadGear(frame);
    CGearArray& gear = *frame.GetGearArray();
    // Fills the array up to n items and never shrinks it, so the calls below must come in rising
    // order. The messages are cleared each time, so the count belongs to this call alone.
    const auto warnsAt = [&](size_t n) {
        while (gear.m_vAllGear.size() < n)
            gear.m_vAllGear.push_back(new CAddin());
        messages.shown.clear();
        WarnIfNearMaxGearItems(frame);
        return Shown("Warning") == 1;
    };
    // Both edges of the range: 530 is still quiet, 531 and 549 warn, and 550 is the limit itself,
    // which has its own message.
    EXPECT_FALSE(warnsAt(530));
    EXPECT_TRUE(warnsAt(531));
    EXPECT_TRUE(warnsAt(549));
    EXPECT_FALSE(warnsAt(550));
}

TEST_F(FrameGearTest, TheFirstLoadingAfterAnUpgradeAsksTheNewVersionQuestions)
{
    GetSettings().SetInt("Settings", "Version Messages Pending", 1);
    // Both options start at 0, so a 1 afterwards can come just from an answer.
    frame.m_bAutoUpdate = 0;
    frame.m_bSendErrorUsageInfo = 0;
    // Queued before the load because the questions are asked inside it, one answer for each of the
    // four boxes.
    messages.answers = {IDYES, IDOK, IDNO, IDNO};
    LoadGear(frame);
    EXPECT_EQ(frame.m_bAutoUpdate, 1);
    EXPECT_EQ(frame.m_bSendErrorUsageInfo, 0);
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_TRUE(messages.shown[3].text.Contains("list of changes"));
    messages.shown.clear();
    LoadGear(frame);
    // The first load uses up the pending flag, so the second one asks nothing.
    EXPECT_TRUE(messages.shown.empty());
}

}
