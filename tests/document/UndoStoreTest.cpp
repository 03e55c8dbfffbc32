#include "document/DocTestWorld.h"
#include "document/SavedBytes.h"

#include "document/DocumentArchive.h"
#include "foundation/Stopwatch.h"
#include "item_kinds/Addin.h"
#include "item_kinds/Slack.h"
#include "item_kinds/Text.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using kvtest::DocTestWorld;
using kvtest::Saved;

namespace {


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
    edit([&] { w.Add<CSlack>()->SetSelected(true); });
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

    // After an undo, a save of the state as it stands is no change and the redo stays; a
    // change ends the redo.
    w.doc.m_UndoStore.Undo(&w.doc);
    const int nUndo = w.doc.m_UndoStore.GetUndoCount();
    w.doc.SaveUndoInfo(false, true);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nUndo);
    EXPECT_EQ(w.doc.m_UndoStore.GetRedoCount(), 1);
    w.doc.m_iZoomPercent = 175;
    w.doc.SaveUndoInfo(false, true);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nUndo + 1);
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
        w.doc.m_iZoomPercent = 150;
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
        w.doc.GetTool((i * 37) % 120)->m_ptPosition.Set(i + 10, i + 10);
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
    // Texts at both ends, whose records hold their words; slack points between them. The order
    // stays as made, so that a read-back document writes its bytes as they were.
    w.doc.m_bAutoArrange = false;
    std::vector<CTool*> items;
    for (int i = 0; i < 60; ++i)
    {
        if (i == 0 || i == 59)
        {
            auto* pText = w.Add<CText>();
            pText->SetText(wxString::Format("text %d with a few more words to fill the record", i));
            items.push_back(pText);
        }
        else
            items.push_back(w.Add<CSlack>());
    }
    const auto text = [&items](int i) { return static_cast<CText*>(items[i]); };
    w.doc.SaveUndoInfo(false, false);
    std::vector<std::vector<unsigned char>> steps{Saved(w.doc)};
    const wxString sLong(wxUniChar('x'), 9000);
    const std::function<void()> edits[] = {
        [&] { text(0)->SetText("a"); },                       // the first record shrinks
        [&] { text(0)->SetText(sLong); },                     // and grows past a chunk
        [&] { items[30]->m_ptPosition.Set(5, 6); },                // a change in place
        [&] { text(59)->SetText(sLong + sLong); },            // the last record grows
        [&] { text(59)->SetText("b"); },                      // and shrinks again
        [&] { w.doc.DeleteTool(10, false); },                       // a record goes
        [&] { w.Add<CText>()->SetText("new at the end"); },   // one comes at the end
    };
    for (const auto& edit : edits)
    {
        edit();
        w.doc.SaveUndoInfo(false, true);
        steps.push_back(Saved(w.doc));
        ASSERT_EQ(w.doc.m_UndoStore.GetCurrentBytes(), steps.back()) << "snapshot " << steps.size() - 1;
    }
    // Every edit changed the bytes, so each is a step of its own.
    ASSERT_EQ(w.doc.m_UndoStore.GetUndoCount(), static_cast<int>(steps.size()));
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

// Pictures that do not compress, so that they outweigh the rest of a record.
std::vector<unsigned char> NoisyPng(int w, int h, unsigned seed)
{
    wxImage image(w, h);
    unsigned x = seed * 2654435761u + 1;
    for (int i = 0; i < w * h * 3; ++i)
        image.GetData()[i] = static_cast<unsigned char>((x = x * 1664525u + 1013904223u) >> 24);
    return kvtest::EncodeImage(image, wxBITMAP_TYPE_PNG);
}

CAddin* AddGear(DocTestWorld& w, const wxString& sName, const std::vector<unsigned char>& picture)
{
    auto* p = w.Add<CAddin>();
    p->SetNameAndKeywords(sName, "");
    p->SetMainImageData(picture, GEAR_IMAGE_PNG);   // a buffer of its own
    p->SetIconData(kvtest::EncodeImage(kvtest::MakeImage(8, 8, 0, 90, 0), wxBITMAP_TYPE_PNG));
    return p;
}

const CAddin& GearAt(DocTestWorld& w, int i) { return dynamic_cast<const CAddin&>(*w.doc.GetTool(i)); }

// Snapshots hold the items' pictures as they are instead of copies: a picture changed after a
// snapshot is new bytes, so undo brings back the old picture and redo the new one, and the whole
// document comes back byte for byte. Items of one picture share it once read back.
TEST(UndoStore, PicturesChangedAfterASnapshotComeBackAsTheyWere)
{
    DocTestWorld w;
    const auto red = NoisyPng(40, 30, 1);
    const auto blue = NoisyPng(30, 40, 2);
    std::vector<CAddin*> gear;
    for (int i = 0; i < 4; ++i)
        gear.push_back(AddGear(w, wxString::Format("Gear %d", i), red));
    w.doc.SaveUndoInfo(false, false);
    std::vector<std::vector<unsigned char>> steps{Saved(w.doc)};
    const std::function<void()> edits[] = {
        [&] { gear[1]->SetMainImageData(blue, GEAR_IMAGE_PNG); },
        [&] { gear[2]->m_ptPosition.Set(50, 60); },
        [&] { gear[1]->SetIconData(kvtest::EncodeImage(kvtest::MakeImage(8, 8, 90, 0, 0), wxBITMAP_TYPE_PNG)); },
    };
    for (const auto& edit : edits)
    {
        edit();
        w.doc.SaveUndoInfo(false, true);
        steps.push_back(Saved(w.doc));
        ASSERT_EQ(w.doc.m_UndoStore.GetCurrentBytes(), steps.back()) << "snapshot " << steps.size() - 1;
        printf("DBG %zu undo=%d size=%zu\n", steps.size(), w.doc.m_UndoStore.GetUndoCount(), steps.back().size());
    }
    // Four items, one red picture: the store holds each picture once, with at most every other
    // byte of each snapshot.
    EXPECT_LT(w.doc.m_UndoStore.GetBytesHeld(),
              red.size() + blue.size() + (steps[0].size() - 4 * red.size()) * steps.size());

    for (int i = static_cast<int>(steps.size()) - 2; i >= 0; --i)
    {
        w.doc.m_UndoStore.Undo(&w.doc);
        EXPECT_EQ(Saved(w.doc), steps[i]) << "undo to step " << i;
        EXPECT_EQ(GearAt(w, 1).GetMainImageData(), i == 0 ? red : blue) << "undo to step " << i;
    }
    for (int i : {1, 2, 3})
        EXPECT_TRUE(GearAt(w, 0).m_vMainImageFileData.IsSameBuffer(GearAt(w, i).m_vMainImageFileData)) << i;
    ASSERT_NE(GearAt(w, 0).m_pD2dMainImage, nullptr);
    EXPECT_EQ(GearAt(w, 0).m_pD2dMainImage->GetWidth(), 40);
    for (size_t i = 1; i < steps.size(); ++i)
    {
        w.doc.m_UndoStore.Redo(&w.doc);
        EXPECT_EQ(Saved(w.doc), steps[i]) << "redo to step " << i;
    }
    ASSERT_NE(GearAt(w, 1).m_pD2dMainImage, nullptr);
    EXPECT_EQ(GearAt(w, 1).m_pD2dMainImage->GetWidth(), 30);   // the blue picture, not the red one shared before
    EXPECT_EQ(w.TakeAssertions(), 0);
}

// A picture that does not decode is never among the decoded pictures, so reading a snapshot
// back still finds it damaged and says so, and the document stays usable.
TEST(UndoStore, ADamagedPictureReadBackIsReported)
{
    DocTestWorld w;
    auto damaged = kvtest::EncodeImage(kvtest::MakeImage(40, 30, 200, 0, 0), wxBITMAP_TYPE_PNG);
    const auto iData = std::search(damaged.begin(), damaged.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    ASSERT_NE(iData, damaged.end());
    for (auto it = iData + 4; it < iData + 24 && it < damaged.end(); ++it)
        *it ^= 0x5a;
    AddGear(w, "Damaged gear in an undo snapshot", damaged);
    w.doc.SaveUndoInfo(false, false);
    w.doc.GetTool(0)->m_ptPosition.Set(10, 10);
    w.doc.SaveUndoInfo(false, true);
    w.doc.m_UndoStore.Undo(&w.doc);
    EXPECT_TRUE(w.Shown("is damaged and cannot be shown"));
    ASSERT_EQ(w.doc.GetToolCount(), 1);
    EXPECT_EQ(GearAt(w, 0).GetMainImageData(), damaged);   // kept as read; a placeholder is shown
    EXPECT_NE(GearAt(w, 0).m_pD2dMainImage, nullptr);
}

}
