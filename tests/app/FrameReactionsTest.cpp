// What the frame shows of what the ropes, the document and the view ask of it: the status and
// message bar texts, the status text's lock and the zoom on the status bar, read from the
// program's plain frame in the worlds of the folders below it.
#include "document/DocTestWorld.h"
#include "document/SavedBytes.h"
#include "item_kinds/RopeTopologyWorld.h"
#include "view/CommandTestWorld.h"
#include "view/ViewPaintWorld.h"

#include "document/DocumentArchive.h"
#include "item_kinds/Slack.h"
#include "platform/Archive.h"
#include "platform/KeyQueue.h"

#include <gtest/gtest.h>

#include <vector>

using kvtest::CommandWorld;
using kvtest::DocTestWorld;
using kvtest::Saved;
using kvtest::PlaceIDs;
using kvtest::SlotsNaming;
using kvtest::TopologyWorld;
using kvtest::ViewPaintWorld;

TEST(RopeTopology, BothEndsOnOneEndOnlyItemGiveTwoTailsApart)
{
    TopologyWorld w;
    CTool* pEnd = w.EndGear();
    pEnd->m_ptPosition.Set(400, 500);
    w.Attach(w.pRope, {pEnd, pEnd});
    EXPECT_EQ(w.pRope->RemoveDuplicates(), 1);
    // A notice on the status bar (the message bar while it is shown): rope code runs inside
    // painting, where no box may be raised.
    const wxString sNotice = "Both ends of the Rope were connected only to the";
    EXPECT_TRUE(w.frame.m_sStatusPaneText.Contains(sNotice)) << w.frame.m_sStatusPaneText;
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
    EXPECT_EQ(SlotsNaming(*pEnd, w.pRope->m_lID), 0);
    ASSERT_EQ(w.pRope->m_iToolsOnRope, 2);
    const CTool* p0 = w.pRope->m_aRopeConnection[0].m_pTool;
    const CTool* p1 = w.pRope->m_aRopeConnection[1].m_pTool;
    ASSERT_TRUE(p0 && p1 && p0->IsRopeDot() && p1->IsRopeDot());
    EXPECT_EQ(p0->m_ptPosition.GetPoint(), CPoint(380, 480));
    EXPECT_EQ(p1->m_ptPosition.GetPoint(), CPoint(420, 520));
}

TEST(RopeTopology, ADoubledEndBesideOtherPlacesLosesTheDoubleOnly)
{
    // A doubled end is one entry too many, whatever the item: the rope keeps its other places,
    // and the item a slot for each place it still has.
    const struct
    {
        const char* sWhat;
        bool bTail;         // the doubled item is a rope tail, else end-only gear
        int iSlotsBefore;   // slots of the doubled item naming the rope, as the file had them
    } cases[] = {
        {"a tail naming the rope once", true, 1},
        {"end-only gear naming the rope twice", false, 2},
        {"end-only gear naming the rope once", false, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sWhat);
        TopologyWorld w;
        CTool* pEnd = c.bTail ? static_cast<CTool*>(w.pT2) : w.EndGear();
        w.Attach(w.pRope, {w.pT1, pEnd, pEnd});
        std::fill(std::begin(pEnd->m_alRopedTo), std::end(pEnd->m_alRopedTo), 0);
        for (int k = 0; k < c.iSlotsBefore; ++k)
            pEnd->m_alRopedTo[k] = w.pRope->m_lID;
        EXPECT_EQ(w.pRope->RemoveDuplicates(), 1);
        EXPECT_EQ(PlaceIDs(*w.pRope), (std::vector<int>{w.pT1->m_lID, pEnd->m_lID}));
        EXPECT_EQ(SlotsNaming(*pEnd, w.pRope->m_lID), 1);
        EXPECT_EQ(SlotsNaming(*w.pT1, w.pRope->m_lID), 1);
        EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
        EXPECT_FALSE(w.frame.m_sStatusPaneText.Contains("Both ends")) << w.frame.m_sStatusPaneText;
    }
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

// While the gear floats, the frame's status text stays locked on the float's note, so that nothing
// the floating items say replaces it; the lock ends with the float.
TEST(ViewEditCommands, AFloatHoldsTheStatusTextLockWhileItRuns)
{
    CommandWorld w;
    w.pTail1->m_bIsAnchor = true;
    w.pTail2->m_bIsAnchor = true;
    static const CMainFrame* s_pFrame;
    static std::vector<int> s_aLocks;
    s_pFrame = &w.frame;
    s_aLocks.clear();
    w.requests.texts.clear();
    // Every look for a typed key happens in the middle of the float.
    KvSetCancelQuestion([](const wxString&) {
        s_aLocks.push_back(s_pFrame->m_bStatusTextLocked);
        return false;
    });
    w.view.FloatGearOnAllRopes(false);
    KvSetCancelQuestion(nullptr);
    ASSERT_FALSE(s_aLocks.empty());
    for (int iLocked : s_aLocks)
        EXPECT_EQ(iLocked, 1);
    EXPECT_EQ(w.frame.m_bStatusTextLocked, 0);
    ASSERT_FALSE(w.requests.texts.empty());
    EXPECT_EQ(w.requests.texts.front(), "Floating gear (press any key to cancel)");
}

TEST(ViewScroll, InitialUpdateCentresAnEmptyWorkspace)
{
    ViewPaintWorld w;
    w.view.SetWindowState(true, CSize(1000, 600));
    w.view.OnInitialUpdate();
    EXPECT_EQ(w.doc.m_iScrollPositionX, 1000);
    EXPECT_EQ(w.doc.m_iScrollPositionY, 1200);
    EXPECT_EQ(w.view.m_oScaling.m_iScrolledOffset_X, 1000);
    EXPECT_EQ(w.site.vertical.iPosition, 1200);
    EXPECT_EQ(w.site.vertical.iPage, 600);
    EXPECT_TRUE(w.view.m_bInitialized);
    EXPECT_EQ(w.frame.GetStatusBarModel().m_asText[SBP_ZOOM], "100%");
}
