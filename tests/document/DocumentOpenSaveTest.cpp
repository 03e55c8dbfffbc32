/*
 * Runs one document through saving, opening, Save As, closing and starting anew, and checks what
 * each step leaves behind: the items, the path, the modified flag, the bytes on disk and the
 * message boxes. Each test starts from the fixture's document, which holds one gear item and one
 * rope tail, and writes into the fixture's folder. Answers to questions are queued before the call
 * that asks them, and the boxes shown are collected afterwards. Flags and paths are often set to
 * the wrong state first, so that a later check proves the call changed them.
 */
#include "item_kinds/GearFileTestWorld.h"

#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "support/ServiceRecorders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace kvtest;

namespace {

// The gear is added first, so it starts at index 0 and the tail at index 1; the counts of 2 in the
// tests come from here. The pointer pGear refers to the item as built, so tests look items up
// again once an open has replaced them.
struct DocumentOpenSaveTest : ::testing::Test, DocTestWorld
{
    DocumentOpenSaveTest()
    {
        auto gear = MakeGear();
        pGear = gear.get();
        doc.AddTool(gear, false);
        Add<CRopeDot>();
        sPath = wxString::FromUTF8(dir.File("system.tqf"));
    }
    // Empties the list as it reads it, so each call returns just the boxes shown since the one
    // before. Many checks of an empty result rely on an earlier call having taken the older texts.
    wxString TakeShown()
    {
        wxString s;
        for (const auto& m : messages.shown)
            s += m.text + "\n";
        messages.shown.clear();
        return s;
    }
    CAddin* pGear = nullptr;
    wxString sPath;
};

TEST_F(DocumentOpenSaveTest, SavedFilesOpenAgain)
{
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(doc.OnSaveDocument(sPath)) << TakeShown();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), sPath);
    const std::string saved = ReadFileBytes(dir.File("system.tqf"));

    // With the items gone, the count of 2 below can come only from the file.
    doc.DeleteAllTools();
    ASSERT_TRUE(doc.OnOpenDocument(sPath)) << TakeShown();
    EXPECT_EQ(doc.GetToolCount(), 2);
    EXPECT_TRUE(doc.GetTool(0)->IsAddin());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(GetSettings().GetString("Settings", "LastTqfFolder", "").StartsWith(wxString::FromUTF8(dir.Path().string())));

    // Names in capitals are documents too.
    const wxString sUpper = wxString::FromUTF8(dir.File("SYSTEM.TQF"));
    ASSERT_TRUE(doc.OnSaveDocument(sUpper)) << TakeShown();
    // This save follows the open, so equal bytes also show that reading the file lost nothing the
    // writer stores.
    EXPECT_EQ(ReadFileBytes(dir.File("SYSTEM.TQF")), saved);
}

TEST_F(DocumentOpenSaveTest, DamagedOrWrongFilesChangeNothing)
{
    ASSERT_TRUE(doc.OnSaveDocument(sPath));
    std::string bytes = ReadFileBytes(dir.File("system.tqf"));
    WriteFileBytes(dir.File("cut.tqf"), bytes.substr(0, bytes.size() / 2));
    // This copy holds a complete document, so it is the name that gets it refused and not its
    // content. The third name, missing.tqf, is never written.
    WriteFileBytes(dir.File("gear.kqd"), bytes);
    const int lFirst = doc.GetTool(0)->m_lID;

    for (const char* name : {"cut.tqf", "gear.kqd", "missing.tqf"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(doc.OnOpenDocument(wxString::FromUTF8(dir.File(name))));
        EXPECT_FALSE(TakeShown().empty());
        EXPECT_EQ(doc.GetToolCount(), 2);
        EXPECT_EQ(doc.GetTool(0)->m_lID, lFirst);
        EXPECT_EQ(doc.GetPathName(), sPath);
    }
    // Opened once more because the loop has already taken the boxes, and this text belongs to this
    // one file.
    EXPECT_FALSE(doc.OnOpenDocument(wxString::FromUTF8(dir.File("gear.kqd"))));
    EXPECT_TRUE(TakeShown().Contains("You are attempting to open a gear file (*.kqd)."));
}

TEST_F(DocumentOpenSaveTest, FailedSavesLeaveThePreviousFileWhole)
{
    ASSERT_TRUE(doc.OnSaveDocument(sPath));
    const std::string before = ReadFileBytes(dir.File("system.tqf"));
    pGear->SetIconData({});   // the gear item can no longer be written
    doc.SetModifiedFlag(true);
    EXPECT_FALSE(doc.OnSaveDocument(sPath));
    EXPECT_TRUE(TakeShown().Contains("The gear icon is invalid (W)."));
    // The failure comes while an item is being written, yet the old file must keep every byte. The
    // document stays modified, since its changes are still not on disk.
    EXPECT_EQ(ReadFileBytes(dir.File("system.tqf")), before);
    EXPECT_TRUE(doc.IsModified());
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();   // no new file left behind

    // Nothing creates the folder no/such, so this save fails on its path and must say so in a box
    // of its own.
    EXPECT_FALSE(doc.OnSaveDocument(wxString::FromUTF8(dir.File("no/such/folder.tqf"))));
    EXPECT_TRUE(TakeShown().Contains("Unable to save the file"));
}

TEST_F(DocumentOpenSaveTest, OlderFilesAskBeforeTheyAreUpgraded)
{
    ASSERT_TRUE(doc.OnSaveDocument(sPath));
    const std::string before = ReadFileBytes(dir.File("system.tqf"));
    // Any version below the current 12.13 would do to make the document count as older; the file
    // just saved keeps its own version.
    doc.m_dFileVersion = 12.02;
    doc.SetModifiedFlag(true);

    // The answer must be queued before the save, which asks during the call. Refusing counts as a
    // failed save: false is returned, and both the flag and the file stay as they were.
    messages.answers.push_back(IDNO);
    EXPECT_FALSE(doc.OnSaveDocument(sPath));
    EXPECT_TRUE(TakeShown().Contains("created with a previous version"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadFileBytes(dir.File("system.tqf")), before);

    // Save As asks nothing, and a later Save neither.
    EXPECT_FALSE(doc.OnFileSaveAs(""));   // the dialog was cancelled
    // The version may rise only once a file is really written, otherwise a cancelled dialog would
    // silence the question for the next save.
    EXPECT_DOUBLE_EQ(doc.m_dFileVersion, 12.02);
    EXPECT_TRUE(doc.IsModified());
    const wxString sOther = wxString::FromUTF8(dir.File("other.tqf"));
    EXPECT_TRUE(doc.OnFileSaveAs(sOther));
    EXPECT_TRUE(TakeShown().empty());
    // Save As has raised the version from 12.02 to 12.13, which is why the plain save that follows
    // has nothing to ask.
    EXPECT_DOUBLE_EQ(doc.m_dFileVersion, 12.13);
    EXPECT_TRUE(doc.OnSaveDocument(sOther));
    EXPECT_TRUE(TakeShown().empty());
}

TEST_F(DocumentOpenSaveTest, SaveModifiedAsksOnlyForDocumentsWithItems)
{
    // A modified flag alone is not enough to ask: without items there is nothing to lose, so
    // closing may go on at once.
    CToskerDoc empty;
    empty.SetModifiedFlag(true);
    EXPECT_TRUE(empty.SaveModified());
    EXPECT_TRUE(TakeShown().empty());

    doc.SetModifiedFlag(true);
    messages.answers.push_back(IDCANCEL);
    // False tells the caller to stop what it was about to do. The document stays modified, so the
    // second call below asks again.
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_TRUE(TakeShown().Contains("Save changes to Untitled?"));

    // Stands in for the file dialog: the document has no path yet, so answering yes needs one to
    // save to.
    doc.m_fnChooseSavePath = [this]() { return sPath; };
    messages.answers.push_back(IDYES);
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(ReadFileBytes(dir.File("system.tqf")).empty());
}

TEST_F(DocumentOpenSaveTest, RetiredGearGivesANewUntitledDocument)
{
    RecordBytes b;
    b.Dbl(12.13).Str(RIGHTS_NOTICE).Int(1).Int(100).Int(0).Int(0).Int(1).Int(0).Int(1).Int(1).Int(154);
    WriteFileBytes(dir.File("old.tqf"), std::string(b.bytes().begin(), b.bytes().end()));
    // Path, modified flag and calculated forces are all set beforehand, so the checks below show
    // that the open reset them. Unlike a damaged file, which leaves the current document alone,
    // this one replaces it with an empty one although the open returns false.
    doc.SetPathName(sPath);
    doc.SetModifiedFlag(true);
    doc.m_bForcesCalculated = true;
    // Created just before the open, so calls made during the setup are not counted.
    CDocOpsRecorder ops;
    EXPECT_FALSE(doc.OnOpenDocument(wxString::FromUTF8(dir.File("old.tqf"))));
    EXPECT_TRUE(TakeShown().Contains("contains old gear that is not available"));
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_TRUE(doc.GetPathName().empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.m_bForcesCalculated);
    // The workspace shows the empty document.
    EXPECT_EQ(ops.Count("InvalidateView"), 1);
}

// Gear whose pictures do not decode: the open tells them in one box that names the document and
// lists the gear, shows placeholders, and keeps the bytes as read, so that a save (and an undo,
// which reads the items again, quietly) keeps the pictures the file had.
TEST_F(DocumentOpenSaveTest, DamagedGearPicturesAreListedInOneBoxAndASaveKeepsThem)
{
    doc.DeleteAllTools();
    std::vector<Bytes> damaged;
    for (const char* sName : {"Left Pulley", "Middle Pulley", "Right Pulley"})
    {
        auto gear = MakeGear(sName);
        // The widths come out as 40, 41 and 42, because the list grows by one each round; that
        // keeps the three pictures distinct.
        Bytes png = PngBytes(40 + static_cast<int>(damaged.size()), 30, 0, 0, 200);
        // A PNG has 8 signature bytes and a 25-byte header chunk, and the next chunk's length and
        // type take 8 more: 8 + 25 + 8 = 41. Every byte from there on changes, as the XOR value is
        // not zero.
        for (std::size_t i = 41; i < png.size(); ++i)
            png[i] ^= 0x5A;   // the header stays readable, the data does not
        gear->SetMainImageData(png, GEAR_IMAGE_PNG);
        damaged.push_back(png);
        doc.AddTool(gear, false);
    }
    ASSERT_TRUE(doc.OnSaveDocument(sPath)) << TakeShown();
    const std::string saved = ReadFileBytes(dir.File("system.tqf"));
    doc.DeleteAllTools();
    TakeShown();

    ASSERT_TRUE(doc.OnOpenDocument(sPath));
    ASSERT_EQ(messages.shown.size(), 1u) << TakeShown();
    const wxString sBox = messages.shown[0].text;
    EXPECT_TRUE(sBox.Contains(sPath)) << sBox;
    for (const char* sName : {"\"Left Pulley\" (picture)", "\"Middle Pulley\" (picture)", "\"Right Pulley\" (picture)"})
        EXPECT_TRUE(sBox.Contains(sName)) << sBox;
    EXPECT_FALSE(sBox.Contains("gear file")) << sBox;
    TakeShown();
    ASSERT_EQ(doc.GetToolCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        const auto& gear = dynamic_cast<const CAddin&>(*doc.GetTool(i));
        // Compared with all three pictures because the open may put the items in another order.
        EXPECT_NE(std::find(damaged.begin(), damaged.end(), gear.GetMainImageData()), damaged.end()) << i;
        ASSERT_NE(gear.m_pD2dMainImage, nullptr) << i;
        // The height survives because it stands in the readable header, so the placeholder can
        // take the size of the real picture.
        EXPECT_EQ(gear.m_iImageHeight, 30) << i;
    }

    doc.GetTool(0)->m_ptPosition.Set(10, 10);
    doc.SaveUndoInfo(false, true);
    // Undoing before the next save means that the file written below comes from items read twice,
    // once from disk and once from the undo store.
    doc.m_UndoStore.Undo(&doc);
    EXPECT_TRUE(messages.shown.empty()) << TakeShown();

    const wxString sAgain = wxString::FromUTF8(dir.File("again.tqf"));
    ASSERT_TRUE(doc.OnSaveDocument(sAgain)) << TakeShown();
    const std::string again = ReadFileBytes(dir.File("again.tqf"));
    EXPECT_EQ(again.size(), saved.size());
    for (const Bytes& png : damaged)
        EXPECT_NE(again.find(std::string(png.begin(), png.end())), std::string::npos);
}

TEST_F(DocumentOpenSaveTest, RepairedRopesOpenAsModified)
{
    auto* pT1 = Add<CRopeDot>();
    auto* pMiddle = Add<CRopeDot>();
    auto* pT2 = Add<CRopeDot>();
    auto* pRope = Add<CRope>();
    Attach(pRope, {pT1, pMiddle, pT2});
    // The middle item goes without the rope being told: the file names an item it lacks.
    doc.DeleteTool(doc.GetIndexFromID(pMiddle->m_lID, false, false), false);
    ASSERT_TRUE(doc.OnSaveDocument(sPath));
    ASSERT_TRUE(doc.OnOpenDocument(sPath)) << TakeShown();
    // The open dropped the dangling place from the rope, so the document no longer matches its
    // file and must offer to be saved.
    EXPECT_TRUE(doc.IsModified());
    for (const CTool* p : doc.GetTools())
    {
        const auto* pRead = dynamic_cast<const CRope*>(p);
        // For an item that is not a rope the cast gives null and the loop body never runs.
        for (int i = 0; pRead && i < pRead->m_iToolsOnRope; ++i)
        {
            EXPECT_GE(doc.GetIndexFromID(pRead->m_aRopeConnection[i].m_lToolID, false, false), 0);
        }
    }
    TakeShown();

    ASSERT_TRUE(doc.OnSaveDocument(sPath));
    ASSERT_TRUE(doc.OnOpenDocument(sPath));
    // The repaired rope is now what the file holds, so a second read finds nothing to change.
    EXPECT_FALSE(doc.IsModified());
}

// The offset of the first byte where two files differ, or -1 when they are the same.
long FirstDifference(const std::string& a, const std::string& b)
{
    // Given both ends, the comparison stops at the shorter string. For "ab" and "abc" the first
    // iterator is at its end but the second is not, so the result is 2, the length of the shorter
    // one.
    const auto m = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return m.first == a.end() && m.second == b.end() ? -1 : static_cast<long>(m.first - a.begin());
}

TEST_F(DocumentOpenSaveTest, ReadAndSavedAgainUnchangedIsWrittenBackAsItWas)
{
    // The user's own drawing order, which a read keeps as stored.
    doc.m_bAutoArrange = false;
    auto* pT1 = Add<CRopeDot>();
    auto* pT2 = Add<CRopeDot>();
    Attach(Add<CRope>(), {pT1, pT2});
    // Gear without ropes keeps the contact points it last had; the item selected last is named.
    pGear->m_agRopeEntryPoint[0] = CPoint(120, 80);
    pGear->m_agRopeExitPoint[0] = CPoint(140, 95);
    pGear->m_agRopeEntryPoint[5] = CPoint(-30, 3100);
    doc.m_pToolRecentlySelected = pGear;
    ASSERT_TRUE(doc.OnSaveDocument(sPath)) << TakeShown();
    const std::string first = ReadFileBytes(dir.File("system.tqf"));

    ASSERT_TRUE(doc.OnOpenDocument(sPath)) << TakeShown();
    EXPECT_EQ(doc.GetSelectedCount(false, false), 0);
    // No command acts on an item the user did not choose, yet the file's choice is kept.
    EXPECT_EQ(doc.m_pToolRecentlySelected, nullptr);
    // The stored choice survives as an ID only, and the next save writes that ID back while no
    // item has been selected. Without it the two files would differ.
    const int lGearID = doc.m_lRecentlySelectedIDAsRead;
    ASSERT_NE(doc.GetToolFromID(lGearID), nullptr);
    EXPECT_TRUE(doc.GetToolFromID(lGearID)->IsAddin());
    ASSERT_TRUE(doc.OnSaveDocument(wxString::FromUTF8(dir.File("again.tqf")))) << TakeShown();
    EXPECT_EQ(FirstDifference(ReadFileBytes(dir.File("again.tqf")), first), -1);
    EXPECT_FALSE(Logged("The repair after reading"));

    // Once the user chooses an item, that one is written.
    CTool* pTail = nullptr;
    for (CTool* p : doc.GetTools())
        if (p->IsRopeDot())
            pTail = p;
    ASSERT_NE(pTail, nullptr);
    pTail->SetSelected(true);
    // Taken before the open, which replaces the item behind pTail.
    const int lTailID = pTail->m_lID;
    ASSERT_TRUE(doc.OnSaveDocument(sPath)) << TakeShown();
    ASSERT_TRUE(doc.OnOpenDocument(sPath)) << TakeShown();
    EXPECT_EQ(doc.m_lRecentlySelectedIDAsRead, lTailID);
    EXPECT_EQ(doc.m_pToolRecentlySelected, nullptr);
}

TEST_F(DocumentOpenSaveTest, ANewDocumentIsUntitledAndUnchanged)
{
    doc.SetPathName(sPath);
    doc.SetModifiedFlag(true);
    doc.m_bModifiedAfterLoad = true;
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.GetPathName().empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.m_bModifiedAfterLoad);
    EXPECT_TRUE(doc.IsEmpty());
}

TEST_F(DocumentOpenSaveTest, ARepairWhileReadingIsLoggedAndTakesSlotsNamingNoRope)
{
    // Keeps the gear at index 0 through the save and the open, where it is looked up below.
    doc.m_bAutoArrange = false;
    auto* pT1 = Add<CRopeDot>();
    auto* pT2 = Add<CRopeDot>();
    auto* pRope = Add<CRope>();
    Attach(pRope, {pT1, pGear, pT2});
    // A damaged file: the gear's second slot names a rope tail, which is no rope.
    pGear->m_alRopedTo[1] = pT1->m_lID;
    ASSERT_TRUE(doc.OnSaveDocument(sPath));
    Logged("");
    ASSERT_TRUE(doc.OnOpenDocument(sPath)) << TakeShown();
    TakeShown();
    EXPECT_TRUE(Logged("The repair after reading removed 1 invalid reference or rope: saved again, the document "
                       "differs from what was read."));
    const CTool* pRead = doc.GetTool(0);
    ASSERT_TRUE(pRead->IsAddin());
    // The real rope in the first slot must survive; only the slot naming the tail is cleared to 0,
    // which makes the one removal in the log.
    EXPECT_NE(pRead->m_alRopedTo[0], 0);
    EXPECT_EQ(pRead->m_alRopedTo[1], 0);
    // Saved and read again, nothing is left to repair.
    ASSERT_TRUE(doc.OnSaveDocument(sPath));
    ASSERT_TRUE(doc.OnOpenDocument(sPath));
    EXPECT_FALSE(Logged("The repair after reading"));
}

TEST_F(DocumentOpenSaveTest, CloseStartsANewDocument)
{
    doc.SetPathName(sPath);
    doc.SetModifiedFlag(true);
    doc.OnCloseDocument();
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().empty());
    EXPECT_EQ(doc.m_iZoomPercent, 100);
}

}
