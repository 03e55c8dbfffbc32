#include "document/DocTestWorld.h"

#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using kvtest::DocTestWorld;

namespace {

// A document with one rope built from letters: T tail, G gear, E end-only gear. Items named in
// the "missing" letters are taken out of the document without being detached, as a damaged file
// or a fault elsewhere would leave them.
struct RepairWorld : DocTestWorld
{
    void Build(const std::string& sChain, const std::string& sMissing)
    {
        pRope = Add<CRope>();
        for (size_t i = 0; i < sChain.size(); ++i)
        {
            CTool* p = sChain[i] == 'T' ? static_cast<CTool*>(Add<CRopeDot>()) : Add();
            p->m_iRopesTo = ROPESTYLE_ROUND;
            if (sChain[i] != 'T')
                p->m_iMaxRopesAllowed = 2;
            if (sChain[i] == 'E')
                p->m_uiRopeAttribs = RCA_END_OF_ROPE_ONLY;
            ASSERT_TRUE(pRope->AddToolToRope(p, -1, true, true));
            if (i < sMissing.size() && sMissing[i] == 'x')
                missing.push_back(p->m_lID);
        }
        for (int lID : missing)
            doc.DeleteTool(doc.GetIndexFromID(lID, false, false), false);
        lRopeID = pRope->m_lID;
        messages.shown.clear();
        doc.SetModifiedFlag(false);
    }
    bool RopeStays() const { return doc.GetIndexFromID(lRopeID, false, false) >= 0; }
    int Tails() const
    {
        int n = 0;
        for (const CTool* p : doc.GetTools())
            n += p->IsRopeDot();
        return n;
    }
    CRope* pRope = nullptr;
    int lRopeID = 0;
    std::vector<int> missing;
};

TEST(ConnectionRepair, BrokenRopesByTable)
{
    struct Case
    {
        const char* sChain;
        const char* sMissing;
        int iResult;
        bool bRopeStays;
        int iPlacesLeft;
        int iTailsLeft;
        const char* sMessage;
    } const cases[] = {
        // A missing middle item: the place goes, the tails hold the rope.
        {"TGGT", ".x..", 1, true, 3, 2, "deleting 1 rope connection."},
        {"TGT", ".x.", 1, true, 2, 2, "deleting 1 rope connection."},
        // A missing end: a new tail takes its place.
        {"EGT", "x..", 1, true, 3, 2, "deleting 1 rope connection."},
        // A middle item gone and gear at an end that is not end-only: the rope cannot stand.
        {"TGG", ".x.", 2, false, 0, 0, "deleting 2 rope connections."},
        // A rope of one missing item: its place and the rope itself.
        {"G", "x", 2, false, 0, 0, "deleting 2 rope connections."},
        // A rope left with one item is removed rather than reported on every paint.
        {"T", ".", 1, false, 0, 0, "deleting 1 rope connection."},
    };
    for (const Case& c : cases)
    {
        RepairWorld w;
        w.Build(c.sChain, c.sMissing);
        EXPECT_EQ(w.doc.DeleteInvalidConnectionsAndIDs(), c.iResult) << c.sChain << " " << c.sMissing;
        EXPECT_EQ(w.RopeStays(), c.bRopeStays) << c.sChain;
        if (c.bRopeStays)
        {
            EXPECT_EQ(w.pRope->m_iToolsOnRope, c.iPlacesLeft) << c.sChain;
        }
        EXPECT_EQ(w.Tails(), c.iTailsLeft) << c.sChain;
        ASSERT_EQ(w.messages.shown.size(), 1u) << c.sChain;
        EXPECT_TRUE(w.messages.shown[0].text.Contains(c.sMessage)) << w.messages.shown[0].text;
        EXPECT_TRUE(w.doc.IsModified());
        EXPECT_TRUE(w.doc.m_bModifiedAfterLoad);
        // Every place left names an item of the document, and the repair finds nothing more.
        if (c.bRopeStays)
        {
            for (int i = 0; i < w.pRope->m_iToolsOnRope; ++i)
                EXPECT_GE(w.doc.GetIndexFromID(w.pRope->m_aRopeConnection[i].m_lToolID, false, false), 0);
        }
        w.messages.shown.clear();
        EXPECT_EQ(w.doc.DeleteInvalidConnectionsAndIDs(), 0) << c.sChain;
        EXPECT_TRUE(w.messages.shown.empty());
    }
}

TEST(ConnectionRepair, AnIntactDocumentIsLeftAlone)
{
    RepairWorld w;
    w.Build("TGET", "....");
    EXPECT_EQ(w.doc.DeleteInvalidConnectionsAndIDs(), 0);
    EXPECT_TRUE(w.messages.shown.empty());
    EXPECT_FALSE(w.doc.IsModified());
    EXPECT_FALSE(w.doc.m_bModifiedAfterLoad);
    EXPECT_EQ(w.pRope->m_iToolsOnRope, 4);
}

TEST(ConnectionRepair, GearLinksToMissingItemsAreGearConnections)
{
    RepairWorld w;
    w.Build("TGT", "...");
    CTool* pGear = w.Add();
    CLinkspot& ls = pGear->m_oLinkspots.m_aLinkspot[0];
    ls.m_bDefined = true;
    ls.m_iLinkCount = 1;
    ls.m_aLink[0].m_iToolID = 98765;
    EXPECT_EQ(w.doc.DeleteInvalidConnectionsAndIDs(), 1);
    EXPECT_EQ(ls.m_iLinkCount, 0);
    EXPECT_TRUE(w.Shown("deleting 1 gear connection."));
    // Only links between gear: no rope was affected, so the document is not marked.
    EXPECT_FALSE(w.doc.IsModified());
    EXPECT_FALSE(w.doc.m_bModifiedAfterLoad);
}

TEST(ConnectionRepair, TheWarningNamesGearFirstAndKeepsTheSoundOption)
{
    RepairWorld w;
    w.Build("TGGGT", ".x.x.");
    CTool* pGear = w.Add();
    CLinkspot& ls = pGear->m_oLinkspots.m_aLinkspot[0];
    ls.m_bDefined = true;
    ls.m_iLinkCount = 1;
    ls.m_aLink[0].m_iToolID = w.missing[0];
    w.frame.m_bEnableSounds = 1;
    EXPECT_EQ(w.doc.DeleteInvalidConnectionsAndIDs(), 3);
    EXPECT_TRUE(w.Shown("by deleting 1 gear connection and 2 rope connections.\n\nWe suggest you save this file "
                        "with a **new** filename (using the \"File > Save As\" command)."));
    EXPECT_EQ(w.frame.m_bEnableSounds, 1);
    EXPECT_TRUE(w.Logged("Attempted fix message was displayed to the user (1 tools and 2 ropes)."));
}

TEST(ConnectionRepair, NothingIsRepairedWhileANewItemIsDraggedIn)
{
    RepairWorld w;
    w.Build("TGT", ".x.");
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_NEW_TOOL;
    EXPECT_EQ(w.doc.DeleteInvalidConnectionsAndIDs(), 0);
    EXPECT_EQ(w.pRope->m_iToolsOnRope, 3);
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_NONE;
    EXPECT_EQ(w.doc.DeleteInvalidConnectionsAndIDs(), 1);
}

TEST(ConnectionRepair, RopeRecordNotesTheCounts)
{
    RepairWorld w;
    w.Build("TGG", ".x.");
    EXPECT_EQ(w.doc.DeleteInvalidRopeConnections(), 2);
    EXPECT_TRUE(w.Logged("Attempted to fix invalid gear on ropes. 1 item removed from 1 rope. 1 rope was deleted."));
    for (const auto& m : w.messages.shown)
        ADD_FAILURE() << m.text;
}


TEST(ConnectionRepair, APlaceThatCannotChangeIsCountedOnceAndToldOnce)
{
    // A rope of two places whose items are gone, on a workspace too full for the tails that
    // would take their places: the rope goes, the places count once each, and the user sees
    // the full workspace once and the repair once.
    RepairWorld w;
    w.Build("GG", "xx");
    // IDs no new item takes.
    w.pRope->m_aRopeConnection[0].m_lToolID = 90000;
    w.pRope->m_aRopeConnection[1].m_lToolID = 90001;
    while (!w.doc.IsFull())
        w.Add();
    EXPECT_EQ(w.doc.DeleteInvalidConnectionsAndIDs(), 3);
    EXPECT_FALSE(w.RopeStays());
    ASSERT_EQ(w.messages.shown.size(), 2u) << w.messages.LastText();
    EXPECT_EQ(w.messages.shown[0].text, "The workspace is full. Unable to attempt a fix.");
    EXPECT_TRUE(w.messages.shown[1].text.Contains("deleting 3 rope connections.")) << w.messages.shown[1].text;
    EXPECT_TRUE(w.Logged("Attempted to fix invalid gear on ropes. 2 items removed from 1 rope. 1 rope was deleted."));
}

TEST(ConnectionRepair, BothSidesOfEveryConnectionAgreeAfterwards)
{
    // T tail, G gear on a rope T G T; one side of a connection damaged per row.
    const struct
    {
        const char* sWhat;
        int iSlot;          // the gear's slot 0 after the damage: 0 cleared, -1 another item's ID
        bool bGearFull;     // the gear's other slots all name other ropes
        int iPlacesLeft;    // the rope's places after the repair
        int iGearSlots;     // the gear's slots naming the rope after the repair
    } cases[] = {
        {"slot cleared", 0, false, 3, 1},
        {"slot names a tail", -1, false, 3, 1},
        // The gear has no room for the rope again: it leaves the rope instead.
        {"slot cleared, no room", 0, true, 2, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sWhat);
        RepairWorld w;
        w.Build("TGT", "...");
        CTool* pGear = w.pRope->m_aRopeConnection[1].m_pTool;
        pGear->m_alRopedTo[0] = c.iSlot == -1 ? w.pRope->m_aRopeConnection[0].m_lToolID : c.iSlot;
        if (c.bGearFull)
        {
            pGear->m_iMaxRopesAllowed = 2;
            for (int k = 0; k < 2; ++k)
            {
                CRope* pOther = w.Add<CRope>();
                w.Attach(pOther, {w.Add<CRopeDot>(), w.Add<CRopeDot>()});
                pOther->m_aRopeConnection[1].AddTool(pGear);
                pGear->m_alRopedTo[k] = pOther->m_lID;
            }
            w.messages.shown.clear();
        }
        EXPECT_GT(w.doc.DeleteInvalidConnectionsAndIDs(), 0);
        ASSERT_EQ(w.messages.shown.size(), 1u) << w.messages.LastText();
        ASSERT_TRUE(w.RopeStays());
        EXPECT_EQ(w.pRope->m_iToolsOnRope, c.iPlacesLeft);
        EXPECT_EQ(std::count(std::begin(pGear->m_alRopedTo), std::end(pGear->m_alRopedTo), w.lRopeID), c.iGearSlots);
        EXPECT_TRUE(w.doc.m_bModifiedAfterLoad);
        w.messages.shown.clear();
        EXPECT_EQ(w.doc.DeleteInvalidConnectionsAndIDs(), 0);
        EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
    }
}

TEST(ConnectionRepair, ALinkHeldOnOneSideGoes)
{
    RepairWorld w;
    w.Build("TGT", "...");
    CTool* pA = w.Add();
    CTool* pB = w.Add();
    for (CTool* p : {pA, pB})
        p->m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
    CLinkspot& ls = pA->m_oLinkspots.m_aLinkspot[0];
    ls.m_iLinkCount = 1;
    ls.m_aLink[0].m_iToolID = pB->m_lID;   // B holds nothing back
    EXPECT_EQ(w.doc.DeleteInvalidConnectionsAndIDs(), 1);
    EXPECT_EQ(ls.m_iLinkCount, 0);
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_TRUE(w.Shown("deleting 1 gear connection."));
    // A link held on both sides stays.
    w.messages.shown.clear();
    ls.m_iLinkCount = 1;
    ls.m_aLink[0].m_iToolID = pB->m_lID;
    pB->m_oLinkspots.m_aLinkspot[0].m_iLinkCount = 1;
    pB->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_iToolID = pA->m_lID;
    EXPECT_EQ(w.doc.DeleteInvalidConnectionsAndIDs(), 0);
    EXPECT_EQ(ls.m_iLinkCount, 1);
    EXPECT_TRUE(w.messages.shown.empty());
}

}
