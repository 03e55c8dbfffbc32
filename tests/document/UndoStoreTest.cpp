#include "document/DocTestWorld.h"

#include "document/DocumentArchive.h"
#include "foundation/Stopwatch.h"
#include "item_kinds/Slack.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <functional>

using kvtest::DocTestWorld;

namespace {

std::vector<unsigned char> Saved(CToskerDoc& doc)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    EXPECT_TRUE(StoreDocument(doc, ar));
    ar.Close();
    return file.GetBytes();
}

TEST(UndoStore, UndoAndRedoRestoreEverySavedStep)
{
    DocTestWorld w;
    w.doc.SaveUndoInfo(false, false);
    std::vector<std::vector<unsigned char>> steps{Saved(w.doc)};
    auto edit = [&](auto change) {
        change();
        w.doc.SaveUndoInfo(false, true);
        steps.push_back(Saved(w.doc));
    };
    CSlack* pSlack = nullptr;
    edit([&] { pSlack = w.Add<CSlack>(); });
    edit([&] { pSlack->m_ptPosition.Set(400, 300); });
    edit([&] { w.Add<CSlack>()->SetSelected(true, true); });
    edit([&] {
        w.doc.m_iZoomPercent = 150;
        w.doc.m_iScrollPositionX = 40;
        w.doc.m_bForcesCalculated = true;
        w.doc.m_iRopeScaling = 7;
    });
    edit([&] { w.doc.DeleteTool(0, false); });
    ASSERT_EQ(w.doc.m_UndoStore.GetUndoCount(), static_cast<int>(steps.size()));

    for (int i = static_cast<int>(steps.size()) - 2; i >= 0; --i)
    {
        w.doc.m_UndoStore.Undo(&w.doc);
        EXPECT_EQ(Saved(w.doc), steps[i]) << "undo to step " << i;
    }
    EXPECT_TRUE(w.doc.IsEmpty());
    w.doc.m_UndoStore.Undo(&w.doc);   // nothing left to undo
    EXPECT_EQ(Saved(w.doc), steps[0]);
    for (size_t i = 1; i < steps.size(); ++i)
    {
        w.doc.m_UndoStore.Redo(&w.doc);
        EXPECT_EQ(Saved(w.doc), steps[i]) << "redo to step " << i;
    }
    EXPECT_EQ(w.doc.m_iZoomPercent, 150);
    EXPECT_EQ(w.doc.GetSelectedCount(false, false), 1);

    // A change after an undo ends the redo.
    w.doc.m_UndoStore.Undo(&w.doc);
    w.doc.SaveUndoInfo(false, true);
    EXPECT_EQ(w.doc.m_UndoStore.GetRedoCount(), 0);
    EXPECT_EQ(w.TakeAssertions(), 0);
}

TEST(UndoStore, DepthIsThirtyLevels)
{
    DocTestWorld w;
    for (int i = 0; i < 41; ++i)
    {
        w.doc.m_iZoomPercent = 100 + i;
        w.doc.SaveUndoInfo(false, true);
    }
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), 31);
    for (int i = 0; i < 40; ++i)
        w.doc.m_UndoStore.Undo(&w.doc);
    EXPECT_EQ(w.doc.m_iZoomPercent, 110);
    EXPECT_EQ(w.doc.m_UndoStore.GetRedoCount(), 30);
}

TEST(UndoStore, OptionOffTakesNoSnapshotButKeepsTheFlags)
{
    for (int iOption : {0, 2})
    {
        DocTestWorld w;
        w.frame.m_iUndoOption = iOption;
        w.doc.m_bForcesCalculated = true;
        w.doc.SaveUndoInfo(true, true);
        EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), 0);
        EXPECT_FALSE(w.doc.m_bForcesCalculated);
        EXPECT_TRUE(w.doc.IsModified());
    }
}

std::uint64_t g_ullTick = 0;
std::uint64_t SlowClock() { return g_ullTick += 1400; }

TEST(UndoStore, ASlowSnapshotOffersOnceToTurnUndoOff)
{
    for (int iAnswer : {IDNO, IDYES})
    {
        DocTestWorld w;
        SetStopwatchClock(&SlowClock);
        w.doc.m_bOfferToDisableUndo = true;
        w.messages.answers.push_back(iAnswer);
        w.doc.SaveUndoInfo(false, true);
        w.doc.SaveUndoInfo(false, true);
        SetStopwatchClock(nullptr);
        EXPECT_EQ(w.messages.shown.size(), 1u);
        EXPECT_TRUE(w.Shown("It is taking a long time ("));
        EXPECT_TRUE(w.Shown(" seconds) to save the Undo information. Would you like to temporarily disable the Undo "));
        EXPECT_EQ(w.frame.m_iUndoOption, iAnswer == IDYES ? 2 : 1);
        EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), iAnswer == IDYES ? 0 : 2);
    }
}

TEST(UndoStore, UnchangedBytesAreHeldOnce)
{
    DocTestWorld w;
    for (int i = 0; i < 120; ++i)
        w.Add<CSlack>()->m_sName = wxString::Format("slack point %d with a longer name to fill the record", i);
    w.doc.SaveUndoInfo(false, false);
    const size_t nOne = w.doc.m_UndoStore.GetBytesHeld();
    for (int i = 0; i < 30; ++i)
    {
        w.doc.GetTool((i * 37) % 120)->m_ptPosition.Set(i, i);
        w.doc.SaveUndoInfo(false, true);
    }
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), 31);
    EXPECT_LT(w.doc.m_UndoStore.GetBytesHeld(), nOne * 8);
    EXPECT_EQ(w.doc.m_UndoStore.GetCurrentBytes(), Saved(w.doc));
    w.doc.m_UndoStore.Clear();
    EXPECT_EQ(w.doc.m_UndoStore.GetBytesHeld(), 0u);
}

// Snapshots take the chunks of the one before where its bytes stand unchanged: records that grow
// or shrink move every byte after them, and the document's end moves with them, yet every
// snapshot still reads back as the document it was taken of.
TEST(UndoStore, SnapshotsAfterRecordsGrowAndShrinkRestoreTheirOwnBytes)
{
    DocTestWorld w;
    std::vector<CSlack*> slack;
    for (int i = 0; i < 60; ++i)
    {
        slack.push_back(w.Add<CSlack>());
        slack.back()->m_sName = wxString::Format("slack point %d with a longer name to fill the record", i);
    }
    w.doc.SaveUndoInfo(false, false);
    std::vector<std::vector<unsigned char>> steps{Saved(w.doc)};
    const wxString sLong(wxUniChar('x'), 9000);
    const std::function<void()> edits[] = {
        [&] { slack[0]->m_sName = "a"; },                      // the first record shrinks
        [&] { slack[0]->m_sName = sLong; },                    // and grows past a chunk
        [&] { slack[30]->m_ptPosition.Set(5, 6); },            // a change in place
        [&] { slack[59]->m_sName = sLong + sLong; },           // the last record grows
        [&] { slack[59]->m_sName = "b"; },                     // and shrinks again
        [&] { w.doc.DeleteTool(10, false); },                  // a record goes
        [&] { w.Add<CSlack>()->m_sName = "new at the end"; },  // one comes at the end
    };
    for (const auto& edit : edits)
    {
        edit();
        w.doc.SaveUndoInfo(false, true);
        steps.push_back(Saved(w.doc));
        ASSERT_EQ(w.doc.m_UndoStore.GetCurrentBytes(), steps.back()) << "snapshot " << steps.size() - 1;
    }
    for (int i = static_cast<int>(steps.size()) - 2; i >= 0; --i)
    {
        w.doc.m_UndoStore.Undo(&w.doc);
        EXPECT_EQ(Saved(w.doc), steps[i]) << "undo to step " << i;
    }
    for (size_t i = 1; i < steps.size(); ++i)
    {
        w.doc.m_UndoStore.Redo(&w.doc);
        EXPECT_EQ(Saved(w.doc), steps[i]) << "redo to step " << i;
    }
    EXPECT_EQ(w.TakeAssertions(), 0);
}

TEST(UndoStore, UndoTurnedOffForOneDocumentComesBackWithTheNextNewOrOpenedOne)
{
    for (const bool bOpen : {false, true})
    {
        DocTestWorld w;
        const wxString sPath = wxString::FromUTF8(w.dir.File("system.tqf"));
        w.Add<CSlack>();
        ASSERT_TRUE(w.doc.OnSaveDocument(sPath));
        w.frame.m_iUndoOption = 2;
        w.frame.m_oMessageBar.m_bShown = true;
        w.doc.m_UndoStore.Clear();
        EXPECT_TRUE(bOpen ? w.doc.OnOpenDocument(sPath) : w.doc.OnNewDocument());
        EXPECT_EQ(w.frame.m_iUndoOption, 1) << bOpen;
        // Held on the message bar with its help page, through the snapshot that follows.
        EXPECT_EQ(w.frame.m_oMessageBar.m_sText, "The Undo command has been re-enabled.") << bOpen;
        EXPECT_EQ(w.frame.m_oMessageBar.m_sHelpURL, "options_general.php#undo_options") << bOpen;
        w.frame.ClearStatusBarText(true);
        // The first snapshot of the new history is the document as it now stands.
        ASSERT_EQ(w.doc.m_UndoStore.GetUndoCount(), 1) << bOpen;
        EXPECT_EQ(w.doc.m_UndoStore.GetCurrentBytes(), Saved(w.doc)) << bOpen;
    }
}

}
