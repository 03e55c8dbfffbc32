// Linking on drop and relinking a selection: one click for any change, progress texts, the
// options the relinking borrows put back, unlinking, and items that are not there.
#include "MouseTestWorld.h"

using kvtest::MouseWorld;

namespace {

// An anchor with a carabiner at its linkspot, not linked yet, and a pulley apart.
struct LinkWorld : MouseWorld
{
    LinkWorld()
    {
        pAnchor = Gear("QPX-Anchor.kqd", 300, 200);
        pBiner = Gear("QPX-Carabiner.kqd", 300, 257);
        pPulley = Gear("QPX-Pulley.kqd", 600, 400);
    }
    void SelectAll()
    {
        for (CTool* p : {pAnchor, pBiner, pPulley})
            p->SetSelected(true);
    }
    int Clicks() const { return static_cast<int>(std::count(view.sounds.begin(), view.sounds.end(), SOUND_CLICK * 10)); }
    CTool* pAnchor;
    CTool* pBiner;
    CTool* pPulley;
};

TEST(ViewDropLinking, RelinkingPlaysOneClickOnlyWhenLinksChanged)
{
    LinkWorld w;
    w.SelectAll();
    EXPECT_TRUE(w.view.RelinkSelectedTools("", nullptr));
    EXPECT_EQ(w.pAnchor->m_oLinkspots.GetLinkCount(), 1);
    EXPECT_EQ(w.view.sounds, std::vector<int>{SOUND_CLICK * 10});

    // Linked as before: silent.
    w.view.sounds.clear();
    w.view.RelinkSelectedTools("", nullptr);
    EXPECT_EQ(w.pAnchor->m_oLinkspots.GetLinkCount(), 1);
    EXPECT_TRUE(w.view.sounds.empty());
}

TEST(ViewDropLinking, RelinkingPutsBackWhatItBorrowsAndStaysSilentWithSoundsOff)
{
    for (int iSounds : {0, 1})
    {
        LinkWorld w;
        w.frame.m_bEnableSounds = iSounds;
        w.doc.m_bAutoArrange = true;
        w.doc.m_iCurrentSelectedIndex = 2;
        w.SelectAll();
        bool bForceRelevant = false;
        w.view.RelinkSelectedTools("Aligning", &bForceRelevant);
        EXPECT_EQ(w.frame.m_bEnableSounds, iSounds);
        EXPECT_TRUE(w.doc.m_bAutoArrange);
        EXPECT_EQ(w.doc.m_iCurrentSelectedIndex, 2);
        EXPECT_EQ(w.Clicks(), iSounds);
        EXPECT_TRUE(bForceRelevant);
        EXPECT_EQ(GetWaitCursorCount(), 0);
    }
}

TEST(ViewDropLinking, ProgressTextsCountOnlyForSeveralItems)
{
    LinkWorld w;
    w.pBiner->SetSelected(true);
    w.view.RelinkSelectedTools("Relinking", nullptr);
    EXPECT_TRUE(w.requests.Showed("Relinking " + w.pBiner->GetName(true)));
    EXPECT_FALSE(w.requests.Showed(" of "));

    w.requests.texts.clear();
    w.SelectAll();
    w.view.RelinkSelectedTools("Relinking", nullptr);
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(w.requests.Showed(wxString::Format(" (%d of 3)", k))) << k;
    EXPECT_EQ(w.requests.texts.back(), "Updating...");

    // Without an operation text nothing counts.
    w.requests.texts.clear();
    w.view.RelinkSelectedTools("", nullptr);
    EXPECT_FALSE(w.requests.Showed(" of "));
}

TEST(ViewDropLinking, DroppingManyItemsShowsRelinkingTexts)
{
    for (int n : {30, 31})
    {
        MouseWorld w;
        CTool* pFirst = nullptr;
        for (int i = 0; i < n; ++i)
        {
            CTool* p = w.Gear("QPX-Carabiner.kqd", 100 + (i % 10) * 50, 100 + (i / 10) * 100);
            p->SetSelected(true);
            pFirst = pFirst ? pFirst : p;
        }
        w.Drag(MouseWorld::Centre(pFirst), MouseWorld::Centre(pFirst) + CSize(0, 5));
        EXPECT_EQ(w.requests.Showed("Relinking "), n > 30) << n;
    }
}

TEST(ViewDropLinking, UnlinkingTheSelectionSaysWhetherAnyLinkWent)
{
    LinkWorld w;
    ASSERT_TRUE(w.view.LinkToOtherTools(w.Index(w.pBiner)));
    w.pBiner->SetSelected(true);
    EXPECT_TRUE(w.view.UnlinkSelectedTools());
    EXPECT_EQ(w.pAnchor->m_oLinkspots.GetLinkCount(), 0);
    EXPECT_FALSE(w.view.UnlinkSelectedTools());
}

// The document's arranging relinks through the view's walk: its sound, its progress texts named
// for the command, and the sounds option it borrows put back.
TEST(ViewDropLinking, ArrangingRelinksWithTheSoundAndTheTextsOfTheCommand)
{
    struct Case
    {
        const char* sCommand;
        double xBiner;     // where the carabiner stands before the command
        bool bLinks;       // its linkspot then meets the anchor's
    };
    const Case cases[] = {
        {"Aligning", 360, true},        // centred on the anchor, selected last
        {"Distributing", 350, false},   // halfway to the pulley, away from the anchor
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sCommand);
        MouseWorld w;
        CTool* pAnchor = w.Gear("QPX-Anchor.kqd", 300, 200);
        CTool* pBiner = w.Gear("QPX-Carabiner.kqd", c.xBiner, 257);
        CTool* pPulley = w.Gear("QPX-Pulley.kqd", 700, 400);
        const bool bDistribute = wxString(c.sCommand) == "Distributing";
        if (bDistribute)
            pPulley->SetSelected(true);
        pBiner->SetSelected(true);
        pAnchor->SetSelected(true);
        const int nSelected = bDistribute ? 3 : 2;
        if (bDistribute)
            w.doc.DistributeHorizontally();
        else
            w.doc.AlignCenters();

        EXPECT_EQ(pAnchor->m_oLinkspots.GetLinkCount(), c.bLinks ? 1 : 0);
        EXPECT_EQ(w.view.sounds, c.bLinks ? std::vector<int>{SOUND_CLICK * 10} : std::vector<int>{});
        EXPECT_EQ(w.frame.m_bEnableSounds, 1);
        for (const CTool* p : {pAnchor, pBiner})
            EXPECT_TRUE(w.requests.Showed(wxString(c.sCommand) + " " + p->GetName(true) + " (")) << p->GetName(true);
        EXPECT_TRUE(w.requests.Showed(wxString::Format(" (%d of %d)", nSelected, nSelected)));
        EXPECT_TRUE(w.requests.Showed("Updating..."));
        EXPECT_EQ(GetWaitCursorCount(), 0);
    }
}

TEST(ViewDropLinking, MissingItemsLinkAndAttachNothing)
{
    LinkWorld w;
    EXPECT_FALSE(w.view.LinkToOtherTools(-1));
    EXPECT_TRUE(w.Shown("pThisTool is null."));
    w.messages.shown.clear();
    w.TakeAssertions();
    EXPECT_FALSE(w.view.ConnectToRopes(-1));
    EXPECT_TRUE(w.Shown("pThisTool is null."));
    EXPECT_GE(w.TakeAssertions(), 1);
    EXPECT_FALSE(w.view.ConnectToRopes(w.Index(w.pPulley)));
}

}
